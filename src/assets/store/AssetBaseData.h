// The asset categories (gdzclbb) and change methods (gdzcbdb) that the setup editors add, write back
// and delete. A write-back takes the name and the digest the editor loaded and compares them with the
// stored row inside its transaction: a record another operator changed, renamed or deleted since is
// refused and nothing is written, never written again under its old name.
#pragma once

#include <QByteArray>
#include <QString>

namespace AssetBaseData {

struct Category {
    QString name;
    QString method;   // the usual depreciation method
    QString fraction; // the residual rate as the plain decimal of the fraction (5 % as "0.05")
};

// The statement whose digest the category editor keeps (core/LoadedRecord).
QString CategorySql(const QString& name);
// Each gives the refusal, empty once written.
QString AddCategory(const Category& category);
// A rename is carried into every table that copies the name.
QString ModifyCategory(const QString& loadedName, const QByteArray& loaded, const Category& category);
// A category still named by a change or a card is refused; so is one already gone.
QString DeleteCategory(const QString& name);

struct ChangeMethod {
    bool addition = true; // the style of a new method; a write-back keeps the stored one
    QString name;
    QString word;    // credence
    QString summary; // abstract
    QString account; // object, "" for none
    QString item;    // fobjid, "" when the account keeps no items
    QString itemClass;
};

QString ChangeMethodSql(const QString& name);
QString AddChangeMethod(const ChangeMethod& method);
QString ModifyChangeMethod(const QString& loadedName, const QByteArray& loaded, const ChangeMethod& method);
QString DeleteChangeMethod(const QString& name);

inline const QString kCategoryInUseMessage = QStringLiteral("该类别已有发生，不能删除！");
inline const QString kChangeMethodInUseMessage = QStringLiteral("变动方式已经启用，不能删除！");

} // namespace AssetBaseData
