#include "books/items/ItemSelection.h"

#include "ledger/ledgerpage/BookDialogs.h"
#include "core/UIBasic.h"
#include "platform/ui/FormControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace books {

void ItemRangeControls::build(QWidget* dialog, QGridLayout* grid, int& row, const QString& lastCaption)
{
    grid->addWidget(new QLabel(QStringLiteral("辅助核算类别："), dialog), row, 0);
    cboFzhsClass = new QComboBox(dialog);
    grid->addWidget(cboFzhsClass, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("辅助核算代码："), dialog), row, 0);
    auto* items = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        cboFzhsList[i] = new QComboBox(dialog);
        cboFzhsList[i]->setEditable(true);
        cmdFzhsList[i] = pickerButton(QStringLiteral("cmdFzhsList%1").arg(i), dialog);
        if (i == 1)
            items->addWidget(new QLabel(lastCaption, dialog));
        items->addWidget(cboFzhsList[i], 1);
        items->addWidget(cmdFzhsList[i]);
        QComboBox* box = cboFzhsList[i];
        QObject::connect(cmdFzhsList[i], &QPushButton::clicked, dialog, [this, box] {
            UIBasic::PickAuxItem(box, cboFzhsClass->currentText(), QStringLiteral("选择明细账"));
        });
    }
    grid->addLayout(items, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("币别："), dialog), row, 0);
    cboCurrency = new QComboBox(dialog);
    grid->addWidget(cboCurrency, row++, 1);

    UIBasic::FillAuxClassCombo(cboFzhsClass, false);
    UIBasic::FillAuxCodeCombos(cboFzhsClass, cboFzhsList[0], cboFzhsList[1], false);
    QObject::connect(cboFzhsClass, &QComboBox::currentIndexChanged, dialog,
                     [this] { UIBasic::FillAuxCodeCombos(cboFzhsClass, cboFzhsList[0], cboFzhsList[1], false); });
    UIBasic::FillCurrencyCombo(cboCurrency, true);
}

} // namespace books
