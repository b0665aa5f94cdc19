// What the three voucher entry windows share as windows: the menus and the toolbar with their
// command table, the digit-cursor marks, the pale editor, the lookup of a loaded window and the
// placing of what lies over the voucher surface at its scale. The menus and buttons call the
// window's procedures of the same names, so one table serves every window.
#pragma once

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "vouchers/manage/basVoucherPrint.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRect>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

class QLineEdit;

namespace voucherentry {

// A 9 × 5 digit-cursor mark: a triangle for insert mode, a bar for overwrite mode.
QPixmap DigitCursorMark(bool insert);
// The editor's light cyan of the header boxes, or white.
void SetEditorPale(QLineEdit* editor, bool pale);
// Whether a window of that name is loaded now (the original's forms collection).
bool IsWindowLoaded(const char* name);

// The voucher surface is laid out in the voucher's own pixels and shown at a scale that fits its
// window. Everything laid over it (the editors, the item and contract boxes, the pop-up lists, the
// digit-cursor marks, the column-drag line) is placed in the voucher's pixels through here, so that it
// covers the drawn cell at every scale, and moves with it when the window is resized.

// Places a child of the surface over the box given in the voucher's pixels.
void PlaceOnSurface(QWidget* child, const QRect& box);
// Where a child of the surface stands, in the voucher's pixels.
QRect PlacedOnSurface(const QWidget* child);
// The surface's scale: 1 until the window fits it to its size.
double SurfaceScaleOf(const QWidget* surface);
// Sets the scale of a surface whose own pixels span `size`: resizes it and places its children
// and scales their fonts again (also after something reset a child's font).
void SetSurfaceScale(QWidget* surface, const QSize& size, double scale);

// The chart (qpyeyjlj) as the account cells read it: a column's text, a code filter on a column, and
// whether an account has ordinary sub-accounts (item rows, kmbj set, do not make it a parent).
QString ChartText(const jet::RecordsetPtr& rs, const char* column);
QString ChartCodeIs(const QString& column, const QString& code);
bool HasOrdinarySubAccount(const QString& code);

struct EntryMenus {
    QMenu* wj = nullptr;
    QMenu* bj = nullptr;
    QMenu* ck = nullptr;
    QMenu* Help = nullptr;
};

// The menu bar of an entry window, its items named as the procedures expect; the window gets a
// vertical layout with the bar on top. formatCaption is the caption of the item gszh.
template <class Form>
EntryMenus BuildEntryMenus(Form& form, const QString& formatCaption)
{
    auto* bar = new QMenuBar(&form);
    const auto item = [&form](QMenu* menu, const char* name, const QString& caption, void (Form::*slot)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        if (slot)
            QObject::connect(action, &QAction::triggered, &form,
                             [&form, slot] { form.runCommand([&form, slot] { (form.*slot)(); }); });
        return action;
    };
    const auto run = [&form](QAction* action, std::function<void()> command) {
        QObject::connect(action, &QAction::triggered, &form, [&form, command] { form.runCommand(command); });
    };
    EntryMenus m;
    m.wj = bar->addMenu(QStringLiteral("文件(&F)"));
    m.wj->setObjectName(QStringLiteral("wj"));
    item(m.wj, "cp", QStringLiteral("保存(&S)"), &Form::WhenPressInputNextAccout);
    m.wj->addSeparator();
    run(item(m.wj, "mnuFilePaperSetup", QStringLiteral("页面设置(&U)..."), nullptr),
        [] { basVoucherPrint::ShowVoucherPageSetup(); });
    item(m.wj, "mnuFilePreviewCurrent", QStringLiteral("预览当前凭证(&V)"), &Form::WhenPressPreview);
    run(item(m.wj, "dy", QStringLiteral("打印当前凭证(&P)"), nullptr), [&form] { form.PrintCurrentVoucher(2); });
    run(item(m.wj, "mnuFilePrintAll", QStringLiteral("打印所有凭证(&A)..."), nullptr),
        [] { basVoucherPrint::PrintAllVouchers(); });
    m.wj->addSeparator();
    item(m.wj, "tc", QStringLiteral("关闭(&X)"), &Form::WhenPressQuitKey);

    m.bj = bar->addMenu(QStringLiteral("编辑(&E)"));
    m.bj->setObjectName(QStringLiteral("bj"));
    item(m.bj, "crfl", QStringLiteral("插入分录(&I)"), &Form::WhenPressInsertKey);
    item(m.bj, "scfl", QStringLiteral("删除分录(&D)"), &Form::WhenPressDeleteKey);
    m.bj->addSeparator();
    item(m.bj, "fy", QStringLiteral("清空分录(&R)"), &Form::WhenPressRenewKey);
    m.bj->addSeparator();
    item(m.bj, "gszh", formatCaption, &Form::WhenPressFormatChange);
    item(m.bj, "pzz", QStringLiteral("凭证字(&P)"), &Form::WhenPressPzzKey);
    item(m.bj, "pzsh", QStringLiteral("凭证审核(&K)"), &Form::WhenPressCheckKey);

    m.ck = bar->addMenu(QStringLiteral("查看(&V)"));
    m.ck->setObjectName(QStringLiteral("ck"));
    item(m.ck, "czd", QStringLiteral("查字典(&D)..."), &Form::WhenPressFindDictionary);
    item(m.ck, "jsq", QStringLiteral("计算器(&C)..."), &Form::WhenPressCalculator);
    item(m.ck, "YuE", QStringLiteral("当前余额(&E)..."), &Form::WhenPressCurrentBalance);

    m.Help = bar->addMenu(QStringLiteral("帮助(&H)"));
    m.Help->setObjectName(QStringLiteral("Help"));
    QObject::connect(item(m.Help, "Index", QStringLiteral("目录和索引(&C)..."), nullptr), &QAction::triggered, &form,
                     [] { mdlGlobal::OpenHelp(); });

    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    return m;
}

// Toolbar1 with its 24 places: buttons at their indexes, separators between, each calling
// ToolbarButtonClick with its index. Added below the menu bar.
template <class Form>
QToolBar* BuildEntryToolbar(Form& form)
{
    auto* toolbar = new QToolBar(&form);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setIconSize(QSize(16, 16));
    struct Button {
        int index;
        QString tip;
        QStyle::StandardPixmap icon;
    };
    const QList<Button> buttons{
        {2, QStringLiteral("存盘"), QStyle::SP_DialogSaveButton},
        {5, QStringLiteral("预览当前凭证"), QStyle::SP_FileDialogContentsView},
        {6, QStringLiteral("打印当前凭证"), QStyle::SP_FileDialogDetailedView},
        {8, QStringLiteral("插入"), QStyle::SP_FileDialogNewFolder},
        {9, QStringLiteral("删除"), QStyle::SP_TrashIcon},
        {10, QStringLiteral("查字典"), QStyle::SP_FileDialogInfoView},
        {11, QStringLiteral("格式转换"), QStyle::SP_BrowserReload},
        {12, QStringLiteral("凭证字"), QStyle::SP_FileDialogListView},
        {14, QStringLiteral("审核"), QStyle::SP_DialogApplyButton},
        {16, QStringLiteral("计算器"), QStyle::SP_ComputerIcon},
        {17, QStringLiteral("当前余额"), QStyle::SP_MessageBoxInformation},
        {19, QStringLiteral("第一张凭证"), QStyle::SP_MediaSkipBackward},
        {20, QStringLiteral("前一张凭证"), QStyle::SP_MediaSeekBackward},
        {21, QStringLiteral("后一张凭证"), QStyle::SP_MediaSeekForward},
        {22, QStringLiteral("最后一张凭证"), QStyle::SP_MediaSkipForward},
        {24, QStringLiteral("退出"), QStyle::SP_DialogCloseButton},
    };
    int next = 1;
    for (const Button& b : buttons) {
        for (; next < b.index; ++next)
            toolbar->addSeparator();
        QAction* action = toolbar->addAction(form.style()->standardIcon(b.icon), b.tip);
        action->setToolTip(b.tip);
        const int index = b.index;
        QObject::connect(action, &QAction::triggered, &form,
                         [&form, index] { form.runCommand([&form, index] { form.ToolbarButtonClick(index); }); });
        ++next;
    }
    toolbar->actions().at(4)->setData(QStringLiteral("PreviewCurrent"));
    toolbar->actions().at(5)->setData(QStringLiteral("PrintCurrent"));
    static_cast<QVBoxLayout*>(form.layout())->addWidget(toolbar);
    return toolbar;
}

} // namespace voucherentry
