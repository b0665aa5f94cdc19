// A workspace with one fresh database in a temporary folder, and helpers to read rows as text.
#pragma once

#include "platform/jet/Jet.h"
#include "support/TestEnvironment.h"

#include <QStringList>

namespace jettest {

class JetFixture : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        ws = jet::createWorkspace();
        db = ws->createDatabase(env.path(QStringLiteral("book.qpl")));
    }
    void TearDown() override
    {
        db.reset();
        ws.reset();
    }

    // Rows as "a|b|c" lines; Null as "<null>", Booleans as -1/0.
    QStringList rows(const QString& sql, const jet::DatabasePtr& on = {}, int type = jet::dbOpenSnapshot)
    {
        auto rs = (on ? on : db)->openRecordset(sql, type);
        QStringList out;
        while (!rs->eof()) {
            QStringList cells;
            for (int c = 0; c < rs->fieldCount(); ++c) {
                const QVariant v = rs->field(c);
                if (!v.isValid())
                    cells << QStringLiteral("<null>");
                else if (v.typeId() == QMetaType::Bool)
                    cells << (v.toBool() ? QStringLiteral("-1") : QStringLiteral("0"));
                else if (v.typeId() == QMetaType::QDateTime)
                    cells << v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
                else
                    cells << v.toString();
            }
            out << cells.join(u'|');
            rs->moveNext();
        }
        return out;
    }

    std::unique_ptr<jet::Workspace> ws;
    jet::DatabasePtr db;
};

} // namespace jettest
