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

    // Cells bound as the engine's own store what the same values bound as values store, with runs of
    // values between them (each run binds all of its own), and are refused alike: by their count, and
    // by a text's characters (not its bytes) against the column's width. On either engine.
    void expectBoundCellsStoredAsValues()
    {
        using jet::BoundCell;
        db->execute(QStringLiteral("CREATE TABLE cells (code TEXT(4), name TEXT(4), n LONG)"));
        auto insert = db->prepare(QStringLiteral("INSERT INTO cells VALUES ('', '', 0)"));
        const QByteArray four = QStringLiteral("甲乙丙丁").toUtf8(); // 12 bytes, 4 characters
        const BoundCell first[] = {BoundCell::of(QByteArrayView("c1")), BoundCell::of(four), BoundCell::of(qint64(1) << 40)};
        EXPECT_EQ(insert->executeCells(first, 3), 1);
        EXPECT_EQ(insert->execute({QStringLiteral("c2"), QStringLiteral("戊"), 2}), 1);
        const BoundCell nulls[] = {BoundCell::of(QByteArrayView("c3")), BoundCell(), BoundCell()};
        EXPECT_EQ(insert->executeCells(nulls, 3), 1);
        EXPECT_EQ(insert->execute({QStringLiteral("c2"), QStringLiteral("戊"), 2}), 1);
        const auto refused = [&](const std::vector<BoundCell>& cells) {
            try {
                insert->executeCells(cells.data(), cells.size());
            } catch (const jet::JetError& e) {
                return e.number();
            }
            return 0;
        };
        EXPECT_EQ(refused({BoundCell::of(QByteArrayView("c4"))}), 3061);
        EXPECT_EQ(refused({BoundCell::of(QByteArrayView("c5")), BoundCell::of(QStringLiteral("甲乙丙丁戊").toUtf8()), BoundCell::of(5)}), 3163);
        EXPECT_EQ(rows(QStringLiteral("SELECT code, name, n FROM cells")),
                  (QStringList{QStringLiteral("c1|甲乙丙丁|1099511627776"), QStringLiteral("c2|戊|2"), QStringLiteral("c3|<null>|<null>"),
                               QStringLiteral("c2|戊|2")}));
        auto update = db->prepare(QStringLiteral("UPDATE cells SET name = '' WHERE n = 0"));
        const BoundCell mark[] = {BoundCell::of(QByteArrayView("己")), BoundCell::of(2)};
        EXPECT_EQ(update->executeCells(mark, 2), 2);
        std::vector<BoundCell> each{BoundCell::of(QByteArrayView("庚")), BoundCell::of(2), BoundCell::of(QByteArrayView("辛")),
                                    BoundCell::of(qint64(1) << 40)};
        update->executeEachCells(each, 2);
        EXPECT_EQ(rows(QStringLiteral("SELECT name FROM cells WHERE n IN (2, 1099511627776)")),
                  (QStringList{QStringLiteral("辛"), QStringLiteral("庚"), QStringLiteral("庚")}));
    }

    std::unique_ptr<jet::Workspace> ws;
    jet::DatabasePtr db;
};

} // namespace jettest
