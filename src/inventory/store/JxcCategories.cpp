/*
 * Keeps the category codes of cunhuoleibie as a tree of prefixes and moves the goods in
 * cunhuodaima along when codes change. Getbmcd supplies the permitted code lengths, and the Check
 * functions test a code against them and against the stored rows. Add, Modify and Remove hand
 * runCheckedWrite a refusal callback and a write callback; in Add and Modify the parent found by
 * the first reaches the second through a captured variable, so the checks have to run before the
 * write. The digest read with a category comes back in Modify and Remove to detect a row that has
 * changed.
 */
#include "inventory/store/JxcCategories.h"

#include "core/CheckedWrite.h"
#include "core/mdlDAO.h"
#include "inventory/store/JxcShownRecord.h"
#include "inventory/store/JxcSql.h"
#include "platform/vb/PlainText.h"
#include "platform/vb/vb.h"


namespace JxcCategories {

namespace {


bool exists(const QString& code)
{
    return mdlDAO::RecordExists(QStringLiteral("cunhuoleibie"), QStringLiteral("[chlbdm]=") + JxcSql::q(code));
}

// categoryRow reads these columns by position, and the digest is compared over them. All, Find and
// the changed-row check share the list; giving one of them other columns would make unchanged rows
// look changed.
const QString kCategoryColumns = QStringLiteral("SELECT [chlbdm], [chlbmc], [chlbsjbm] FROM [cunhuoleibie]");

QString storedCategorySql(const QString& code) { return kCategoryColumns + QStringLiteral(" WHERE [chlbdm]=") + JxcSql::q(code); }

Category categoryRow(const jet::Recordset& rs)
{
    return {vb::CStr(rs.field(0)), vb::CStr(rs.field(1)), vb::CStr(rs.field(2)), JxcShownRecord::RowOf(rs)};
}

// Inside the write: the category is still there and still reads as the window showed it.
QString changedCategory(const QString& code, const QByteArray& loaded)
{
    return JxcShownRecord::Refusal(storedCategorySql(code), loaded, QStringLiteral("此类别已被其他用户删除！"));
}

// Does nothing when the from category holds no goods, so callers need not test for that first.
void moveItems(const QString& from, const QString& to)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chlb]=%1 WHERE [chlb]=%2").arg(JxcSql::q(to), JxcSql::q(from)));
}

} // namespace

// Looks at the levels in use and ignores later sums. With sums 2, 4, 6 and levels 3, length 4
// passes and length 3 does not; with levels 0 no length passes.
bool Boundaries::isBoundary(int length) const
{
    for (int i = 0; i < levels; ++i)
        if (sums[i] == length)
            return true;
    return false;
}

Boundaries Getbmcd()
{
    Boundaries b;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxcinitialize]"));
    // Without a settings row levels stays 0, and CheckSubjectCode then refuses whatever code it is
    // given.
    if (rs->eof())
        return b;
    // The clamp keeps levels within the six entries of sums, which isBoundary, total and
    // CheckUpperSubject index by it.
    b.levels = std::clamp(int(vb::Val(rs->field(QStringLiteral("bmjs")))), 0, 6);
    for (int i = 0; i < 6; ++i)
        b.sums[i] = int(vb::Val(rs->field(QStringLiteral("bmcd%1").arg(i + 1))));
    b.bmbm = vb::Trim(vb::CStr(rs->field(QStringLiteral("bmbm"))));
    return b;
}

QList<Category> All()
{
    QList<Category> out;
    auto rs = mdlDAO::OpenRecordset(kCategoryColumns + QStringLiteral(" ORDER BY [chlbdm]"));
    for (; !rs->eof(); rs->moveNext())
        out << categoryRow(*rs);
    return out;
}

Category Find(const QString& code)
{
    auto rs = mdlDAO::OpenRecordset(storedCategorySql(code));
    return rs->eof() ? Category{} : categoryRow(*rs);
}

bool HasChildren(const QString& code)
{
    return mdlDAO::RecordExists(QStringLiteral("cunhuoleibie"), QStringLiteral("[chlbsjbm]=") + JxcSql::q(code));
}

QString CheckRepeatedSubject(const QString& code)
{
    if (!exists(code))
        return {};
    return QStringLiteral("类别代码‘") + code + QStringLiteral("’已经存在，请重新输入！");
}

QString CheckSubjectCode(const QString& code, const Boundaries& b)
{
    return b.isBoundary(int(code.size())) ? QString() : QStringLiteral("类别代码格式错误，请重新输入！");
}

// Walks the prefixes from the top level down and leaves the longest one in parent. With sums 2, 4,
// 6 and levels 3, code 010203 needs 01 and 0102 to exist and gets parent 0102; code 01 enters no
// round and gets an empty parent. After a refusal parent may hold a higher ancestor, so use it
// only when the result is empty.
QString CheckUpperSubject(const QString& code, const Boundaries& b, QString& parent)
{
    parent.clear();
    for (int i = 0; i + 1 < b.levels && b.sums[i] < code.size(); ++i) {
        const QString ancestor = code.left(b.sums[i]);
        if (!exists(ancestor))
            return QStringLiteral("找不到对应的上级编码， 请重新输入！");
        parent = ancestor;
    }
    return {};
}

QString Add(const QString& typedCode, const QString& typedName)
{
    // Cleaned before the checks, so that the code tested is the code stored.
    const QString code = vb::WithoutControlChars(typedCode);
    const QString name = vb::WithoutControlChars(typedName);
    const Boundaries b = Getbmcd();
    QString parent;
    // Stops at the first message. The upper-level check comes last and sets parent for the write
    // below.
    const auto refusal = [&] {
        QString refused = CheckRepeatedSubject(code);
        if (refused.isEmpty())
            refused = CheckSubjectCode(code, b);
        if (refused.isEmpty())
            refused = CheckUpperSubject(code, b, parent);
        return refused;
    };
    return mdlDAO::runCheckedWrite(refusal, [&] {
        // The first sub-category of a detail category takes over its items.
        if (!parent.isEmpty())
            moveItems(parent, code);
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [cunhuoleibie] ([chlbdm], [chlbmc], [chlbsjbm], [chlbdykm]) "
                                          "VALUES (%1, %2, %3, '')")
                               .arg(JxcSql::q(code), JxcSql::q(name), JxcSql::q(parent)));
    });
}

QString Modify(const QString& oldCode, const QByteArray& loaded, const QString& typedCode, const QString& typedName)
{
    const QString newCode = vb::WithoutControlChars(typedCode);
    const QString name = vb::WithoutControlChars(typedName);
    const Boundaries b = Getbmcd();
    QString parent;
    const auto refusal = [&] {
        // Comes first because the later tests and the update rely on the row of oldCode still
        // being there.
        if (QString changed = changedCategory(oldCode, loaded); !changed.isEmpty())
            return changed;
        // Codes that differ only in case count as the same code. Without this exception a change
        // from a1 to A1 could be reported as a repetition of the category itself.
        if (newCode.compare(oldCode, Qt::CaseInsensitive) != 0) {
            if (HasChildren(oldCode))
                return QStringLiteral("非明细类别不能修改代码！");
            QString refused = CheckRepeatedSubject(newCode);
            if (refused.isEmpty())
                refused = CheckSubjectCode(newCode, b);
            if (!refused.isEmpty())
                return refused;
        }
        // Runs even when the code is unchanged, because the update writes chlbsjbm from parent;
        // skipping it would empty the stored parent.
        return CheckUpperSubject(newCode, b, parent);
    };
    return mdlDAO::runCheckedWrite(refusal, [&] {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuoleibie] SET [chlbdm]=%1, [chlbmc]=%2, [chlbsjbm]=%3 WHERE [chlbdm]=%4")
                               .arg(JxcSql::q(newCode), JxcSql::q(name), JxcSql::q(parent), JxcSql::q(oldCode)));
        // A recoded category may land under a former detail category, whose goods must then move
        // down to it.
        if (!parent.isEmpty())
            moveItems(parent, newCode);
        // Goods refer to their category by code, so they follow the recoding; with an unchanged
        // code this writes the same value again.
        moveItems(oldCode, newCode);
    });
}

QString Remove(const QString& code, const QByteArray& loaded)
{
    // A category reaches the delete only without sub-categories and goods, so the delete leaves no
    // chlbsjbm or chlb pointing at a missing code.
    const auto refusal = [&] {
        if (QString changed = changedCategory(code, loaded); !changed.isEmpty())
            return changed;
        if (HasChildren(code))
            return QStringLiteral("非明细编码不能删除！");
        if (mdlDAO::RecordExists(QStringLiteral("cunhuodaima"), QStringLiteral("[chlb]=") + JxcSql::q(code)))
            return QStringLiteral("此类别编码含有货物,不能被删除！");
        return QString();
    };
    return mdlDAO::runCheckedWrite(refusal, [&] {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [cunhuoleibie] WHERE [chlbdm]=") + JxcSql::q(code));
    });
}

} // namespace JxcCategories
