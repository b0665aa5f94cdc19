// The kinds of current accounts.
#include "currentaccounts/store/CurrentAccountKinds.h"

namespace CurrentAccountKinds {

// Guesses a kind from a word in the name, then from the code's prefix, and hands a parent's kind
// down to its subaccounts, so the guess is made only for accounts with no classified ancestor.
QString ProposedKind(const QString& code, const QString& name)
{
    // 预付 and 预收 first: "预收账款" also holds 收 but is no receivable.
    static const std::pair<const char16_t*, const char16_t*> byName[] = {
        {u"预付", u"预付账款"}, {u"预收", u"预收账款"}, {u"应收", u"应收账款"}, {u"应付", u"应付账款"}};
    for (const auto& [word, kind] : byName)
        if (name.contains(QString::fromUtf16(word)))
            return QString::fromUtf16(kind);
    static const std::pair<const char16_t*, const char16_t*> byCode[] = {
        {u"1122", u"应收账款"}, {u"1221", u"应收账款"}, {u"1123", u"预付账款"},
        {u"2202", u"应付账款"}, {u"2241", u"应付账款"}, {u"2203", u"预收账款"}};
    for (const auto& [prefix, kind] : byCode)
        if (code.startsWith(QString::fromUtf16(prefix)))
            return QString::fromUtf16(kind);
    return {};
}

std::vector<QString> ProposedKinds(const std::vector<std::pair<QString, QString>>& accounts)
{
    std::vector<QString> kinds;
    kinds.reserve(accounts.size());
    for (size_t i = 0; i < accounts.size(); ++i) {
        const QString& code = accounts[i].first;
        QString kind;
        // Walking backwards lets the nearest ancestor that has a kind win, and ancestors with an
        // empty kind are passed over. Parents must therefore come earlier in the list: 112201
        // after a 1122 held as 应收账款 takes that kind, even if its own name contains 预付.
        for (size_t parent = i; parent-- > 0 && kind.isEmpty();)
            if (code.size() > accounts[parent].first.size() && code.startsWith(accounts[parent].first))
                kind = kinds[parent];
        kinds.push_back(kind.isEmpty() ? ProposedKind(code, accounts[i].second) : kind);
    }
    return kinds;
}

} // namespace CurrentAccountKinds
