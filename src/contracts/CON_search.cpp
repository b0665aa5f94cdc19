/*
 * Builds the search dialog and hands its choices to the contract register. The constructor lays
 * out the boxes and calls Load(), which fills the three lists from ContractRegister and the
 * con_type table. Command1Click() gathers the boxes into one Filter through chosenFilter(), closes
 * the dialog and passes the filter to CON_table_show::ShowWith(). Cancelling closes the dialog
 * without touching the register.
 */
#include "contracts/CON_search.h"

#include "contracts/CON_table_show.h"
#include "contracts/store/ContractBook.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/ui/FormControls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(CON_search)

CON_search::CON_search(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CON_search"));
    setWindowTitle(QStringLiteral("合同查找"));
    cmbDate = new QComboBox(this);
    cmbType = new QComboBox(this);
    txtName = new QLineEdit(this);
    txtXm = new QLineEdit(this);
    cmbOther = new QComboBox(this);
    auto* form = new QGridLayout;
    const std::pair<const char16_t*, QWidget*> fields[] = {
        {u"合同登记年度：", cmbDate}, {u"合同类别：", cmbType}, {u"合同名称：", txtName},
        {u"合同项目：", txtXm}, {u"对方名称：", cmbOther}};
    int row = 0;
    for (const auto& [caption, field] : fields) {
        form->addWidget(new QLabel(QString::fromUtf16(caption), this), row, 0);
        form->addWidget(field, row++, 1);
    }
    auto* states = new QGroupBox(this);
    auto* statesLayout = new QHBoxLayout(states);
    optRq = new QButtonGroup(this);
    const QStringList captions = {QStringLiteral("未结束"), QStringLiteral("已结束"), QStringLiteral("全部")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions[i], states);
        // The button id is the caption's position, and chosenFilter() passes the checked id on as
        // the state: 0 for 未结束, 1 for 已结束, 2 for 全部. Reordering the captions would change what the
        // register is asked for.
        optRq->addButton(option, i);
        statesLayout->addWidget(option);
    }
    optRq->button(2)->setChecked(true);
    form->addWidget(states, row, 0, 1, 2);

    Command1 = new QPushButton(QStringLiteral("确定"), this);
    Command2 = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(360);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
    // Enter in a search box starts no search; 确定 does.
    ui::NoDefaultButtons(this);
    Load();
}

void CON_search::Load()
{
    try {
        // Each list is cleared before it is filled, so a second Load() adds no duplicates.
        cmbDate->clear();
        cmbDate->addItems(ContractRegister::Years());
        // Selects the last year in the order Years() returns them: three years give index 2. With
        // no years the index is -1, nothing is selected and the filter carries an empty year.
        cmbDate->setCurrentIndex(cmbDate->count() - 1);
        cmbType->clear();
        cmbType->addItem(ContractRegister::kAllTypes);
        for (auto rs = mdlDAO::OpenRecordset(QStringLiteral(" select ty_name from con_type")); !rs->eof(); rs->moveNext())
            cmbType->addItem(rs->field(0).toString());
        cmbType->setCurrentIndex(0);
        cmbOther->clear();
        cmbOther->addItem(ContractRegister::kAnyParty);
        cmbOther->addItems(ContractRegister::Parties());
        cmbOther->setCurrentIndex(0);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

ContractRegister::Filter CON_search::chosenFilter() const
{
    return {cmbDate->currentText(), cmbType->currentText(), txtName->text(), txtXm->text(), cmbOther->currentText(),
            optRq->checkedId()};
}

void CON_search::Command1Click()
{
    // Filter and owner are held in locals before accept(), so nothing after the event processing
    // reads this dialog again.
    const ContractRegister::Filter filter = chosenFilter();
    // The register outlives this form: it belongs to the window that opened the search.
    QWidget* owner = parentWidget();
    accept();
    QApplication::processEvents();
    CON_table_show::ShowWith(filter, owner);
}
