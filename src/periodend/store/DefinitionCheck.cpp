// The editor's check on OK and the save. A refused save changes nothing in the book; the item flags
// the line checks completed stay in the draft.
#include "periodend/store/DefinitionCheck.h"

#include "periodend/store/FinanceFunction.h"
#include "periodend/store/TransferDefinitions.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/cell/Cell.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

using namespace TransferDefinitions;

namespace {

// These names index the counts array that checkLine fills and ValidateDefinition reads, so their
// order is the layout of that array.
enum LineCount { DebitIn, CreditIn, DebitOut, CreditOut };

// The decimals a transfer-in percentage is read to, exactly.
constexpr int kDefinitionShareDecimals = 6;

// A formula line counts as a transfer-out line, so it can be the only source of a definition and
// must stand on the side opposite to the transfer-in lines.
bool isTransferOutKind(const QString& kind) { return kind == kOutBalance || kind == kOutMovement || kind == kFormula; }

QString notDetailRefusal(const QString& account)
{
    return QStringLiteral("转入科目【") + account + QStringLiteral("】只能是明细科目！");
}

} // namespace

// The result is false whatever is passed, so a check can end with return fail(...). An empty
// message opens no box: it serves where the reason has already been shown and only the focus is to
// be set. Each call overwrites all three focus fields, so the last call decides where the focus
// goes.
bool DefinitionCheck::fail(const QString& message, Focus focus, int line, int column)
{
    if (!message.isEmpty())
        dialogs::MsgBox(message, dialogs::vbCritical, dialogs::defaultTitle());
    focus_ = focus;
    focusLine_ = line;
    focusColumn_ = column;
    return false;
}

// The flag says how account and item combine: "1" means the account is code-item, "0" means the
// code alone, and empty means not yet decided. newFlag is written only where this method decides
// it; the caller passes the flag trimmed and stores the answer.
bool DefinitionCheck::CheckInLine(const QString& code, const QString& item, const QString& flag, QString& newFlag)
{
    const QString subAccount = code + u'-' + item;
    // Without an item the code itself has to be the detail account. The flag is decided before the
    // test, so the line gets its "0" even when it is refused.
    if (item == kNone) {
        newFlag = QStringLiteral("0");
        return HasSubAccounts(code) ? fail(notDetailRefusal(code), Focus::Grid) : true;
    }
    if (flag == QStringLiteral("1"))
        return AccountExists(subAccount) ? true : fail(notDetailRefusal(subAccount), Focus::Grid);
    if (flag == QStringLiteral("0"))
        return fail(notDetailRefusal(code), Focus::Grid);
    if (!flag.isEmpty())
        return true;
    // An item equal to the account's category stands for the account as a whole. A transfer-in
    // needs one detail account to book to, so this is refused here, while CheckOutLine accepts it.
    if (vb::Trim(item) == vb::Trim(AccountCategory(code))) {
        newFlag = QStringLiteral("0");
        return fail(notDetailRefusal(code), Focus::Grid);
    }
    // A missing sub-account leaves newFlag empty, so the line stays undecided and the next check
    // looks it up again.
    if (!AccountExists(subAccount))
        return fail(notDetailRefusal(subAccount), Focus::Grid);
    newFlag = QStringLiteral("1");
    return true;
}

// Works out the account the line takes from and hands it back in lineAccount, which
// CheckVoucherType needs later. With code 1002, an item equal to the category gives flag "0" and
// account 1002; item 01 gives flag "1" and 1002-01 if that account exists. Sub-accounts below the
// code are no obstacle here, unlike in CheckInLine.
bool DefinitionCheck::CheckOutLine(const QString& code, const QString& item, const QString& flag, QString& newFlag,
                                   QString& lineAccount)
{
    const QString subAccount = code + u'-' + item;
    if (item == kNone) {
        newFlag = QStringLiteral("0");
        lineAccount = code;
    } else if (flag.isEmpty() && vb::Trim(item) == vb::Trim(AccountCategory(code))) {
        newFlag = QStringLiteral("0");
        lineAccount = code;
    } else if (flag.isEmpty()) {
        if (AccountExists(subAccount)) {
            newFlag = QStringLiteral("1");
            lineAccount = subAccount;
            return true;
        }
        // lineAccount is the caller's variable and may still hold the account of an earlier line.
        // Emptying it is what makes the test below refuse this line.
        lineAccount.clear();
    } else {
        // A flag already decided picks the account without looking it up; storedRefusal looks up
        // the line's account when the definition is saved.
        lineAccount = flag == QStringLiteral("0") ? code : subAccount;
    }
    if (!lineAccount.isEmpty() && AccountExists(code))
        return true;
    return fail(QStringLiteral("科目【") + code + QStringLiteral("】不存在！"), Focus::Grid);
}

// A receipt is examined on its debit side and a payment on its credit side; other types pass.
// ValidateDefinition has already put transfer-in and transfer-out on opposite sides, so for a
// receipt or payment exactly one of the two blocks applies.
bool DefinitionCheck::CheckVoucherType(const QString& type, int debitIn, int creditIn, const QString& inAccount,
                                       int debitOut, int creditOut, const QString& outAccount)
{
    const bool receipt = type == QStringLiteral("收款凭证");
    const bool payment = type == QStringLiteral("付款凭证");
    if ((receipt && debitIn > 0) || (payment && creditIn > 0)) {
        // The count has to be tested first: inAccount holds the account of the last transfer-in
        // line, which speaks for the whole side only when there is a single line.
        if (debitIn + creditIn > 1)
            return fail(QStringLiteral("转入业务多于一笔，此种条件下不能生成该种凭证！"), Focus::Grid);
        if (!IsCashOrBank(inAccount))
            return fail(QStringLiteral("转入科目的属性必须为“现金科目”或“银行存款”，才能生成该种凭证！"), Focus::Grid);
    }
    if ((receipt && debitOut > 0) || (payment && creditOut > 0)) {
        if (debitOut + creditOut > 1)
            return fail(QStringLiteral("转出业务多于一笔，此种条件下不能生成该种凭证！"), Focus::Grid);
        if (!IsCashOrBank(outAccount))
            return fail(QStringLiteral("转出科目性质应该为“现金科目”或“银行存款”，才能生成该种凭证！"), Focus::Grid);
        // CheckOutLine lets an account with sub-accounts through, so the demand for a detail
        // account is made here, for the vouchers that need it.
        if (!AccountExists(outAccount) || HasSubAccounts(outAccount))
            return fail(QStringLiteral("转出科目应该为明细科目！"), Focus::Grid);
    }
    return true;
}

// Tries the formula by placing it in cell 0,0 of the sheet and then reading the error mark of the
// FINANCE function.
bool DefinitionCheck::checkFormula(int index, int column)
{
    finance_.flag = true;
    sheet_.SetFormula(0, 0, draft_.lines[index][column]);
    if (finance_.errorMark != cell::kError)
        return true;
    finance_.flag = false;
    // The mark is not reset before a formula is set, so one left standing could refuse the next
    // formula, even a good one.
    finance_.errorMark.clear();
    sheet_.ClearCell(0, 0);
    return fail({}, Focus::Grid, index, column); // FINANCE has said why
}

// counts, inShares and the two accounts belong to ValidateDefinition and carry over from line to
// line: the first two add up, the accounts keep the value of the last line of their kind.
bool DefinitionCheck::checkLine(int index, int counts[4], vb::Scaled& inShares, QString& inAccount, QString& outAccount)
{
    DefinitionDraft::Line& line = draft_.lines[index];
    const QString& code = line[DefinitionDraft::Account];
    const QString& item = line[DefinitionDraft::Item];
    const QString& debit = line[DefinitionDraft::Debit];
    const QString& credit = line[DefinitionDraft::Credit];
    // A reference into the draft, so the assignment further down changes the line itself.
    QString& flagCell = line[DefinitionDraft::Flag];
    if (debit.isEmpty() && credit.isEmpty())
        return fail(QStringLiteral("借贷方不能为空！"), Focus::Grid, index, DefinitionDraft::Debit);

    QString newFlag;
    bool passed = true;
    if (debit == kIn || credit == kIn) {
        ++counts[debit == kIn ? DebitIn : CreditIn];
        inShares += vb::ValExact(line[DefinitionDraft::Percent], kDefinitionShareDecimals);
        passed = CheckInLine(code, item, vb::Trim(flagCell), newFlag);
        if (passed)
            inAccount = item == kNone ? code : code + u'-' + item;
    } else if (isTransferOutKind(debit) || isTransferOutKind(credit)) {
        ++counts[isTransferOutKind(debit) ? DebitOut : CreditOut];
        passed = CheckOutLine(code, item, vb::Trim(flagCell), newFlag, outAccount);
    }
    // Runs before the refusal below, so a decided flag is kept even when the line fails. A flag
    // already present is not overwritten.
    if (!newFlag.isEmpty() && vb::Trim(flagCell).isEmpty())
        flagCell = newFlag;
    // CheckInLine or CheckOutLine has shown the message but set no line; this second call adds the
    // line and column.
    if (!passed)
        return fail({}, Focus::Grid, index, DefinitionDraft::Account);

    if (vb::Trim(line[DefinitionDraft::Percent]).isEmpty()) {
        const QString kind = debit.isEmpty() ? credit : debit;
        return fail(kind.left(2) + QStringLiteral("比例不可为空！"), Focus::Grid, index, DefinitionDraft::Percent);
    }
    // no share past the whole: the window refuses it as it is typed, the check whatever reached the line
    if (vb::ValExact(line[DefinitionDraft::Percent], kDefinitionShareDecimals) > vb::Scaled::fromUnits(100, 0))
        return fail(QStringLiteral("必须输入0到100之间的数字！"), Focus::Grid, index, DefinitionDraft::Percent);
    // Only formula lines go further. They need an amount formula, while the quantity formula may
    // be empty and is tried only after the amount formula has passed.
    if (debit != kFormula && credit != kFormula)
        return true;
    if (line[DefinitionDraft::AmountFormula].isEmpty())
        return fail(QStringLiteral("本位币公式不可为空！"), Focus::Grid, index, DefinitionDraft::AmountFormula);
    if (!checkFormula(index, DefinitionDraft::AmountFormula))
        return false;
    return line[DefinitionDraft::QuantityFormula].isEmpty() || checkFormula(index, DefinitionDraft::QuantityFormula);
}

// Goes from the name, summary and word to the single lines and then to the definition as a whole,
// and stops at the first problem. The tests on the whole rely on totals that are complete only
// when every line has passed.
bool DefinitionCheck::ValidateDefinition()
{
    // Clears what an earlier run left, so that a definition that passes reports no focus.
    focus_ = Focus::None;
    focusLine_ = focusColumn_ = -1;
    if (vb::Trim(draft_.name).isEmpty())
        return fail(QStringLiteral("请输入转账名称！"), Focus::Name);
    if (vb::Trim(draft_.summary).isEmpty())
        return fail(QStringLiteral("请输入凭证摘要！"), Focus::Summary);
    if (draft_.word.isEmpty())
        return fail(QStringLiteral("请选择凭证类别！"), Focus::Word);

    int counts[4] = {};
    vb::Scaled inShares;
    QString inAccount, outAccount;
    for (int i = 0; i < int(draft_.lines.size()); ++i) {
        if (!checkLine(i, counts, inShares, inAccount, outAccount))
            return false;
    }
    const int ins = counts[DebitIn] + counts[CreditIn];
    const int outs = counts[DebitOut] + counts[CreditOut];
    if (ins == 0)
        return fail(QStringLiteral("必须有转入科目！"), Focus::Grid);
    if (counts[DebitIn] > 0 && counts[CreditIn] > 0)
        return fail(QStringLiteral("转入科目必须同在借方或同在贷方！"), Focus::Grid);
    if (outs == 0)
        return fail(QStringLiteral("必须有转出科目或公式科目！"), Focus::Grid);
    if (counts[DebitOut] > 0 && counts[CreditOut] > 0)
        return fail(QStringLiteral("转出科目或公式科目必须同在借方或同在贷方！"), Focus::Grid);
    // Each kind is known to be on one side by now, so comparing the debit counts is enough. Two
    // transfer-in debits with one transfer-out credit give true and false and pass; both kinds on
    // credit give false and false and are refused.
    if ((counts[DebitIn] > 0) == (counts[DebitOut] > 0))
        return fail(QStringLiteral("转入科目与转出科目或公式科目不能同在借方或同在贷方！"), Focus::Grid);
    // The sum is compared after it is brought to no decimals, so three lines of 33.33, together
    // 99.99, count as 100.
    if (inShares.rescaled(0) != vb::Scaled::fromUnits(100, 0))
        return fail(QStringLiteral("转入比例之和应为100%"), Focus::Grid);
    // A Null becomes an empty type, which is neither receipt nor payment, so CheckVoucherType then
    // passes. Whether the word exists is tested in storedRefusal.
    const QString type = vb::CStr(vb::Nz(
        mdlDAO::GetScalar(QStringLiteral("SELECT pzlbsx FROM m4box WHERE lb = ") + mdlDAO::QuoteSql(draft_.word)), QString()));
    return CheckVoucherType(type, counts[DebitIn], counts[CreditIn], inAccount, counts[DebitOut], counts[CreditOut],
                            outAccount);
}

// Inside the save's transaction; sets where the focus goes.
QString DefinitionCheck::storedRefusal(const QString& name)
{
    // The retrying transaction may call this more than once, so each call starts without the focus
    // of the one before.
    focus_ = Focus::None;
    focusLine_ = focusColumn_ = -1;
    if (draft_.updating) {
        // A draft without a digest skips this comparison and is only tested for existence below.
        if (!draft_.loaded.isEmpty() && DefinitionDigest(draft_.formerName) != draft_.loaded)
            return loadedrecord::kChangedRecordMessage;
        if (!Exists(draft_.formerName))
            return QStringLiteral("转账定义【%1】已被其他用户删除，不能保存！").arg(draft_.formerName);
    }
    // An update leaves its own stored row out of the search, so saving under an unchanged name
    // does not collide with itself. Renaming A to B is still refused when another B is stored.
    QString filter = QStringLiteral("Zzname = ") + mdlDAO::QuoteSql(name);
    if (draft_.updating)
        filter += QStringLiteral(" AND Zzname <> ") + mdlDAO::QuoteSql(draft_.formerName);
    if (mdlDAO::RecordExists(QStringLiteral("Zztable"), filter)) {
        focus_ = Focus::Name;
        return QStringLiteral("同名凭证已存在！");
    }
    if (!mdlDAO::RecordExists(QStringLiteral("m4box"), QStringLiteral("lb = ") + mdlDAO::QuoteSql(vb::Trim(draft_.word)))) {
        focus_ = Focus::Word;
        return QStringLiteral("凭证类别【%1】不存在，不能保存！").arg(vb::Trim(draft_.word));
    }
    for (int i = 0; i < int(draft_.lines.size()); ++i) {
        const DefinitionDraft::Line& line = draft_.lines[i];
        const QString& code = line[DefinitionDraft::Account];
        for (const QString& account : {code, LineAccount(code, line[DefinitionDraft::Item], vb::Trim(line[DefinitionDraft::Flag]))}) {
            if (AccountExists(account))
                continue;
            focus_ = Focus::Grid;
            focusLine_ = i;
            focusColumn_ = DefinitionDraft::Account;
            return QStringLiteral("科目【%1】不存在，不能保存！").arg(account);
        }
    }
    return {};
}

// ValidateDefinition is not called here, so the caller runs it first. The tests made here concern
// only what is stored.
bool DefinitionCheck::SaveDefinition()
{
    const QString name = vb::Trim(draft_.name);
    const auto q = [](const QString& text) { return mdlDAO::QuoteSql(text); };
    QString refusal;
    QByteArray stored;
    // The body may run again on a retry, so it only assigns refusal and stored afresh and leaves
    // the draft alone until the transaction is over. A refusal returns before the first write.
    mdlDAO::runRetryingTransaction([&] {
        if (!(refusal = storedRefusal(name)).isEmpty())
            return false;
        // The old rows go by the former name and the new ones are inserted under the present name,
        // which covers a rename as well.
        if (draft_.updating) {
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM Zztable WHERE Zzname = ") + q(draft_.formerName));
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zzmx WHERE zzname = ") + q(draft_.formerName));
        }
        // One arg call with all the values fills the places in a single pass, so a %2 typed into a
        // summary is not taken for a place to fill.
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO Zztable (Zzname, Zzlb, Zzzy, pUserItem, sUserItem) VALUES (%1, %2, %3, %4, %5)")
                               .arg(q(name), q(vb::Trim(draft_.word)), q(vb::Trim(draft_.summary)), q(draft_.userItem1),
                                    q(draft_.userItem2)));
        for (const DefinitionDraft::Line& line : draft_.lines) {
            QStringList values;
            // The order follows the column list of the INSERT, where the flag (7) comes before the
            // percentage (6).
            for (int column : {0, 1, 2, 3, 4, 5, 7, 6})
                values << q(line[column]);
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO zzmx (kmid, hsxm, debit, credit, bwbgongshi, slgongshi, hsxml, "
                                              "persent, zzname) VALUES (%1, %2)")
                                   .arg(values.join(u','), q(name)));
        }
        // Taken inside the transaction, so the digest describes exactly the rows just written and
        // no later change by someone else.
        stored = DefinitionDigest(name);
        return true;
    });
    // Shown only after the transaction has ended, so it is not held open while the message waits
    // for the user.
    if (!refusal.isEmpty()) {
        mdlGlobal::ShowRefusal(refusal);
        return false;
    }
    // A definition just added becomes one being updated. Without this, a second save would find
    // its own name stored and refuse it as a duplicate.
    draft_.updating = true;
    draft_.formerName = name;
    draft_.loaded = stored;
    return true;
}
