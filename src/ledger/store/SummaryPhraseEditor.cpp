// Summary phrases apart from the windows.
#include "ledger/store/SummaryPhraseEditor.h"

#include "ledger/store/ChartSql.h"
#include "platform/vb/PlainText.h"
#include "ledger/store/NamedRecord.h"
#include "core/LoadedRecord.h"

SummaryPhraseEditor::SummaryPhraseEditor(const QString& oldPhrase)
{
    if (oldPhrase.isEmpty())
        return;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT zy FROM qpyk WHERE zy=") + chart::q(oldPhrase), jet::dbOpenSnapshot);
    if (!rs->eof())
        phrase = oldPhrase_ = chart::text(rs->field(0));
}

namespace {
QString storedPhrase(const QString& typed) { return vb::RTrim(vb::WithoutControlChars(typed)); }
} // namespace

QString SummaryPhraseEditor::Check() const
{
    const QString trimmed = storedPhrase(phrase);
    if (trimmed.isEmpty())
        return QStringLiteral("请输入摘要！");
    if (trimmed != oldPhrase_ && mdlDAO::RecordExists(QStringLiteral("qpyk"), QStringLiteral("zy=") + chart::q(trimmed)))
        return QStringLiteral("摘要已经存在，请重新输入！");
    return {};
}

QString SummaryPhraseEditor::Store()
{
    const QString trimmed = storedPhrase(phrase);
    if (const QString refused = namedrecord::Store(QStringLiteral("qpyk"), QStringLiteral("zy"), oldPhrase_, trimmed,
                                                   loadedrecord::kChangedRecordMessage, [&] { return Check(); });
        !refused.isEmpty())
        return refused;
    if (isChange())
        oldPhrase_ = phrase = trimmed;
    else
        phrase.clear();
    return {};
}

void SummaryPhraseEditor::DeletePhrases(const QStringList& phrases)
{
    mdlDAO::runInTransaction([&] {
        for (const QString& line : phrases)
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyk WHERE zy=") + chart::q(line));
    });
}

QStringList SummaryPhraseEditor::AllPhrases()
{
    QStringList phrases;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT zy FROM qpyk"), jet::dbOpenSnapshot);
    for (; !rs->eof(); rs->moveNext())
        phrases << chart::text(rs->field(0));
    return phrases;
}
