// Translations that outlive a connection: every file whose schema reads the same shares them, so a
// book opened again (or another book of the same revision) finds its statements translated already
// instead of reading the catalog for each. A schema is known by the whole text of its catalog (every
// table, view and index as stored), compared in full: a translation is never served to a schema it
// was not made against. What a translation takes from its connection rather than from the schema
// (the names under which external files are attached) is not shared.
#pragma once

#include "platform/jet/SqlTranslator.h"
#include "platform/jet/StatementCache.h"

#include <QByteArray>
#include <memory>
#include <mutex>
#include <optional>

namespace jet {

class SchemaTranslations {
public:
    // The translations of the schema whose catalog text is `catalog`; the same object for every
    // connection that reads the same text while it is held (a few schemas are held at once).
    static std::shared_ptr<SchemaTranslations> forCatalog(const QByteArray& catalog);

    // How many schemas are held now; for tests.
    static int schemasHeld();

    // The kept plan of the statement, else none.
    std::optional<sql::Plan> find(const sql::TokenList& tokens) const;
    void keep(const sql::TokenList& tokens, const sql::Plan& plan);

private:
    struct Kept {
        sql::Plan plan;
    };
    mutable std::mutex mutex_;
    StatementCache<Kept> cache_;
};

} // namespace jet
