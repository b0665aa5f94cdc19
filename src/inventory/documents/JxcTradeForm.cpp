// The shared frame of the inventory document forms: controls, opening, states, navigation, saving,
// leaving and the input aids that do not depend on the document type.
#include "inventory/documents/JxcTradeForm.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/documents/JxcInvoiceKind.h"
#include "inventory/store/JxcNumberEdit.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/Kv_Jxc.h"
#include "inventory/documents/JxcTradePrint.h"
#include "inventory/store/KvJxc.h"
#include "inventory/module/Kv_DingYiDanHao.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"

#include <QLayout>
#include <QLineEdit>
#include <QKeyEvent>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolBar>

namespace jxctradeform {

bool isDigitKey(int key) { return (key >= 48 && key <= 57) || (key >= 96 && key <= 105); }
bool isAmountEditKey(int key) { return isDigitKey(key) || key == 189 || key == 46 || key == 8; }

} // namespace jxctradeform

using namespace jxctradeform;

JxcTradeForm::JxcTradeForm(const QString& djlx, QWidget* owner) : JxcDocumentFrame(djlx, owner)
{
    setObjectName(KvJxc::DocumentFormName(djlx));
    buildControls();
}

JxcTradeForm::~JxcTradeForm() = default;

void JxcTradeForm::buildControls()
{
    resize(800, 560);
    buildSheetLayout();
    buildPickLists();
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->hide();
    list1_->installEventFilter(this);
    list1_->addItems({QStringLiteral("收据"), QStringLiteral("普通发票"), QStringLiteral("增值税发票")});
    list1_->setGeometry(560, 420, 120, 70);
    connect(list1_, &QListWidget::itemActivated, this, [this] { ApplyChosenKind(); });

    buildToolbar();
    buildMenus();

    connectSheetLookups();
    connect(sheet_, &jxcsheet::JxcSheet::KeyDownPaper, this, [this](jxcsheet::SheetKeyArgs& a) { sheetKeyDownPaper(a); });
    connect(sheet_, &jxcsheet::JxcSheet::KeyUpPaper, this, [this](jxcsheet::SheetKeyArgs& a) { sheetKeyUpPaper(a); });
    connect(sheet_, &jxcsheet::JxcSheet::KeyDown, this, [this](jxcsheet::SheetKeyArgs& a) { sheetKeyDown(a); });
    connect(sheet_, &jxcsheet::JxcSheet::KeyUp, this, [this](jxcsheet::SheetKeyArgs& a) { sheetKeyUp(a); });
    connect(sheet_, &jxcsheet::JxcSheet::MouseDown, this, [this](jxcsheet::SheetMouseArgs&) {
        const bool ok = DataIsRight();
        list1_->hide();
        if (ok)
            ListNoVisble();
    });
}

void JxcTradeForm::buildToolbar()
{
    struct Button {
        int index;
        QString text;
        void (JxcTradeForm::*slot)();
    };
    const QList<Button> buttons = {
        {1, QStringLiteral("保存"), &JxcTradeForm::WhenClickSaveDate},
        {2, QStringLiteral("修改"), &JxcTradeForm::WhenClickEdit},
        {4, QStringLiteral("首单"), &JxcTradeForm::WhenClickFirst},
        {5, QStringLiteral("前单"), &JxcTradeForm::WhenClickPrevious},
        {6, QStringLiteral("后单"), &JxcTradeForm::WhenClickNext},
        {7, QStringLiteral("尾单"), &JxcTradeForm::WhenClickLast},
        {9, QStringLiteral("增加分记录"), &JxcTradeForm::AddMingXi},
        {10, QStringLiteral("删除分记录"), &JxcTradeForm::DelMingXi},
        {11, QStringLiteral("查字典"), &JxcTradeForm::FindDm},
        {13, QString(), &JxcTradeForm::ChooseKeHu},
        {14, QStringLiteral("选择发票"), &JxcTradeForm::choose_FaPiao},
        {16, QStringLiteral("打印"), &JxcTradeForm::StartPrint},
        {18, QStringLiteral("离开"), nullptr},
    };
    for (const Button& b : buttons) {
        if (b.index == 4 || b.index == 9 || b.index == 13 || b.index == 16)
            toolbar_->addSeparator();
        if (b.index == 18) {
            auto* placeholder = new QWidget(toolbar_);
            placeholder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            toolbar_->addWidget(placeholder);
        }
        QAction* action = toolbar_->addAction(b.text);
        buttons_.insert(b.index, action);
        const auto slot = b.slot;
        connect(action, &QAction::triggered, this, [this, slot] {
            ListNoVisble();
            if (slot)
                (this->*slot)();
            else
                WhenClickExit();
        });
    }
}

QAction* JxcTradeForm::addEntry(QMenu* menu, const QString& caption, void (JxcTradeForm::*slot)())
{
    QAction* action = menu->addAction(caption);
    entries_.insert(caption, action);
    connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    return action;
}

void JxcTradeForm::buildMenus()
{
    auto* bar = qobject_cast<QMenuBar*>(layout()->menuBar());
    QMenu* file = bar->addMenu(QStringLiteral("文件(&F)"));
    addEntry(file, QStringLiteral("存盘(&S)"), &JxcTradeForm::WhenClickSaveDate);
    addEntry(file, QStringLiteral("修改(&E)"), &JxcTradeForm::WhenClickEdit);
    file->addSeparator();
    addEntry(file, QStringLiteral("打印(&P)"), &JxcTradeForm::StartPrint);
    file->addSeparator();
    QAction* leave = file->addAction(QStringLiteral("离开(&Q)"));
    entries_.insert(leave->text(), leave);
    connect(leave, &QAction::triggered, this, [this] { WhenClickExit(); });

    QMenu* view = bar->addMenu(QStringLiteral("查看(&C)"));
    addEntry(view, QStringLiteral("首单(&F)"), &JxcTradeForm::WhenClickFirst);
    addEntry(view, QStringLiteral("前单(&P)"), &JxcTradeForm::WhenClickPrevious);
    addEntry(view, QStringLiteral("后单(&N)"), &JxcTradeForm::WhenClickNext);
    addEntry(view, QStringLiteral("尾单(&L)"), &JxcTradeForm::WhenClickLast);

    QMenu* edit = bar->addMenu(QStringLiteral("编辑(&E)"));
    addEntry(edit, QStringLiteral("定义单号(&N)"), &JxcTradeForm::DefineNumber);
    edit->addSeparator();
    addEntry(edit, QStringLiteral("增加明细(&A)"), &JxcTradeForm::AddMingXi);
    addEntry(edit, QStringLiteral("删除明细(&D)"), &JxcTradeForm::DelMingXi);
    // The type names these two; their captions are set when the form loads.
    QAction* dictionary = edit->addAction(QString());
    connect(dictionary, &QAction::triggered, this, [this] { FindDm(); });
    entries_.insert(QStringLiteral("#dictionary"), dictionary);
    edit->addSeparator();
    QAction* party = edit->addAction(QString());
    connect(party, &QAction::triggered, this, [this] { ChooseKeHu(); });
    entries_.insert(QStringLiteral("#party"), party);
    addEntry(edit, QStringLiteral("选择发票(&C)"), &JxcTradeForm::choose_FaPiao);
}

// ---- Loading and opening

void JxcTradeForm::Form_Load()
{
    loadFrameSettings();
    auto kind = mdlDAO::OpenRecordset(QStringLiteral("SELECT [f2] FROM [kvjxc] WHERE [f1]='发票类型'"));
    fpLx_ = kind->eof() ? QString() : JxcSql::text(kind, QStringLiteral("f2"));
    if (fpLx_ != QStringLiteral("普通发票") && fpLx_ != QStringLiteral("增值税发票"))
        fpLx_ = QStringLiteral("收据");
    buttons_.value(13)->setText(QString(partyCommand()).remove(QStringLiteral("(&G)")).remove(QStringLiteral("(&K)")));
    entries_.value(QStringLiteral("#party"))->setText(partyCommand());
    entries_.insert(partyCommand(), entries_.value(QStringLiteral("#party")));
    entries_.value(QStringLiteral("#dictionary"))->setText(dictionaryCaption());
    entries_.insert(dictionaryCaption(), entries_.value(QStringLiteral("#dictionary")));
    priceDigits_ = KvJxc::GetDecimals(QStringLiteral("dj")).value_or(0);
    netPriceDigits_ = KvJxc::GetDecimals(QStringLiteral("bhsdj")).value_or(0);
    loadType();
    iniFrame();
    setReadOnly(false);
    newDoc_ = true;
    listPick_ = false;
}

void JxcTradeForm::startNewDocument(const QString& id)
{
    id_ = id;
    newDoc_ = true;
    iniFrame();
    sheet_->ClearAllData();
    sheet_->SetTextRect(2, KvJxc::GetDefaultDocumentNo(djlx_));
    sheet_->print_WenBen(2);
    gstrJxcAction.clear();
    CanClickSave();
    sheet_->LoseSetfocus();
    sheet_->InTxtRect(11);
    setCaptionText(QStringLiteral("正在录入..."));
    for (int i = 1; i <= 4; ++i)
        sheet_->print_Label(i);
}

// ---- States

void JxcTradeForm::setEditingEnabled(bool on)
{
    for (int i : {1, 9, 10, 11, 13, 14})
        buttons_.value(i)->setEnabled(on);
    for (const QString& entry : {QStringLiteral("存盘(&S)"), QStringLiteral("增加明细(&A)"), QStringLiteral("删除明细(&D)"),
                                 QStringLiteral("#dictionary"), QStringLiteral("#party"), QStringLiteral("选择发票(&C)")})
        entries_.value(entry)->setEnabled(on);
    buttons_.value(2)->setVisible(false);
    entries_.value(QStringLiteral("修改(&E)"))->setVisible(false);
    if (!on)
        sheet_->model().CanAdd_Pz = false;
    editingEnabled(on);
}

// ---- Navigation, saving, leaving

void JxcTradeForm::WhenClickSaveDate()
{
    if (!DataIsRight())
        return;
    for (QListWidget* list : {listDm_, listMc_, listZjm_})
        list->hide();
    sheet_->LoseSetfocus();
    app::Hourglass hourglass;
    Save_DATA();
}

// ---- Lines, kinds, numbering

void JxcTradeForm::AddMingXi()
{
    if (!sheet_->model().InFrame)
        return;
    if (!sheet_->AddRow())
        dialogs::MsgBox(jxcsheet::kSheetFullMessage, dialogs::vbExclamation, dialogs::defaultTitle());
}

void JxcTradeForm::DelMingXi()
{
    if (sheet_->model().InFrame)
        sheet_->DeleRow();
}

void JxcTradeForm::hideTypeLists() { list1_->hide(); }

void JxcTradeForm::choose_FaPiao()
{
    if (!DataIsRight())
        return;
    sheet_->LoseSetfocus();
    const auto found = list1_->findItems(fpLx_, Qt::MatchExactly);
    if (!found.isEmpty())
        list1_->setCurrentItem(found.first());
    list1_->show();
    list1_->raise();
    list1_->setFocus();
}

void JxcTradeForm::ApplyChosenKind()
{
    QListWidgetItem* item = list1_->currentItem();
    list1_->hide();
    if (!item || item->text() == fpLx_)
        return;
    try {
        Kv_Jxc::StoreDefaultInvoiceKind(item->text());
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    convertToKind(item->text());
    sheet_->print_FaPiaoLeiXing(QStringLiteral("发票类型:") + fpLx_);
}

void JxcTradeForm::DefineNumber()
{
    if (!DataIsRight())
        return;
    Kv_DingYiDanHao::ShowForSheet(*sheet_, djlx_, readOnly_, false, this);
}

void JxcTradeForm::StartPrint() { JxcTradePrint::PrintDocument(*this); }

// The layout follows the form's kind for every row.
Kv_Jxc::SheetPrintJob JxcTradeForm::printJob() const { return {djlx_, id_, fpLx_, {}}; }

// ---- Input aids

QString JxcTradeForm::FormatJe(const QString& yuan) { return KvJxc::AmountCell(yuan); }

QString JxcTradeForm::FormatDj(const QString& price)
{
    if (vb::Val(price) == 0)
        return QString();
    return KvJxc::FormatDecimals(price, mdlGlobal::gintJxcPriceDigits);
}

bool JxcTradeForm::eventFilter(QObject* watched, QEvent* event)
{
    // Space, Enter and Return apply the kind here: the list lets Enter go on to the window, where it
    // would press the default button (记帐凭证).
    if (watched == list1_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            ApplyChosenKind();
            return true;
        }
    }
    return JxcDocumentFrame::eventFilter(watched, event);
}

// Amount cells: the total column is never typed, the amount, VAT and expense columns are, and the
// line's total follows them on key release.
void JxcTradeForm::sheetKeyDownPaper(jxcsheet::SheetKeyArgs& args)
{
    list1_->hide();
    const jxcsheet::JxcSheetModel& m = sheet_->model();
    const bool receipt = fpLx_ == QStringLiteral("收据");
    const int amountCol = receipt ? 5 : 7;
    const int totalCol = receipt ? 7 : 10;
    const int key = args.KeyCode;
    if (!readOnly_ && m.InFrame && isAmountEditKey(key)) {
        if (m.Col >= amountCol && m.Col < totalCol)
            sheet_->SetLocked(false);
        else if (m.Col == totalCol)
            sheet_->SetLocked(true);
    }
    if (!m.InFrame || m.Col != amountCol)
        return;
    const bool leaves = key == 13 || (key == 33 && m.Row > 5) || key == 34 || (key == 38 && m.Row > 1) || key == 40 ||
                        (key == 39 && m.digitCaret <= 0);
    if (leaves && !DataIsRight())
        args.KeyCode = 0;
}

void JxcTradeForm::sheetKeyUpPaper(jxcsheet::SheetKeyArgs& args)
{
    list1_->hide();
    jxcsheet::JxcSheetModel& m = sheet_->model();
    const int key = args.KeyCode;
    if (readOnly_ || !m.InFrame || !(isAmountEditKey(key) || key == 9))
        return;
    const bool receipt = fpLx_ == QStringLiteral("收据");
    const int amountCol = receipt ? 5 : 7;
    const int totalCol = receipt ? 7 : 10;
    if (m.Col >= amountCol && m.Col < totalCol) {
        vb::Cents total;
        for (int c = amountCol; c < totalCol; ++c)
            total += jxcsheet::CentsOfCell(m.TextArray(m.Row, c));
        sheet_->SaveTxt(m.Row, totalCol, amountCell(total.cents()));
    }
    if (m.Col == amountCol)
        m.SetOldAns(m.Row, false);
}

// The point and the keypad minus recalculate nothing: the next digit does.
void JxcTradeForm::sheetKeyUp(jxcsheet::SheetKeyArgs& args)
{
    list1_->hide();
    const int key = args.KeyCode;
    if (readOnly_ || !sheet_->model().InFrame || !(isAmountEditKey(key) || key == 9))
        return;
    recalculateLine();
}

// VAT is quantity × price without tax × rate, rounded once to the cent, as the leave check has it.
void JxcTradeForm::recalculateLine()
{
    jxcsheet::JxcSheetModel& m = sheet_->model();
    const int row = m.Row;
    const int col = m.Col;
    const QString typed = sheet_->Text();
    const auto cents = [](vb::Cents c) { return amountCell(c.cents()); };
    const bool receipt = fpLx_ == QStringLiteral("收据");
    if (receipt) {
        if (col == 3 || col == 4) {
            m.SetTextArray(row, col, typed);
            const vb::Cents amount = KvJxc::LineAmount(m.TextArray(row, 3), m.TextArray(row, 4));
            sheet_->SaveTxt(row, 5, cents(amount));
            sheet_->SaveTxt(row, 7, cents(amount + jxcsheet::CentsOfCell(m.TextArray(row, 6))));
        }
    } else if (col >= 3 && col <= 6) {
        m.SetTextArray(row, col, typed);
        if (col == 4 || col == 5)
            sheet_->SaveTxt(row, 6, KvJxc::FormatNonZero(KvJxc::PriceWithVat(m.TextArray(row, 5), m.TextArray(row, 4), priceDigits_).toText(), priceDigits_));
        else if (col == 6) // a rate of -100 % has no price without tax
            if (const auto net = KvJxc::PriceWithoutVat(m.TextArray(row, 6), m.TextArray(row, 4), netPriceDigits_))
                sheet_->SaveTxt(row, 5, KvJxc::FormatNonZero(net->toText(), netPriceDigits_));
        const vb::Cents amount = KvJxc::LineAmount(m.TextArray(row, 3), m.TextArray(row, 5));
        const vb::Cents vat = KvJxc::LineVat(m.TextArray(row, 3), m.TextArray(row, 5), m.TextArray(row, 4));
        sheet_->SaveTxt(row, 7, cents(amount));
        sheet_->SaveTxt(row, 8, cents(vat));
        sheet_->SaveTxt(row, 10, cents(amount + vat + jxcsheet::CentsOfCell(m.TextArray(row, 9))));
    }
    if (col == 3 || col == (receipt ? 4 : 5))
        m.SetOldAns(row, false);
}

// ---- Pop-up lists while typing

void JxcTradeForm::offerPickLists(const PickQueries& queries)
{
    // Places in twips from the sheet's corner, as the forms lay the lists out.
    const auto place = [this](QListWidget* list, int leftTwips) {
        list->setGeometry(sheet_->x() + leftTwips / 15, sheet_->y() + 560 / 15, 200, 2550 / 15);
    };
    place(listDm_, queries.codeLeft);
    if (queries.codeIsPhrase) // the phrases open under the summary, not over the number
        sheet_->placeUnderField(listDm_, sheet_->model().txtIndex);
    fillPickList(listDm_, queries.code, ListKind::Code, queries.codeIsPhrase, queries.goods);
    const bool codeSelected = listDm_->isVisible() && selectTyped(listDm_);

    place(listZjm_, listDm_->isVisible() ? 3300 : 200);
    fillPickList(listZjm_, queries.mnemonic, ListKind::Mnemonic, false, queries.goods);
    bool mnemonicSelected = false;
    if (listZjm_->isVisible() && !codeSelected)
        mnemonicSelected = selectTyped(listZjm_);
    else
        listZjm_->setCurrentRow(-1);

    const int others = int(listDm_->isVisible()) + int(listZjm_->isVisible());
    const bool partyField = sheet_->model().inText && sheet_->model().txtIndex == 4;
    place(listMc_, others == 2 ? 6400 : others == 1 ? (partyField ? 6400 : 3300) : queries.nameLeftAlone);
    fillPickList(listMc_, queries.name, ListKind::Name, false, queries.goods);
    if (listMc_->isVisible() && !codeSelected && !mnemonicSelected)
        selectTyped(listMc_);
    else
        listMc_->setCurrentRow(-1);
    sheet_->arrangeUnderEditor({listDm_, listZjm_, listMc_});
}

void JxcTradeForm::fillPickList(QListWidget* list, const QString& sql, ListKind kind, bool codeIsPhrase, bool goods)
{
    auto rs = pickListRows(list, sql);
    if (!rs)
        return;
    for (; !rs->eof(); rs->moveNext()) {
        const auto column = [&](int i) { return vb::Trim(vb::CStr(vb::Nz(rs->field(i), QString()))); };
        QString entry;
        if (kind == ListKind::Code && codeIsPhrase)
            entry = column(0);
        else if (kind == ListKind::Mnemonic)
            entry = column(2) + u'-' + column(0) + u'-' + column(1);
        else
            entry = column(0) + u'-' + column(1);
        if (kind == ListKind::Code && goods && !column(2).isEmpty())
            entry += u'(' + column(2) + u')';
        auto* item = new QListWidgetItem(entry, list);
        // The tooltip of the entry under the mouse spells out what a narrow list cuts off.
        if (kind == ListKind::Name) {
            item->setData(Qt::UserRole, column(1)); // the bare name (ListName)
            item->setToolTip(QStringLiteral("名称:") + column(1));
        } else if (kind == ListKind::Mnemonic) {
            item->setToolTip(QStringLiteral("助记码:%1  代码:%2  名称:%3").arg(column(2), column(0), column(1)));
        } else {
            item->setToolTip(entry);
        }
    }
    list->show();
    list->raise();
}

// The first entry beginning with the whole typed text becomes current and the first one shown.
bool JxcTradeForm::selectTyped(QListWidget* list)
{
    list->setCurrentRow(-1);
    const QString typed = sheet_->Text();
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(typed, Qt::CaseInsensitive)) {
            list->setCurrentRow(i);
            list->scrollToItem(list->item(i), QAbstractItemView::PositionAtTop);
            return true;
        }
    return false;
}

// ---- Keys in the cell editor

void JxcTradeForm::sheetKeyDown(jxcsheet::SheetKeyArgs& args)
{
    jxcsheet::JxcSheetModel& m = sheet_->model();
    const int key = args.KeyCode;
    const int shift = args.Shift;
    if ((shift == 0 && (key == 222 || key == 219)) || (key == 220 && shift == 1))
        sheet_->SetLocked(true);
    else if (!readOnly_)
        sheet_->SetLocked(false);
    list1_->hide();
    if (!readOnly_ && m.inText) {
        const int field = m.txtIndex;
        if (field == 2 || field == 6 || field == 8)
            sheet_->SetMaxlenth(20);
        else if (field == 4 || field == 10)
            sheet_->SetMaxlenth(8);
        else if (field == 11)
            sheet_->SetMaxlenth(2);
        if (field >= 1 && field <= headerRuleRange() && field != 11)
            sheet_->SetLocked(headerFieldLocked(field));
    }
    if (!readOnly_ && m.InFrame) {
        const bool receipt = fpLx_ == QStringLiteral("收据");
        if (m.Col == 0)
            sheet_->SetMaxlenth(10);
        else if (m.Col >= 3 && m.Col <= (receipt ? 4 : 6))
            sheet_->SetMaxlenth(24);
        sheet_->SetLocked(m.Col == 1 || m.Col == 2 || m.Col == (receipt ? 7 : 10));
    }
    const auto withCurrent = [](QListWidget* list) { return list->isVisible() && list->currentRow() >= 0; };
    if (!readOnly_ && shift == 0) {
        if (listDm_->isVisible() && (withCurrent(listDm_) || !(withCurrent(listZjm_) || withCurrent(listMc_))))
            moveInPickList(listDm_, key);
        if (listZjm_->isVisible() && !withCurrent(listDm_) && (withCurrent(listZjm_) || !withCurrent(listMc_)))
            moveInPickList(listZjm_, key);
        if (listMc_->isVisible() && !withCurrent(listDm_) && !withCurrent(listZjm_))
            moveInPickList(listMc_, key);
    }
    const auto anyListShown = [this] { return listDm_->isVisible() || listZjm_->isVisible() || listMc_->isVisible(); };
    if (m.inText && key == 13) {
        DataIsRight();
    } else if (m.InFrame && m.Col == 0) {
        const bool atEnd = sheet_->editBox()->cursorPosition() >= sheet_->Text().size();
        const bool leaves = key == 13 || (key == 33 && m.Row > 5) || key == 34 || (key == 39 && atEnd) ||
                            (!anyListShown() && ((key == 38 && m.Row > 1) || key == 40));
        if (leaves)
            DataIsRight();
    }
    if (anyListShown())
        m.IsRight = false;
}

// Twelve entries make a page; the first entry shown is the list's top. True when the key moved.
bool JxcTradeForm::moveInPickList(QListWidget* list, int key)
{
    if (key == 13) {
        pickFromList(list);
        return false;
    }
    const int count = list->count();
    const int current = list->currentRow();
    const int top = list->verticalScrollBar()->value();
    int next = current;
    int newTop = -1;
    switch (key) {
    case 38:
        if (current < 0) {
            next = count - 1;
        } else if (current > 0) {
            next = current - 1;
            if (current == top)
                newTop = current < 12 ? 0 : next - 11;
        }
        break;
    case 40:
        if (current + 1 < count) {
            next = current + 1;
            if (current == top + 11)
                newTop = next;
        }
        break;
    case 33:
        next = (current >= 12 && top >= 12) ? top - 12 : 0;
        break;
    case 34:
        next = top + 23 < count ? top + 23 : count - 1;
        break;
    default:
        return false;
    }
    if (next == current || next < 0)
        return false;
    list->setCurrentRow(next);
    if (newTop >= 0)
        list->verticalScrollBar()->setValue(newTop);
    QString code;
    if (list == listDm_)
        code = PassText();
    else if (list == listZjm_)
        code = list->item(next)->text().section(QLatin1Char('-'), 1, 1);
    else
        code = codePart(list->item(next)->text());
    writeEditText(code);
    sheet_->editBox()->setCursorPosition(int(code.size()));
    return true;
}
