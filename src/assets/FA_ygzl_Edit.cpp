#include "assets/FA_ygzl_Edit.h"

#include "assets/store/AssetTables.h"
#include "assets/store/MonthWorkload.h"
#include "core/LoadedRecord.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ShownRecord.h"

#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CORVANE_REGISTER_BOOK_FORM(FA_ygzl_Edit)

namespace {

constexpr int kWorkloadCol = 3;


QString workloadPeriodTable() { return AssetTables::CardTable(Factory::NewBaseInfo()->PeriodMonth()); }

// The listed assets: workload method, not reduced, entered (year and month of rzrq) before the
// current period; rows in table order.
std::vector<QVariantMap> listedAssets(const QString& table)
{
    const long period = Factory::NewBaseInfo()->getPeriodNumeric();
    std::vector<QVariantMap> rows;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT daima, mingcheng, uegzl, gzldw, rzrq FROM ")
                                    + mdlDAO::QuoteIdentifier(table)
                                    + QStringLiteral(" WHERE decrease = False AND zjff = '工作量法'"));
    for (; !rs->eof(); rs->moveNext()) {
        const auto entered = vb::toDateTime(rs->field(QStringLiteral("rzrq")));
        if (!entered)
            continue;
        const QDate date = entered->date();
        if (date.year() * 100L + date.month() >= period)
            continue;
        QVariantMap row;
        row.insert(QStringLiteral("shown"), loadedrecord::RowFingerprint({rs->field(QStringLiteral("daima")), rs->field(QStringLiteral("uegzl"))}));
        for (const char* name : {"daima", "mingcheng", "uegzl", "gzldw"})
            row.insert(QString::fromLatin1(name), rs->field(QString::fromLatin1(name)));
        rows.push_back(row);
    }
    return rows;
}

} // namespace

bool FA_ygzl_Edit::HasListedAsset() { return !listedAssets(workloadPeriodTable()).empty(); }

FA_ygzl_Edit::FA_ygzl_Edit(QWidget* owner) : QDialog(owner), table_(workloadPeriodTable())
{
    setObjectName(QStringLiteral("FA_ygzl_Edit"));
    setWindowTitle(QStringLiteral("工作量输入"));
    UIPublic::SetFormIcon(this);
    auto* layout = new QVBoxLayout(this);
    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("flexs"));
    layout->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    close_ = ui::NamedButton(QStringLiteral("关闭"), QStringLiteral("cmdClose"), this);
    buttons->addStretch();
    buttons->addWidget(close_);
    layout->addLayout(buttons);
    connect(close_, &QPushButton::clicked, this, [this] {
        if (CloseChecked())
            accept();
    });

    buildEditor();
    load();
    record_ = new ui::ShownRecord(this);
    record_->include(grid_);
    resize(560, 380);
}

void FA_ygzl_Edit::buildEditor()
{
    box_ = new QLineEdit(grid_->viewport());
    box_->setObjectName(QStringLiteral("Text2"));
    box_->setFrame(false);
    box_->setMaxLength(8);
    box_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box_->hide();
    // The window's own keys (the digits of the box, the walk of the grid's other columns) come after
    // the editor's.
    box_->installEventFilter(this);
    grid_->installEventFilter(this);
    ui::GridCellEditor::Cells cells;
    cells.editorFor = [this](int row, int col) -> QWidget* {
        return col == kWorkloadCol && row >= 1 && row <= int(shown_.size()) ? box_ : nullptr;
    };
    cells.load = [this](QWidget*, int row, int) {
        opened_ = grid_->TextMatrix(row, kWorkloadCol);
        box_->setText(opened_.isEmpty() ? QStringLiteral("0") : opened_);
    };
    // Each key was stored as it was typed; a zero shows blank once the box is left.
    cells.commit = [this](QWidget*, int row, int) {
        if (grid_->TextMatrix(row, kWorkloadCol) == QStringLiteral("0"))
            grid_->setTextMatrix(row, kWorkloadCol, QString());
    };
    cells.cancelled = [this](int row, int) {
        if (grid_->TextMatrix(row, kWorkloadCol) != opened_)
            StoreWorkload(row, opened_);
    };
    cells.next = [this](ui::GridCellEditor::Leave how, int row, int col) { return nextCell(int(how), row, col); };
    editor_ = std::make_unique<ui::GridCellEditor>(grid_, std::move(cells));
    editor_->setOpensOnArrival(true);
    connect(box_, &QLineEdit::textEdited, this, [this](const QString& text) {
        StoreWorkload(editor_->row(), text);
        // An emptied box shows "0" again; the stored workload stays empty until the next key.
        if (text.isEmpty())
            box_->setText(QStringLiteral("0"));
    });
    connect(grid_, &ui::FlexGrid::Click, this, [this] { editor_->open(grid_->Row(), grid_->Col()); });
}

QModelIndex FA_ygzl_Edit::nextCell(int how, int row, int col) const
{
    using Leave = ui::GridCellEditor::Leave;
    const int last = grid_->Rows() - 1;
    if (last < 1)
        return {};
    switch (Leave(how)) {
    case Leave::Up: --row; break;
    case Leave::Down: ++row; break;
    case Leave::Enter:
    case Leave::Tab:
        if (col >= grid_->Cols() - 1)
            ++row, col = 1;
        else
            ++col;
        break;
    default: return {};
    }
    row = row < 1 ? last : row > last ? 1 : row;
    return grid_->model()->index(row, col);
}

void FA_ygzl_Edit::load()
{
    grid_->setCols(5);
    grid_->setRows(2);
    grid_->setFixedRows(1);
    grid_->setFixedCols(1);
    const QStringList headers = {QString(), QStringLiteral("代码"), QStringLiteral("名称"), QStringLiteral("月工作量"),
                                 QStringLiteral("工作量单位")};
    const int widths[] = {500, 1500, 2500, 1300, 1400};
    for (int c = 0; c < headers.size(); ++c) {
        grid_->setTextMatrix(0, c, headers[c]);
        grid_->setColWidth(c, widths[c]);
        grid_->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    }
    grid_->setColAlignment(1, ui::FlexGrid::flexAlignLeftCenter);
    grid_->setColAlignment(2, ui::FlexGrid::flexAlignLeftCenter);
    grid_->setColAlignment(kWorkloadCol, ui::FlexGrid::flexAlignRightCenter);
    grid_->setColAlignment(4, ui::FlexGrid::flexAlignLeftCenter);
    int row = 0;
    shown_.clear();
    for (int c = 0; c < grid_->Cols(); ++c)
        grid_->setTextMatrix(1, c, QString()); // shown again, the list may have no asset left
    for (const QVariantMap& asset : listedAssets(table_)) {
        ++row;
        shown_.push_back(asset.value(QStringLiteral("shown")).toByteArray());
        grid_->setRows(row + 1);
        const QString workload = AssetTables::TextOf(asset.value(QStringLiteral("uegzl")));
        grid_->setTextMatrix(row, 0, QString::number(row));
        grid_->setTextMatrix(row, 1, AssetTables::TextOf(asset.value(QStringLiteral("daima"))));
        grid_->setTextMatrix(row, 2, AssetTables::TextOf(asset.value(QStringLiteral("mingcheng"))));
        grid_->setTextMatrix(row, kWorkloadCol, workload == QStringLiteral("0") ? QString() : workload);
        grid_->setTextMatrix(row, 4, AssetTables::TextOf(asset.value(QStringLiteral("gzldw"))));
    }
    if (row > 0) {
        grid_->setRow(1);
        grid_->setCol(kWorkloadCol);
    }
}

void FA_ygzl_Edit::moveTo(int row, int col)
{
    const QModelIndex next = grid_->model()->index(row, col);
    if (!next.isValid())
        return;
    grid_->setRow(row);
    grid_->setCol(col);
    grid_->setFocus();
    editor_->open(row, col); // nothing on a column that does not edit
}

bool FA_ygzl_Edit::StoreWorkload(int row, const QString& text)
{
    if (row < 1 || row >= grid_->Rows() || row > int(shown_.size()))
        return false;
    QString refusal;
    try {
        refusal = MonthWorkload::StoreWork(table_, grid_->TextMatrix(row, 1), text, shown_[row - 1]);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    if (refusal.isEmpty()) {
        grid_->setTextMatrix(row, kWorkloadCol, text);
        return true;
    }
    // another operator's figure is shown in place of the one typed over the old one
    editor_->cancel();
    mdlGlobal::ShowRefusal(refusal);
    load();
    return false;
}

// The refusal is shown once the transaction has rolled back, so no box waits inside it.
bool FA_ygzl_Edit::CloseChecked()
{
    const QString refusal = MonthWorkload::LowerRemainingWork(table_);
    if (refusal.isEmpty())
        return true;
    mdlGlobal::ShowRefusal(refusal);
    return false;
}

void FA_ygzl_Edit::done(int result)
{
    try {
        MonthWorkload::ClearZeroWork(table_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    QDialog::done(result);
}

void FA_ygzl_Edit::reject()
{
    const auto closeChecked = [this] {
        if (!CloseChecked())
            return false;
        accept();
        return true;
    };
    if (record_->mayLeave(closeChecked))
        QDialog::reject();
}

// What the editor leaves: on the grid, the arrows that wrap round the rows and Enter on the columns
// that do not edit; in the box, only digits and the editing keys.
bool FA_ygzl_Edit::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched != box_ && watched != grid_) || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = ui::keyCode(*key);
    if (watched == grid_) {
        const ui::GridCellEditor::Leave how = code == ui::vbKeyUp     ? ui::GridCellEditor::Leave::Up
                                              : code == ui::vbKeyDown ? ui::GridCellEditor::Leave::Down
                                                                      : ui::GridCellEditor::Leave::Enter;
        // Enter never reaches the window's button.
        if (code != ui::vbKeyUp && code != ui::vbKeyDown && code != ui::vbKeyReturn)
            return QDialog::eventFilter(watched, event);
        const QModelIndex next = nextCell(int(how), grid_->Row(), grid_->Col());
        if (next.isValid())
            moveTo(next.row(), next.column());
        return true;
    }
    const bool digit = (code >= ui::vbKey0 && code <= ui::vbKey9) || (code >= ui::vbKeyNumpad0 && code <= ui::vbKeyNumpad9);
    const bool editing = code == ui::vbKeyBack || code == ui::vbKeyDelete || code == ui::vbKeyLeft || code == ui::vbKeyRight;
    if (!digit && !editing)
        return true;
    if (digit && box_->text() == QStringLiteral("0"))
        box_->clear();
    return QDialog::eventFilter(watched, event);
}
