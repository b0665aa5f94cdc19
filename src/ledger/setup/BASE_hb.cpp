// The currency window. The list has real columns in place of the original's blank-padded texts; the
// selected entry still yields the code and the name.
#include "ledger/setup/BASE_hb.h"

#include "ledger/setup/BASE_hb_Edit.h"
#include "ledger/store/ChartSql.h"
#include "ledger/store/CurrencyEditor.h"
#include "ledger/setup/SetupForms.h"
#include "core/LoadedRecord.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "reports/engine/GridReportSettings.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(BASE_hb)

namespace {
constexpr int kCurrencyHelpTopic = 910;
constexpr int kCurrencyListReport = 11; // "货币明细表" of the report window
} // namespace

BASE_hb::BASE_hb(QWidget* owner) : QDialog(owner)
{
    using ui::NamedButton;
    setObjectName(QStringLiteral("BASE_hb"));
    setWindowTitle(QStringLiteral("币别"));
    setProperty("HelpContextID", kCurrencyHelpTopic);
    lstHb_ = new QTreeWidget(this);
    lstHb_->setObjectName(QStringLiteral("lstHb"));
    lstHb_->setRootIsDecorated(false);
    lstHb_->setHeaderLabels({QStringLiteral("代码："), QStringLiteral("名称："), QStringLiteral("记账汇率：")});
    lstHb_->header()->setSectionsMovable(false);
    lstHb_->setColumnWidth(ColCode, 70);
    lstHb_->setColumnWidth(ColName, 98);
    lstHb_->setMinimumSize(300, 220);

    auto* buttons = new QVBoxLayout;
    for (const auto& [caption, name] : {std::pair{"增加(&A)...", "cmdAdd"}, std::pair{"修改(&M)...", "cmdModify"},
                                        std::pair{"删除(&D)", "cmdDelete"}, std::pair{"打印(&P)...", "cmdPrint"}})
        buttons->addWidget(NamedButton(QString::fromUtf8(caption), QString::fromLatin1(name), this));
    buttons->addStretch();
    buttons->addWidget(NamedButton(QStringLiteral("关闭"), QStringLiteral("cmdClose"), this));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lstHb_, 1);
    layout->addLayout(buttons);

    connect(button(QStringLiteral("cmdAdd")), &QPushButton::clicked, this, [this] { Add(); });
    connect(button(QStringLiteral("cmdModify")), &QPushButton::clicked, this, [this] { Modify(); });
    connect(button(QStringLiteral("cmdDelete")), &QPushButton::clicked, this, [this] { Delete(); });
    connect(button(QStringLiteral("cmdPrint")), &QPushButton::clicked, this, [this] { Print(); });
    connect(button(QStringLiteral("cmdClose")), &QPushButton::clicked, this, &QDialog::reject);
    connect(lstHb_, &QTreeWidget::itemDoubleClicked, this, [this] { Modify(); });

    try {
        Form_Load();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    for (const char* name : {"cmdAdd", "cmdModify", "cmdDelete"})
        button(QString::fromLatin1(name))->setEnabled(mayChange_);
}

BASE_hb::~BASE_hb() = default;

void BASE_hb::Form_Load()
{
    mdlGlobal::FixSystemFonts(this);
    rateColumn_ = CurrencyEditor::RateColumn(Factory::NewBaseInfo()->PeriodMonth());
    auto rs = mdlDAO::OpenRecordset(CurrencyEditor::ListedCurrencySql(rateColumn_), jet::dbOpenSnapshot);
    for (; !rs->eof(); rs->moveNext())
        setEntry(new QTreeWidgetItem(lstHb_), *rs);
    if (lstHb_->topLevelItemCount() > 0)
        lstHb_->setCurrentItem(lstHb_->topLevelItem(0));
    mayChange_ = mdlGlobal::HasRight(QStringLiteral("x23"));
}

// The entry keeps the digest of the row it shows, for the delete.
void BASE_hb::setEntry(QTreeWidgetItem* entry, const jet::Recordset& listed)
{
    entry->setText(ColCode, vb::RTrim(chart::text(listed.field(0))));
    entry->setText(ColName, vb::RTrim(chart::text(listed.field(1))));
    entry->setText(ColRate, vb::Trim(chart::text(listed.field(2))));
    loadedrecord::RowDigest digest;
    digest.addRow(listed);
    entry->setData(ColCode, Qt::UserRole, digest.result());
}

QString BASE_hb::selectedCode() const
{
    const QTreeWidgetItem* entry = lstHb_->currentItem();
    return entry ? entry->text(ColCode) : QString();
}

void BASE_hb::ShowCurrency(const QString& code, bool replaceSelected)
{
    auto rs = mdlDAO::OpenRecordset(CurrencyEditor::ListedCurrencySql(rateColumn_, code), jet::dbOpenSnapshot);
    if (rs->eof())
        return;
    QTreeWidgetItem* entry = replaceSelected ? lstHb_->currentItem() : nullptr;
    if (!entry)
        entry = new QTreeWidgetItem(lstHb_);
    setEntry(entry, *rs);
}

QPushButton* BASE_hb::button(const QString& name) const { return findChild<QPushButton*>(name); }

void BASE_hb::openEditor(bool change)
{
    CurrencyRework = change;
    try {
        BASE_hb_Edit editor(this);
        dialogs::ShowModal(editor);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void BASE_hb::Add()
{
    if (mayChange_)
        openEditor(false);
}

void BASE_hb::Modify()
{
    if (mayChange_ && lstHb_->currentItem())
        openEditor(true);
}

void BASE_hb::Delete()
{
    QTreeWidgetItem* entry = lstHb_->currentItem();
    if (!mayChange_ || !entry)
        return;
    const int row = lstHb_->indexOfTopLevelItem(entry);
    try {
        const QString refusal = CurrencyEditor::DeletionRefusal(entry->text(ColCode), entry->text(ColName), row == 0);
        if (!refusal.isEmpty()) {
            dialogs::MsgBox(refusal, dialogs::vbExclamation, chart::kTitle);
            return;
        }
        if (dialogs::MsgBox(QStringLiteral("真的想删除吗？"), dialogs::vbYesNo | dialogs::vbExclamation, chart::kTitle)
            != dialogs::vbYes)
            return;
        if (const QString refused = CurrencyEditor::DeleteCurrency(entry->text(ColCode), entry->text(ColName),
                                                                  entry->data(ColCode, Qt::UserRole).toByteArray());
            !refused.isEmpty()) {
            dialogs::MsgBox(refused, dialogs::vbExclamation, chart::kTitle);
            return;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    delete entry;
    lstHb_->setFocus();
    if (const int count = lstHb_->topLevelItemCount(); count > 0)
        lstHb_->setCurrentItem(lstHb_->topLevelItem(std::min(row, count - 1)));
}

void BASE_hb::Print()
{
    try {
        reports::MarkCalled(QStringLiteral("hb"));
        FormRegistry::ShowByName(QStringLiteral("PUB_Report"), this, {{QStringLiteral("transdata"), kCurrencyListReport}});
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}
