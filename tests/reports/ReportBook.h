// A book with the report settings table ymsz and the settings row, for the report tests.
#pragma once

#include "core/mdlDAO.h"
#include "platform/ui/FlexGrid.h"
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

// Fills a grid from rows of tab-separated texts, the first fixedRows of them its header.
inline void fillGrid(ui::FlexGrid& grid, const QStringList& rows, int fixedRows = 1)
{
    grid.setRows(int(rows.size()));
    grid.setCols(int(rows.value(0).split(u'\t').size()));
    grid.setFixedRows(fixedRows);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(u'\t');
        for (int c = 0; c < cells.size(); ++c)
            grid.setTextMatrix(r, c, cells[c]);
    }
}

// Writes a file's bytes (an old file that an export must replace or keep).
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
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
