/*
 * Exports the rows of a work table to a file of the type the operator picks. The type number ties
 * the steps together: it is the row in the list, the index of the type's name, and what the save
 * dialog's texts and the file format are chosen by. A click on export asks for a path and passes
 * it to ExportTo, which reads the whole table into memory, settles one format per column, turns
 * each cell into text and hands the result to the writer. Failures end in a message box, and the
 * window stays open after success or failure.
 */
#include "core/PUB_Data_Export.h"

#include "core/CMouse.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/export/TableExport.h"
#include "platform/jet/Jet.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

CORVANE_REGISTER_FORM(PUB_Data_Export)

namespace {

// Indexed by type number, so the order must match the type constants; formatOf, dialogTitle and
// dialogFilter also compare types by range.
const char* const kTypeNames[] = {"Excel 3.0",  "Excel 4.0",  "Excel 5.0/95", "Excel 97",   "Text",        "HTML",
                                  "dBASE III",  "dBASE IV",   "dBASE 5.0",    "Foxpro 2.0", "Foxpro 2.5",  "Foxpro 2.6",
                                  "Foxpro 3.0", "Paradox 3.x", "Paradox 4.x", "Paradox 5.x", "Cell 文件"};

// The four Excel types share one modern format. What falls through to the end is the dBASE and
// Foxpro types, which share Dbf, and the Cell type, which ExportTo refuses before it gets here.
exporting::Format formatOf(int type)
{
    if (type <= PUB_Data_Export::Excel97)
        return exporting::Format::Xlsx;
    if (type == PUB_Data_Export::Text)
        return exporting::Format::Text;
    if (type == PUB_Data_Export::Html)
        return exporting::Format::Html;
    if (type == PUB_Data_Export::Paradox3)
        return exporting::Format::Paradox3;
    if (type == PUB_Data_Export::Paradox4)
        return exporting::Format::Paradox4;
    if (type == PUB_Data_Export::Paradox5)
        return exporting::Format::Paradox5;
    return exporting::Format::Dbf;
}

// The field list reaches SQL as it stands, so it must be nothing but bracketed column names.
void checkFieldList(const QString& list)
{
    // "[Name], [Unit Price]" passes; an empty list, "[Name], Price" or anything after the last
    // bracket does not. The expression is compiled once and kept.
    static const QRegularExpression names(QStringLiteral("^\\[[^\\[\\]]+\\](\\s*,\\s*\\[[^\\[\\]]+\\])*$"));
    if (!names.match(list.trimmed()).hasMatch())
        throw exporting::ExportError(QStringLiteral("没有可以导出的数据列。"));
}

// Field types left out here, such as Boolean, are exported as text unless they are dates.
bool isNumberField(int type)
{
    return type == jet::dbByte || type == jet::dbInteger || type == jet::dbLong || type == jet::dbCurrency
           || type == jet::dbSingle || type == jet::dbDouble;
}

bool isWholeNumberField(int type) { return type == jet::dbByte || type == jet::dbInteger || type == jet::dbLong; }

// Tells the writer what the column was in the table, apart from how its cells are formatted. Byte,
// Integer and Long come out as Unknown, like text.
exporting::Table::Declared declaredOf(int type)
{
    using Declared = exporting::Table::Declared;
    switch (type) {
    case jet::dbCurrency: return Declared::Money;
    case jet::dbSingle:
    case jet::dbDouble: return Declared::Number;
    case jet::dbDate: return Declared::DateTime;
    default: return Declared::Unknown;
    }
}

// Number fields leave as numbers in fixed notation ("100000.00", never "1e+05"), every cell of a
// column with the same decimals: amounts two, a quantity column as many as its values carry. A date
// field of whole days leaves as a date; one that holds times stays text, so no time is lost.
exporting::Table readWorkTable(const QString& fieldList, const QString& source)
{
    // Must come before the list is joined into the statement below.
    checkFieldList(fieldList);
    const jet::RecordsetPtr rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ") + fieldList + u' ' + source);
    exporting::Table table;
    const int columns = rs->fieldCount();
    for (int i = 0; i < columns; ++i)
        table.headers << rs->fieldName(i);
    // All rows are held before any cell is formatted, since one value late in the table can change
    // the format of its whole column.
    std::vector<QVariantList> values;
    for (; !rs->eof(); rs->moveNext()) {
        QVariantList row;
        for (int i = 0; i < columns; ++i)
            row << rs->field(i);
        values.push_back(row);
    }
    // Null and text of spaces alone both count as blank.
    const auto blank = [](const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); };
    for (int i = 0; i < columns; ++i) {
        const int type = rs->fieldType(i);
        table.declared.push_back(declaredOf(type));
        // One time such as 14:30 anywhere turns the whole column to text. Blanks do not stand in
        // the way, so a column without any value, or a table without rows, counts as dates.
        if (type == jet::dbDate && std::all_of(values.begin(), values.end(), [&](const QVariantList& row) {
                return blank(row[i]) || row[i].toDateTime().time() == QTime(0, 0);
            })) {
            table.decimals.push_back(exporting::Table::kDate);
            continue;
        }
        if (!isNumberField(type)) {
            table.decimals.push_back(exporting::Table::kText);
            continue;
        }
        std::vector<double> numbers;
        for (const QVariantList& row : values)
            if (!blank(row[i]))
                numbers.push_back(row[i].toDouble());
        // Whole-number fields need no look at their values; for the others decimalsFor decides
        // from all the values together.
        table.decimals.push_back(isWholeNumberField(type) ? 0 : exporting::decimalsFor(numbers));
    }
    for (const QVariantList& row : values) {
        QStringList cells;
        for (int i = 0; i < columns; ++i) {
            // Either one of the marks kDate and kText or a real count of decimals, so the marks
            // have to be tested before it is used as a count.
            const int decimals = table.decimals[size_t(i)];
            if (decimals == exporting::Table::kDate) {
                cells << (blank(row[i]) ? QString() : row[i].toDate().toString(Qt::ISODate));
                continue;
            }
            // A blank number stays an empty cell and does not become 0. With two decimals, 1.5
            // leaves as "1.50" and 100000 as "100000.00".
            cells << (decimals == exporting::Table::kText ? row[i].toString()
                      : blank(row[i])                     ? QString()
                                                          : QString::number(row[i].toDouble(), 'f', decimals));
        }
        table.rows.push_back(cells);
    }
    return table;
}

} // namespace

// The list is filled in type order before selectType runs, because a row can only be selected once
// it exists.
PUB_Data_Export::PUB_Data_Export(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PUB_Data_Export"));
    setWindowTitle(QStringLiteral("数据导出"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请选择导出类型："), this));
    lstFileType_ = new QListWidget(this);
    for (int type = 0; type < FileTypeCount; ++type) {
        // Giving the list as parent appends the item, which makes its row equal to its type.
        auto* item = new QListWidgetItem(typeName(type), lstFileType_);
        // The type stays visible but greyed, so the rows below a disabled one would keep their
        // numbers.
        if (!typeAvailable(type))
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    layout->addWidget(lstFileType_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdExport_ = new QPushButton(QStringLiteral("导出"), this);
    cmdCancel_ = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(cmdExport_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);
    connect(cmdExport_, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    selectType(Excel97);
    mdlGlobal::FixSystemFonts(this);
    UIPublic::SetFormIcon(this);
    resize(320, 480);
}

QString PUB_Data_Export::typeName(int type) { return QString::fromUtf8(kTypeNames[type]); }

// Also turns down -1, which the list reports when no row is current. CellFile is the first type
// that cannot be written.
bool PUB_Data_Export::typeAvailable(int type) { return type >= 0 && type < CellFile; }

// The dBASE, Foxpro and Paradox types, which lie together in the numbering, get the title that
// warns of 8.3 file names.
QString PUB_Data_Export::dialogTitle(int type)
{
    return type >= Dbase3 && type <= Paradox5 ? QStringLiteral("导出文件保存为(文件名为8.3格式，多余部分会自动截断)")
                                               : QStringLiteral("导出文件保存为");
}

// Each test relies on the ones above having returned: "up to Dbase5" means dBASE only because
// Excel, Text and Html are already gone. Description and pattern are separated by a bar.
QString PUB_Data_Export::dialogFilter(int type)
{
    if (type <= Excel97)
        return QStringLiteral("Excel 文件(*.xlsx)|*.xlsx");
    if (type == Text)
        return QStringLiteral("文本文件(*.txt)|*.txt");
    if (type == Html)
        return QStringLiteral("超文本文件(*.html)|*.html");
    if (type <= Dbase5)
        return QStringLiteral("dBASE 数据库文件(*.dbf)|*.dbf");
    if (type <= Foxpro30)
        return QStringLiteral("Foxpro 数据库文件(*.dbf)|*.dbf");
    if (type <= Paradox5)
        return QStringLiteral("Paradox 数据库文件(*.db)|*.db");
    return QStringLiteral("Cell 文件(*.cll)|*.cll");
}

// val() sorts by number: compared as text, "10" would come before "2".
QString PUB_Data_Export::sourceClause() const { return QStringLiteral("FROM [KV Temp] ORDER BY val([Order ID])"); }

QString PUB_Data_Export::failureMessage() const { return QStringLiteral("数据导出失败！"); }

int PUB_Data_Export::selectedType() const { return lstFileType_->currentRow(); }

void PUB_Data_Export::selectType(int type) { lstFileType_->setCurrentRow(type); }

// Returns true only when the file is found on disk afterwards. Either way the operator has been
// told by a message box before it returns.
bool PUB_Data_Export::ExportTo(int type, const QString& path)
{
    const QString title = dialogs::defaultTitle();
    // Replaced by the path the writer reports, which the check and the success message then use in
    // place of the requested one.
    QString written = path;
    try {
        if (!typeAvailable(type))
            throw exporting::ExportError(QStringLiteral("不能导出为“%1”类型的文件。").arg(typeName(type)));
        // Lives only inside the try block, so it is destroyed before any message box opens, also
        // when an exception is thrown.
        CMouse mouse;
        mouse.SetPointer(vbHourglass);
        // The table is read in full before writeTable is entered, so a refused field list or a
        // failing query never reaches the writer.
        written = exporting::writeTable(formatOf(type), path, readWorkTable(fieldList(), sourceClause()), sheetName());
    } catch (const std::exception& error) {
        const mdlGlobal::RuntimeError e = mdlGlobal::ReportError(error);
        mdlGlobal::ShowMsgBox(e.description, dialogs::vbCritical, title);
        return false;
    }
    // Catches a writer that returned normally but left no file.
    if (!QFileInfo::exists(written)) {
        mdlGlobal::ShowMsgBox(failureMessage(), dialogs::vbCritical, title);
        return false;
    }
    mdlGlobal::ShowMsgBox(QStringLiteral("数据已经成功导出到文件[") + QFileInfo(written).fileName()
                              + QStringLiteral("]中！"),
                          dialogs::vbInformation, title);
    return true;
}

// Ends quietly when no usable type is selected or the save dialog is cancelled.
void PUB_Data_Export::cmdExport_Click()
{
    const int type = selectedType();
    if (!typeAvailable(type))
        return;
    const auto path = dialogs::GetSaveFileName(dialogTitle(type), dialogFilter(type));
    if (!path || path->isEmpty())
        return;
    // The result can be ignored, as ExportTo reports it; the window stays open for another export.
    ExportTo(type, *path);
}
