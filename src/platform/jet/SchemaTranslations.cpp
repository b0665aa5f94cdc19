#include "platform/jet/SchemaTranslations.h"

#include <QHash>

#include <algorithm>
#include <deque>

namespace jet {

namespace {

// A program holds its book, the model and the workgroup file open, and at times a second book or
// an older revision being upgraded; past this the schema used longest ago is let go.
constexpr size_t kMaxSchemas = 8;

struct Registry {
    std::mutex mutex;
    QHash<QByteArray, std::shared_ptr<SchemaTranslations>> byCatalog;
    std::deque<QByteArray> used; // least recently asked for first
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

std::shared_ptr<SchemaTranslations> SchemaTranslations::forCatalog(const QByteArray& catalog)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (const auto it = r.byCatalog.constFind(catalog); it != r.byCatalog.constEnd()) {
        if (r.used.back() != catalog) {
            r.used.erase(std::find(r.used.begin(), r.used.end(), catalog));
            r.used.push_back(catalog);
        }
        return it.value();
    }
    if (r.used.size() >= kMaxSchemas) {
        r.byCatalog.remove(r.used.front());
        r.used.pop_front();
    }
    auto made = std::make_shared<SchemaTranslations>();
    r.byCatalog.insert(catalog, made);
    r.used.push_back(catalog);
    return made;
}

int SchemaTranslations::schemasHeld()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return int(r.byCatalog.size());
}

std::optional<sql::Plan> SchemaTranslations::find(const sql::TokenList& tokens) const
{
    std::lock_guard lock(mutex_);
    if (const auto kept = cache_.find(tokens))
        return kept->plan;
    return std::nullopt;
}

void SchemaTranslations::keep(const sql::TokenList& tokens, const sql::Plan& plan)
{
    auto kept = std::make_shared<Kept>();
    kept->plan = plan;
    std::lock_guard lock(mutex_);
    cache_.keep(tokens, std::move(kept), [this] { cache_.clear(); });
}

} // namespace jet
