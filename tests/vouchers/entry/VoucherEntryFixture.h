// The transfer voucher window on the voucher book of May 2024, with a small chart: 1001 库存现金,
// 1002 银行存款 with its sub-account 100201 工商银行, 1122 应收账款 kept by customer, 6001 主营业务收入.
#pragma once

#include "support/ScriptedDialogs.h"
#include "support/VoucherBook.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "vouchers/entry/VCH_lr_zz.h"
#include "vouchers/store/VoucherLoading.h"

#include <QLineEdit>
#include <memory>

namespace entrytest {

using namespace voucherentry;

class VoucherEntryTest : public vouchertest::VoucherBookTest {
protected:
    void SetUp() override
    {
        VoucherBookTest::SetUp();
        mdlGlobal::gstrNextYearDate.clear();
        mdlGlobal::gblnOpenVoucher = false;
        mdlGlobal::gblnVoucherDirty = false;
        app::setFixedNow(QDateTime(QDate(2024, 5, 15), QTime(9, 0)));
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
        addBankAndReceivables();
        addCustomer(QStringLiteral("001"), QStringLiteral("东方公司"));
        addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("001"), QStringLiteral("东方公司"),
                      QStringLiteral("客户"));
        addAccount(QStringLiteral("6001"), QStringLiteral("主营业务收入"), {}, {{QStringLiteral("jd"), QStringLiteral("贷")}});
    }
    void TearDown() override
    {
        app::setFixedNow(std::nullopt);
        mdlGlobal::gstrNextYearDate.clear();
        VoucherBookTest::TearDown();
    }

    static std::unique_ptr<VCH_lr_zz> openWindow(const QString& word = QStringLiteral("记"))
    {
        auto form = std::make_unique<VCH_lr_zz>();
        form->CredenceWord = word;
        form->Load();
        return form;
    }

    // The window on the stored voucher 记 number of May, as the openers hand it over.
    static std::unique_ptr<VCH_lr_zz> openStored(int number)
    {
        MarkVoucher(QStringLiteral("5"), QStringLiteral("记"), QString::number(number));
        mdlGlobal::gblnOpenVoucher = true;
        return openWindow();
    }

    // A line as the cells leave it: code, full name and amounts in cents.
    static void setLine(VCH_lr_zz& form, int line, const QString& summary, const QString& code, qint64 debit,
                        qint64 credit)
    {
        VoucherLine& l = form.Lines();
        l.Abstract[line] = summary;
        l.AccoutCode[line] = code;
        l.AccoutName[line] = code.isEmpty() ? QString() : ACCT_Pub::GetAccountFullNameText(code);
        l.BorrowMoney[line] = debit ? CentsText(debit) : QStringLiteral("00");
        l.LendMoney[line] = credit ? CentsText(credit) : QStringLiteral("00");
    }

    // A balanced voucher: line 0 cash debit, line 1 income credit.
    static void setBalanced(VCH_lr_zz& form, qint64 cents = 10000, const QString& summary = QStringLiteral("收到货款"))
    {
        setLine(form, 0, summary, QStringLiteral("1001"), cents, 0);
        setLine(form, 1, QString(), QStringLiteral("6001"), 0, cents);
        mdlGlobal::gblnVoucherDirty = true;
    }

    // One line of a stored voucher 记 number in May.
    static void storeLine(int number, int fcash, const QString& account, const QString& debit, const QString& credit,
                          const QVariantMap& extra = {})
    {
        QVariantMap row{{QStringLiteral("fdate"), QDateTime(QDate(2024, 5, 10), QTime(0, 0))},
                        {QStringLiteral("fdate1"), QStringLiteral("2024-5-10")},
                        {QStringLiteral("fperiod"), QStringLiteral("202405")},
                        {QStringLiteral("ue"), QStringLiteral("5")},
                        {QStringLiteral("fgroup"), QStringLiteral("记")},
                        {QStringLiteral("fnum"), QString::number(number)},
                        {QStringLiteral("fcash"), QString::number(fcash)},
                        {QStringLiteral("facctid"), account},
                        {QStringLiteral("facctid1"), account},
                        {QStringLiteral("kmname"), ACCT_Pub::GetAccountFullNameText(account)},
                        {QStringLiteral("fexp"), QStringLiteral("旧摘要")},
                        {QStringLiteral("bj"), true},
                        {QStringLiteral("fdebit"), debit},
                        {QStringLiteral("fcredit"), credit},
                        {QStringLiteral("fserialno"), QStringLiteral("8")},
                        {QStringLiteral("fpreparer"), QStringLiteral("制单员")}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("xpzk"), row);
    }

    // Voucher 记 number of May: cash 100.00 against income.
    static void storeVoucher(int number, const QVariantMap& extra = {})
    {
        storeLine(number, 1, QStringLiteral("1001"), QStringLiteral("100.00"), {}, extra);
        storeLine(number, 2, QStringLiteral("6001"), {}, QStringLiteral("100.00"), extra);
    }

    static void setRight(const QString& right, bool granted)
    {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE xyyhglk SET [%1] = %2 WHERE UserName = %3")
                               .arg(right, granted ? QStringLiteral("True") : QStringLiteral("False"),
                                    mdlDAO::QuoteSql(mdlGlobal::gstrUserName)));
    }

    // Puts the editor on the cell of the row, as a click one pixel inside it does.
    static void press(VCH_lr_zz& form, Column column, int row)
    {
        const Rect& cell = form.Layout().Cell(column, row);
        form.MouseDown(cell.left + 1, cell.top + 1);
    }

    static void pressBox(VCH_lr_zz& form, const Rect& box) { form.MouseDown(box.left + 1, box.top + 1); }

    // The stored rows of the voucher table, one text per row with the columns asked for.
    static QStringList rows(const QString& columns, const QString& where = QStringLiteral("1 = 1"),
                            const QString& table = QStringLiteral("xpzk"))
    {
        QStringList out;
        auto rs = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY Val(fnum), Val(fcash)").arg(columns, table, where));
        for (; !rs->eof(); rs->moveNext()) {
            QStringList values;
            for (int i = 0; i < rs->fieldCount(); ++i)
                values << vb::CStr(vb::Nz(rs->field(i), QStringLiteral("<null>")));
            out << values.join(u'|');
        }
        rs->close();
        return out;
    }

    testsupport::ScriptedDialogs boxes;
};

} // namespace entrytest
