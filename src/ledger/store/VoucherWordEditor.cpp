// Voucher words apart from the windows.
#include "ledger/store/VoucherWordEditor.h"

#include "ledger/store/ChartSql.h"
#include "ledger/store/mAccount.h"
#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"

namespace {

bool m4boxHas(const QString& column, const QString& value)
{
    return mdlDAO::RecordExists(QStringLiteral("m4box"), column + u'=' + chart::q(vb::RTrim(value)));
}

} // namespace

VoucherWordEditor::VoucherWordEditor(const QString& fullName)
{
    if (fullName.isEmpty())
        return;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT pzlbmc, lb, pzlbsx FROM m4box WHERE pzlbmc=") + chart::q(fullName),
                                    jet::dbOpenSnapshot);
    if (rs->eof())
        return;
    name = loadedName_ = chart::text(rs->field(0));
    word = loadedWord_ = chart::text(rs->field(1));
    const QString stored = chart::text(rs->field(2));
    type = kTypes.contains(stored) ? stored : kTypes.first();
}

VoucherWordEditor::VoucherWordEditor(const QString& shownName, const QString& shownWord, const QString& shownType)
    : name(shownName), word(shownWord), type(kTypes.contains(shownType) ? shownType : kTypes.first()),
      loadedName_(shownName), loadedWord_(shownWord)
{
}

VoucherWordEditor::Field VoucherWordEditor::Check(QString& message, const Taken& taken) const
{
    const Taken& has = taken ? taken : Taken(m4boxHas);
    if (name != loadedName_ && has(QStringLiteral("pzlbmc"), name)) {
        message = QStringLiteral("凭证类别名称【%1】已经存在，请重新输入！").arg(name);
        return Field::Name;
    }
    if (word != loadedWord_ && has(QStringLiteral("lb"), word)) {
        message = QStringLiteral("凭证类别简称【%1】已经存在，请重新输入！").arg(word);
        return Field::Word;
    }
    return Field::None;
}

QString VoucherWordEditor::duplicateRefusal() const
{
    QString message;
    Check(message);
    return message;
}

QString VoucherWordEditor::ShownWordRefusal(const QString& fullName, const QString& shownWord)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT pzlbmc, lb FROM m4box WHERE pzlbmc=") + chart::q(fullName),
                                    jet::dbOpenSnapshot);
    if (rs->eof())
        return kWordGone.arg(fullName);
    if (chart::text(rs->field(0)) != fullName || chart::text(rs->field(1)) != shownWord)
        return loadedrecord::kChangedRecordMessage;
    return {};
}

QString VoucherWordEditor::GoneWordRefusal(const QString& word)
{
    if (word.isEmpty() || mdlDAO::RecordExists(QStringLiteral("m4box"), QStringLiteral("lb=") + chart::q(word)))
        return {};
    return QStringLiteral("凭证字【%1】已被其他用户删除，不能保存！").arg(word);
}

QString VoucherWordEditor::Store()
{
    const auto refusal = [&] {
        const QString refused = ShownWordRefusal(loadedName_, loadedWord_);
        return refused.isEmpty() ? duplicateRefusal() : refused;
    };
    const QString refused = mdlDAO::runCheckedWrite(refusal, [&] {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzlbmc=%1, lb=%2 WHERE pzlbmc=%3")
                               .arg(chart::q(name), chart::q(word), chart::q(loadedName_)));
        mAccount::RenameVoucherWord(loadedWord_, word);
    });
    if (!refused.isEmpty())
        return refused;
    loadedName_ = name;
    loadedWord_ = word;
    return {};
}

QString VoucherWordEditor::Add()
{
    QString numbers;
    QString zeros;
    for (int month = 1; month <= 12; ++month) {
        numbers += QStringLiteral(",pzh") + QString::number(month);
        zeros += QStringLiteral(",0");
    }
    if (const QString refused = mdlDAO::runCheckedWrite([&] { return duplicateRefusal(); }, [&] {
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO m4box (pzlbmc,lb,pzlbsx%1) VALUES (%2,%3,%4%5)")
                                   .arg(numbers, chart::q(name), chart::q(word), chart::q(type), zeros));
        });
        !refused.isEmpty())
        return refused;
    name.clear();
    word.clear();
    type = kTypes.first();
    return {};
}

QString VoucherWordEditor::DeletionRefusal(const QString& word)
{
    const QString used = QStringLiteral("凭证字已经使用，不能删除！");
    const std::tuple<const char*, const char*, QString> uses[] = {
        {"xpzk", "Fgroup", used},    {"xpzk_Next", "Fgroup", used}, {"gdzcmxb", "pzzz", used},
        {"gdzcbdb", "credence", used}, {"gz_fyfp", "xpzz", used},
        {"jxcgczb", "pzlx", QStringLiteral("进销存与账务系统结合使用，不能删除！")}, {"zhanghzb", "l5", used},
    };
    for (const auto& [table, column, message] : uses) {
        if (mdlDAO::RecordExists(QString::fromLatin1(table), QString::fromLatin1(column) + u'=' + chart::q(word)))
            return message;
    }
    return {};
}

QString VoucherWordEditor::DeleteWord(const QString& fullName)
{
    QString word;
    const auto refusal = [&] {
        word = chart::text(mdlDAO::GetScalar(QStringLiteral("SELECT lb FROM m4box WHERE pzlbmc=") + chart::q(fullName)));
        return DeletionRefusal(word);
    };
    return mdlDAO::runCheckedWrite(refusal, [&] {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM m4box WHERE pzlbmc=") + chart::q(fullName));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM hexiao_guanxibiao WHERE pzzx=") + chart::q(word));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM hexiao_guanxibiao WHERE pzzy=") + chart::q(word));
        EnsureDefaultWord();
    });
}

void VoucherWordEditor::EnsureDefaultWord()
{
    if (mdlDAO::RecordExists(QStringLiteral("m4box"), QStringLiteral("tcbj=True")))
        return;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("m4box"), jet::dbOpenDynaset);
    if (rs->eof())
        return;
    rs->edit();
    rs->setField(QStringLiteral("tcbj"), -1);
    rs->update();
}
