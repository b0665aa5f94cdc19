// The item-category tree (cunhuoleibie): its codes follow the module's code structure, every code's
// ancestors exist, and items belong only to detail categories (those without sub-categories).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace JxcCategories {

// The level boundaries S1..S6 (running sums of the level lengths) of the module's settings.
struct Boundaries {
    std::array<int, 6> sums{};
    int levels = 0;
    QString bmbm;
    int total() const { return levels > 0 ? sums[levels - 1] : 0; }
    bool isBoundary(int length) const;
};
Boundaries Getbmcd();

struct Category {
    QString code;
    QString name;
    QString parent;
    // The digest (loadedrecord) of the stored row as it was read, for a later modify or delete.
    QByteArray loaded;
};
// Every category in code order, so a parent comes before its children; each with its digest.
QList<Category> All();
// The category of the code (compared as the engine compares codes); an empty code when there is none.
Category Find(const QString& code);
bool HasChildren(const QString& code);

// The checks of a code being saved, in order; the first message, empty when it passes. parent receives
// the parent code (empty for the first level).
QString CheckRepeatedSubject(const QString& code);
QString CheckSubjectCode(const QString& code, const Boundaries& b);
QString CheckUpperSubject(const QString& code, const Boundaries& b, QString& parent);

// Codes and names are stored without control characters.
// A new category; its parent's items move to it. Returns the refusal message, empty when saved.
QString Add(const QString& code, const QString& name);
// A changed code or name; the parent's items and the old code's items follow the new code. Modify and
// Remove write only over the row as it was read (loaded: its digest from Find or All) and refuse one
// another operator changed, recoded or deleted since with loadedrecord::kChangedRecordMessage.
QString Modify(const QString& oldCode, const QByteArray& loaded, const QString& newCode, const QString& name);
// Empty when deleted, else the refusal.
QString Remove(const QString& code, const QByteArray& loaded);

} // namespace JxcCategories
