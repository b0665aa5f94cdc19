#include "inventory/masterdata/Kv_LeiXing.h"

#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "inventory/store/JxcShownRecord.h"
#include "core/mdlGlobal.h"
#include "inventory/store/JxcCashBank.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/Kv_Jxc.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/ShownRecord.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

JXC_REGISTER_FORM_NAMED(Kv_FuKuanLeiXing, "Kv_付款类型")
JXC_REGISTER_FORM_NAMED(Kv_BianDongLeiXing, "Kv_变动类型")
JXC_REGISTER_FORM_NAMED(Kv_LeiXingBianJi, "Kv_类型编辑")

namespace {

const QString kDeleteQuestion = QStringLiteral("记录被删除将不能恢复,您是否确实要删除该记录?");
const QString kInUse = QStringLiteral("本记录已在往来业务中使用，不能删除！");
const QString kFixed = QStringLiteral("系统定义类型不能删除修改!");

bool confirmDelete()
{
    return dialogs::MsgBox(kDeleteQuestion, dialogs::vbExclamation | dialogs::vbYesNo | dialogs::vbDefaultButton1) ==
           dialogs::vbYes;
}

// Runs a store delete: 3 says the entry is in use; true when the row is gone, or when another operator
// changed it since the list read it, which the list then shows.
bool runDelete(const std::function<int()>& remove)
{
    try {
        const int result = remove();
        if (result == 3) {
            dialogs::MsgBox(kInUse, dialogs::vbCritical);
            return false;
        }
        if (result == Kv_Jxc::kShownRecordChanged)
            dialogs::MsgBox(loadedrecord::kChangedRecordMessage, dialogs::vbExclamation, QStringLiteral("提示"));
        return true;
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
}

void wireMenu(QDialog& window, JxcGridList& list, std::function<void()> add, std::function<void()> modify,
              std::function<void()> remove, std::function<void()> refresh)
{
    QObject::connect(list.add, &QAction::triggered, &window, std::move(add));
    QObject::connect(list.modify, &QAction::triggered, &window, std::move(modify));
    QObject::connect(list.remove, &QAction::triggered, &window, std::move(remove));
    QObject::connect(list.refresh, &QAction::triggered, &window, std::move(refresh));
}

} // namespace

Kv_FuKuanLeiXing::Kv_FuKuanLeiXing(QWidget* owner) : JxcPickerList(owner)
{
    setObjectName(QStringLiteral("Kv_付款类型"));
    setWindowTitle(QStringLiteral("收付款方式--基础资料"));
    list = BuildGridList(*this, {QStringLiteral("名称"), QStringLiteral("缺省收付帐户"), QString()}, {2550, 2050, 0}, 11,
                         QStringLiteral("编辑(&D)"), QStringLiteral("编辑"), true);
    wireMenu(*this, list, [this] { Add(); }, [this] { Modify(); }, [this] { Remove(); }, [this] { Clear_Grid(); });
    wirePicker([this] { Modify(); });
    Clear_Grid();
}

void Kv_FuKuanLeiXing::Clear_Grid()
{
    const QStringList accounts = JxcCashBank::Names();
    listed_ = Kv_Jxc::PaymentTypeDigests();
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [f2], [f3], [f4] FROM [kvjxc] WHERE [f1]='收付款' ORDER BY [f1]"));
    list.grid->setRowCount(0);
    for (; !rs->eof(); rs->moveNext()) {
        const int row = list.grid->rowCount();
        list.grid->insertRow(row);
        const QString account = JxcSql::text(rs, QStringLiteral("f3"));
        SetGridRow(*list.grid, row,
                   {JxcSql::text(rs, QStringLiteral("f2")), account, vb::CStr(vb::Nz(rs->field(QStringLiteral("f4")), 0))});
        if (!accounts.contains(account))
            for (int c = 0; c < 2; ++c) {
                list.grid->item(row, c)->setForeground(Qt::red);
                list.grid->item(row, c)->setToolTip(QStringLiteral("缺省收付帐户不存在，请修改"));
            }
    }
    WidenToTexts(*list.grid);
}

bool Kv_FuKuanLeiXing::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Clear_Grid();
    return QDialog::event(event);
}

void Kv_FuKuanLeiXing::Add()
{
    Kv_LeiXingBianJi editor(QStringLiteral("收付款"), {}, [this] { Clear_Grid(); }, this);
    dialogs::ShowModal(editor);
}

void Kv_FuKuanLeiXing::Modify()
{
    const QString name = SelectedName(*list.grid);
    if (name.isEmpty())
        return;
    Kv_LeiXingBianJi editor(QStringLiteral("收付款"), name, [this] { Clear_Grid(); }, this);
    dialogs::ShowModal(editor);
    Clear_Grid();
}

void Kv_FuKuanLeiXing::Remove()
{
    const QString name = SelectedName(*list.grid);
    if (name.isEmpty() || !confirmDelete())
        return;
    if (runDelete([&] { return Kv_Jxc::DeletePaymentType(name, JxcShownRecord::Listed(listed_, name)); }))
        Clear_Grid();
}



Kv_BianDongLeiXing::Kv_BianDongLeiXing(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Kv_变动类型"));
    setWindowTitle(QStringLiteral("其他库存变动类型--基础资料"));
    list = BuildGridList(*this, {QStringLiteral("名称"), QStringLiteral("类型"), QStringLiteral("退还标志"), QString()},
                         {2550, 2050, 1200, 0}, 12, QStringLiteral("编辑(&D)"), QStringLiteral("编辑"), true);
    list.ok->hide();
    list.cancel->hide();
    wireMenu(*this, list, [this] { Add(); }, [this] { Modify(); }, [this] { Remove(); }, [this] { Clear_Grid(); });
    connect(list.grid, &QTableWidget::cellDoubleClicked, this, [this] { Modify(); });
    Clear_Grid();
}

void Kv_BianDongLeiXing::Clear_Grid()
{
    list.grid->setRowCount(2);
    SetGridRow(*list.grid, 0, {QStringLiteral("借入"), QStringLiteral("入库类"), QStringLiteral("需要")});
    SetGridRow(*list.grid, 1, {QStringLiteral("借出"), QStringLiteral("出库类"), QStringLiteral("需要")});
    listed_ = Kv_Jxc::ChangeTypeDigests();
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [mc], [crklx] FROM [kcbdlxb] WHERE [mc] NOT IN ('借入','借出') ORDER BY [mc]"));
    for (; !rs->eof(); rs->moveNext()) {
        const int row = list.grid->rowCount();
        list.grid->insertRow(row);
        const bool in = int(vb::Val(rs->field(QStringLiteral("crklx")))) == 1;
        SetGridRow(*list.grid, row,
                   {JxcSql::text(rs, QStringLiteral("mc")), in ? QStringLiteral("入库类") : QStringLiteral("出库类"), QString()});
    }
}

bool Kv_BianDongLeiXing::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Clear_Grid();
    return QDialog::event(event);
}

QString Kv_BianDongLeiXing::selectedChangeable()
{
    const QString name = SelectedName(*list.grid);
    if (!name.isEmpty() && list.grid->currentRow() < 2) {
        dialogs::MsgBox(kFixed, dialogs::vbExclamation);
        return {};
    }
    return name;
}

void Kv_BianDongLeiXing::Add()
{
    Kv_LeiXingBianJi editor(QStringLiteral("库存变动"), {}, [this] { Clear_Grid(); }, this);
    dialogs::ShowModal(editor);
}

void Kv_BianDongLeiXing::Modify()
{
    const QString name = selectedChangeable();
    if (name.isEmpty())
        return;
    Kv_LeiXingBianJi editor(QStringLiteral("库存变动"), name, [this] { Clear_Grid(); }, this);
    dialogs::ShowModal(editor);
    Clear_Grid();
}

void Kv_BianDongLeiXing::Remove()
{
    const QString name = selectedChangeable();
    if (name.isEmpty() || !confirmDelete())
        return;
    if (runDelete([&] { return Kv_Jxc::DeleteChangeType(name, JxcShownRecord::Listed(listed_, name)); }))
        Clear_Grid();
}

Kv_LeiXingBianJi::Kv_LeiXingBianJi(QWidget* owner) : QDialog(owner) { build(); }

Kv_LeiXingBianJi::Kv_LeiXingBianJi(const QString& kind, const QString& name, std::function<void()> refresh, QWidget* owner)
    : QDialog(owner), LeiXing(kind), MingCheng(name), refresh_(std::move(refresh))
{
    build();
    Load();
}

void Kv_LeiXingBianJi::build()
{
    shown_ = new ui::ShownRecord(this);
    setObjectName(QStringLiteral("Kv_类型编辑"));
    Text1 = new QLineEdit(this);
    Text1->setMaxLength(20);
    ui::RefuseCharacters(Text1, QStringLiteral("'|"));
    Combo1 = new QComboBox(this);
    QFont font(QStringLiteral("System"), 10);
    font.setBold(false);
    Text1->setFont(font);
    Combo1->setFont(font);
    Command1 = new QPushButton(this);
    Command2 = new QPushButton(QStringLiteral("取消(&C)"), this);
    comboLabel_ = new QLabel(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("名称:"), Text1);
    form->addRow(comboLabel_, Combo1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(340, 130);
    connect(Command1, &QPushButton::clicked, this, [this] { Save(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void Kv_LeiXingBianJi::showEvent(QShowEvent* event)
{
    // Opened by name, the members are set after construction.
    if (!loaded_)
        Load();
    QDialog::showEvent(event);
}

void Kv_LeiXingBianJi::Load()
{
    loaded_ = true;
    loadedDigest_.clear();
    setWindowTitle(payments() ? QStringLiteral("收付款方式--编辑") : QStringLiteral("变动类型--编辑"));
    comboLabel_->setText(payments() ? QStringLiteral("缺省现金银行帐户:") : QStringLiteral("变动类型："));
    Text1->clear();
    Combo1->clear();
    Combo1->setEnabled(true);
    Combo1->addItems(payments() ? JxcCashBank::Names() : QStringList{QStringLiteral("入库类"), QStringLiteral("出库类")});
    Command1->setText(MingCheng.isEmpty() ? QStringLiteral("增加(&A)") : QStringLiteral("确定(&E)"));
    if (MingCheng.isEmpty())
        return;
    Text1->setText(MingCheng);
    // Taken before the row is read, so that a change made meanwhile shows at the save.
    loadedDigest_ = payments() ? Kv_Jxc::PaymentTypeDigest(MingCheng) : Kv_Jxc::ChangeTypeDigest(MingCheng);
    if (payments()) {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [f3] FROM [kvjxc] WHERE [f1]='收付款' AND [f2]=") + JxcSql::q(MingCheng));
        if (!rs->eof())
            Combo1->setCurrentIndex(Combo1->findText(JxcSql::text(rs, QStringLiteral("f3"))));
    } else {
        const QVariant crklx =
            mdlDAO::GetScalar(QStringLiteral("SELECT [crklx] FROM [kcbdlxb] WHERE [mc]=") + JxcSql::q(MingCheng));
        Combo1->setCurrentIndex(int(vb::Val(crklx)) == 1 ? 0 : 1);
        // The class of a type cannot change: documents of its class name it.
        Combo1->setEnabled(false);
    }
}

bool Kv_LeiXingBianJi::Save()
{
    const QString name = Text1->text();
    if (name.isEmpty()) {
        dialogs::MsgBox(QStringLiteral("请输入名称!"), dialogs::vbExclamation);
        return false;
    }
    if (Combo1->currentText().isEmpty()) {
        dialogs::MsgBox(payments() ? QStringLiteral("请选择银行帐户!") : QStringLiteral("请选择变动类型!"), dialogs::vbExclamation);
        return false;
    }
    int result = 0;
    try {
        result = payments() ? Kv_Jxc::SavePaymentType(MingCheng, loadedDigest_, name, Combo1->currentText())
                            : Kv_Jxc::SaveChangeType(MingCheng, loadedDigest_, name, Combo1->currentText());
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    if (result == 1) {
        dialogs::MsgBox(QStringLiteral("名称重复！"), dialogs::vbCritical);
        return false;
    }
    if (result == Kv_Jxc::kShownRecordChanged || result == Kv_Jxc::kCashBankAccountGone) {
        dialogs::MsgBox(result == Kv_Jxc::kShownRecordChanged ? loadedrecord::kChangedRecordMessage
                                                               : QStringLiteral("缺省现金银行帐户已被其他用户删除，请重新选择！"),
                        dialogs::vbExclamation, QStringLiteral("提示"));
        return false;
    }
    if (!MingCheng.isEmpty()) {
        accept();
        return true;
    }
    Text1->clear();
    Text1->setFocus();
    if (refresh_)
        refresh_();
    shown_->remember();
    return true;
}

void Kv_LeiXingBianJi::reject()
{
    if (shown_->mayLeave([this] { return Save(); }))
        QDialog::reject();
}
