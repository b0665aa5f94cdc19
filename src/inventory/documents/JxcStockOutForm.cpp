// The stock-out windows' frame, loading, commands, saving and printing. The rows themselves are
// written by the savers of Kv_JxcSaveStock and the print buffer's sheet writer; the forms gather the
// sheet for them and turn their result codes into messages.
#include "inventory/documents/JxcStockOutForm.h"

#include "core/FormRegistry.h"
#include "core/Pictures.h"
#include "core/mdlDAO.h"
#include "core/UIBasic.h"
#include "core/mdlGlobal.h"
#include "inventory/module/FrmJinXiaoCun.h"
#include "inventory/documents/JxcFormSave.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/store/JxcNumberEdit.h"
#include "inventory/lists/JxcDocumentList.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/KvJxcProposal.h"
#include "inventory/module/Kv_DingYiDanHao.h"
#include "inventory/store/Kv_JxcSaveStock.h"
#include "inventory/printing/Kv_Report.h"
#include "ledger/store/mAccount.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/ShownRecord.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

// Runs five of the document windows and is the base the stock-in windows build on: one class makes
// the sheet, menus, toolbar and look-up lists, and the type code in Djlx switches what differs
// between them. A stored document comes from jxcgczb and jxcgcfb into the sheet model through
// GoToData and goes back through DataIsOk, fillSaveInput and runSaver. The model's CanExit flag is
// the shared mark of unsaved work: edits clear it, a save sets it, and settleChanges relies on it
// before the window moves or closes. Saving, printing, moving and leaving run DataIsRight on the
// entry being edited, then LoseSetfocus, then their own work. What the opener asked for is carried
// out once, on the window's first show.
JXC_REGISTER_FORM_NAMED(KvJ21, "KvJ21")
JXC_REGISTER_FORM_NAMED(KvJ26, "KvJ26")
JXC_REGISTER_FORM_NAMED(KvJ29, "KvJ29")
JXC_REGISTER_FORM_NAMED(KvJ24, "KvJ24")
JXC_REGISTER_FORM_NAMED(KvJ27, "KvJ27")

namespace stockoutform {

using JxcSql::q;

// Asked by Print_Fp before it prints a changed sheet; leaving and moving to another document ask
// through changes_ instead.
const QString kChanged = QStringLiteral("数据已经改变，是否保存？");
// The change types a new J26 (借出) and a new J25 (借入) start with. ChooseLeiXing puts them at the
// head of its list itself and leaves them out of its query, so neither appears twice.
const QString kLent = QStringLiteral("借出");
const QString kBorrowed = QStringLiteral("借入");

// One grid column. iniFrame turns the kind into the sheet's flags: Text sets IsChr, Amount sets
// IsNumber, and Quantity, Price and Batch set the decimals, 0 for Batch. The unit price of the
// stock-out grid is Text because the user does not type it there, so it gets no decimals of its
// own.
struct Column {
    const char16_t* title;
    int width; // 0: the sheet's default
    enum Kind { Text, Quantity, Price, Batch, Amount } kind;
};

// The grid of the requisition, other stock-out, shortage and transfer.
const Column kStockColumns[] = {{u"货物代码", 120, Column::Text}, {u"规格型号", 80, Column::Text},
                                {u"单位", 50, Column::Text},      {u"数量", 100, Column::Quantity},
                                {u"单价", 100, Column::Text},     {u"金额", 0, Column::Amount},
                                {u"批次", 50, Column::Batch}};
// The grid of the stock-in documents: the price is typed.
const Column kStockInColumns[] = {{u"货物代码", 120, Column::Text}, {u"规格型号", 80, Column::Text},
                                  {u"单位", 50, Column::Text},      {u"数量", 100, Column::Quantity},
                                  {u"单价", 100, Column::Price},    {u"金额", 0, Column::Amount},
                                  {u"批次", 50, Column::Batch}};
// The grid of the price adjustment.
const Column kPriceColumns[] = {{u"货物代码", 150, Column::Text}, {u"规格型号", 110, Column::Text},
                                {u"单位", 80, Column::Text},      {u"新加权价", 160, Column::Price},
                                {u"调价金额", 0, Column::Amount}};

// buildControls and iniFrame both number the sheet's columns by the position in this list, so its
// length must match the column count they set: 5 for J27 and 7 for the other types. A column added
// to a table needs that count changed in both places.
QList<Column> columnsOf(const QString& djlx)
{
    if (djlx == QStringLiteral("J27"))
        return {std::begin(kPriceColumns), std::end(kPriceColumns)};
    if (djlx == QStringLiteral("J22") || djlx == QStringLiteral("J23") || djlx == QStringLiteral("J25")
        || djlx == QStringLiteral("J28"))
        return {std::begin(kStockInColumns), std::end(kStockInColumns)};
    return {std::begin(kStockColumns), std::end(kStockColumns)};
}

// Relies on a type code of one letter and digits: mid(1) drops the letter and toInt reads the
// rest. A rest that is no number reads as 0 and would give 20.
int credenceTypeOf(const QString& djlx)
{
    return 20 + djlx.mid(1).toInt(); // J21 → 41 … J29 → 49
}

// A setting without a value counts as 0 decimals. For a stored document loadLines and
// loadAdjustmentLines raise the figure to what its rows need.
int decimalsOf(const char* kind) { return KvJxc::GetDecimals(QString::fromLatin1(kind)).value_or(0); }

// A value that is no date gives an empty text, not a zero, here and in the two functions below.
QString yearOf(const QVariant& date)
{
    const auto d = vb::toDateTime(date);
    return d ? QString::number(d->date().year()) : QString();
}
// Without a leading zero: March gives 3, not 03.
QString monthOf(const QVariant& date)
{
    const auto d = vb::toDateTime(date);
    return d ? QString::number(d->date().month()) : QString();
}
// GoToData and AddGoToData put this into the day field, again without a leading zero.
QString dayOf(const QVariant& date)
{
    const auto d = vb::toDateTime(date);
    return d ? QString::number(d->date().day()) : QString();
}

// The name to show beside a code read from a stored row; the role, such as 仓库 or 职员, tells
// LookupName which codes to search. An empty code is not looked up. If no name is filled in, the
// result is empty, so loading a document goes on with a blank name.
QString nameOf(const QString& code, const char16_t* role)
{
    QString name;
    if (!code.isEmpty())
        KvJxc::LookupName(code, name, QString::fromUtf16(role));
    return name;
}

// Val of an id, written as a plain number for a query (12, not 12.0).
QString idNumber(const QString& id) { return vb::Format(vb::Val(id), QStringLiteral("0")); }

// The form's rule for the input box on top of the sheet's own, so that a paste meets the same
// refusals and limits as typed keys. The box validates its new text before it shows it: the rule
// compares with the text last shown. Text the program writes (which empties the box's undo history)
// always passes: a refused one would leave the box treating the next edit as unrefusable.
class CellRule : public QValidator {
public:
    // Reads the validator the box has at this moment, before buildControls puts this rule in its
    // place, so that validate can still ask the sheet's own rule first. The rule is a child of the
    // box and is deleted with it.
    CellRule(const JxcStockOutForm& form, QLineEdit* box)
        : QValidator(box), m_form(form), m_box(box), m_sheetRule(box->validator())
    {
        // textChanged comes after the box has taken a text, so m_shown is the last accepted
        // content when the next edit is validated.
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { m_shown = text; });
    }
    State validate(QString& input, int& pos) const override
    {
        if (!m_box->isUndoAvailable())
            return Acceptable;
        // Only a clear Invalid from the sheet's rule refuses here; an Intermediate answer goes on
        // to the form's rule, which then decides alone.
        if (m_sheetRule && m_sheetRule->validate(input, pos) == Invalid)
            return Invalid;
        return m_form.AcceptsEdit(m_shown, input) ? Acceptable : Invalid;
    }

private:
    const JxcStockOutForm& m_form;
    const QLineEdit* m_box;
    const QValidator* m_sheetRule;
    // The measure for the next edit: AcceptsEdit lets an edit through that is no longer, or holds
    // no more refused characters, than this text.
    QString m_shown;
};

// AcceptsEdit compares this count before and after an edit instead of refusing every occurrence,
// so a loaded text that already holds such a character can still be worked on: a|b may become
// a|bc, but not a||b.
qsizetype quoteBracketBarCount(const QString& text)
{
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c == u'\'' || c == u'[' || c == u'|'; });
}

// What the pointer shows over a list entry: the whole entry, or spelled out where a narrow list cuts
// it off (mnemonic entries read mnemonic-code-name).
QString entryTip(const QString& listName, const QString& entry, const QString& name)
{
    if (listName == QStringLiteral("ListMc"))
        return QStringLiteral("名称:") + name;
    // The last section has no end given, so a name that itself holds a hyphen stays whole: from
    // ab-001-x-y the name read is x-y.
    if (listName == QStringLiteral("ListZjm"))
        return QStringLiteral("助记码:%1  代码:%2  名称:%3")
            .arg(entry.section(u'-', 0, 0), entry.section(u'-', 1, 1), entry.section(u'-', 2));
    return entry;
}

} // namespace stockoutform


// ---- The five windows

KvJ21::KvJ21(QWidget* owner) : JxcStockOutForm(QStringLiteral("J21"), owner) { setObjectName(QStringLiteral("KvJ21")); }
KvJ26::KvJ26(QWidget* owner) : JxcStockOutForm(QStringLiteral("J26"), owner) { setObjectName(QStringLiteral("KvJ26")); }
KvJ29::KvJ29(QWidget* owner) : JxcStockOutForm(QStringLiteral("J29"), owner) { setObjectName(QStringLiteral("KvJ29")); }
KvJ24::KvJ24(QWidget* owner) : JxcStockOutForm(QStringLiteral("J24"), owner) { setObjectName(QStringLiteral("KvJ24")); }
KvJ27::KvJ27(QWidget* owner) : JxcStockOutForm(QStringLiteral("J27"), owner) { setObjectName(QStringLiteral("KvJ27")); }

// ---- Frame

JxcStockOutForm::JxcStockOutForm(const QString& djlx, QWidget* owner) : QDialog(owner), Djlx(djlx)
{
    setWindowTitle(QStringLiteral("进销存"));
    resize(760, 560);
    // Needs Djlx, which the initialiser list has set, and creates Picture1, which the change test
    // below reads.
    buildControls();
    changes_ = new ui::ShownRecord(this);
    // False in CanExit means unsaved changes. Code that alters the document outside the sheet,
    // such as TakeLeiXing, must clear the flag itself, or leaving will not ask.
    changes_->setChangedTest([this] { return !Picture1->model().CanExit; });
}

JxcStockOutForm::~JxcStockOutForm() = default;

// J24 and J27 are neither stock-out nor stock-in by these two tests, so a false from one of them
// does not mean the other is true.
bool JxcStockOutForm::IsStockOut() const
{
    return Djlx == QStringLiteral("J21") || Djlx == QStringLiteral("J26") || Djlx == QStringLiteral("J29");
}

// On these four types the price and amount are typed. That opens columns 4 and 5 for input and
// makes loadLines read dj and je instead of danjia and qian.
bool JxcStockOutForm::IsStockIn() const
{
    return Djlx == QStringLiteral("J22") || Djlx == QStringLiteral("J23") || Djlx == QStringLiteral("J25")
        || Djlx == QStringLiteral("J28");
}

// List1 and the two type commands are made for these types alone, hence the tests of List1 before
// it is used elsewhere.
bool JxcStockOutForm::HasChangeType() const { return Djlx == QStringLiteral("J25") || Djlx == QStringLiteral("J26"); }

// The order of the calls matters: the menus must exist before the search for the menu bar, and the
// sheet before the pop-up lists, which are its children and so float over the paper. The sheet's
// signals are connected before the lists are made, which is harmless because the handlers run only
// on later input.
void JxcStockOutForm::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildMenus();
    buildToolbar();
    // buildMenus keeps no pointer to its bar, so it is found as a child of the window.
    layout->setMenuBar(findChild<QMenuBar*>());
    layout->addWidget(Toolbar1);
    Picture1 = jxcsheet::JxcSheet::Create(jxcsheet::kControlName, this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // the sheet's design: it lays itself out on its first show, which may come before the load step
    Picture1->model().SetFixCols(1);
    Picture1->model().SetFixRows(1);
    Picture1->SetCredenceType(stockoutform::credenceTypeOf(Djlx));
    Picture1->SetCols(Djlx == QStringLiteral("J27") ? 5 : 7);
    // The column kinds too: the sheet's first show puts the input on line 1, and a column it took for
    // a number would get a "0" there.
    int c = 0;
    for (const stockoutform::Column& column : stockoutform::columnsOf(Djlx)) {
        Picture1->model().SetIsChr(c, column.kind == stockoutform::Column::Text);
        Picture1->model().SetIsNumber(c, column.kind == stockoutform::Column::Amount); // gets the sheet's amount width
        ++c;
    }
    layout->addWidget(Picture1, 1);
    auto popup = [this](const char* name) {
        auto* list = new QListWidget(Picture1);
        list->setObjectName(QString::fromLatin1(name));
        // Scrolling by item makes the scroll bar's value a row number. The topRow property copies
        // it, and ListStep takes it as the first visible entry.
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        connect(list->verticalScrollBar(), &QScrollBar::valueChanged, list,
                [list](int top) { list->setProperty("topRow", top); });
        list->hide();
        return list;
    };
    connect(Picture1, &jxcsheet::JxcSheet::KeyDown, this,
            [this](jxcsheet::SheetKeyArgs& args) { InputKeyDown(args.KeyCode, args.Shift); });
    connect(Picture1, &jxcsheet::JxcSheet::KeyPress, this, [this](jxcsheet::SheetCharArgs& args) {
        // a space takes the highlighted entry of the open list
        if (!ViewOnly && args.KeyAscii == 32) {
            // PickFromList passes over a list that is hidden or has no highlighted entry, and a
            // pick closes all three, so one space takes one entry at most.
            PickFromList(ListDm);
            PickFromList(ListZjm);
            PickFromList(ListMc);
        }
    });
    connect(Picture1, &jxcsheet::JxcSheet::TxtChange, this, [this] { InputTextChange(); });
    // The picture of a field other than the one being edited looks up that field, as a click into
    // it and 查字典 would: the field being left is checked first.
    connect(Picture1, &jxcsheet::JxcSheet::imgClick, this, [this](int index) {
        const jxcsheet::JxcSheetModel& m = Picture1->model();
        // For the field already being edited the picker opens without a check, so a half-typed or
        // wrong code can be replaced from it.
        if (index > 0 && !(m.inText && m.txtIndex == index)) {
            DataIsRight(DataRight);
            if (!DataRight)
                return;
            Picture1->LoseSetfocus();
            Picture1->InTxtRect(index);
        }
        FindClick();
    });
    connect(Picture1, &jxcsheet::JxcSheet::KeyDownPaper, this,
            [this](jxcsheet::SheetKeyArgs& args) { PaperKeyDown(args.KeyCode, args.Shift); });
    connect(Picture1, &jxcsheet::JxcSheet::MouseDown, this, [this](jxcsheet::SheetMouseArgs&) { PaperMouseDown(); });
    ListDm = popup("ListDm");
    ListMc = popup("ListMc");
    ListZjm = popup("ListZjm");
    ListName = popup("ListName");
    // ListName is left out: it holds the bare names behind the entries of ListMc for the prefix
    // search and is not picked from.
    for (QListWidget* list : {ListDm, ListZjm, ListMc})
        connect(list, &QListWidget::itemActivated, this, [this, list] { PickFromList(list); });
    QLineEdit* box = Picture1->editBox();
    box->setValidator(new stockoutform::CellRule(*this, box));
    if (HasChangeType()) {
        List1 = popup("List1");
        List1->resize(160, 180);
        List1->move(300, 60);
        connect(List1, &QListWidget::itemActivated, this, [this] { TakeLeiXing(); });
    }
}

// m_buttons gets one slot for each button and each gap, behind a leading null, so that counting
// starts at 1: 保存 is 1, 修改 2, the gap 3, and 首单 to 尾单 are 4 to 7. Form_Load switches the moves off
// by these numbers, so a button put in before them means changing the numbers there.
void JxcStockOutForm::buildToolbar()
{
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_buttons = {nullptr};
    auto button = [this](const QString& text, std::function<void()> command) {
        QAction* action = Toolbar1->addAction(text);
        // A toolbar command closes the open lists before it runs; the menu items are connected to
        // their commands directly.
        connect(action, &QAction::triggered, this, [this, command] {
            ListNoVisble();
            command();
        });
        m_buttons << action;
        return action;
    };
    auto gap = [this] {
        Toolbar1->addSeparator();
        m_buttons << nullptr;
    };
    // m_editCommands gathers the toolbar and menu actions that change the document, so that
    // setEditCommandsEnabled can switch them together. Printing and moving are not in it and stay
    // usable while viewing.
    m_editCommands << button(QStringLiteral("保存"), [this] { WhenClickSaveDate(); });
    // Never shown, here or in the menu, but it still fills slot 2, on which the numbers of the
    // later buttons depend.
    button(QStringLiteral("修改"), [this] { WhenClickEdit(); })->setVisible(false);
    gap();
    button(QStringLiteral("首单"), [this] { WhenClickFirst(); });
    button(QStringLiteral("前单"), [this] { WhenClickPrevious(); });
    button(QStringLiteral("后单"), [this] { WhenClickNext(); });
    button(QStringLiteral("尾单"), [this] { WhenClickLast(); });
    gap();
    m_editCommands << button(QStringLiteral("增加分记录"), [this] { AddMingXi(); });
    m_editCommands << button(QStringLiteral("删除分记录"), [this] { DelMingXi(); });
    m_editCommands << button(QStringLiteral("查字典"), [this] { FindClick(); });
    gap();
    if (HasStockView())
        button(QStringLiteral("分仓库存"), [this] { CheckKc(); });
    // Closes the group for the types without a change type. Those with one get their gap after the
    // two extra buttons, and without the stock view there is no group to close.
    if (!HasChangeType() && HasStockView())
        gap();
    if (HasChangeType()) {
        m_editCommands << button(QStringLiteral("选择变动类型"), [this] { ChooseLeiXing(); });
        m_editCommands << button(QStringLiteral("变动类型"), [this] { EditLeiXing(); });
        gap();
    }
    button(QStringLiteral("打印"), [this] { StartPrint(); });
    gap(); // the gap that pushes 离开 to the right end
    auto* spacer = new QWidget(Toolbar1);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Toolbar1->addWidget(spacer);
    button(QStringLiteral("离开"), [this] { WhenClickExit(); });
}

void JxcStockOutForm::buildMenus()
{
    auto* bar = new QMenuBar(this);
    auto item = [this](QMenu* menu, const QString& caption, std::function<void()> command) {
        QAction* action = menu->addAction(caption);
        connect(action, &QAction::triggered, this, std::move(command));
        return action;
    };
    m_fileMenu = bar->addMenu(QStringLiteral("文件(&F)"));
    m_editCommands << item(m_fileMenu, QStringLiteral("存盘(&S)"), [this] { WhenClickSaveDate(); });
    item(m_fileMenu, QStringLiteral("修改(&E)"), [this] { WhenClickEdit(); })->setVisible(false);
    m_fileMenu->addSeparator();
    item(m_fileMenu, QStringLiteral("打印(&P)"), [this] { StartPrint(); });
    m_fileMenu->addSeparator();
    item(m_fileMenu, QStringLiteral("离开(&Q)"), [this] { WhenClickExit(); });

    m_viewMenu = bar->addMenu(QStringLiteral("查看(&C)"));
    item(m_viewMenu, QStringLiteral("首单(&F)"), [this] { WhenClickFirst(); });
    item(m_viewMenu, QStringLiteral("前单(&P)"), [this] { WhenClickPrevious(); });
    item(m_viewMenu, QStringLiteral("后单(&N)"), [this] { WhenClickNext(); });
    item(m_viewMenu, QStringLiteral("尾单(&L)"), [this] { WhenClickLast(); });

    m_editMenu = bar->addMenu(QStringLiteral("编辑(&E)"));
    // Not one of the edit commands, so it stays enabled while viewing; DefineNumber passes
    // ViewOnly on to the window it opens.
    item(m_editMenu, QStringLiteral("定义单号(&N)"), [this] { DefineNumber(); });
    m_editMenu->addSeparator();
    m_editCommands << item(m_editMenu, QStringLiteral("增加明细(&A)"), [this] { AddMingXi(); });
    m_editCommands << item(m_editMenu, QStringLiteral("删除明细(&D)"), [this] { DelMingXi(); });
    m_editCommands << item(m_editMenu, QStringLiteral("查字典(&F)"), [this] { FindClick(); });
    m_editMenu->addSeparator();
    if (Djlx == QStringLiteral("J27")) {
        QMenu* accounts = m_editMenu->addMenu(QStringLiteral("科目(&M)"));
        // The setting's name is also its key: headerIsOk checks the same two texts before a price
        // adjustment is saved, so they must be changed together.
        item(accounts, QStringLiteral("营业外收入科目(&R)"), [this] { ChooseSettlementAccount(QStringLiteral("营业外收入科目")); });
        item(accounts, QStringLiteral("营业外支出科目(&C)"), [this] { ChooseSettlementAccount(QStringLiteral("营业外支出科目")); });
    } else {
        item(m_editMenu, QStringLiteral("分仓库存(&L)"), [this] { CheckKc(); });
    }
    if (HasChangeType()) {
        m_editCommands << item(m_editMenu, QStringLiteral("选择类型(&C)"), [this] { ChooseLeiXing(); });
        m_editCommands << item(m_editMenu, QStringLiteral("变动类型(&B)`"), [this] { EditLeiXing(); });
    }
    // No command was ever given to it: shown, never usable.
    if (Djlx == QStringLiteral("J29"))
        item(m_editMenu, QStringLiteral("会计科目(&K)"), [] {})->setEnabled(false);
}

// Compares the whole caption, mnemonic included, and returns the first match or null.
// setMenuPictures depends on this: if a caption is changed in buildMenus but not there, the item
// loses its picture without any message.
QAction* JxcStockOutForm::MenuItem(const QString& caption) const
{
    for (QAction* action : findChildren<QAction*>())
        if (action->text() == caption)
            return action;
    return nullptr;
}

void JxcStockOutForm::setMenuPictures()
{
    std::vector<std::pair<const char16_t*, const char*>> pictures = {{u"存盘(&S)", "doc-save"},
                                                                     {u"打印(&P)", "doc-print"},
                                                                     {u"定义单号(&N)", "doc-number"},
                                                                     {u"增加明细(&A)", "row-add"},
                                                                     {u"删除明细(&D)", "row-delete"}};
    if (HasChangeType())
        pictures.push_back({u"选择类型(&C)", "account-pick"});
    if (Djlx == QStringLiteral("J29"))
        pictures.push_back({u"会计科目(&K)", "account-pick"});
    for (const auto& [caption, picture] : pictures)
        if (QAction* action = MenuItem(QString::fromUtf16(caption)))
            action->setIcon(Pictures::Icon(QString::fromLatin1(picture)));
}

// Puts the window into the state of a new, editable document: NewDoc set, SmallId at 0, sheet
// unlocked. If the opener wants a stored document, GoToData replaces this state later.
// JxcStockInForm runs this first and then resets its voucher.
void JxcStockOutForm::Form_Load()
{
    setMenuPictures();
    auto period = mdlDAO::OpenRecordset(QStringLiteral("Select ij,Ue From Qpls "));
    // Must run before iniFrame, which writes both values onto the sheet as labels 1 and 2.
    // headerIsOk later checks the typed day against those labels. If Qpls has no row, both keep
    // what they held.
    if (!period->eof()) {
        BookYear = JxcSql::text(period, QStringLiteral("ij"));
        BookMonth = JxcSql::text(period, QStringLiteral("Ue"));
    }
    setCaption(QStringLiteral("正在录入..."));
    iniFrame();
    if (HasChangeType())
        ChangeType = IsStockIn() ? stockoutform::kBorrowed : stockoutform::kLent;
    DataRight = true;
    ViewOnly = false;
    Picture1->SetLocked(false);
    NewDoc = true;
    SmallId = QStringLiteral("0");
    ListWriting = false;
    if (NavigationOff) {
        for (int i = 4; i <= 7; ++i)
            Button(i)->setEnabled(false);
        for (QAction* action : m_viewMenu->actions())
            action->setEnabled(false);
    }
}

// The sheet lays out its head when it is first shown, which empties the header fields: what the
// opener asked for is done after that, on the window's first show.
void JxcStockOutForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    // Set before activate runs, so that another show of the window, even one during that call,
    // does not load or number the document a second time.
    m_activated = true;
    activate();
}

// Writes the column flags, decimals, widths, titles, code fields and the four labels. It runs more
// than once, because Check_DanJu calls it again after clearing the sheet, so the columns are made
// anew only when their number is wrong.
void JxcStockOutForm::iniFrame()
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    const bool priceForm = Djlx == QStringLiteral("J27");
    const int cols = priceForm ? 5 : 7;
    if (m.Cols() != cols)
        Picture1->SetCols(cols); // makes the grid anew
    int c = 0;
    const QList<stockoutform::Column> columns = stockoutform::columnsOf(Djlx);
    for (const stockoutform::Column& column : columns) {
        m.SetIsNumber(c, column.kind == stockoutform::Column::Amount);
        m.SetIsChr(c, column.kind == stockoutform::Column::Text);
        if (column.kind == stockoutform::Column::Quantity)
            m.SetXsWs(c, stockoutform::decimalsOf("sl"));
        else if (column.kind == stockoutform::Column::Price)
            m.SetXsWs(c, stockoutform::decimalsOf("dj"));
        else if (column.kind == stockoutform::Column::Batch)
            m.SetXsWs(c, 0);
        // A width from the table is set on each call. A 0 entry takes the amount width only while
        // the column has none yet, so a width the sheet already holds is kept.
        if (column.width > 0)
            m.SetColWidth(c, column.width);
        else if (m.ColWidth(c) == 0)
            m.SetColWidth(c, jxcsheet::kAmountWidth);
        m.SetTextArray(0, c, QString::fromUtf16(column.title));
        ++c;
    }
    // The number, the summary and the day are plain text. The fields listed next are typed as
    // codes and checked in DataIsRight: the transfer has no account and item (16, 18), and the
    // price adjustment is left with the handler (10) alone.
    for (int field : {2, 6, 11})
        m.SetIsDaiMa(field, false);
    QList<int> names = {4, 8, 10, 16, 18};
    if (Djlx == QStringLiteral("J24"))
        names = {4, 8, 10};
    else if (priceForm)
        names = {10};
    for (int field : names)
        m.SetIsDaiMa(field, true);
    m.SetLabel(1, BookYear);
    m.SetLabel(2, BookMonth);
    m.SetLabel(3, KvJxc::GetAccountingSupervisor());
    m.SetLabel(4, mdlGlobal::gstrUserName);
    Picture1->update();
}

// Works from gstrJxcAction and gblnJxcOpenDoc as the opener left them. Both are used up:
// startNewNumber clears 增加 and the flag is reset here before the load, so a later window does not
// act on them again. Only 增加出库 is left standing, for Save_DATA to find.
void JxcStockOutForm::activate()
{
    if (gstrJxcAction == QStringLiteral("增加")) {
        startNewNumber();
    }
    if (gblnJxcOpenDoc) {
        gblnJxcOpenDoc = false;
        ShowStoredDocument();
    }
    auto* requisition = qobject_cast<KvJ21*>(this);
    if (requisition && gstrJxcAction == QStringLiteral("增加出库")) {
        // The note's date, warehouse, handler and lines are copied first. AddGoToData leaves field
        // 2 alone, and the number set below is a new one of the requisition's own type, not the
        // note's.
        AddGoToData(requisition->AddDjlx, requisition->AddID);
        // The action stays until the first save, which then closes the window and returns to the note.
        Picture1->SetTextRect(2, KvJxc::GetDefaultDocumentNo(Djlx));
        Picture1->print_WenBen(2);
        Picture1->LoseSetfocus();
        Picture1->InTxtRect(kDayField);
    }
    showChangeType();
}

void JxcStockOutForm::startNewNumber()
{
    Picture1->SetTextRect(2, KvJxc::GetDefaultDocumentNo(Djlx));
    Picture1->print_WenBen(2);
    gstrJxcAction.clear();
    Picture1->LoseSetfocus();
    Picture1->InTxtRect(kDayField);
}

void JxcStockOutForm::showChangeType()
{
    if (HasChangeType())
        Picture1->print_FaPiaoLeiXing(QStringLiteral("变动类型:") + ChangeType);
}

void JxcStockOutForm::setCaption(const QString& state) { setWindowTitle(state); }

void JxcStockOutForm::setEditCommandsEnabled(bool on)
{
    for (QAction* action : m_editCommands)
        action->setEnabled(on);
}

// The switch to editing, as CanClickEdit is the switch to viewing. Caption, edit commands,
// ViewOnly and the sheet's lock must change together, or a locked sheet would show enabled
// commands. The caption is the one for changing a stored document; Check_DanJu overwrites it when
// it starts a new one.
void JxcStockOutForm::CanClickSave()
{
    setCaption(QStringLiteral("正在修改..."));
    setEditCommandsEnabled(true);
    ViewOnly = false;
    Picture1->SetLocked(false);
}

void JxcStockOutForm::CanClickEdit()
{
    setCaption(QStringLiteral("正在查看..."));
    setEditCommandsEnabled(false);
    // A viewed document has nothing to save, so a change mark left on the sheet must not bring up
    // the question on leaving.
    Picture1->model().CanExit = true;
    ViewOnly = true;
    Picture1->SetLocked(true);
}

// An opener that asked for viewing (no right to change, or a posted document the user chose to see)
// keeps the window viewing for every document it moves to.
void JxcStockOutForm::WhenClickEdit()
{
    // Stays false for a window opened for viewing, without asking about rights at all. GoToData
    // calls this for each document it loads, after IDJnn has been set to that document.
    bool ok = false;
    if (!OpenViewOnly)
        KvJxc::CanModifyDocument(Djlx, IDJnn, ok);
    if (ok)
        CanClickSave();
    else
        CanClickEdit();
}

// Closes the type list and the three look-up lists. IsRightOk goes back to true with them, as it
// does in fillList when a query finds nothing.
void JxcStockOutForm::ListNoVisble()
{
    if (List1)
        List1->hide();
    ListDm->hide();
    ListMc->hide();
    ListZjm->hide();
    Picture1->model().IsRightOk = true;
}

QString JxcStockOutForm::FormatJe(const QString& amount) { return KvJxc::AmountCell(amount); }

// The callers go on only when this returns true. Save_DATA is virtual, so on a stock-in window the
// save offered here is the one with the voucher, and a refused save reports false.
bool JxcStockOutForm::settleChanges() { return changes_->mayLeave([this] { return Save_DATA(); }); }

// The entry being edited is checked and left before the changes are asked about, so a wrong code
// stops the exit first. m_closing is set before done because closing can lead into closeEvent or
// reject, which would otherwise run the checks and the question again. False means that the window
// stays open.
bool JxcStockOutForm::WhenClickExit()
{
    DataIsRight(DataRight);
    if (!DataRight)
        return false;
    Picture1->LoseSetfocus();
    if (!settleChanges())
        return false;
    m_closing = true;
    done(QDialog::Accepted);
    return true;
}

// The close box and Esc go the way of 离开, so that typed changes are never dropped unasked.
void JxcStockOutForm::closeEvent(QCloseEvent* event)
{
    if (m_closing || WhenClickExit())
        event->accept();
    else
        event->ignore();
}

void JxcStockOutForm::reject()
{
    if (m_closing)
        QDialog::reject();
    else
        WhenClickExit();
}

// ---- Checks

void JxcStockOutForm::DataIsRight(bool& dataRight)
{
    // Checks only the entry being edited, a header field or the goods cell, and puts the name
    // found for a code into the model. The result goes to the caller and into the model's IsRight.
    // While viewing everything passes. The stock-in windows call this first and then add their own
    // question about the amount.
    jxcsheet::JxcSheetModel& m = Picture1->model();
    dataRight = true;
    m.IsRight = true;
    if (ViewOnly)
        return;
    const QString typed = Picture1->Text();
    if (m.inText) {
        const int field = m.txtIndex;
        QString name;
        if (field == 18 && HasAccountFields()) {
            // The item is checked under the account's class. With no class, or with nothing typed,
            // found stays true and the name empty, so the box is emptied and the account stands
            // without an item. A code the class does not know is refused with a message.
            const QString klass = m.LabChr(17);
            bool found = true;
            if (!typed.isEmpty() && !klass.isEmpty()) {
                found = false;
                mAccount::GetAuxItemName(klass, typed, name, found);
                if (!found)
                    dialogs::MsgBox(QStringLiteral("核算项目代码错误，请重新输入！"), dialogs::vbExclamation,
                                    dialogs::defaultTitle());
            }
            if (found && name.isEmpty())
                Picture1->SetText({});
            m.SetTextRect(18, found ? name : QString());
            dataRight = found;
        } else if (field == 16 && HasAccountFields()) {
            // An empty account passes at this point; headerIsOk decides before saving or printing
            // whether one is needed.
            bool accepted = true;
            if (!typed.isEmpty())
                mAccount::CheckDetailAccountCode(typed, name, accepted);
            m.SetTextRect(16, accepted ? name : QString());
            dataRight = accepted;
        } else if (field == 4 || field == 8 || field == 10) {
            // A price adjustment has neither warehouse nor department, so fields 4 and 8 pass
            // unchecked; dataRight is already true here.
            if (!HasAccountFields() && field != 10 && Djlx != QStringLiteral("J24"))
                return;
            // Field 8 is the department only on the types with account fields. On the transfer it
            // is the receiving warehouse and falls through to 仓库, like field 4.
            const char16_t* role = field == 10 ? u"职员" : (field == 8 && HasAccountFields()) ? u"部门" : u"仓库";
            bool ok = true;
            KvJxc::CheckPartyCode(ok, typed, name, QString::fromUtf16(role));
            m.SetTextRect(field, ok ? name : QString());
            dataRight = ok;
        }
    } else if (m.InFrame && m.Col == 0) {
        dataRight = takeTypedGoods(typed);
    }
    m.IsRight = dataRight;
    Picture1->update();
}

// Fills name, model and unit of the current row from the typed code. A code that is not found
// empties all three, so the previous goods do not stay beside a wrong code, and the false result
// makes DataIsRight refuse the entry.
bool JxcStockOutForm::takeTypedGoods(const QString& typed)
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    QString name, model, unit;
    bool ok = true;
    KvJxc::LookupGoods(ok, typed, name, model, unit);
    if (!ok)
        name = model = unit = QString();
    m.SetTextArray(m.Row, 0, name);
    m.SetTextArray(m.Row, 1, model);
    m.SetTextArray(m.Row, 2, unit);
    if (ok) {
        Picture1->ShowText(m.Row, 1, model);
        Picture1->ShowText(m.Row, 2, unit);
    }
    return ok;
}

// The test of the whole document before it is saved or printed. The lines are looked at only once
// the header has passed, so the user gets one message at a time. linesAreOk is virtual: the
// stock-in windows have stricter rules for their rows.
bool JxcStockOutForm::DataIsOk() { return headerIsOk() && linesAreOk(); }

bool JxcStockOutForm::headerIsOk()
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    auto warn = [](const QString& text) { dialogs::MsgBox(text, dialogs::vbExclamation, dialogs::defaultTitle()); };
    const bool transfer = Djlx == QStringLiteral("J24");
    const bool priceForm = Djlx == QStringLiteral("J27");
    // An adjustment is stored as one row per goods and warehouse, so at least one warehouse has to
    // be defined before one can be saved.
    if (priceForm && !mdlDAO::RecordExists(QStringLiteral("cangkudingyi"), QString())) {
        warn(QStringLiteral("请先输入仓库代码！"));
        return false;
    }
    bool ok = false;
    // Year and month come from the sheet's labels, not from BookYear and BookMonth: a loaded
    // document is checked against the month of its own date, which GoToData wrote there.
    KvJxc::CheckDay(m.TextRect(kDayField), int(vb::Val(m.Label(1))), int(vb::Val(m.Label(2))), ok);
    if (!ok) {
        Picture1->Click_Text(kDayField, 0);
        return false;
    }
    // field is tested, inputTo gets the cursor. They differ for warehouse and department: the code
    // stands in field 3 or 7 but is typed through field 4 or 8. The list is tested in this order
    // and the first empty field stops it.
    struct Required {
        int field;
        QString message;
        int inputTo;
    };
    QList<Required> required{{2, QStringLiteral("单号不能为空！"), 2}};
    if (transfer)
        required << Required{3, QStringLiteral("调出仓不能为空！"), 4};
    else if (!priceForm)
        required << Required{3, QStringLiteral("仓库名称不能为空！"), 4};
    required << Required{6, QStringLiteral("摘要不能为空！"), 6};
    if (transfer)
        required << Required{7, QStringLiteral("调入仓不能为空！"), 8};
    else if (!priceForm)
        required << Required{7, QStringLiteral("部门名称不能为空！"), 8};
    required << Required{10, KvJxc::kHandlerRequired, 10};
    // a field of blanks is as empty as an empty one: it would store a document numbered "  "
    for (const Required& r : required) {
        if (m.TextRect(r.field).trimmed().isEmpty()) {
            warn(r.message);
            Picture1->Click_Text(r.inputTo, 0);
            return false;
        }
    }
    // The codes are compared, not the names, so two warehouses that happen to share a name can
    // still exchange goods.
    if (transfer && m.TextRect(3).trimmed() == m.TextRect(7).trimmed()) {
        warn(QStringLiteral("不能在同一仓库内调拨货物！"));
        Picture1->Click_Text(8, 0);
        return false;
    }
    // Account and item may be left out only together, and only while the module is not joined with
    // the ledger. As soon as one is filled in or the ledger is joined, the pair has to pass the
    // posting check.
    if (HasAccountFields() && (!m.TextRect(15).isEmpty() || !m.TextRect(17).isEmpty() || KvJxc::IsJoinedWithLedger())) {
        QString code = m.TextRect(15), klass = m.LabChr(17), item = m.TextRect(17), fullName, itemName;
        if (!KvJxc::CheckPostingAccount(code, klass, item, fullName, itemName, QString())) {
            // After a refusal fullName tells which part was wrong: 科目 sends the cursor to the
            // account field 16, anything else to the item field 18.
            Picture1->Click_Text(fullName == QStringLiteral("科目") ? 16 : 18, 0);
            return false;
        }
    }
    // the revaluation differences of a posted adjustment are booked to these two
    if (priceForm
        && (!KvJxc::CheckSettlementAccount(QStringLiteral("营业外收入科目"), Djlx, ViewOnly)
            || !KvJxc::CheckSettlementAccount(QStringLiteral("营业外支出科目"), Djlx, ViewOnly)))
        return false;
    return true;
}

bool JxcStockOutForm::linesAreOk()
{
    const jxcsheet::JxcSheetModel& m = Picture1->model();
    auto warn = [](const QString& text) { dialogs::MsgBox(text, dialogs::vbExclamation, dialogs::defaultTitle()); };
    const bool priceForm = Djlx == QStringLiteral("J27");
    // One past the last visible column is the hidden column with the goods code: 7 here, 5 on the
    // price adjustment.
    const int codeCol = m.Cols();
    if (m.TextArray(1, codeCol).isEmpty()) {
        warn(QStringLiteral("第一条记录的货物代码不能为空！"));
        return false;
    }
    const QString figure = priceForm ? QStringLiteral("新加权价") : QStringLiteral("数量");
    // A row needs goods and figure together or neither; the comparison is between two truth
    // values, so empty rows between filled ones pass. If row 3 has goods but a quantity of 0, true
    // meets false and the message names the quantity; a quantity without goods names the goods
    // code. On the price adjustment column 3 is the new price.
    for (int row = 1; row < jxcsheet::kRows; ++row) {
        const bool goods = !m.TextArray(row, 0).isEmpty();
        const bool quantity = vb::Val(m.TextArray(row, 3)) != 0;
        if (goods == quantity)
            continue;
        warn(QStringLiteral("第%1条记录的%2不能为空！").arg(QString::number(row), goods ? figure : QStringLiteral("货物代码")));
        return false;
    }
    return true;
}

// The value CheckKc hands to the stock window as PostingBound. A stored document uses its own
// smallid, a new one the bound for the year and month on the sheet.
int JxcStockOutForm::StockBound() const
{
    if (!NewDoc) {
        // A comparison with NULL matches no row in SQL, so an id that is no number ends in the
        // result 0 and not in a broken query.
        const QString id = vb::IsNumeric(IDJnn) ? stockoutform::idNumber(IDJnn) : QStringLiteral("NULL");
        auto rs = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT [smallid] FROM [jxcgczb] WHERE [djlx]=%1 AND [id]=%2").arg(JxcSql::q(Djlx), id));
        return rs->eof() ? 0 : int(vb::Val(rs->field(0)));
    }
    const jxcsheet::JxcSheetModel& m = Picture1->model();
    return FrmJinXiaoCun::StockBoundOf(int(vb::Val(m.Label(1))), int(vb::Val(m.Label(2))));
}

void JxcStockOutForm::CheckKc()
{
    DataIsRight(DataRight);
    if (!DataRight)
        return;
    FormRegistry::ShowByName(QStringLiteral("Kv_查找分仓库存"), this, {{QStringLiteral("PostingBound"), StockBound()}});
}

// ---- Look-up while typing

QList<int> JxcStockOutForm::lookupFields() const
{
    if (HasAccountFields())
        return {4, 6, 8, 10, 16, 18};
    if (Djlx == QStringLiteral("J24"))
        return {4, 6, 8, 10}; // 4 and 8 the two warehouses
    return {6, 10};
}

// The transfer's field 8 is its receiving warehouse.
int JxcStockOutForm::listsOf(int position) const
{
    // Only the choice of queries is swapped. InputTextChange still places the lists by the real
    // position, 8.
    return position == 8 && Djlx == QStringLiteral("J24") ? 4 : position;
}

// Tells InputTextChange what is being typed: 0 for the goods column, a field number for a header
// field, and -1 where nothing is looked up, which closes lists. Row 0 holds the column titles, so
// goods begin at row 1.
int JxcStockOutForm::lookupPosition() const
{
    const jxcsheet::JxcSheetModel& m = Picture1->model();
    if (m.InFrame && !m.inText && m.Col == 0 && m.Row >= 1 && m.Row <= 198)
        return 0;
    if (m.inText && lookupFields().contains(m.txtIndex))
        return m.txtIndex;
    return -1;
}

// Places and sizes are in twips, 15 to a pixel: a left of 3300 comes out at 220 pixels and the
// width of 2895 at 193. The left edge is also kept as a property, so ListLeft can return it
// without the rounding.
void JxcStockOutForm::placeList(QListWidget* list, int leftTwips)
{
    list->setProperty("leftTwips", leftTwips);
    list->setGeometry(leftTwips / 15, 560 / 15, 2895 / 15, 2550 / 15);
}

int JxcStockOutForm::ListLeft(const QListWidget* list) { return list->property("leftTwips").toInt(); }

// Shows the list for a first character and returns whether it is open. The queries go by that
// character alone, so while the open list still starts with it the entries are kept and further
// typing only moves the highlight; the database is asked again when the first character changes or
// the list was closed.
bool JxcStockOutForm::fillList(QListWidget* list, const QString& sql, const QString& firstChar,
                               const std::function<QString(const jet::RecordsetPtr&)>& entry, QListWidget* names)
{
    const QListWidget* source = names ? names : list;
    // For the name list the test reads the names, because its entries begin with the code.
    // Ignoring case here matches highlightPrefix.
    if (listShown(list) && source->count() > 0
        && source->item(0)->text().startsWith(firstChar, Qt::CaseInsensitive))
        return true;
    auto rs = mdlDAO::OpenRecordset(sql);
    if (rs->eof()) {
        list->hide();
        Picture1->model().IsRightOk = true;
        return false;
    }
    list->clear();
    // The names are cleared and filled in step with the list, so row i of one belongs to row i of
    // the other. highlightPrefix depends on that.
    if (names)
        names->clear();
    for (; !rs->eof(); rs->moveNext()) {
        const QString text = entry(rs);
        const QString name = names ? JxcSql::text(rs, QStringLiteral("chmc")) : QString();
        auto* item = new QListWidgetItem(text, list);
        item->setToolTip(stockoutform::entryTip(list->objectName(), text, name));
        if (names)
            names->addItem(name);
    }
    // The scroll bar reports only a change of its value, so the first visible row is set by hand
    // for the new entries.
    list->setProperty("topRow", 0);
    list->show();
    list->raise();
    return true;
}

// Highlights the first entry that starts with the typed text and returns its row, or -1 after
// taking the highlight away. With entries A01-x and A02-y, typing A02 gives row 1 and scrolls it
// to the top. When searchIn is given, the search runs in it and the same row is highlighted in
// both lists.
int JxcStockOutForm::highlightPrefix(QListWidget* list, const QString& text, QListWidget* searchIn)
{
    const QListWidget* in = searchIn ? searchIn : list;
    list->setCurrentRow(-1);
    for (int i = 0; i < in->count(); ++i) {
        if (!in->item(i)->text().startsWith(text, Qt::CaseInsensitive))
            continue;
        list->setCurrentRow(i);
        if (searchIn)
            searchIn->setCurrentRow(i);
        if (i > 0) {
            list->setProperty("topRow", i);
            list->scrollToItem(list->item(i), QAbstractItemView::PositionAtTop);
        }
        return i;
    }
    return -1;
}

void JxcStockOutForm::InputTextChange()
{
    // Works out what the current place looks up, builds up to three queries (by code, mnemonic and
    // name) and opens a list for each that finds something. ControlText and ListWriting mark text
    // the program writes itself: without this test, a code written back while moving through a
    // list would start a new search and shift the highlight.
    jxcsheet::JxcSheetModel& m = Picture1->model();
    if (m.ControlText || ViewOnly || ListWriting)
        return;
    const QString text = Picture1->Text();
    if (text.isEmpty()) {
        ListNoVisble();
        return;
    }
    const int position = lookupPosition();
    if (position < 0) {
        // the transfer, the price adjustment and the product receipt close every list there; the other
        // warehouse documents only the codes
        if (HasAccountFields() && Djlx != QStringLiteral("J23"))
            ListDm->hide();
        else
            ListNoVisble();
        m.IsRightOk = true;
        return;
    }
    const int looksUp = listsOf(position);
    const QString c = text.left(1);
    // The star stands for any rest in Jet's LIKE. The typed character goes through EscapeLike
    // first, so that it is searched for and not read as a pattern.
    const QString like = JxcSql::q(mdlDAO::EscapeLike(c) + QStringLiteral("*"));
    auto codeName = [](const char* code, const char* name) {
        return [=](const jet::RecordsetPtr& rs) {
            return JxcSql::text(rs, QString::fromUtf8(code)) + u'-' + JxcSql::text(rs, QString::fromUtf8(name));
        };
    };
    // codeOfEntry and entryTip cut the entry apart in this order, mnemonic, code, name. The
    // account query in case 16 renames its columns to these names so that one reader serves goods
    // and accounts.
    auto mnemonic = [](const jet::RecordsetPtr& rs) {
        return JxcSql::text(rs, QStringLiteral("chzjm")) + u'-' + JxcSql::text(rs, QStringLiteral("chdm")) + u'-'
            + JxcSql::text(rs, QStringLiteral("chmc"));
    };
    QString codeSql, mnemonicSql, nameSql;
    std::function<QString(const jet::RecordsetPtr&)> codeEntry = codeName("dm", "mc");
    switch (looksUp) {
    case 0:
        codeSql = QStringLiteral("select [chdm] ,[chmc],[CHGGXH] FROM cunhuodaima WHERE chdm like %1 order by chdm").arg(like);
        mnemonicSql = QStringLiteral("select [chdm] ,[chmc],[chzjm] FROM cunhuodaima WHERE chzjm LIKE %1 order by chzjm,chdm").arg(like);
        nameSql = QStringLiteral("select [chdm] ,[chmc] FROM cunhuodaima WHERE chmc like %1 order by chmc,chdm").arg(like);
        codeEntry = [](const jet::RecordsetPtr& rs) {
            const QString model = JxcSql::text(rs, QStringLiteral("CHGGXH"));
            return JxcSql::text(rs, QStringLiteral("chdm")) + u'-' + JxcSql::text(rs, QStringLiteral("chmc"))
                + (model.isEmpty() ? QString() : u'(' + model + u')');
        };
        break;
    case 4:
        codeSql = QStringLiteral("select ckdm ,ckmc from cangkudingyi where ckdm like %1 order by ckdm").arg(like);
        nameSql = QStringLiteral("select [ckdm] as chdm ,[ckmc] as chmc FROM cangkudingyi where ckmc like %1 order by ckmc,ckdm").arg(like);
        codeEntry = codeName("ckdm", "ckmc");
        break;
    case 6:
        // A summary has no code: the phrase is the whole entry, and PassText later gives it back
        // uncut. Only phrases kept under this document type are offered.
        codeSql = QStringLiteral("select f3 FROM kvjxc where f1='摘要' and f2=%1 and f3 like %2 order by f3").arg(JxcSql::q(Djlx), like);
        codeEntry = [](const jet::RecordsetPtr& rs) { return vb::CStr(vb::Nz(rs->field(QStringLiteral("f3")), QString())); };
        break;
    case 8:
        codeSql = QStringLiteral("select [bmdm] ,[bmmc] FROM bumen where bmdm like %1 order by bmdm").arg(like);
        nameSql = QStringLiteral("select [bmdm] as chdm ,[bmmc] as chmc FROM bumen where bmmc like %1 order by bmmc,bmdm").arg(like);
        codeEntry = codeName("bmdm", "bmmc");
        break;
    case kSupplierLists:
        codeSql = QStringLiteral("select dm ,mc from gys where dm like %1 order by dm").arg(like);
        nameSql = QStringLiteral("select [dm] as chdm ,[mc] as chmc FROM gys where mc like %1 order by mc,dm").arg(like);
        break;
    case kSalesmanLists:
        codeSql = QStringLiteral("select [职员代码] ,[职员姓名] FROM zhiyuan where [业 务 员]=True and [职员代码] like %1 order by 职员代码").arg(like);
        nameSql = QStringLiteral("select [职员代码] as chdm ,[职员姓名] as chmc FROM zhiyuan where [业 务 员]=True and [职员姓名] like %1 order by 职员姓名,职员代码").arg(like);
        codeEntry = codeName("职员代码", "职员姓名");
        break;
    case 10:
        codeSql = QStringLiteral("select [职员代码] ,[职员姓名] FROM zhiyuan where [职员代码] like %1 order by 职员代码").arg(like);
        nameSql = QStringLiteral("select [职员代码] as chdm ,[职员姓名] as chmc FROM zhiyuan where [职员姓名] like %1 order by 职员姓名,职员代码").arg(like);
        codeEntry = codeName("职员代码", "职员姓名");
        break;
    case 16:
        // Keeps the auxiliary class in step with the account while it is typed, so that field 18
        // knows its class when the user gets there. Both queries leave out accounts with a hyphen,
        // the character at which an entry is cut to get its code back.
        CheckMxSubjectWidthFzhs(text);
        codeSql = QStringLiteral("SELECT Facctid,Kmname,Sjkm,Kmbj,zjm FROM Qpyeyjlj WHERE Facctid like %1 AND instr(Facctid,'-')=0 ORDER BY Facctid").arg(like);
        mnemonicSql = QStringLiteral("Select Facctid,KmName as chmc,Zjm as chzjm,Facctid as chdm From Qpyeyjlj Where Zjm Like %1 and instr(Facctid,'-')=0 order by zjm,Facctid").arg(like);
        codeEntry = codeName("Facctid", "Kmname");
        break;
    case 18:
        // An account without an auxiliary class has no items to offer. PassSQL returns an empty
        // query for a class that leibie does not hold, and then nothing opens either.
        if (m.LabChr(17).isEmpty())
            return;
        codeSql = PassSQL(m.LabChr(17));
        if (codeSql.isEmpty())
            return;
        // Read by position, because the tables PassSQL chooses from name their columns differently
        // (dm, bmdm, 职员代码).
        codeEntry = [](const jet::RecordsetPtr& rs) { return vb::CStr(vb::Nz(rs->field(0), QString())) + u'-' + vb::CStr(vb::Nz(rs->field(1), QString())); };
        break;
    }
    placeList(ListDm, position == 8 || position == 16 ? 6500 : 200);
    if (position == 6) // the phrases open under the summary, not over the number
        Picture1->placeUnderField(ListDm, 6);
    if (fillList(ListDm, codeSql, c, codeEntry))
        highlightPrefix(ListDm, text);
    // At most one of the three lists gets a highlight: code before mnemonic before name. The
    // others stay open without one. moveInLists uses this to tell which list the keys belong to.
    // Whether the list is shown has to be asked too, since a hidden one can still hold an old
    // highlight.
    const bool codeHit = listShown(ListDm) && ListDm->currentRow() >= 0;
    if (!mnemonicSql.isEmpty()) {
        placeList(ListZjm, listShown(ListDm) ? 3300 : position == 16 ? 6500 : 200);
        if (fillList(ListZjm, mnemonicSql, c, mnemonic) && !codeHit)
            highlightPrefix(ListZjm, text);
        else
            ListZjm->setCurrentRow(-1);
    }
    const bool mnemonicHit = listShown(ListZjm) && ListZjm->currentRow() >= 0;
    if (!nameSql.isEmpty()) {
        // The name list goes to the right of those already open: with none it starts at 200 (6500
        // for field 8), with one at 3300 (6400 for field 4), with two at 6400.
        const int shown = int(listShown(ListDm)) + int(listShown(ListZjm));
        placeList(ListMc, shown == 2 ? 6400 : shown == 1 ? (position == 4 ? 6400 : 3300) : position == 8 ? 6500 : 200);
        if (fillList(ListMc, nameSql, c, codeName("chdm", "chmc"), ListName) && !codeHit && !mnemonicHit)
            highlightPrefix(ListMc, text, ListName);
        else
            ListMc->setCurrentRow(-1);
    }
    // the lists open where the user types, in the order the form lays them out
    Picture1->arrangeUnderEditor({ListDm, ListZjm, ListMc});
}

// Sets the auxiliary class in LabChr(17) for an account. An unknown account clears it. An account
// that others name in Sjkm, with Kmbj null, leaves the class as it was. Any other account brings
// its own class, where the stored text (无) counts as none.
void JxcStockOutForm::CheckMxSubjectWidthFzhs(const QString& account)
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [Fzhsxm] FROM [Qpyeyjlj] WHERE [Facctid]=") + JxcSql::q(account));
    if (rs->eof()) {
        m.SetLabChr(17, {});
    } else if (!mdlDAO::RecordExists(QStringLiteral("Qpyeyjlj"),
                                     QStringLiteral("[Kmbj] IS NULL AND [Sjkm]=") + JxcSql::q(account))) {
        const QString klass = JxcSql::text(rs, QStringLiteral("Fzhsxm"));
        m.SetLabChr(17, klass == QStringLiteral("(无)") ? QString() : klass);
    }
    Picture1->update();
}

// The icon number of the class in leibie chooses the table: 6 gys, 2 kehu, 3 bumen, 1 zhiyuan. Any
// other class is taken as a table of its own name with the columns dm and mc, which is why the
// name is quoted as an identifier. An unknown class gives an empty text.
QString JxcStockOutForm::PassSQL(const QString& klass) const
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [icon] FROM [leibie] WHERE [lb]=") + JxcSql::q(klass));
    if (rs->eof())
        return {};
    const QString like = JxcSql::q(mdlDAO::EscapeLike(Picture1->Text().left(1)) + QStringLiteral("*"));
    switch (int(vb::Val(rs->field(0)))) {
    case 6: return QStringLiteral("select dm,mc from gys WHERE dm like %1 order by dm").arg(like);
    case 2: return QStringLiteral("select dm,mc from kehu WHERE dm like %1 order by dm").arg(like);
    case 3: return QStringLiteral("select bmdm,bmmc from bumen WHERE bmdm like %1 order by bmdm").arg(like);
    case 1: return QStringLiteral("select 职员代码,职员姓名 from zhiyuan WHERE 职员代码 like %1 order by 职员代码").arg(like);
    default:
        return QStringLiteral("select dm,mc from %1 WHERE dm like %2 order by dm").arg(mdlDAO::QuoteIdentifier(klass), like);
    }
}

// ---- The paper

// The stock-out documents take no typed amount (the posting costs them): digits, minus, Delete and
// Backspace on the amount cell are refused until the next key in the input box unlocks the sheet.
void JxcStockOutForm::PaperKeyDown(int keyCode, int)
{
    if (List1)
        List1->hide();
    jxcsheet::JxcSheetModel& m = Picture1->model();
    if (ViewOnly || !m.InFrame)
        return;
    const bool editKey = (keyCode >= 48 && keyCode <= 57) || (keyCode >= 96 && keyCode <= 105) || keyCode == 189
        || keyCode == 46 || keyCode == 8;
    // The amount stands in column 5, on the price adjustment in column 4, where it shows the
    // revaluation difference. On the stock-in types the same key unlocks the sheet instead,
    // because there the amount is typed.
    if (editKey && m.Col == (Djlx == QStringLiteral("J27") ? 4 : 5))
        m.Locked = !IsStockIn();
}

void JxcStockOutForm::PaperMouseDown()
{
    DataIsRight(DataRight);
    if (List1)
        List1->hide();
    // After a refused entry the look-up lists stay open and still offer entries for it.
    if (DataRight)
        ListNoVisble();
}

// ---- Pickers

void JxcStockOutForm::FindClick()
{
    if (ViewOnly)
        return;
    using namespace mdlGlobal;
    // The pickers answer through shared globals. The caller's name is kept here and put back at
    // the end, because pickItem overwrites and clears it; the result globals are emptied before
    // the picker opens, so an old answer cannot pass for a new one, and again afterwards.
    const QString caller = gstrPickCaller;
    ListNoVisble();
    jxcsheet::JxcSheetModel& m = Picture1->model();
    const QString before = Picture1->Text();
    // Where the result came from decides what counts as a change. A picked warehouse or goods
    // (Found) marks the document changed even when the text is the same; Picked and Account do so
    // only for a different text, and Account also renews the auxiliary class.
    enum { Nothing, Picked, Account, Found } kind = Nothing;
    QString result;
    gstrPickResult.clear();
    gstrFindValue.clear();
    auto pickItem = [&](const QString& klass, const QString& preselect) {
        gstrPickCaller = QStringLiteral("进销存");
        gstrPickClass = klass;
        FormRegistry::ShowByName(QStringLiteral("BASE_hsxm"), this, {{QStringLiteral("AcctiveItem"), preselect}});
        gstrPickCaller.clear();
        result = gstrPickResult;
        kind = Picked;
    };
    const int field = m.inText ? m.txtIndex : -1;
    if (field == 18 && HasAccountFields()) {
        const QString klass = m.LabChr(17);
        if (!klass.isEmpty() && mdlDAO::RecordExists(QStringLiteral("leibie"), QStringLiteral("[lb]=") + JxcSql::q(klass)))
            pickItem(klass, before);
    } else if (field == 16 && HasAccountFields()) {
        result = UIBasic::PickAccountCode(before, false);
        kind = Account;
    } else if (field == 6) {
        FormRegistry::ShowByName(QStringLiteral("Kv_摘要"), this,
                                 {{QStringLiteral("Djlx"), Djlx}, {QStringLiteral("ZhaiYao"), before}});
        result = gstrPickResult;
        kind = Picked;
    } else if ((field == 4 && Djlx != QStringLiteral("J27")) || (field == 8 && Djlx == QStringLiteral("J24"))) {
        gstrFindField = QStringLiteral("代码");
        FormRegistry::ShowByName(QStringLiteral("FrmSheZhiCfdd"), this);
        result = gstrFindValue;
        kind = Found;
    } else if ((field == 8 && HasAccountFields()) || field == 10) {
        QString preselect = before;
        while (preselect.endsWith(u' '))
            preselect.chop(1);
        pickItem(KvJxc::GetPartyClass(field == 8 ? QStringLiteral("部门") : QStringLiteral("职员")), preselect);
    } else if (!m.inText && m.InFrame && m.Col == 0) {
        gstrFindField = QStringLiteral("代码");
        FormRegistry::ShowByName(QStringLiteral("FrmSheZhiChdm"), this);
        result = gstrFindValue;
        kind = Found;
    }
    if (!result.isEmpty()) {
        // While this is set InputTextChange returns at once, so the picked text does not open the
        // lists again.
        m.ControlText = true;
        Picture1->SetText(result);
        m.ControlText = false;
        if (kind == Found || result != before) {
            m.CanExit = false;
            // Tells the stock-in windows that their voucher proposal no longer fits the document
            // and has to be built anew.
            m.CanAdd_Pz = true;
        }
        if (kind == Account && result != before)
            CheckMxSubjectWidthFzhs(result);
    }
    gstrPickResult.clear();
    gstrPickCaller = caller;
    gstrFindField.clear();
    gstrFindValue.clear();
}

// ---- Keys

void JxcStockOutForm::InputKeyDown(int keyCode, int shift)
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    // an apostrophe, a bracket or a bar would end up in the text of a query or a stored code
    if ((shift == 0 && (keyCode == 222 || keyCode == 219)) || (keyCode == 220 && shift == 1))
        m.Locked = true;
    else if (!ViewOnly)
        m.Locked = false;
    if (List1)
        List1->hide();
    if (!ViewOnly) {
        // May lift the lock just set: fields 1 to 10 and the open grid columns are unlocked here
        // again. The refusal of these characters therefore holds for the fields above 10 and off
        // the fields and grid, the same division as in refusesQuoteBracketBar.
        applyLimits();
        moveInLists(keyCode, shift);
    }
    if (m.inText && keyCode == 13) {
        DataIsRight(DataRight);
    } else if (m.InFrame && !m.inText && m.Col == 0) {
        const bool atEnd = Picture1->selstart().toInt() >= Picture1->Text().size();
        // The keys that leave the goods cell: Enter, PageDown, PageUp below row 5, and Right with
        // the cursor behind the text. Up and Down count only while no list is open, since
        // otherwise they move inside it. The code is checked on these keys so that a wrong one is
        // caught as the cell is left.
        bool leaves = keyCode == 13 || keyCode == 34 || (keyCode == 33 && m.Row > 5) || (keyCode == 39 && atEnd);
        if (!anyListShown())
            leaves = leaves || (keyCode == 38 && m.Row > 1) || keyCode == 40;
        if (leaves)
            DataIsRight(DataRight);
    }
    // While a list is open the entry counts as unfinished, even if the check just above passed.
    if (anyListShown())
        m.IsRight = false;
}

void JxcStockOutForm::applyLimits()
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    // A limit of 0 means that the form sets none, and the box keeps the length it has.
    if (const int length = cellLimit())
        Picture1->SetMaxlenth(length);
    if (m.inText) {
        if (lockedField(m.txtIndex))
            m.Locked = true;
        else if (m.txtIndex >= 1 && m.txtIndex <= 10)
            m.Locked = false;
    } else if (m.InFrame) {
        m.Locked = lockedColumn(m.Col);
    }
}

// The longest text for the current field or cell, 0 for no limit. It is applied twice: applyLimits
// sets it on the box and AcceptsEdit holds edits to it, so both follow from a change here.
int JxcStockOutForm::cellLimit() const
{
    const jxcsheet::JxcSheetModel& m = Picture1->model();
    const bool priceForm = Djlx == QStringLiteral("J27");
    if (m.inText) {
        const int f = m.txtIndex;
        if (f == 2 || f == 6 || (f == 8 && !priceForm) || (f == 20 && Djlx == QStringLiteral("J21")))
            return 20;
        if ((f == 4 && !priceForm) || f == 10)
            return 8;
        if (f == kDayField)
            return 2;
    } else if (m.InFrame) {
        if (m.Col == 0)
            return 10;
        if (m.Col == 2 || (m.Col == 5 && !priceForm))
            return 24;
    }
    return 0;
}

// Model, unit and (on the stock-outs) the unit price come from the goods or the posting.
bool JxcStockOutForm::lockedColumn(int col) const
{
    return col == 1 || col == 2 || (col == 4 && Djlx != QStringLiteral("J27") && !IsStockIn());
}

// The header fields 11 to 20 (and the box off the fields and cells) refuse ' [ |.
bool JxcStockOutForm::refusesQuoteBracketBar() const
{
    const jxcsheet::JxcSheetModel& m = Picture1->model();
    if (m.inText)
        return m.txtIndex > 10;
    return !m.InFrame;
}

bool JxcStockOutForm::AcceptsEdit(const QString& shown, const QString& edited) const
{
    // CellRule asks this for each edit, typed or pasted, before the box shows it. A text equal to
    // the one shown passes even on a locked cell, since it changes nothing.
    if (edited == shown)
        return true;
    const jxcsheet::JxcSheetModel& m = Picture1->model();
    if (ViewOnly || (m.InFrame && !m.inText && lockedColumn(m.Col)) || (m.inText && lockedField(m.txtIndex)))
        return false;
    const int limit = cellLimit();
    // A text over the limit is refused only when it also grows. With a limit of 20, a loaded
    // summary of 25 characters can be cut to 24 but not extended to 26, and a text of 19 can reach
    // 20 but not 21.
    if (limit > 0 && edited.size() > limit && edited.size() > shown.size())
        return false;
    return !refusesQuoteBracketBar()
        || stockoutform::quoteBracketBarCount(edited) <= stockoutform::quoteBracketBarCount(shown);
}

// Works out one key step from the values given and touches no list: n entries, h the highlighted
// row (-1 for none), t the first visible row, with 12 rows to a page. Nothing is returned when the
// key moves nothing. At a page edge the list turns a page: Down from row 11 with t at 0 puts row
// 12 on top, and Up from row 12 at the top goes to row 11 with row 0 on top.
std::optional<JxcStockOutForm::ListPlace> JxcStockOutForm::ListStep(int n, int h, int t, int keyCode)
{
    constexpr int window = 12;
    // a plain highlight scrolls just far enough to show the row
    auto shown = [t](int k) { return ListPlace{k, k < t ? k : k > t + window - 1 ? k - window + 1 : t}; };
    switch (keyCode) {
    case 40: // Down
        if (h + 1 >= n)
            return std::nullopt;
        if (h == t + window - 1)
            return ListPlace{h + 1, h + 1};
        return shown(h + 1);
    case 38: // Up
        if (h == 0 || n == 0)
            return std::nullopt;
        // Without a highlight Up enters at the last entry. Down enters at the first by itself,
        // because h is -1 and h + 1 is 0.
        if (h < 0)
            return shown(n - 1);
        if (h == t)
            return h < window ? ListPlace{h - 1, 0} : ListPlace{h - 1, h - window};
        return shown(h - 1);
    case 33: { // PageUp
        // With h at 30 and t at 24 this gives row 12 on top. With less than a full page above it
        // goes to the first entry.
        const int k = h >= window && t >= window ? t - window : 0;
        return ListPlace{k, k};
    }
    case 34: { // PageDown
        if (n == 0)
            return std::nullopt;
        // Goes to the last row of the next page: from t at 0, 40 entries give row 23 with row 12
        // on top, while 15 entries stop at row 14 with row 3 on top.
        const int k = t + 2 * window - 1 < n ? t + 2 * window - 1 : n - 1;
        return ListPlace{k, std::max(0, k - window + 1)};
    }
    default:
        return std::nullopt;
    }
}

// Shown by the form, whether or not the window itself is on the screen yet.
bool JxcStockOutForm::listShown(const QListWidget* list) const { return list && !list->isHidden(); }

int JxcStockOutForm::ListTop(const QListWidget* list) const { return list->property("topRow").toInt(); }

void JxcStockOutForm::moveInLists(int keyCode, int shift)
{
    auto holds = [this](const QListWidget* list) { return listShown(list) && list->currentRow() >= 0; };
    auto run = [&](QListWidget* list) {
        if (shift != 0)
            return;
        if (keyCode == 13) {
            PickFromList(list);
            return;
        }
        const auto place = ListStep(list->count(), list->currentRow(), ListTop(list), keyCode);
        if (!place)
            return;
        list->setCurrentRow(place->highlighted);
        list->setProperty("topRow", place->top);
        list->scrollToItem(list->item(place->top), QAbstractItemView::PositionAtTop);
        const QString text = list == ListDm ? PassText() : codeOfEntry(list);
        // Moving the highlight writes its code into the box at once. The flag keeps that from
        // being taken for typing, which would refill the lists under the user's hands.
        ListWriting = true;
        Picture1->SetText(text);
        ListWriting = false;
        Picture1->SetSelstart(QString::number(text.size()));
    };
    // The key goes to the list that has the highlight, or, if none has one, to the first open list
    // in the order code, mnemonic, name. Each condition is worked out anew, so once a list has
    // taken the highlight, or a pick has closed them all, the following ones are passed over.
    if (listShown(ListDm) && (ListDm->currentRow() >= 0 || (!holds(ListZjm) && !holds(ListMc))))
        run(ListDm);
    if (listShown(ListZjm)
        && ((ListZjm->currentRow() >= 0 && !holds(ListDm)) || (!holds(ListDm) && !holds(ListMc))))
        run(ListZjm);
    if (listShown(ListMc) && !holds(ListDm) && !holds(ListZjm))
        run(ListMc);
}

// Mnemonic entries read mnemonic-code-name, the others code-name.
QString JxcStockOutForm::codeOfEntry(const QListWidget* list) const
{
    if (!list->currentItem())
        return {};
    // The entry ab-001-pen of the mnemonic list and the entry 001-pen of the others both give 001.
    const QStringList parts = list->currentItem()->text().split(u'-');
    return list == ListZjm ? parts.value(1) : parts.value(0);
}

// What an entry of ListDm puts into the box depends on the place: the whole phrase, hyphens
// included, in the summary, and the part before the first hyphen in the code fields and the goods
// column. Elsewhere the result is empty.
QString JxcStockOutForm::PassText() const
{
    const jxcsheet::JxcSheetModel& m = Picture1->model();
    const QString entry = ListDm->currentItem() ? ListDm->currentItem()->text() : QString();
    if (m.inText) {
        if (m.txtIndex == 6)
            return entry;
        if (QList<int>{4, 8, 10, 16, 18}.contains(m.txtIndex))
            return entry.section(u'-', 0, 0);
        return {};
    }
    if (m.InFrame && m.Col == 0)
        return entry.section(u'-', 0, 0);
    return {};
}

void JxcStockOutForm::PickFromList(QListWidget* list)
{
    if (!listShown(list) || !list->currentItem())
        return;
    const QString before = Picture1->Text();
    const QString text = list == ListDm ? PassText() : codeOfEntry(list);
    ListWriting = true;
    Picture1->SetText(text);
    ListWriting = false;
    // The text was written with ListWriting set, so InputTextChange did not renew the auxiliary
    // class as it does for a typed account. It is done here instead.
    if (Picture1->model().inText && Picture1->model().txtIndex == 16 && HasAccountFields())
        CheckMxSubjectWidthFzhs(text);
    ListNoVisble();
    Picture1->Txt_SetFocus();
    if (text != before)
        Picture1->model().CanExit = false;
}

// ---- Loading

// The goods code into the hidden column, its name, model and unit into columns 0 to 2 (left
// empty for a code no longer in the goods table).
void JxcStockOutForm::fillGoods(int row, const QString& code)
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    m.SetTextArray(row, m.Cols(), code);
    auto item = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [chmc], [chggxh], [chjldw] FROM [cunhuodaima] WHERE [chdm]=") + JxcSql::q(code));
    if (!item->eof()) {
        m.SetTextArray(row, 0, JxcSql::text(item, QStringLiteral("chmc")));
        m.SetTextArray(row, 1, JxcSql::text(item, QStringLiteral("chggxh")));
        m.SetTextArray(row, 2, JxcSql::text(item, QStringLiteral("chjldw")));
    }
}

// The decimals of columns 3 and 4 must be set before this runs, because the figures are formatted
// with them. A stock-in price is formatted; on the other types the cost is shown as stored, or
// blank when it is 0. The amount is left blank when the lines are copied from another document.
void JxcStockOutForm::fillLine(int row, const QVariantMap& line, bool withAmount)
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    const QString code = line.value(QStringLiteral("hwdm")).toString();
    fillGoods(row, code);
    m.SetTextArray(row, 3, KvJxc::FormatNonZero(line.value(QStringLiteral("sl")), m.XsWs(3)));
    const QString price = line.value(QStringLiteral("danjia")).toString();
    if (IsStockIn())
        m.SetTextArray(row, 4, KvJxc::FormatNonZero(price, m.XsWs(4)));
    else
        m.SetTextArray(row, 4, vb::Val(price) != 0 ? price : QString());
    if (withAmount)
        m.SetTextArray(row, 5, FormatJe(line.value(QStringLiteral("qian")).toString()));
    m.SetTextArray(row, 6, line.value(QStringLiteral("pc")).toString());
}

// A column shows at least the book's decimals and never fewer than any line stores, so that a save
// of the sheet's text keeps every stored digit.
void JxcStockOutForm::loadLines(const QString& type, const QString& number, bool withAmounts)
{
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT * FROM [jxcgcfb] WHERE [djlx]=%1 AND [dh]=%2 ORDER BY Val([sxh])").arg(JxcSql::q(type), JxcSql::q(number)));
    // The rows are collected first and written afterwards, because a column's decimals must be
    // known before its first figure is formatted. If the book has 2 decimals and the quantities
    // are 1.5 and 0.125, the column gets 3. Reading stops when the sheet's lines are used up.
    QList<QVariantMap> lines;
    int decimals = stockoutform::decimalsOf("sl");
    // the stock-in documents keep the price and amount as typed (dj, je), the others their cost
    const bool typedPrices = IsStockIn() && type == Djlx;
    int priceDecimals = 0;
    for (; !rs->eof() && lines.size() < jxcsheet::kLastLine; rs->moveNext()) {
        QVariantMap line;
        for (const char* field : {"hwdm", "sl", "pc"})
            line.insert(QString::fromLatin1(field), JxcSql::text(rs, QString::fromLatin1(field)));
        line.insert(QStringLiteral("danjia"), JxcSql::text(rs, QString::fromLatin1(typedPrices ? "dj" : "danjia")));
        line.insert(QStringLiteral("qian"), JxcSql::text(rs, QString::fromLatin1(typedPrices ? "je" : "qian")));
        decimals = std::max(decimals, KvJxc::DecimalsOfText(line.value(QStringLiteral("sl")).toString()));
        const QString price = line.value(QStringLiteral("danjia")).toString();
        if (lines.isEmpty() && typedPrices) {
            // the material return stores its price decimals plus 1 on every line; the others show
            // the digits of the first price
            const double stored = Djlx == QStringLiteral("J22") ? vb::Val(JxcSql::text(rs, QStringLiteral("zzse"))) : 0;
            // A stored 3 stands for 2 decimals. With 0 or nothing stored, the digits of the first
            // price count.
            priceDecimals = stored != 0 ? int(stored) - 1 : KvJxc::DecimalsOfText(price);
        }
        // a price is never shown with fewer digits than it was stored with, so a re-save keeps it
        priceDecimals = std::max(priceDecimals, KvJxc::DecimalsOfText(price));
        lines << line;
    }
    // With no lines the decimals set by iniFrame stay. Otherwise 9 is the highest a column gets,
    // whatever the rows hold.
    if (!lines.isEmpty())
        Picture1->model().SetXsWs(3, std::min(decimals, 9));
    if (!lines.isEmpty() && typedPrices)
        Picture1->model().SetXsWs(4, std::clamp(priceDecimals, 0, 9));
    for (int i = 0; i < lines.size(); ++i)
        fillLine(i + 1, lines[i], withAmounts);
}

// A price adjustment stores one row per goods and warehouse: the grid shows one line per goods with
// the sum of the warehouses' revaluation differences (none before posting). The price column shows
// at least the book's decimals and never fewer than a stored price has.
void JxcStockOutForm::loadAdjustmentLines(const QString& number)
{
    struct Goods {
        QString code;
        QString price;
        vb::Cents difference;
    };
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [sxh], [hwdm], [dj], [qian] FROM [jxcgcfb] WHERE [djlx]='J27' AND [dh]=%1 ORDER BY Val([sxh])")
            .arg(JxcSql::q(number)));
    // The key is line number, goods and price, so goods entered on two lines stay on two lines,
    // while the rows of the single warehouses, which share all three, fall together. Three rows
    // for one key with differences of 10.00, -2.00 and 1.50 show as one line with 9.50.
    std::map<std::tuple<double, QString, QString>, size_t> index;
    QList<Goods> goods;
    int decimals = stockoutform::decimalsOf("dj");
    for (; !rs->eof(); rs->moveNext()) {
        const QString code = JxcSql::text(rs, QStringLiteral("hwdm"));
        const QString price = JxcSql::text(rs, QStringLiteral("dj"));
        const auto key = std::make_tuple(vb::Val(JxcSql::text(rs, QStringLiteral("sxh"))), code, price);
        auto found = index.find(key);
        if (found == index.end()) {
            // Once the sheet is full new goods are passed over, but the reading goes on, because
            // later rows can still belong to goods already listed and must be added to their sum.
            if (goods.size() >= jxcsheet::kLastLine)
                continue;
            found = index.emplace(key, size_t(goods.size())).first;
            goods << Goods{code, price, {}};
            decimals = std::max(decimals, KvJxc::DecimalsOfText(price));
        }
        // The sum is kept in whole cents, so adding many warehouses brings in no rounding error.
        goods[qsizetype(found->second)].difference += vb::ValCents(JxcSql::text(rs, QStringLiteral("qian")));
    }
    jxcsheet::JxcSheetModel& m = Picture1->model();
    if (!goods.isEmpty())
        m.SetXsWs(3, std::min(decimals, 9));
    for (int i = 0; i < goods.size(); ++i) {
        fillGoods(i + 1, goods[i].code);
        m.SetTextArray(i + 1, 3, goods[i].price);
        m.SetTextArray(i + 1, 4, FormatJe(goods[i].difference.toText()));
    }
}

void JxcStockOutForm::GoToData()
{
    // Reads the header row into the fields and then the lines by the number just put into field 2,
    // so the order cannot be turned round. It writes values but clears no rows the new document
    // does not use; the sheet has to be empty beforehand, which Check_DanJu sees to.
    app::Hourglass hourglass;
    jxcsheet::JxcSheetModel& m = Picture1->model();
    NewDoc = false;
    // Filled again only for a price adjustment. Emptied first, so that the account of the document
    // shown before does not go into the next save.
    J27_Kmdm.clear();
    J27_HsxmL.clear();
    J27_HsxmDm.clear();
    // an id that is no number names no document
    const QString id = vb::IsNumeric(IDJnn) ? stockoutform::idNumber(IDJnn) : QStringLiteral("NULL");
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT * FROM [jxcgczb] WHERE [djlx]=%1 AND [id]=%2").arg(JxcSql::q(Djlx), id));
    if (!rs->eof()) {
        auto text = [&rs](const char* field) { return JxcSql::text(rs, QString::fromLatin1(field)); };
        SmallId = text("smallid");
        if (HasChangeType())
            ChangeType = text("fph");
        Lszd3 = text("LSZD3");
        if (Djlx == QStringLiteral("J21"))
            m.SetTextRect(20, text("LSZD4"));
        const QVariant date = rs->field(QStringLiteral("fsrq"));
        m.SetLabel(1, stockoutform::yearOf(date));
        m.SetLabel(2, stockoutform::monthOf(date));
        m.SetLabel(4, text("zdr"));
        m.SetTextRect(2, text("dh"));
        // On the transfer the two warehouse columns change roles: ckb is the issuing warehouse
        // (field 3) and cka the receiving one (field 7). On the types with account fields cka is
        // the warehouse of field 3 and the department comes from bm.
        if (Djlx == QStringLiteral("J24")) {
            m.SetTextRect(3, text("ckb"));
            m.SetTextRect(4, stockoutform::nameOf(text("ckb"), u"仓库"));
        } else if (HasAccountFields()) {
            m.SetTextRect(3, text("cka"));
            m.SetTextRect(4, stockoutform::nameOf(text("cka"), u"仓库"));
        }
        m.SetTextRect(6, text("zy"));
        if (Djlx == QStringLiteral("J24")) {
            m.SetTextRect(7, text("cka"));
            m.SetTextRect(8, stockoutform::nameOf(text("cka"), u"仓库"));
        } else if (HasAccountFields()) {
            const QString department = text("bm");
            m.SetTextRect(7, department);
            m.SetTextRect(8, stockoutform::nameOf(department, u"部门"));
        }
        m.SetTextRect(11, stockoutform::dayOf(date));
        m.SetTextRect(9, text("jsra"));
        m.SetTextRect(10, stockoutform::nameOf(text("jsra"), u"职员"));
        if (Djlx == QStringLiteral("J27")) {
            J27_Kmdm = text("KJKM");
            J27_HsxmL = text("HSXML");
            J27_HsxmDm = text("HSXMDM");
        }
    }
    if (!rs->eof() && HasAccountFields()) {
        auto text = [&rs](const char* field) { return JxcSql::text(rs, QString::fromLatin1(field)); };
        const QString account = text("KJKM");
        m.SetTextRect(15, account);
        // The class goes in before the item, because setting it empties the item.
        m.SetLabChr(17, text("HSXML"));
        m.SetTextRect(17, text("HSXMDM"));
        m.SetTextRect(16, account.isEmpty() ? QString() : KvJxc::GetAccountFullName(account));
        QString itemName;
        if (!m.TextRect(17).isEmpty()) {
            bool ok = true;
            // The item's name is looked up under its own class. The answer in ok is not acted on,
            // so an item that is refused here does not stop the document from loading.
            KvJxc::CheckPartyCode(ok, m.TextRect(17), itemName, m.LabChr(17));
        }
        m.SetTextRect(18, itemName);
    }
    if (Djlx == QStringLiteral("J27"))
        loadAdjustmentLines(m.TextRect(2));
    else
        loadLines(Djlx, m.TextRect(2), true);
    WhenClickEdit();
    Picture1->PrintData();
    showChangeType();
    Picture1->LoseSetfocus();
    Picture1->InTxtRect(kDayField);
}

void JxcStockOutForm::AddGoToData(const QString& sourceType, const QString& sourceId)
{
    // Starts a requisition from another document: date, maker, warehouse, handler and lines are
    // taken over, while summary, department, account and item are emptied for the user to fill in.
    // NewDoc is not touched, so the sheet is still saved as a new document.
    app::Hourglass hourglass;
    jxcsheet::JxcSheetModel& m = Picture1->model();
    QString number;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxcgczb] WHERE [djlx]=%1 AND [id]=%2")
                                        .arg(JxcSql::q(sourceType), stockoutform::idNumber(sourceId)));
    if (!rs->eof()) {
        auto text = [&rs](const char* field) { return JxcSql::text(rs, QString::fromLatin1(field)); };
        const QVariant date = rs->field(QStringLiteral("fsrq"));
        m.SetLabel(1, stockoutform::yearOf(date));
        m.SetLabel(2, stockoutform::monthOf(date));
        m.SetTextRect(11, stockoutform::dayOf(date));
        m.SetLabel(4, text("zdr"));
        m.SetTextRect(3, text("cka"));
        m.SetTextRect(4, stockoutform::nameOf(text("cka"), u"仓库"));
        m.SetTextRect(9, text("jsra"));
        m.SetTextRect(10, stockoutform::nameOf(text("jsra"), u"职员"));
        number = text("dh");
    }
    for (int field : {6, 7, 8, 15, 16, 17, 18})
        m.SetTextRect(field, {});
    m.SetLabChr(17, {});
    // No number means that no source row was found, and then no lines are read. They come without
    // amounts, since the posting costs a requisition.
    if (!number.isEmpty())
        loadLines(sourceType, number, false);
    Picture1->PrintData();
}

// ---- Commands

void JxcStockOutForm::ShowStoredDocument()
{
    // The digest is taken before the document is read, so it never describes a newer state than
    // the sheet shows. It goes to the saver as doc.loaded.
    m_loaded = Kv_Jxc::DocumentDigestById(Djlx, IDJnn);
    GoToData();
}

// Gathers all the saver gets: the sheet, the keys of the shown document and the digest from its
// load. Nothing in the form changes here; Save_DATA takes id, serial, flow and digest back only
// after a successful save.
void JxcStockOutForm::fillSaveInput(Kv_Jxc::StockDocument& doc) const
{
    const jxcsheet::JxcSheetModel& m = Picture1->model();
    JxcFormSave::TakeSheet(doc, Djlx, m, 2, 20);
    doc.isNew = NewDoc;
    doc.flow = Lszd3;
    doc.id = IDJnn;
    doc.loaded = m_loaded;
    doc.smallId = SmallId;
    if (HasAccountFields()) {
        doc.account = m.TextRect(15);
        doc.accountClass = m.LabChr(17);
        doc.accountItem = m.TextRect(17);
    } else if (Djlx == QStringLiteral("J27")) {
        // The price adjustment has no account fields on its sheet, so what GoToData read is handed
        // back as it was.
        doc.account = J27_Kmdm;
        doc.accountClass = J27_HsxmL;
        doc.accountItem = J27_HsxmDm;
    }
    if (HasChangeType())
        doc.changeType = ChangeType;
}

// The order of the tests counts: J25 has its own saver and must be caught before IsStockIn, which
// is true for it as well. J21 and J29 match none of the tests and share the last saver. The saver
// also writes the new keys into doc.
int JxcStockOutForm::runSaver(Kv_Jxc::StockDocument& doc) const
{
    if (Djlx == QStringLiteral("J26"))
        return Kv_Jxc::SaveOtherIssue(doc);
    if (Djlx == QStringLiteral("J24"))
        return Kv_Jxc::SaveTransfer(doc);
    if (Djlx == QStringLiteral("J27"))
        return Kv_Jxc::SavePriceAdjustment(doc);
    if (Djlx == QStringLiteral("J25"))
        return Kv_Jxc::SaveOtherReceipt(doc);
    if (IsStockIn())
        return Kv_Jxc::SaveStockReceipt(doc);
    return Kv_Jxc::SaveRequisition(doc);
}

// The next new document after a new one was stored: the stock-outs keep their account and
// auxiliary item, every other field and the lines are emptied.
void JxcStockOutForm::prepareNextDocument()
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    const int keptFields[4] = {15, 16, 17, 18};
    QString kept[4];
    // Has to be read before ClearAllData, which empties the sheet, and so do the four fields
    // below.
    const QString keptClass = m.LabChr(17);
    for (int i = 0; i < 4; ++i)
        kept[i] = m.TextRect(keptFields[i]);
    Picture1->ClearAllData();
    if (HasAccountFields()) {
        m.SetLabChr(17, keptClass); // the class first: setting it empties the item
        for (int i = 0; i < 4; ++i)
            m.SetTextRect(keptFields[i], kept[i]);
        Picture1->print_WenBen(16);
        Picture1->print_WenBen(18);
    }
    J27_Kmdm.clear();
    J27_HsxmL.clear();
    J27_HsxmDm.clear();
    // A provisional id, one past the document just stored: after 57 it is 58. It gives 前单 and 后单 a
    // place to count from; the saver's id replaces it when this document is stored.
    IDJnn = QString::number(stockoutform::idNumber(m_savedId).toLongLong() + 1);
    SmallId = QStringLiteral("0");
    Lszd3.clear();
    Picture1->SetTextRect(2, KvJxc::GetDefaultDocumentNo(Djlx));
    Picture1->print_WenBen(2);
}

bool JxcStockOutForm::Save_DATA()
{
    // The save of the windows without a voucher; JxcStockInForm replaces it whole and does not
    // call it. False leaves the sheet and its change mark as they are, so the user can correct and
    // save again.
    if (!DataIsOk())
        return false;
    Kv_Jxc::StockDocument doc;
    fillSaveInput(doc);
    const int result = runSaver(doc);
    if (result != JxcSave::kSaved) {
        const JxcSave::Form family = Djlx == QStringLiteral("J24") ? JxcSave::Form::Transfer : JxcSave::Form::StockOut;
        const QString message = JxcSave::ResultMessage(result, family, doc.grid, {});
        // A refusal has three forms: a code with its own text, a database error whose exception is
        // shown, and any other code shown as a number, so no failed save passes without a message.
        if (!message.isEmpty())
            dialogs::MsgBox(message, dialogs::vbCritical, dialogs::defaultTitle());
        else if (result == JxcSave::kDatabaseError)
            mdlGlobal::ShowError(JxcSave::LastError());
        else
            dialogs::MsgBox(QStringLiteral("单据未能保存（错误代码 %1）！").arg(result), dialogs::vbCritical, dialogs::defaultTitle());
        return false;
    }
    // the keys come back from the saver only now that the document is stored
    m_savedId = doc.id;
    m_loaded = doc.loaded;
    IDJnn = doc.id;
    SmallId = doc.smallId;
    Lszd3 = doc.flow;
    // Set only now, so that after a failed save leaving still asks about the changes.
    Picture1->model().CanExit = true;
    auto* requisition = qobject_cast<KvJ21*>(this);
    if (requisition && gstrJxcAction == QStringLiteral("增加出库")) {
        // the requisition of a goods-in note is done with its first save: back to the note
        gstrJxcAction.clear();
        JxcDocumentList::ReloadOpenList();
        m_closing = true;
        done(QDialog::Accepted);
        return true;
    }
    if (NewDoc)
        prepareNextDocument();
    JxcDocumentList::ReloadOpenList();
    Picture1->LoseSetfocus();
    Picture1->InTxtRect(kDayField);
    return true;
}

// Takes the sheet and id as arguments instead of reading the window, so that Print_Fp can print a
// document that the save has already cleared from the screen.
void JxcStockOutForm::printSheet(const jxcsheet::JxcSheetModel& sheet, const QString& id)
{
    Kv_Jxc::SheetPrintJob job;
    job.djlx = Djlx;
    job.id = id;
    if (HasChangeType())
        job.kind = ChangeType;
    Kv_Jxc::PrintSheetDocument(this, sheet, job);
}

// Prints what stands on the sheet, stored or not, after the same checks of entry, header and lines
// as a save.
void JxcStockOutForm::StartPrint()
{
    DataIsRight(DataRight);
    if (!DataRight)
        return;
    Picture1->LoseSetfocus();
    if (!DataIsOk())
        return;
    printSheet(Picture1->model(), IDJnn);
}

void JxcStockOutForm::Print_Fp()
{
    DataIsRight(DataRight);
    if (!DataRight)
        return;
    Picture1->LoseSetfocus();
    // Cancel stops, No prints the sheet as it stands, Yes saves first. A document that was already
    // stored stays on the sheet after its save and is printed by StartPrint; a new one needs the
    // copy made below.
    if (!Picture1->model().CanExit) {
        const int answer = dialogs::MsgBox(stockoutform::kChanged, dialogs::vbYesNoCancel | dialogs::vbExclamation, dialogs::defaultTitle());
        if (answer == dialogs::vbCancel)
            return;
        if (answer == dialogs::vbYes && NewDoc) {
            // the save turns the sheet into the next new document: print the one it stored
            const jxcsheet::JxcSheetModel stored = Picture1->model();
            if (!Save_DATA())
                return;
            // The id the saver gave, not IDJnn, which by now is the provisional id of the next
            // document.
            printSheet(stored, m_savedId);
            return;
        }
        if (answer == dialogs::vbYes && !Save_DATA())
            return;
    }
    StartPrint();
}

void JxcStockOutForm::ChooseSettlementAccount(const QString& setting)
{
    DataIsRight(DataRight);
    if (!DataRight)
        return;
    // A changed account changes the voucher the save proposes, as on the other document forms.
    if (JxcFormSave::ChooseDocumentAccount(this, setting, ViewOnly, Djlx)) {
        Picture1->model().CanExit = false;
        Picture1->model().CanAdd_Pz = true;
    }
}

void JxcStockOutForm::WhenClickSaveDate()
{
    DataIsRight(DataRight);
    if (!DataRight)
        return;
    ListDm->hide();
    ListMc->hide();
    ListZjm->hide();
    Picture1->LoseSetfocus();
    app::Hourglass hourglass;
    // The result is not needed: Save_DATA has shown its own message if it failed, and the sheet
    // stays as it was.
    Save_DATA();
}

// Moves to another stored document of the type. The target is looked up before the changes are
// asked about, so no question comes up when there is nowhere to go. Ids are compared through val,
// as numbers.
void JxcStockOutForm::Check_DanJu(const QString& direction)
{
    DataIsRight(DataRight);
    if (!DataRight)
        return;
    Picture1->LoseSetfocus();
    const QString base = QStringLiteral("select id from jxcgczb where djlx=") + JxcSql::q(Djlx);
    QString sql;
    if (direction == QStringLiteral("前单"))
        sql = base + QStringLiteral(" and val(id)<") + stockoutform::idNumber(IDJnn);
    else if (direction == QStringLiteral("后单"))
        sql = base + QStringLiteral(" and val(id)>") + stockoutform::idNumber(IDJnn);
    else
        sql = base;
    sql += QStringLiteral(" order by val(id)");
    auto rs = mdlDAO::OpenRecordset(sql);
    if (!rs->eof()) {
        // The rows come in rising order: 首单 and 后单 want the first, 前单 and 尾单 the last. With the
        // ids 3, 5 and 9 and document 9 open, 前单 finds 3 and 5 and goes to 5.
        if (direction == QStringLiteral("前单") || direction == QStringLiteral("尾单"))
            rs->moveLast();
        // Kept in a variable because a save in settleChanges can change IDJnn: after a new
        // document it already holds the next provisional id.
        const QString found = vb::CStr(rs->field(QStringLiteral("id")));
        if (!settleChanges())
            return;
        IDJnn = found;
        app::Hourglass hourglass;
        Picture1->ClearAllData();
        ShowStoredDocument();
        return;
    }
    // Only 后单 goes on past the last document, and not from a sheet that is itself new, in a window
    // opened for viewing, or when nothing may be added in the current month.
    if (direction != QStringLiteral("后单") || NewDoc || OpenViewOnly || !KvJxc::CanAddInCurrentMonth())
        return;
    // Past the last document a new one starts; its changes are asked about first like any move.
    if (!settleChanges())
        return;
    jxcsheet::JxcSheetModel& m = Picture1->model();
    IDJnn = vb::Format(vb::Val(IDJnn) + 1, QStringLiteral("0"));
    NewDoc = true;
    // The first four places take fields 15 to 18, the fifth the auxiliary class, so that account
    // and item can be put back after the clear.
    QString kept[5];
    const int keptFields[4] = {15, 16, 17, 18};
    if (HasAccountFields()) {
        for (int i = 0; i < 4; ++i)
            kept[i] = m.TextRect(keptFields[i]);
        kept[4] = m.LabChr(17);
    }
    // the sheet's clear also takes the column titles and labels, which the frame then lays out anew
    Picture1->ClearAllData();
    iniFrame();
    if (HasAccountFields()) {
        m.SetLabChr(17, kept[4]); // the class first: setting it empties the item
        for (int i = 0; i < 4; ++i)
            m.SetTextRect(keptFields[i], kept[i]);
        Picture1->print_WenBen(16);
        Picture1->print_WenBen(18);
    }
    Picture1->SetTextRect(2, KvJxc::GetDefaultDocumentNo(Djlx));
    Picture1->print_WenBen(2);
    J27_Kmdm.clear();
    J27_HsxmL.clear();
    J27_HsxmDm.clear();
    SmallId = QStringLiteral("0");
    Lszd3.clear();
    gstrJxcAction.clear();
    // Lets a derived window reset what it keeps beside the sheet: the stock-in windows empty their
    // voucher word and number and drop the proposal.
    startedNewDocument();
    // The last document may have been open for viewing only, so editing is switched on again. This
    // also writes the caption for changing a document, which is why the caption is set again
    // below.
    CanClickSave();
    Picture1->InTxtRect(kDayField);
    setCaption(QStringLiteral("正在录入..."));
    for (int i = 1; i <= 4; ++i)
        Picture1->print_Label(i);
}

void JxcStockOutForm::DefineNumber()
{
    DataIsRight(DataRight);
    if (!DataRight)
        return;
    Kv_DingYiDanHao::ShowForSheet(*Picture1, Djlx, ViewOnly, numberChangesVoucher(), this);
}

void JxcStockOutForm::AddMingXi()
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    // Acts only from within the grid; with the cursor in a header field there is no row to work
    // from. DelMingXi keeps to the same rule.
    if (!m.InFrame)
        return;
    if (!Picture1->AddRow())
        dialogs::MsgBox(jxcsheet::kSheetFullMessage, dialogs::vbExclamation, dialogs::defaultTitle());
    m.CanExit = false;
}

void JxcStockOutForm::DelMingXi()
{
    jxcsheet::JxcSheetModel& m = Picture1->model();
    if (!m.InFrame)
        return;
    Picture1->DeleRow();
    m.CanExit = false;
}

void JxcStockOutForm::ChooseLeiXing()
{
    if (!List1)
        return;
    DataIsRight(DataRight);
    if (!DataRight)
        return;
    Picture1->LoseSetfocus();
    // The list is read from the table each time it opens, so types changed in the window of
    // EditLeiXing appear the next time.
    List1->clear();
    // the stock-in types (crklx 1) start with 借入, the stock-out ones (2) with 借出
    const QString first = IsStockIn() ? stockoutform::kBorrowed : stockoutform::kLent;
    List1->addItem(first);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("select mc from kcbdlxb where crklx=%1 and mc<>%2 order by mc")
                                        .arg(IsStockIn() ? QStringLiteral("1") : QStringLiteral("2"), JxcSql::q(first)));
    for (; !rs->eof(); rs->moveNext())
        List1->addItem(JxcSql::text(rs, QStringLiteral("mc")));
    List1->show();
    List1->raise();
    // The present type is highlighted if the list still holds it. A type no longer in the table
    // stays on the document until another is taken.
    const auto same = List1->findItems(ChangeType, Qt::MatchExactly);
    if (!same.isEmpty())
        List1->setCurrentItem(same.first());
    List1->setFocus();
}

void JxcStockOutForm::TakeLeiXing()
{
    if (!List1 || !List1->currentItem())
        return;
    const QString chosen = List1->currentItem()->text();
    // another type is a change of the document like any typed one, so leaving asks before it is lost
    if (chosen != ChangeType)
        Picture1->model().CanExit = false;
    ChangeType = chosen;
    showChangeType();
    List1->hide();
}

void JxcStockOutForm::EditLeiXing()
{
    DataIsRight(DataRight);
    if (!DataRight)
        return;
    Picture1->LoseSetfocus();
    FormRegistry::ShowByName(QStringLiteral("Kv_变动类型"), this);
}
