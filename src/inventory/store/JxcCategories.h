// The item-category tree (cunhuoleibie): its codes follow the module's code structure, every code's
// ancestors exist, and items belong only to detail categories (those without sub-categories).
#pragma once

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
};
// Every category in code order, so a parent comes before its children.
QList<Category> All();
bool HasChildren(const QString& code);

// The checks of a code being saved, in order; the first message, empty when it passes. parent receives
// the parent code (empty for the first level).
QString CheckRepeatedSubject(const QString& code);
QString CheckSubjectCode(const QString& code, const Boundaries& b);
QString CheckUpperSubject(const QString& code, const Boundaries& b, QString& parent);

// Codes and names are stored without control characters.
// A new category; its parent's items move to it. Returns the refusal message, empty when saved.
QString Add(const QString& code, const QString& name);
// A changed code or name; the parent's items and the old code's items follow the new code.
QString Modify(const QString& oldCode, const QString& newCode, const QString& name);
// Empty when deleted, else the refusal.
QString Remove(const QString& code);

} // namespace JxcCategories
