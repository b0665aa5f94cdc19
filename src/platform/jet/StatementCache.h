// The translated statements a book keeps, shared by both engines. A statement is kept by its shape
// (its text with every literal taken out); the literals its translation binds as parameters do not
// matter, the ones it writes into its text (a table's name in IN '<file>', a LIKE pattern turned into
// SQL) do, so a shape holds one translation per distinct set of those.
#pragma once

#include "platform/jet/SqlTokenizer.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace jet {

// Prepared is the engine's own record of a translation; it has `plan.boundLiterals`, the literal
// ordinals the translation binds.
template <typename Prepared> class StatementCache {
public:
    // A book's program speaks some hundreds of shapes; past this the cache starts again, so that
    // statements built with their values in the text cannot fill memory.
    static constexpr int kMaxStatements = 2000;

    // The translation kept for the statement, else the one `translate()` makes, kept from now on.
    // When the cache is full, `whenFull()` is called before it is kept; it must call clear() (and
    // drop whatever the engine holds beside the translations).
    template <typename Translate, typename WhenFull>
    std::shared_ptr<Prepared> lookup(const sql::TokenList& tokens, Translate&& translate, WhenFull&& whenFull)
    {
        const QString shapeKey = sql::skeletonKey(tokens);
        if (auto kept = find(shapeKey, tokens))
            return kept;
        std::shared_ptr<Prepared> p = translate();
        keep(shapeKey, tokens, p, whenFull);
        return p;
    }

    // The translation kept for the statement; null when there is none.
    std::shared_ptr<Prepared> find(const sql::TokenList& tokens) const { return find(sql::skeletonKey(tokens), tokens); }

    // Keeps a translation of the statement, as lookup() keeps the one it makes.
    template <typename WhenFull> void keep(const sql::TokenList& tokens, std::shared_ptr<Prepared> p, WhenFull&& whenFull)
    {
        keep(sql::skeletonKey(tokens), tokens, std::move(p), whenFull);
    }

    void clear()
    {
        shapes_.clear();
        count_ = 0;
    }

    template <typename F> void forEach(F&& f) const
    {
        for (const Shape& shape : shapes_)
            for (const auto& p : shape.variants)
                f(*p);
    }

private:
    std::shared_ptr<Prepared> find(const QString& shapeKey, const sql::TokenList& tokens) const
    {
        if (const auto shape = shapes_.constFind(shapeKey); shape != shapes_.constEnd()) {
            const auto variant = shape->variants.constFind(variantKey(shape->inlined, tokens));
            if (variant != shape->variants.constEnd())
                return variant.value();
        }
        return nullptr;
    }

    template <typename WhenFull>
    void keep(const QString& shapeKey, const sql::TokenList& tokens, std::shared_ptr<Prepared> p, WhenFull&& whenFull)
    {
        if (count_ >= kMaxStatements)
            whenFull();
        Shape& shape = shapes_[shapeKey];
        if (shape.variants.isEmpty()) {
            std::vector<bool> bound(size_t(tokens.literalCount), false);
            for (int b : p->plan.boundLiterals)
                bound[size_t(b)] = true;
            shape.inlined.clear();
            for (const auto& t : tokens.tokens)
                if (t.literal >= 0 && !bound[size_t(t.literal)])
                    shape.inlined.push_back(t.literal);
        }
        shape.variants.insert(variantKey(shape.inlined, tokens), std::move(p));
        ++count_;
    }

    struct Shape {
        std::vector<int> inlined; // the literal ordinals the translation wrote into its text
        QHash<QString, std::shared_ptr<Prepared>> variants;
    };

    static QString variantKey(const std::vector<int>& inlined, const sql::TokenList& tokens)
    {
        QString key;
        for (int ordinal : inlined) {
            key += tokens.literalToken(ordinal).value();
            key += QChar(0x1f);
        }
        return key;
    }

    QHash<QString, Shape> shapes_;
    int count_ = 0;
};

} // namespace jet
