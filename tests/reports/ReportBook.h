// A book with the report settings table ymsz and the settings row, for the report tests.
#pragma once

#include "core/mdlDAO.h"
#include "support/BookFixture.h"

#include <QFile>
#include <QRegularExpression>

namespace reporttest {

// ymsz as the model database declares it (read from the schema file), plus the row height the
// upgrade adds.
inline void createReportSettingsTable()
{
    QFile schema(testsupport::kDataDir + QStringLiteral("/model/schema/07_reports.sql"));
    EXPECT_TRUE(schema.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(schema.readAll());
    const QRegularExpression create(QStringLiteral("CREATE TABLE \\[ymsz\\] \\(([^;]*)\\);"));
    const QString columns = create.match(text).captured(1);
    mdlDAO::ExecuteSql(QStringLiteral("CREATE TABLE [ymsz] (") + columns + QStringLiteral(", [RowHeight] SINGLE)"));
}

inline void addReportRow(const QString& name, const QVariantMap& overrides = {})
{
    QVariantMap row{{QStringLiteral("name"), name},         {QStringLiteral("tablename"), name + QStringLiteral("表")},
                    {QStringLiteral("left"), 1.27},          {QStringLiteral("right"), 1.27},
                    {QStringLiteral("up"), 1.27},            {QStringLiteral("down"), 1.27},
                    {QStringLiteral("fontname"), QStringLiteral("宋体")}, {QStringLiteral("fontsize"), 10.5},
                    {QStringLiteral("Tfontname"), QStringLiteral("宋体")}, {QStringLiteral("Tfontsize"), 14},
                    {QStringLiteral("Tcolor"), QStringLiteral("&H0")}, {QStringLiteral("optcminch"), true},
                    {QStringLiteral("RowHeight"), 0.61}};
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        row[it.key()] = it.value();
    testsupport::InsertRow(QStringLiteral("ymsz"), row);
}

class ReportBookFixture : public testsupport::BookFixture {
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        testsupport::CreateSettingsRow();
        createReportSettingsTable();
    }
};

} // namespace reporttest
