// The book options window's changes to voucher words and settlement methods, replayed at 确定.
#include "ledger/store/BookOptionsChanges.h"

#include "ledger/store/ChartSql.h"
#include "ledger/store/SettlementMethodEditor.h"
#include "ledger/store/VoucherWordEditor.h"

namespace {

// Only the typed side loses its trailing blanks; the stored side is compared as read. Typed "ab "
// therefore equals stored "AB".
bool sameStoredText(const QString& stored, const QString& typed)
{
    return stored.compare(vb::RTrim(typed), Qt::CaseInsensitive) == 0;
}


} // namespace

// Loading also forgets the pending steps, so a call after changes have been made drops them.
void BookOptionsChanges::Load()
{
    words_.clear();
    methods_.clear();
    steps_.clear();
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT pzlbmc, lb, pzlbsx FROM m4box"), jet::dbOpenSnapshot);
    for (; !rs->eof(); rs->moveNext()) {
        const QString word = chart::text(rs->field(1));
        // The word is entered twice: the second copy stays as the stored lb while ChangeWord
        // alters the first.
        words_.append({chart::text(rs->field(0)), word, chart::text(rs->field(2)), word});
    }
    auto methods = mdlDAO::OpenRecordset(QStringLiteral("SELECT x1 FROM xjsfs"), jet::dbOpenSnapshot);
    for (; !methods->eof(); methods->moveNext())
        methods_.append(chart::text(methods->field(0)));
}

// The match is exact, unlike WordTaken. The pointer leads into words_, so it must not be kept
// across a call that adds, removes or reloads words.
const BookOptionsChanges::Word* BookOptionsChanges::FindWord(const QString& fullName) const
{
    for (const Word& w : words_)
        if (w.name == fullName)
            return &w;
    return nullptr;
}

bool BookOptionsChanges::WordTaken(const QString& column, const QString& value) const
{
    // Any column other than pzlbmc is tested against the short word lb.
    const bool byName = column == QStringLiteral("pzlbmc");
    return std::any_of(words_.begin(), words_.end(),
                       [&](const Word& w) { return sameStoredText(byName ? w.name : w.word, value); });
}

bool BookOptionsChanges::MethodTaken(const QString& name) const
{
    return std::any_of(methods_.begin(), methods_.end(), [&](const QString& m) { return sameStoredText(m, name); });
}

void BookOptionsChanges::AddWord(const Word& word)
{
    // The shown row gets an empty stored word whatever the caller passed, since the book does not
    // hold it yet; the step keeps the caller's record as given.
    words_.append({word.name, word.word, word.type, {}});
    steps_.append({Kind::AddWord, word, {}});
}

// The row is found by the name it shows now, so after a rename the next call must pass the new
// name. Changing "记" to "收" and then to "付" records two steps, the first with "记" as the word
// before it, the second with "收", which is what the first step will have written by then. An
// unknown name changes nothing and records no step.
void BookOptionsChanges::ChangeWord(const QString& loadedName, const QString& name, const QString& word)
{
    for (Word& w : words_) {
        if (w.name != loadedName)
            continue;
        // The step carries the word its row holds before it: the loaded one, or an earlier step's.
        Word changed{name, word, w.type, w.word};
        // The row is overwritten only after the step's record has been built, because that record
        // reads the word the row held until now.
        w.name = name;
        w.word = word;
        steps_.append({Kind::ChangeWord, changed, loadedName});
        return;
    }
}

void BookOptionsChanges::DeleteWord(const QString& fullName)
{
    const Word* shown = FindWord(fullName);
    // The word is copied before the removal because shown points into words_. A name not in the
    // list gives an empty record, which tells applyStep to skip its comparison, but the deletion
    // is still recorded.
    const Word deleted = shown ? *shown : Word{};
    words_.removeIf([&](const Word& w) { return w.name == fullName; });
    steps_.append({Kind::DeleteWord, deleted, fullName});
}

void BookOptionsChanges::EnsureDefaultWord() { steps_.append({Kind::EnsureDefault, {}, {}}); }

void BookOptionsChanges::AddMethod(const QString& name)
{
    methods_.append(name);
    steps_.append({Kind::AddMethod, {name, {}, {}, {}}, {}});
}

void BookOptionsChanges::RenameMethod(const QString& loadedName, const QString& name)
{
    // A method that is not shown records no step, unlike DeleteMethod, which records one in either
    // case.
    const qsizetype at = methods_.indexOf(loadedName);
    if (at < 0)
        return;
    methods_[at] = name;
    steps_.append({Kind::RenameMethod, {name, {}, {}, {}}, loadedName});
}

void BookOptionsChanges::DeleteMethod(const QString& name)
{
    methods_.removeOne(name);
    steps_.append({Kind::DeleteMethod, {}, name});
}

// Steps build on each other, so they run in the recorded order and stop at the first refusal, with
// the earlier ones already executed. The steps themselves stay untouched, so a transaction that is
// tried again can replay them.
QString BookOptionsChanges::Apply() const
{
    for (const Step& step : steps_)
        if (const QString refusal = applyStep(step); !refusal.isEmpty())
            return refusal;
    return {};
}

QString BookOptionsChanges::applyStep(const Step& step) const
{
    switch (step.kind) {
    case Kind::AddWord: {
        VoucherWordEditor editor;
        editor.name = step.word.name;
        editor.word = step.word.word;
        editor.type = step.word.type;
        return editor.Add();
    }
    case Kind::ChangeWord: {
        // The editor is built from what the row should hold before this step, and only then given
        // the new name and word.
        VoucherWordEditor editor(step.loaded, step.word.stored, step.word.type);
        editor.name = step.word.name;
        editor.word = step.word.word;
        return editor.Store();
    }
    // An empty name means the window did not show the word, so there is nothing to compare. The
    // refusal that says the word is gone is let through to the deletion; any other one ends the
    // replay.
    case Kind::DeleteWord:
        // A word another operator changed since the window showed it is not deleted unseen; one
        // already gone is simply not there any more.
        if (const QString refusal = step.word.name.isEmpty() ? QString()
                                                             : VoucherWordEditor::ShownWordRefusal(step.loaded, step.word.word);
            !refusal.isEmpty() && refusal != VoucherWordEditor::kWordGone.arg(step.loaded))
            return refusal;
        return VoucherWordEditor::DeleteWord(step.loaded);
    case Kind::EnsureDefault:
        VoucherWordEditor::EnsureDefaultWord();
        return {};
    case Kind::AddMethod:
    case Kind::RenameMethod: {
        // An added method has an empty loaded name and a renamed one its former name, which is the
        // only difference between the two steps here.
        SettlementMethodEditor editor(step.loaded);
        editor.name = step.word.name;
        return editor.Store();
    }
    case Kind::DeleteMethod:
        SettlementMethodEditor::DeleteMethod(step.loaded);
        return {};
    }
    return {};
}
