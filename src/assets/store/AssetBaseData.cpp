/*
 * Adds, writes back and deletes asset categories and change methods. Each operation gives
 * runCheckedWrite two steps: a check that returns a refusal text, empty when the write may go on,
 * and the write itself. Write-backs first compare the loaded digest, then look for a name clash.
 * Because changes and cards hold copies of these names, a rename also rewrites the copies, and a
 * delete is refused while a copy remains.
 */
#include "assets/store/AssetBaseData.h"

#include "assets/store/AssetAuxItems.h"
#include "assets/store/AssetNameCopies.h"
#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "ledger/store/VoucherWordEditor.h"

#include <QStringList>

namespace AssetBaseData {

namespace {

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

// A null loadedName means a new category, so a row with the name is a clash. On a write-back the
// loaded name is excluded; otherwise saving a category under its unchanged name would be refused
// because of its own row.
QString categoryTaken(const QString& name, const QString& loadedName)
{
    QString condition = QStringLiteral("lbmc = ") + q(name);
    if (!loadedName.isNull())
        condition += QStringLiteral(" AND lbmc <> ") + q(loadedName);
    return mdlDAO::RecordExists(QStringLiteral("gdzclbb"), condition)
               ? QStringLiteral("资产类别【") + name + QStringLiteral("】已经存在！")
               : QString();
}

QString methodTaken(const QString& name, const QString& loadedName)
{
    QString condition = QStringLiteral("name = ") + q(name);
    if (!loadedName.isNull())
        condition += QStringLiteral(" AND name <> ") + q(loadedName);
    return mdlDAO::RecordExists(QStringLiteral("gdzcbdb"), condition)
               ? QStringLiteral("变动方式【") + name + QStringLiteral("】已经存在！")
               : QString();
}

// What the method names, read in the writing transaction: another operator may have removed the
// account or the item since the editor checked them.
QString methodReferenceRefusal(const ChangeMethod& m)
{
    // An empty account is allowed and skips the lookup; the same goes for an empty item class
    // below.
    if (!m.account.isEmpty() && !mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("facctid = ") + q(m.account)))
        return QStringLiteral("指定的会计科目不存在！");
    if (!m.itemClass.isEmpty() && !AssetAuxItems::ItemName(m.itemClass, m.item))
        return m.itemClass + QStringLiteral("代码【") + m.item + QStringLiteral("】不存在！");
    return VoucherWordEditor::GoneWordRefusal(m.word);
}

// The values are already quoted and must stay in the order of methodColumns(), since the insert
// and the update pair the two lists by position. The item's name is looked up again here, so the
// stored copy is the one current at writing.
QStringList methodValues(const ChangeMethod& m)
{
    const QString itemName = m.itemClass.isEmpty() ? QString() : AssetAuxItems::ItemName(m.itemClass, m.item).value_or(QString());
    return {q(m.name), q(m.word), q(m.summary), q(m.account), q(m.item), q(m.itemClass), q(itemName)};
}

// Deletes the row named `name` unless it is gone (refused as changed) or a change or card holds the
// name (`used`, refused with `inUse`), asked inside the delete.
QString deleteNamed(const QString& table, const QString& column, const QString& name, const QString& used, const QString& inUse)
{
    const QString row = column + QStringLiteral(" = ") + q(name);
    return mdlDAO::runCheckedWrite(
        [&] {
            // Without this test, deleting a row that is already gone would remove nothing and
            // still look like a success.
            if (!mdlDAO::RecordExists(table, row))
                return loadedrecord::kChangedRecordMessage;
            return AssetNameCopies::FirstTableWith(AssetNameCopies::ChangeThenCards(), used).isEmpty() ? QString() : inUse;
        },
        [&] { mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, row)); });
}

// The style column is left out: the insert names it separately and the update doesn't touch it. A
// column added here needs its value at the same position in methodValues().
const QStringList& methodColumns()
{
    static const QStringList columns = {QStringLiteral("name"),   QStringLiteral("credence"), QStringLiteral("abstract"),
                                        QStringLiteral("object"), QStringLiteral("fobjid"),   QStringLiteral("fclsname"),
                                        QStringLiteral("fobjname")};
    return columns;
}

} // namespace

QString CategorySql(const QString& name)
{
    return QStringLiteral("SELECT lbmc, zjff, jczl FROM gdzclbb WHERE lbmc = ") + q(name);
}

QString AddCategory(const Category& c)
{
    return mdlDAO::runCheckedWrite([&] { return categoryTaken(c.name, {}); },
                                   [&] {
                                       mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO gdzclbb (lbmc, zjff, jczl) VALUES (%1, %2, %3)")
                                                              .arg(q(c.name), q(c.method), q(c.fraction)));
                                   });
}

QString ModifyCategory(const QString& loadedName, const QByteArray& loaded, const Category& c)
{
    return mdlDAO::runCheckedWrite(
        [&] {
            // The row is sought under its loaded name, so one renamed or deleted meanwhile yields
            // no row and its digest no longer matches.
            if (!loadedrecord::Unchanged(CategorySql(loadedName), loaded))
                return loadedrecord::kChangedRecordMessage;
            return categoryTaken(c.name, loadedName);
        },
        [&] {
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzclbb SET lbmc = %1, zjff = %2, jczl = %3 WHERE lbmc = %4")
                                   .arg(q(c.name), q(c.method), q(c.fraction), q(loadedName)));
            // The copies change in the same write as the category; otherwise cards and changes
            // would keep a name that gdzclbb no longer has.
            if (c.name != loadedName)
                AssetNameCopies::UpdateEach(AssetNameCopies::ChangeThenCards(), QStringLiteral("leibie = ") + q(c.name),
                                            QStringLiteral("leibie = ") + q(loadedName));
        });
}

QString DeleteCategory(const QString& name)
{
    return deleteNamed(QStringLiteral("gdzclbb"), QStringLiteral("lbmc"), name, QStringLiteral("leibie = ") + q(name), kCategoryInUseMessage);
}

QString ChangeMethodSql(const QString& name)
{
    // The digest also covers style, so a change to it by another operator refuses the write-back
    // even though the write-back doesn't set it.
    return QStringLiteral("SELECT name, [style], credence, abstract, object, fobjid, fclsname, fobjname FROM gdzcbdb WHERE name = ")
           + q(name);
}

QString AddChangeMethod(const ChangeMethod& m)
{
    return mdlDAO::runCheckedWrite(
        [&] {
            // The name clash is reported before a missing account, item or word.
            const QString taken = methodTaken(m.name, {});
            return taken.isEmpty() ? methodReferenceRefusal(m) : taken;
        },
        [&] {
            // Joining with "], [" inside the outer brackets puts each column in its own pair: name
            // and credence become [name], [credence].
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO gdzcbdb ([style], [%1]) VALUES (%2, %3)")
                                   .arg(methodColumns().join(QStringLiteral("], [")),
                                        m.addition ? QStringLiteral("True") : QStringLiteral("False"), methodValues(m).join(u',')));
        });
}

QString ModifyChangeMethod(const QString& loadedName, const QByteArray& loaded, const ChangeMethod& m)
{
    return mdlDAO::runCheckedWrite(
        [&] {
            if (!loadedrecord::Unchanged(ChangeMethodSql(loadedName), loaded))
                return loadedrecord::kChangedRecordMessage;
            const QString taken = methodTaken(m.name, loadedName);
            return taken.isEmpty() ? methodReferenceRefusal(m) : taken;
        },
        [&] {
            const QStringList values = methodValues(m);
            QStringList sets;
            for (int i = 0; i < methodColumns().size(); ++i)
                sets << u'[' + methodColumns()[i] + QStringLiteral("] = ") + values[i];
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzcbdb SET %1 WHERE name = %2").arg(sets.join(QStringLiteral(", ")), q(loadedName)));
            // bdfs holds a three-character prefix followed by the method's name. Mid counts from
            // 1, so Mid(bdfs, 4) is the name alone, and Left(bdfs, 3) keeps the prefix: renaming
            // 购入 to 购置 turns "xyz购入" into "xyz购置".
            if (m.name != loadedName)
                AssetNameCopies::UpdateEach(AssetNameCopies::CardsThenChange(), QStringLiteral("bdfs = Left(bdfs, 3) & ") + q(m.name),
                                            QStringLiteral("Mid(bdfs, 4) = ") + q(loadedName));
        });
}

QString DeleteChangeMethod(const QString& name)
{
    // The use test skips the three-character prefix of bdfs, as the rename does; comparing the
    // whole field with the bare name would miss the prefixed copies and let a used method be
    // deleted.
    return deleteNamed(QStringLiteral("gdzcbdb"), QStringLiteral("name"), name, QStringLiteral("Mid(bdfs, 4) = ") + q(name),
                       kChangeMethodInUseMessage);
}

} // namespace AssetBaseData
