/*
 * Builds the main window of the stock module and sends its clicks to the windows that do the work.
 * Menu items and the assist items of the board go by control name through MenuClick, while
 * function items of the board go by number through FuncSubClick; both end mostly in showForm,
 * which opens a registered window modally. The constructor builds the widgets first and then loads
 * flags and period from the database, because loading writes into those widgets. The started flag
 * and the edition decide what is enabled and what the board shows, and EnableModule is the
 * one-time step that turns the module on.
 */
#include "inventory/module/FrmJinXiaoCun.h"

#include "core/CheckedWrite.h"
#include "core/FormRegistry.h"
#include "core/InventoryBoard.h"
#include "core/Transaction.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "inventory/store/JxcSql.h"
#include "core/mdlGlobal.h"
#include "inventory/reports/JxcReportWindow.h"
#include "inventory/store/JxcModuleStart.h"
#include "inventory/store/JxcSettings.h"
#include "inventory/store/KvJxc.h"
#include "inventory/costing/mdlJXCPublic.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "print/basPrinter.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(FrmJinXiaoCun)


namespace {

// Shared by the whole process, not kept per window: set when the window is shown and emptied when
// one is destroyed. Hiding the window leaves it set.
QString g_isWinShowWhere;

const QString kModuleTitle = QStringLiteral("进销存");
const QString kEnableTitle = QStringLiteral("进.销.存");
// Asked by the setup tasks in FuncSubClick (6001 to 6006 and their twins 6601 to 6604); documents,
// posting and reports ask for rights of their own.
const QString kSetupRight = QStringLiteral("x28");


// One document list that the board can open. The code is handed to the list window as its
// DocumentType member, the name appears only in the refusal text, and the right is what allowed()
// checks first.
struct DocumentType {
    QString code;
    QString name;
    QString right;
};

const QHash<int, DocumentType>& documentTypes()
{
    // Filled once, at the first call, and then only read, so the reference handed out stays valid
    // until the program ends.
    static const QHash<int, DocumentType> types = [] {
        QHash<int, DocumentType> t;
        const auto add = [&t](int id, const char* code, const char* name, const char* right) {
            t.insert(id, {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(right)});
        };
        add(6101, "J01", "采购订单", "x29");
        add(6102, "J02", "采购单", "x29");
        add(6103, "J03", "采购入库单", "x29");
        add(6104, "J06", "采购付款单", "x29");
        add(6105, "J04", "采购退货单", "x29");
        add(6201, "J11", "销售订单", "x30");
        add(6202, "J12", "销售单", "x30");
        add(6203, "J16", "销售收款单", "x30");
        add(6204, "J17", "现款销售单", "x30");
        add(6205, "J14", "销售退货单", "x30");
        add(6301, "J21", "领料单", "x31");
        add(6302, "J22", "退料单", "x31");
        add(6303, "J23", "产品入库单", "x31");
        add(6304, "J24", "仓库调拨单", "x31");
        add(6305, "J25", "仓库变动单", "x31");
        add(6306, "J28", "库存盘点单", "x31");
        add(6307, "J27", "存货调价单", "x31");
        return t;
    }();
    return types;
}

// Assist items run the menu item of the same task.
const QHash<int, QString>& assistTargets()
{
    static const QHash<int, QString> targets = [] {
        QHash<int, QString> t;
        const auto add = [&t](std::initializer_list<int> ids, const char* control) {
            for (int id : ids)
                t.insert(id, QString::fromLatin1(control));
        };
        // Several ids may share one control: 6001, 6101 and 6601 each open the suppliers. The text
        // must be a key of menuActions_, since MenuClick silently ignores a name it does not find.
        add({6001, 6101, 6601}, "GongYingShang");
        add({6002, 6201, 6602}, "KeHu");
        add({6003, 6603}, "DiQu");
        add({6004, 6604}, "BuMen");
        add({6005, 6605}, "YuanGong");
        add({6011}, "XianJin");
        add({6012}, "ShouFuKuan");
        add({6013}, "KuCunBianDong");
        add({6102}, "fkye");
        add({6202}, "skye");
        add({6103, 6203, 6301}, "FenCangKuCun");
        add({6111, 6211}, "do");
        add({6112, 6212, 6311}, "lsz");
        add({6113, 6213, 6312}, "Find");
        return t;
    }();
    return targets;
}

} // namespace

FrmJinXiaoCun::FrmJinXiaoCun(QWidget* owner) : QDialog(owner)
{
    // The order matters: Form_Load writes the period into the status bar and enables menu and
    // toolbar actions, which exist only after build().
    build();
    Form_Load();
}

FrmJinXiaoCun::~FrmJinXiaoCun() { g_isWinShowWhere.clear(); }

QString FrmJinXiaoCun::IsWinShowWhere() { return g_isWinShowWhere; }

void FrmJinXiaoCun::showEvent(QShowEvent* event)
{
    // Set here and not in the constructor, so a window that was built but never shown is not
    // reported by IsWinShowWhere.
    g_isWinShowWhere = kModuleTitle;
    QDialog::showEvent(event);
}

void FrmJinXiaoCun::build()
{
    setObjectName(QStringLiteral("FrmJinXiaoCun"));
    setWindowTitle(QStringLiteral("进销存管理"));
    UIPublic::SetFormIcon(this);
    UIPublic::SetFormCaption(this);
    resize(1024, 762);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildMenus();
    buildToolbar();
    layout->setMenuBar(menuBar_);
    layout->addWidget(toolBar_);
    board_ = InventoryBoard::make(this);
    // The board is optional. Without one, the stretch takes its place and keeps the status bar at
    // the bottom; applyBoard tests the same pointer before using it.
    if (board_) {
        board_->onFunction = [this](int id) { FuncSubClick(id); };
        board_->onAssist = [this](int id) { FuncAssistClick(id); };
        layout->addWidget(board_->widget(), 1);
    } else {
        layout->addStretch(1);
    }
    buildStatusBar();
    layout->addWidget(statusBar_);
}

void FrmJinXiaoCun::buildMenus()
{
    menuBar_ = new QMenuBar(this);
    using Item = std::pair<const char*, const char*>; // caption, control; a null caption is a separator
    // Adds one menu and returns it, so that the caller can keep the one it later enables or
    // disables. Each item is tied to its handler by name alone, looked up at the click; that is
    // why menuActions_ may be filled after the menus are built.
    const auto addMenu = [this](const char* caption, std::initializer_list<Item> items) {
        QMenu* menu = menuBar_->addMenu(QString::fromUtf8(caption));
        for (const auto& [itemCaption, control] : items) {
            if (!itemCaption) {
                menu->addSeparator();
                continue;
            }
            // A copy is needed, as the click handler runs long after this loop has ended. The name
            // also becomes the object name of the action.
            const QString name = QString::fromLatin1(control);
            QAction* action = menu->addAction(QString::fromUtf8(itemCaption));
            action->setObjectName(name);
            connect(action, &QAction::triggered, this, [this, name] { MenuClick(name); });
        }
        return menu;
    };
    addMenu("文件(&F)", {{"用户授权(&P)", "ShouQuan"}, {"更改口令(&G)", "KouLing"}, {nullptr, nullptr},
                       {"打印设置(&P)", "Printer"}, {nullptr, nullptr}, {"帐套选项(&S)", "XuanXiang"},
                       {nullptr, nullptr}, {"关闭(&X)", "Exit"}});
    addMenu("资料(&L)", {{"部门资料(&B)", "BuMen"}, {"员工资料(&E)", "YuanGong"}, {nullptr, nullptr},
                       {"供应商资料(&G)", "GongYingShang"}, {"客户资料(&C)", "KeHu"}, {nullptr, nullptr},
                       {"地区资料(&D)", "DiQu"}, {"会计科目(&S)", "KeMu"}});
    // Kept because setStarted disables this menu as a whole until the module is started; the other
    // menus stay usable.
    menuJxc_ = addMenu("进销存(&J)",
                       {{"现金银行(&H)", "XianJin"}, {"收付款方式(&P)", "ShouFuKuan"}, {nullptr, nullptr},
                        {"分仓库存(&K)", "FenCangKuCun"}, {"库存变动类型(&B)", "KuCunBianDong"}, {"统计(&L)", "lsz"},
                        {nullptr, nullptr}, {"作废/恢复(&Q)", "ZuoFei"}, {"单据执行情况(&Z)", "do"},
                        {nullptr, nullptr}, {"供应商欠款余额(&F)", "fkye"}, {"客户收款余额(&S)", "skye"},
                        {"反过帐...", "FanGuoZhang"}});
    addMenu("帮助(&H)", {{"目录和索引(&I)", "directory"}});

    // Wraps a window in two log entries. showForm returns only after the modal window closes, so
    // the second entry marks the end of the visit; it is not written if showForm throws.
    const auto logged = [this](const QString& form, const QString& what, const QVariantMap& members = {}) {
        return [this, form, what, members] {
            mdlGlobal::WriteLog(what + QStringLiteral("，开始"));
            showForm(form, members);
            mdlGlobal::WriteLog(what + QStringLiteral("，完成"));
        };
    };
    // Empties the caller name that showPartyItems leaves in the global, so the window opened here
    // does not find a value from an earlier visit.
    const auto picker = [this](const QString& form) {
        return [this, form] {
            mdlGlobal::gstrPickCaller.clear();
            showForm(form);
        };
    };
    const auto party = [this](const QString& role) { return [this, role] { showPartyItems(role); }; };
    const auto plain = [this](const QString& form, const QVariantMap& members = {}) {
        return [this, form, members] { showForm(form, members); };
    };
    // Handlers by control name, used by the menus, the toolbar, the assist items and a few
    // function ids. "Find" has no menu item and is reached through the assist ids 6113, 6213 and
    // 6312. MenuClick runs the handler itself, not the QAction, so the enabled state of a menu has
    // no effect on calls from the board.
    menuActions_ = {
        {QStringLiteral("ShouQuan"), plain(QStringLiteral("SYS_User_Right"))},
        {QStringLiteral("KouLing"), plain(QStringLiteral("SYS_User_Pwd_Modify"))},
        {QStringLiteral("Printer"), [this] { basPrinter::ShowPrinterSetup(this); }},
        {QStringLiteral("XuanXiang"), logged(QStringLiteral("BASE_xtxx"), QStringLiteral("查看帐套选项"))},
        {QStringLiteral("Exit"), [this] { reject(); }},
        {QStringLiteral("BuMen"), party(QStringLiteral("部门"))},
        {QStringLiteral("YuanGong"), party(QStringLiteral("职员"))},
        {QStringLiteral("GongYingShang"), party(QStringLiteral("供应商"))},
        {QStringLiteral("KeHu"), party(QStringLiteral("客户"))},
        {QStringLiteral("DiQu"), plain(QStringLiteral("BASE_dqzl"))},
        {QStringLiteral("KeMu"), logged(QStringLiteral("BASE_kjkm"), QStringLiteral("查看会计科目"),
                                        {{QStringLiteral("IsMaintained"), true}})},
        {QStringLiteral("XianJin"), picker(QStringLiteral("Kv_现金银行"))},
        {QStringLiteral("ShouFuKuan"), picker(QStringLiteral("Kv_付款类型"))},
        {QStringLiteral("FenCangKuCun"), [this] { showStockByWarehouse(); }},
        {QStringLiteral("KuCunBianDong"), plain(QStringLiteral("Kv_变动类型"))},
        {QStringLiteral("lsz"), plain(QStringLiteral("Kv_流水账Find"), {{QStringLiteral("OpenJournal"), true}})},
        {QStringLiteral("ZuoFei"), plain(QStringLiteral("Kv_订单终止"))},
        {QStringLiteral("do"), plain(QStringLiteral("KV_业务执行过程"))},
        {QStringLiteral("fkye"), plain(QStringLiteral("Kv_选择客户"), {{QStringLiteral("Role"), QStringLiteral("供应商")}})},
        {QStringLiteral("skye"), plain(QStringLiteral("Kv_选择客户"), {{QStringLiteral("Role"), QStringLiteral("客户")}})},
        {QStringLiteral("FanGuoZhang"),
         [this] {
             if (allowed(QStringLiteral("x34"), QStringLiteral("对不起，您没有进销存【反过帐】的权限！"), kModuleTitle))
                 showForm(QStringLiteral("KV_反过帐"));
         }},
        {QStringLiteral("directory"), [] { mdlGlobal::OpenHelp(); }},
        {QStringLiteral("Find"), [this] { Find_Jxc(); }},
    };
}

void FrmJinXiaoCun::buildToolbar()
{
    toolBar_ = new QToolBar(this);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The index is the key by which setStarted finds the action again, so 2, 4 and 5 must stay in
    // step with the list there. Numbers 1, 3 and 6 are the places of the separators.
    const auto add = [this](int index, const char* caption, const char* tip, std::function<void()> run) {
        QAction* action = toolBar_->addAction(QString::fromUtf8(caption));
        action->setToolTip(QString::fromUtf8(tip));
        connect(action, &QAction::triggered, this, std::move(run));
        toolActions_.insert(index, action);
    };
    toolBar_->addSeparator();
    add(2, "查找", "业务查找", [this] { Find_Jxc(); });
    toolBar_->addSeparator();
    add(4, "执行", "单据执行情况", [this] { MenuClick(QStringLiteral("do")); });
    add(5, "统计", "统计", [this] { MenuClick(QStringLiteral("lsz")); });
    toolBar_->addSeparator();
    add(7, "关闭", "关闭", [this] { reject(); });
}

void FrmJinXiaoCun::buildStatusBar()
{
    statusBar_ = new QStatusBar(this);
    statusBar_->setSizeGripEnabled(false);
    // The object name is the key for later access: Form_Load finds the "Period" label by it, and
    // after a rename would skip the text without a message. The operator's name is read once,
    // while the window is being built.
    const auto panel = [this](const QString& name, const QString& text, int stretch) {
        auto* label = new QLabel(text, statusBar_);
        label->setObjectName(name);
        statusBar_->addPermanentWidget(label, stretch);
    };
    panel(QStringLiteral("State"), QStringLiteral("就绪"), 1);
    panel(QStringLiteral("Caps"), QStringLiteral("CAPS"), 0);
    panel(QStringLiteral("Num"), QStringLiteral("NUM"), 0);
    panel(QStringLiteral("Period"), {}, 0);
    panel(QStringLiteral("Operator"), mdlGlobal::gstrUserName, 0);
}

void FrmJinXiaoCun::Form_Load()
{
    auto init = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [sfqyjxc], [CHSLXSWS], [CHDJXSWS], [beginyear], [beginue], [Edition] FROM [jxcinitialize]"));
    // With no settings row the members and the global digit counts keep the values they had. A
    // NULL started flag counts as not started.
    if (!init->eof()) {
        started_ = vb::CBool(vb::Nz(init->field(QStringLiteral("sfqyjxc")), false));
        mdlGlobal::gintJxcQtyDigits = int(vb::Val(init->field(QStringLiteral("CHSLXSWS"))));
        mdlGlobal::gintJxcPriceDigits = int(vb::Val(init->field(QStringLiteral("CHDJXSWS"))));
        beginYear_ = JxcSql::text(init, QStringLiteral("beginyear"));
        beginUe_ = JxcSql::text(init, QStringLiteral("beginue"));
        edition_ = int(vb::Val(init->field(QStringLiteral("Edition"))));
    }
    init->close();
    auto period = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue] FROM [qpls]"));
    if (!period->eof()) {
        ij_ = JxcSql::text(period, QStringLiteral("ij"));
        ue_ = JxcSql::text(period, QStringLiteral("ue"));
    }
    period->close();
    if (auto* label = statusBar_->findChild<QLabel*>(QStringLiteral("Period")))
        label->setText(ij_ + QStringLiteral("年") + ue_ + QStringLiteral("月"));
    // version_ is what the board is given. It starts as the loaded edition and is read again after
    // the module start, and after the base information window once the module runs; edition_ keeps
    // the value from loading.
    version_ = edition_;
    // Must follow both reads: it passes the started state and version_ to the board.
    setStarted(started_);
    KeepVoucherWordRow();
}

void FrmJinXiaoCun::setStarted(bool started)
{
    // The single place where the started state reaches the window. Menu, toolbar and board change
    // together here, so a caller should not set started_ alone. The close button, index 7, is left
    // out and stays usable.
    started_ = started;
    menuJxc_->setEnabled(started);
    for (int index : {2, 4, 5})
        toolActions_.value(index)->setEnabled(started);
    // 5 stands for started and 4 for not started; FuncSubClick tests for 5 after the base
    // information window closes.
    accountStatus_ = started ? 5 : 4;
    applyBoard();
}

void FrmJinXiaoCun::applyBoard()
{
    if (board_)
        board_->apply(1, accountStatus_, version_, 0);
}

// A module joined with the ledger needs a voucher word of the kinds its vouchers may take; a book that
// has none is unlinked here.
void FrmJinXiaoCun::KeepVoucherWordRow()
{
    // Runs at each loading of the window. With no usable word in the ledger the link is removed
    // and no settings row is written.
    const QStringList words = JxcSettings::LedgerVoucherWords();
    if (words.isEmpty()) {
        JxcModuleStart::Unlink();
        return;
    }
    // An existing row is left as it is, so a word chosen earlier survives. A new row gets the
    // first ledger word when the module is joined with the ledger, otherwise an empty one.
    if (!mdlDAO::RecordExists(QStringLiteral("jxcgczb"), QStringLiteral("[djlx]='进销存凭证字'")))
        JxcSettings::WriteVoucherWordRow(KvJxc::IsJoinedWithLedger() ? words.first() : QString());
}

bool FrmJinXiaoCun::allowed(const QString& right, const QString& refusal, const QString& title)
{
    // Returns true without a message when the right is held. Otherwise the user has already been
    // told on return, so callers just stop.
    if (mdlGlobal::HasRight(right))
        return true;
    dialogs::MsgBox(refusal, dialogs::vbExclamation, title);
    return false;
}

// The module's windows come from the subsystems that own them; one not built yet says so.
void FrmJinXiaoCun::showForm(const QString& name, const QVariantMap& members)
{
    // The window has this one as parent but is owned by the pointer, and is destroyed when the
    // function returns. Qt then takes it off the parent's child list, so it is not deleted twice.
    std::unique_ptr<QDialog> window = FormRegistry::Create(name, this);
    if (!window) {
        dialogs::MsgBox(QStringLiteral("此功能尚未提供。"), dialogs::vbInformation);
        return;
    }
    // Members are set before the window is shown, since ShowModal does not return until the user
    // has finished with it.
    FormRegistry::SetMembers(*window, members);
    dialogs::ShowModal(*window);
}

void FrmJinXiaoCun::showLogged(const QString& name, const QString& start, const QString& end)
{
    mdlGlobal::WriteLog(start);
    showForm(name);
    mdlGlobal::WriteLog(end);
}

void FrmJinXiaoCun::FuncSubClick(int id)
{
    // Errors from the database or from an opened window are shown here and do not travel on into
    // the Qt event loop, which is not made to carry exceptions.
    try {
        switch (id) {
        case 6001:
        case 6601:
            if (!allowed(kSetupRight, QStringLiteral("对不起，您没有设置【存货类别】的权限！")))
                return;
            mdlGlobal::gstrFindField.clear();
            showLogged(QStringLiteral("FrmSheZhiChlb"), QStringLiteral("设置存货类别，开始"), QStringLiteral("设置存货类别,完成"));
            return;
        case 6002:
        case 6602:
            if (!allowed(kSetupRight, QStringLiteral("对不起，您没有【存货编码】的权限！")))
                return;
            // Item codes need a category to belong to, so an empty category table ends the task
            // before the window opens. The opening data at 6005 asks for item codes in the same
            // way.
            if (!mdlDAO::RecordExists(QStringLiteral("cunhuoleibie"), {})) {
                dialogs::MsgBox(QStringLiteral("请先定义存货类别！"), dialogs::vbExclamation);
                return;
            }
            mdlGlobal::gstrFindField.clear();
            showLogged(QStringLiteral("FrmSheZhiChdm"), QStringLiteral("设置存货编码,开始"), QStringLiteral("设置存货编码,完成"));
            return;
        case 6003:
        case 6603:
            if (!allowed(kSetupRight, QStringLiteral("对不起，您没有【存放地点】的权限！")))
                return;
            mdlGlobal::gstrFindField.clear();
            showLogged(QStringLiteral("FrmSheZhiCfdd"), QStringLiteral("设置存放地点,开始"), QStringLiteral("设置存放地点,完成"));
            return;
        case 6004:
        case 6604:
            if (!allowed(kSetupRight, QStringLiteral("对不起，您没有【查看基础信息】的权限！")))
                return;
            showLogged(QStringLiteral("FrmjxcChuShiXinXi"), QStringLiteral("查看基础信息,开始"), QStringLiteral("查看基础信息,完成"));
            // The edition may differ once the window has closed, so it is read again and the board
            // redrawn. Before the start this is not needed, as EnableModule reads it when the
            // module is turned on.
            if (accountStatus_ == 5) {
                version_ = int(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT [Edition] FROM [jxcinitialize]"))));
                applyBoard();
            }
            return;
        case 6005:
            if (!allowed(kSetupRight, QStringLiteral("对不起，您没有【设置初始数据】的权限！")))
                return;
            if (!mdlDAO::RecordExists(QStringLiteral("cunhuodaima"), {})) {
                dialogs::MsgBox(QStringLiteral("请先设置存货编码！"), dialogs::vbExclamation);
                return;
            }
            showLogged(QStringLiteral("FrmInputInitializeDate"), QStringLiteral("设置初始数据,开始"), QStringLiteral("设置初始数据,完成"));
            return;
        case 6006:
            EnableModule();
            return;
        case 6401:
            if (allowed(QStringLiteral("x33"), QStringLiteral("对不起，您没有进销存【过帐】的权限！"), kModuleTitle))
                showForm(QStringLiteral("KV_过帐"));
            return;
        case 6402:
            showForm(QStringLiteral("结转存货成本"));
            return;
        case 6501:
        case 6502:
        case 6503:
            openReport(id);
            return;
        // The ids here are separate from those of the assist items: 6605 opens cash and bank as a
        // function but the employees as an assist item. Likewise 6101 is the purchase order list
        // here and the suppliers there.
        case 6605:
            MenuClick(QStringLiteral("XianJin"));
            return;
        case 6606:
            MenuClick(QStringLiteral("ShouFuKuan"));
            return;
        case 6607:
            MenuClick(QStringLiteral("KuCunBianDong"));
            return;
        default:
            // An id without a case and without a document type does nothing. The test also keeps
            // openDocumentList from working with an empty type.
            if (documentTypes().contains(id))
                openDocumentList(id);
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void FrmJinXiaoCun::FuncAssistClick(int id)
{
    // An id without a target is ignored.
    const auto target = assistTargets().constFind(id);
    if (target != assistTargets().constEnd())
        MenuClick(*target);
}

void FrmJinXiaoCun::MenuClick(const QString& control)
{
    const auto action = menuActions_.constFind(control);
    if (action == menuActions_.constEnd())
        return;
    try {
        (*action)();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void FrmJinXiaoCun::openDocumentList(int id)
{
    // The const lookup of QHash returns a copy; binding it to a const reference keeps that copy
    // alive to the end of the function.
    const DocumentType& type = documentTypes()[id];
    if (allowed(type.right, QStringLiteral("对不起，您没有操作【") + type.name + QStringLiteral("】的权限！")))
        showForm(QStringLiteral("Kv_进销存"), {{QStringLiteral("DocumentType"), type.code}});
}

void FrmJinXiaoCun::openReport(int id)
{
    static const QHash<int, QString> kinds{{6501, QStringLiteral("采购报表")},
                                           {6502, QStringLiteral("销售报表")},
                                           {6503, QStringLiteral("库存报表")}};
    // One text serves both the refusal and the choice of report. FuncSubClick passes only 6501 to
    // 6503, so the lookup finds an entry.
    const QString kind = kinds.value(id);
    if (allowed(QStringLiteral("x32"), QStringLiteral("对不起，您没有查看【") + kind + QStringLiteral("】的权限！")))
        JxcReports::OpenReports(kind, this);
}

void FrmJinXiaoCun::showPartyItems(const QString& role)
{
    // The item window takes no members here; caller and class go through globals, which must
    // therefore be set before it is opened.
    mdlGlobal::gstrPickCaller = QStringLiteral("Jxc_模块");
    mdlGlobal::gstrPickClass = KvJxc::GetPartyClass(role);
    showForm(QStringLiteral("BASE_hsxm"));
}

int FrmJinXiaoCun::StockBound() const
{
    // The period is read afresh and not taken from ij_ and ue_, which hold what was current when
    // this window was loaded.
    auto period = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue] FROM [qpls]"));
    const int year = int(vb::Val(period->field(QStringLiteral("ij"))));
    const int month = int(vb::Val(period->field(QStringLiteral("ue"))));
    period->close();
    return StockBoundOf(year, month);
}

// Gives the first number above those used in the month by the listed document types. If the rows
// of March 2024 carry smallid 3, 7 and 5, the result for (2024, 3) is 8; with no row in that month
// it is 1.
int FrmJinXiaoCun::StockBoundOf(int year, int month)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral(
        "SELECT [fsrq], [smallid] FROM [jxcgczb] WHERE [djlx] IN ('J03','J05','J13','J15','J17','J21','J22',"
        "'J23','J24','J25','J26','J27','J28','J29')"));
    double largest = 0;
    for (; !rs->eof(); rs->moveNext()) {
        const auto date = vb::toDateTime(rs->field(QStringLiteral("fsrq")));
        // The month is tested here and not in the query. A row whose date cannot be converted is
        // passed over and does not raise the bound.
        if (date && date->date().year() == year && date->date().month() == month)
            largest = std::max(largest, vb::Val(rs->field(QStringLiteral("smallid"))));
    }
    return int(largest) + 1;
}

void FrmJinXiaoCun::showStockByWarehouse()
{
    showForm(QStringLiteral("Kv_查找分仓库存"), {{QStringLiteral("PostingBound"), StockBound()}});
}

void FrmJinXiaoCun::Find_Jxc()
{
    // Asks the database and not started_, because the assist items reach this step even while the
    // search button is disabled. A missing or NULL flag counts as not started.
    const QVariant started = mdlDAO::GetScalar(QStringLiteral("SELECT [sfqyjxc] FROM [jxcinitialize]"));
    if (!vb::CBool(vb::Nz(started, false))) {
        dialogs::MsgBox(QStringLiteral("进销存还没有启用!"), dialogs::vbExclamation, kModuleTitle);
        return;
    }
    showForm(QStringLiteral("Kv_查找"));
}

// The checks run from cheap to costly: right, warehouses, started flag, the questions to the user,
// the closed month, then the backup. Nothing is started until each has passed, and a return before
// StartUsingJxc leaves the window's state as it was.
void FrmJinXiaoCun::EnableModule()
{
    if (!allowed(kSetupRight, QStringLiteral("对不起，您没有【启用进销存】的权限！")))
        return;
    if (!mdlDAO::RecordExists(QStringLiteral("cangkudingyi"), {})) {
        dialogs::MsgBox(QStringLiteral("请先设置仓库，如有期初数据，录入后再启用进销存！"), dialogs::vbExclamation);
        return;
    }
    const QVariant started = mdlDAO::GetScalar(QStringLiteral("SELECT [sfqyjxc] FROM [jxcinitialize]"));
    if (vb::CBool(vb::Nz(started, false))) {
        dialogs::MsgBox(QStringLiteral("已经完成初始化!"), dialogs::vbInformation);
        return;
    }
    const auto ask = [](const QString& question, const QString& title) {
        return dialogs::MsgBox(question, dialogs::vbQuestion | dialogs::vbYesNo, title) == dialogs::vbYes;
    };
    // Year and month are joined and compared as text. Opening data of 2024 and 3 against a current
    // period of 2024 and 4 gives "20243" and "20244", so the user must agree to take the March
    // figures as the opening figures of April.
    if (beginYear_ + beginUe_ != ij_ + ue_) {
        const QString from = beginYear_ + QStringLiteral("年") + beginUe_ + QStringLiteral("月份");
        const QString to = ij_ + QStringLiteral("年") + ue_ + QStringLiteral("月份");
        if (!ask(QStringLiteral("    现在的数据为") + from + QStringLiteral("的期初数据,而当前的会计期间为") + to
                     + QStringLiteral(",如果启用进销存,则系统将默认") + from + QStringLiteral("的期初数据为") + to
                     + QStringLiteral("的期初数据,您是否按") + to + QStringLiteral("的数据启用进销存?"),
                 kEnableTitle))
            return;
    }
    if (!ask(QStringLiteral("如果您启用进销存,初始数据将不能再修改,确定要启用进销存吗?"), kEnableTitle))
        return;
    // The closed flags lie in one column per month, and the number picks the column: month "3"
    // reads sfjz3. Going through int also drops a leading zero, so "03" reads the same column.
    const QVariant closed = mdlDAO::GetScalar(QStringLiteral("SELECT [sfjz%1] FROM [qpls]").arg(int(vb::Val(ue_))));
    if (vb::CBool(vb::Nz(closed, false))) {
        dialogs::MsgBox(QStringLiteral("本月已结帐，不能启用进销存！"), dialogs::vbExclamation);
        return;
    }
    // The backup comes directly before the first change, and the start is given up without a
    // further message here when it returns false.
    if (!JxcSettings::BackupBeforeStep(QStringLiteral("进销存启用前")))
        return;
    // An empty text means success; anything else is the reason for refusing, shown to the user
    // while the window stays in its not started state.
    if (const QString refusal = StartUsingJxc(); !refusal.isEmpty()) {
        dialogs::MsgBox(refusal, dialogs::vbExclamation, QStringLiteral("提示"));
        return;
    }
    // Read before setStarted, which hands version_ to the board; the other way round the board
    // would be drawn with the edition from loading.
    version_ = int(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT [Edition] FROM [jxcinitialize]"))));
    setStarted(true);
}

// Starts with the period read at loading, the same one the user was asked about in EnableModule.
QString FrmJinXiaoCun::StartUsingJxc() { return JxcModuleStart::Start(ij_, ue_); }

