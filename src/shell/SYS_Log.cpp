// The operation-log viewer. The window lists; the filter dialog builds the narrowed query and hands
// it back through FilterTag.
#include "shell/SYS_Log.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Glyphs.h"
#include "platform/vb/vb.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "shell/SYS_Log_Filter.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <vector>

CORVANE_REGISTER_FORM(SYS_Log)

namespace {

constexpr int kHelpTopic = 940;
// 500 twips are 25 points, about 33 pixels at 96 dpi.
constexpr int kHeaderRowTwips = 500;
constexpr int kToolIconPixels = 24;

QIcon toolIcon(ui::Glyph glyph)
{
    QPixmap pixmap(kToolIconPixels, kToolIconPixels);
    // A new QPixmap holds undefined pixels, so without this fill they would show around the glyph.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    ui::paintGlyph(painter, glyph, QRectF(0, 0, kToolIconPixels, kToolIconPixels), QColor(0x1F, 0x4E, 0x8C));
    return QIcon(pixmap);
}

QAction* addToolButton(QToolBar* toolbar, const QString& key, const QString& caption, ui::Glyph glyph)
{
    QAction* action = toolbar->addAction(toolIcon(glyph), caption);
    action->setObjectName(key);
    action->setToolTip(caption);
    return action;
}

// Null is sorted out before CStr has to convert it.
QString cellText(const QVariant& value) { return vb::IsNull(value) ? QString() : vb::CStr(value); }

} // namespace

SYS_Log::SYS_Log(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SYS_Log"));
    setWindowTitle(QStringLiteral("操作日志"));
    setProperty("HelpContextID", kHelpTopic);
    setSizeGripEnabled(true);

    tbrLog_ = new QToolBar(this);
    tbrLog_->setObjectName(QStringLiteral("tbrLog"));
    tbrLog_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbrLog_->setIconSize(QSize(kToolIconPixels, kToolIconPixels));
    cmdFiltrate_ = addToolButton(tbrLog_, QStringLiteral("Filtrate"), QStringLiteral("过滤"), ui::Glyph::Search);
    cmdExit_ = addToolButton(tbrLog_, QStringLiteral("Exit"), QStringLiteral("关闭"), ui::Glyph::Power);
    connect(cmdFiltrate_, &QAction::triggered, this, [this] { Filtrate(); });
    connect(cmdExit_, &QAction::triggered, this, [this] { Exit(); });

    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("grdLog"));

    // A window not yet shown gets its resize event from Qt only when it appears, so the children
    // are placed by hand before the first fill.
    resize(720, 480);
    arrangeChildren(); // the column widths follow the grid's width when it is filled
    Form_Load();
}

SYS_Log::~SYS_Log() = default;

// The condition goes in as it stands, without the word WHERE and with its values already quoted by
// the caller. The AS names become the header texts, because FillGrid takes them from the
// recordset's field names.
QString SYS_Log::ListingSql(const QString& condition)
{
    QString sql = QStringLiteral("SELECT [FUser] AS [操作员], [FAction] AS [操作内容], [FDate] AS [操作日期], "
                                 "[FTime] AS [操作时间] FROM [SOperationLog]");
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    return sql + QStringLiteral(" ORDER BY [FDate], [FTime];");
}

void SYS_Log::Form_Load()
{
    const auto hourglass = Factory::NewMouse(vbHourglass);
    UIPublic::SetFormIcon(this);
    UIPublic::SetFormCaption(this);
    mdlGlobal::FixSystemFonts(this);

    // Off before the query runs, so both a failed query and an empty log leave it off. Later
    // filtering does not touch it: a narrowed listing without rows still lets the operator filter
    // again.
    cmdFiltrate_->setEnabled(false);
    try {
        cmdFiltrate_->setEnabled(ShowQuery(ListingSql()) > 0);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

// The count is taken from the filled grid: 5 records make 6 rows, less 1 fixed row, gives 5.
// Errors pass through to the caller, which shows them.
int SYS_Log::ShowQuery(const QString& sql)
{
    auto rs = mdlDAO::OpenRecordset(sql, jet::dbOpenSnapshot);
    FillGrid(*rs);
    rs->close();
    return grid_->Rows() - grid_->FixedRows();
}

void SYS_Log::FillGrid(jet::Recordset& rs)
{
    const int fields = rs.fieldCount();
    std::vector<QStringList> rows;
    // All records are read before the grid is touched, because the number of rows must be known
    // first. An error while reading therefore leaves the former listing in place.
    for (; !rs.eof(); rs.moveNext()) {
        QStringList texts;
        for (int col = 0; col < fields; ++col)
            texts << cellText(rs.field(col));
        rows.push_back(std::move(texts));
    }

    // No repainting while cells are set one by one; the matching setRedraw(true) at the end must
    // be reached on the normal path.
    grid_->setRedraw(false);
    grid_->setFocusRect(ui::FlexGrid::flexFocusHeavy);
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(11.25);
    font.setBold(false);
    grid_->setFont(font);

    grid_->Clear();
    grid_->setCols(fields);
    grid_->setFixedCols(0);
    // One row more than the records, for the header: 3 records give 4 rows, and an empty result
    // still shows the captions.
    grid_->setRows(1 + int(rows.size()));
    grid_->setFixedRows(1);
    grid_->setRowHeight(0, kHeaderRowTwips);
    for (int col = 0; col < fields; ++col) {
        grid_->setTextMatrix(0, col, rs.fieldName(col));
        grid_->setFixedAlignment(col, ui::FlexGrid::flexAlignCenterCenter);
        // Headers are centred in every column; below them date fields stand to the right and all
        // others to the left.
        grid_->setColAlignment(col, rs.fieldType(col) == jet::dbDate ? ui::FlexGrid::flexAlignRightCenter
                                                                      : ui::FlexGrid::flexAlignLeftCenter);
    }
    for (int row = 0; row < int(rows.size()); ++row) {
        for (int col = 0; col < fields; ++col)
            grid_->setTextMatrix(row + 1, col, rows[size_t(row)][col]);
    }
    // Columns as wide as their texts, the last taking the rest: equal shares cut the time off under
    // the scroll bar.
    grid_->AutoSizeColumns();
    grid_->setRedraw(true);
}

void SYS_Log::Filtrate()
{
    // Emptied first, or closing the dialog without a button would leave the previous query here
    // and run it again.
    filterTag_.clear();
    SYS_Log_Filter filter(this);
    dialogs::ShowModal(filter);
    // Either way the present listing stays as it is.
    if (filterTag_ == kTagCancel || filterTag_.isEmpty())
        return;
    const auto hourglass = Factory::NewMouse(vbHourglass);
    try {
        // The tag is a complete SELECT, not just a condition, so it runs unchanged. It starts from
        // the whole log again and does not narrow the rows now listed.
        ShowQuery(filterTag_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void SYS_Log::Exit() { reject(); }

void SYS_Log::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    arrangeChildren();
}

// There is no layout object, so every change of size must come through here. The height is held at
// zero or more: a window 30 pixels high under a toolbar of 50 gives the grid 0, not -20.
void SYS_Log::arrangeChildren()
{
    const int toolbarHeight = tbrLog_->sizeHint().height();
    tbrLog_->setGeometry(0, 0, width(), toolbarHeight);
    grid_->setGeometry(0, toolbarHeight, width(), std::max(0, height() - toolbarHeight));
}
