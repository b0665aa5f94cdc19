/*
 * Lists the current accounts of the open book with their kind, lets the user change the kinds,
 * then backs the book up and switches current accounts on. fillGrid reads the accounts, keeps a
 * digest of them in loaded_ and has proposeKinds fill the empty kinds; a drop-down over the kind
 * column changes them through chooseKind. Upgrade passes the kinds and the digest to SwitchOn,
 * which may refuse. The outcome reaches the caller as a word in HandOver's moduleResult. Row
 * numbers passed between the methods here start at 1, while those of the table and the cell editor
 * start at 0.
 */
#include "currentaccounts/CA_Upgrade.h"

#include "core/BookClosedForCopy.h"
#include "core/CMouse.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/HandOver.h"
#include "core/LoadedRecord.h"
#include "core/basFile.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "currentaccounts/CurrentAccountBook.h"
#include "currentaccounts/store/CurrentAccountKinds.h"
#include "currentaccounts/store/CurrentAccountStart.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(CA_Upgrade)

using namespace CurrentAccountBook;

namespace {

const QString kSucceed = QStringLiteral("Succeed");
const QString kFail = QStringLiteral("Fail");

// The second button, No, is the default, so an Enter pressed by habit declines.
bool yes(const QString& text)
{
    return dialogs::MsgBox(text, dialogs::vbYesNo | dialogs::vbExclamation | dialogs::vbDefaultButton2) == dialogs::vbYes;
}

} // namespace

CA_Upgrade::CA_Upgrade(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CA_Upgrade"));
    setWindowTitle(QStringLiteral("账套升级(当前打开账套：") + mdlGlobal::gstrAcctBookPath + u')');
    auto* layout = new QVBoxLayout(this);
    auto* info = new QLabel(QStringLiteral("在此次升级过程中，对于科目属性为“往来科目”的会计科目需要您指定其“往来类别”。"
                                           "如果没有往来科目或科目已设定好，直接点击升级即可。"),
                            this);
    info->setWordWrap(true);
    layout->addWidget(info);

    grdCAList = new QTableWidget(this);
    grdCAList->setObjectName(QStringLiteral("grdCAList"));
    grdCAList->setFont(QFont(QStringLiteral("宋体"), 11));
    grdCAList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCAList->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCAList->verticalHeader()->hide();
    layout->addWidget(grdCAList, 1);

    // A child of the viewport, so that it can stand over the cells. The load callback looks for a
    // cell's kind among these four texts, so the wording has to match the stored kinds.
    cboCAClass = new QComboBox(grdCAList->viewport());
    cboCAClass->setObjectName(QStringLiteral("cboCAClass"));
    cboCAClass->addItems({QStringLiteral("预付账款"), QStringLiteral("应收账款"), QStringLiteral("预收账款"),
                          QStringLiteral("应付账款")});
    cboCAClass->hide();

    lblShow = new QLabel(QStringLiteral("*"), this);
    layout->addWidget(lblShow);
    auto* remark = new QLabel(QStringLiteral("提示：如果升级后发现某些科目分拆时选择错误，可以通过“账套恢复”功能将自动备份的账套文件"
                                             "(文件名中含有“往来管理升级”的字样)重新恢复为工作主账套。或者通过“会计科目”进行修改。"),
                              this);
    remark->setWordWrap(true);
    layout->addWidget(remark);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdUpgrade_ = new QPushButton(QStringLiteral("升级"), this);
    cmdUpgrade_->setObjectName(QStringLiteral("cmdUpgrade"));
    cmdCancel_ = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdUpgrade_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);
    resize(620, 460);

    connect(cmdUpgrade_, &QPushButton::clicked, this, [this] { Upgrade(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &CA_Upgrade::Cancel);
    // The signal counts rows from 0. With no current cell it sends -1, which becomes 0 and is
    // ignored by showChosenKind.
    connect(grdCAList, &QTableWidget::currentCellChanged, this, [this](int row) { showChosenKind(row + 1); });
    // Has to precede fillGrid, which begins by calling kindEditor_->cancel().
    buildCellEditor();

    fillGrid();
}

// The kind drop-down stands over the current kind cell; the kind chosen there is the account's and its
// sub-accounts' once the cell is left, and leaving a cell whose kind was not chosen changes nothing.
void CA_Upgrade::buildCellEditor()
{
    ui::GridCellEditor::Cells cells;
    cells.editorFor = [this](int, int col) -> QWidget* { return col == 2 ? cboCAClass : nullptr; };
    cells.load = [this](QWidget*, int row, int) {
        if (const int index = cboCAClass->findText(cell(row + 1, 2)); index >= 0)
            cboCAClass->setCurrentIndex(index);
        // Has to stay after setCurrentIndex: that call emits currentIndexChanged, whose handler
        // sets the flag, and merely passing over a cell would then count as choosing its kind.
        kindChosen_ = false;
    };
    cells.accepts = [this](ui::GridCellEditor::Leave how, QWidget*, int, int) {
        if (how == ui::GridCellEditor::Leave::Enter)
            kindChosen_ = true; // Enter takes the kind shown
        return true;
    };
    cells.commit = [this](QWidget*, int row, int) {
        if (kindChosen_ && !cboCAClass->currentText().isEmpty())
            chooseKind(row + 1, cboCAClass->currentText());
    };
    // Enter stays on the kind it took; the arrows and Tab go their way.
    cells.next = [this](ui::GridCellEditor::Leave how, int row, int col) -> QModelIndex {
        if (how == ui::GridCellEditor::Leave::Enter)
            return {};
        return ui::GridCellEditor::stepWithin(grdCAList->model(), how, row, col, 0, 0, grdCAList->rowCount() - 1, 2);
    };
    // activated also fires when the user picks the entry already shown, which currentIndexChanged
    // does not report; together they catch both a confirmed and a changed kind.
    connect(cboCAClass, &QComboBox::activated, this, [this] { kindChosen_ = true; });
    connect(cboCAClass, &QComboBox::currentIndexChanged, this, [this] { kindChosen_ = true; });
    kindEditor_ = std::make_unique<ui::GridCellEditor>(grdCAList, std::move(cells));
    kindEditor_->setFollowsCurrentCell(true);
}

// Takes a row counted from 1 and a column counted from 0. A cell that does not exist reads as
// empty text.
QString CA_Upgrade::cell(int row, int col) const
{
    const QTableWidgetItem* item = grdCAList->item(row - 1, col);
    return item ? item->text() : QString();
}

void CA_Upgrade::fillGrid()
{
    // An open edit is dropped before the items are cleared, so no late commit writes a kind into
    // the table being rebuilt.
    kindEditor_->cancel();
    grdCAList->clear();
    grdCAList->setColumnCount(3);
    grdCAList->setHorizontalHeaderLabels({QStringLiteral("科目代码"), QStringLiteral("科目名称"), QStringLiteral("往来类别")});
    grdCAList->setColumnWidth(0, 1500 / kTwipsPerPixel);
    grdCAList->setColumnWidth(1, 4450 / kTwipsPerPixel);
    // Column and row heights follow the drop-down's size, so that it fits into the cell it stands
    // over.
    grdCAList->setColumnWidth(2, cboCAClass->sizeHint().width());
    grdCAList->verticalHeader()->setMinimumSectionSize(cboCAClass->sizeHint().height());
    grdCAList->setRowCount(0);
    loadedrecord::RowDigest digest;
    auto rs = mdlDAO::OpenRecordset(CurrentAccountStart::kAccountListSql);
    for (; !rs->eof(); rs->moveNext()) {
        // The digest is taken from the records as read, before proposeKinds changes the grid, so
        // it stands for the stored state and not for the proposals.
        digest.addRow(*rs);
        const int row = grdCAList->rowCount();
        grdCAList->insertRow(row);
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(vb::CStr(vb::Nz(rs->field(c), QString())));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            grdCAList->setItem(row, c, item);
        }
        grdCAList->setRowHeight(row, cboCAClass->sizeHint().height());
    }
    loaded_ = digest.result();
    proposeKinds();
    // Comes after proposeKinds, so the drop-down and the label start from the proposed kind and
    // not from an empty cell.
    if (grdCAList->rowCount() > 0)
        grdCAList->setCurrentCell(0, 2);
    showChosenKind(grdCAList->currentRow() + 1);
}

QString CA_Upgrade::ProposedKind(const QString& code, const QString& name)
{
    return CurrentAccountKinds::ProposedKind(code, name);
}

// An account without a kind gets its parent's, else the kind it plainly has, so that "升级" works
// at once on a usual chart; the user still changes any of them before upgrading.
void CA_Upgrade::proposeKinds()
{
    for (int r = 1; r <= grdCAList->rowCount(); ++r) {
        if (!cell(r, 2).isEmpty())
            continue;
        const QString code = cell(r, 0);
        QString kind;
        // Walks upward to the nearest account whose code is a shorter beginning of this one: for
        // 11310101 it meets 113101 before 1131. Since the rows are handled from the top, a parent
        // listed above already has its kind; one still without a kind is passed over for the next
        // ancestor.
        for (int parent = r - 1; parent >= 1 && kind.isEmpty(); --parent)
            if (code.startsWith(cell(parent, 0)) && code.size() > cell(parent, 0).size())
                kind = cell(parent, 2);
        if (kind.isEmpty())
            kind = ProposedKind(code, cell(r, 1));
        // The proposal may itself be empty; Upgrade then stops at this account and asks for a
        // kind.
        grdCAList->item(r - 1, 2)->setText(kind);
    }
}

void CA_Upgrade::showChosenKind(int row)
{
    if (row < 1 || row > grdCAList->rowCount())
        return;
    lblShow->setText(QStringLiteral("科目【") + cell(row, 0) + QStringLiteral("】的往来类别选定为：") + cell(row, 2));
}

// Sets the kind on the row and on the rows below whose longer code begins with its code: a choice
// for 1131 reaches 113101 but not 1132. It overwrites kinds chosen earlier for sub-accounts, so a
// differing sub-account has to be set after its parent.
void CA_Upgrade::chooseKind(int row, const QString& kind)
{
    if (row < 1 || row > grdCAList->rowCount())
        return;
    const QString code = cell(row, 0);
    grdCAList->item(row - 1, 2)->setText(kind);
    for (int r = row + 1; r <= grdCAList->rowCount(); ++r) {
        const QString other = cell(r, 0);
        if (other.length() > code.length() && other.startsWith(code))
            grdCAList->item(r - 1, 2)->setText(kind);
    }
    showChosenKind(grdCAList->currentRow() + 1);
}

// Returns true only after SwitchOn has accepted the kinds and the dialog is closed. On the other
// paths it returns false and leaves the dialog open, so the user can correct something and try
// again.
bool CA_Upgrade::Upgrade()
{
    // A kind chosen in a drop-down still open goes into the grid first; otherwise the check below
    // and the list for SwitchOn would miss it.
    kindEditor_->commit();
    if (!CurrentAccountBook::MayChangeCurrentAccounts())
        return false;
    for (int r = 1; r <= grdCAList->rowCount(); ++r) {
        if (cell(r, 2).isEmpty()) {
            dialogs::MsgBox(QStringLiteral("请选择会计科目【") + cell(r, 0) + u'：' + cell(r, 1) + QStringLiteral("】的往来类别！"),
                            dialogs::vbExclamation);
            return false;
        }
    }
    if (!yes(QStringLiteral("真的要进行升级吗？")))
        return false;
    auto mouse = Factory::NewMouse(kHourglass);
    try {
        const QString year = QString::number(Factory::NewBaseInfo()->PeriodYear());
        int backup = 0;
        {
            // The inner block ends this object's life as soon as the copy is made, before the
            // question about a failed backup and before SwitchOn works on the book.
            BookClosedForCopy closed;
            backup = basFile::BackupBook(mdlGlobal::gstrAcctBookPath, year, QStringLiteral("往来管理升级"), 0);
        }
        // Any result other than 0 counts as a failed backup, and the user decides whether to go on
        // without one. The hourglass is released for the question and set again afterwards.
        if (backup != 0) {
            mouse.reset();
            if (!yes(QStringLiteral("对欲升级的账套备份失败，是否继续升级？")))
                return false;
            mouse = Factory::NewMouse(kHourglass);
        }
        std::vector<std::pair<QString, QString>> kinds;
        for (int r = 1; r <= grdCAList->rowCount(); ++r)
            kinds.emplace_back(cell(r, 0), cell(r, 2));
        // An empty text means success. loaded_ goes along so that the kinds are handed over
        // together with the state of the accounts they were chosen for.
        if (const QString refusal = CurrentAccountStart::SwitchOn(kinds, loaded_); !refusal.isEmpty()) {
            mouse.reset();
            HandOver::current().moduleResult = kFail;
            mdlGlobal::ShowRefusal(refusal);
            return false;
        }
    } catch (const std::exception& error) {
        mouse.reset();
        HandOver::current().moduleResult = kFail;
        mdlGlobal::ShowError(error);
        return false;
    }
    mouse.reset();
    // accept() does not pass through reject(), so this word stands; it also replaces a "Fail" left
    // by an earlier refused try.
    HandOver::current().moduleResult = kSucceed;
    accept();
    return true;
}

void CA_Upgrade::Cancel() { reject(); }

// The main window presets "Succeed"; a close by the close box has switched nothing on either.
void CA_Upgrade::reject()
{
    // The cancel button comes here through Cancel, and QDialog routes Escape and the close box to
    // this override too, so leaving in any of these ways reports "Fail".
    HandOver::current().moduleResult = kFail;
    QDialog::reject();
}
