// The FINANCE wizard. A category, the item bounds and the month may stay empty: the call then takes
// the current month and no item narrowing.
#include "periodend/autotransfer/SETTLE_wnzz_dy_gs.h"

#include "periodend/store/FinanceFunction.h"
#include "ledger/store/AuxCategories.h"
#include "core/UIBasic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// The boxes are not editable, so a text read from them is one of their entries, or empty while
// they have none.
QComboBox* namedComboBox(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMinimumWidth(140);
    return box;
}

// One row "label 从 [from] 到 [to]".
void addWizardRangeRow(QGridLayout* grid, int row, const QString& caption, QWidget* from, QWidget* to, QWidget* parent)
{
    grid->addWidget(new QLabel(caption, parent), row, 0);
    grid->addWidget(new QLabel(QStringLiteral("从"), parent), row, 1);
    grid->addWidget(from, row, 2);
    grid->addWidget(new QLabel(QStringLiteral("到"), parent), row, 3);
    grid->addWidget(to, row, 4);
}

// Putting the box in the layout makes the new holder its parent. The click handler keeps a bare
// pointer to the box and is tied to the holder, so box, button and connection end together. The
// picker gets the box itself, and Confirm later reads whatever text stands in it.
QWidget* withAccountPicker(QLineEdit* box, const QString& buttonName, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(box, 1);
    auto* pick = ui::NamedButton(QStringLiteral("…"), buttonName, holder);
    pick->setFixedWidth(28);
    row->addWidget(pick);
    QObject::connect(pick, &QPushButton::clicked, holder, [box] { UIBasic::PickAccountToTextBox(box, false); });
    return holder;
}

} // namespace

SETTLE_wnzz_dy_gs::SETTLE_wnzz_dy_gs(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SETTLE_wnzz_dy_gs"));
    setWindowTitle(QStringLiteral("财务专用函数向导"));
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text2_ = new QLineEdit(this);
    text2_->setObjectName(QStringLiteral("Text2"));
    combo1_ = namedComboBox(QStringLiteral("Combo1"), this);
    combo4_ = namedComboBox(QStringLiteral("Combo4"), this);
    combo5_ = namedComboBox(QStringLiteral("Combo5"), this);
    combo3_ = namedComboBox(QStringLiteral("Combo3"), this);
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    // The chosen entry's text goes into the call as para7, so the wording from FinanceFunction is
    // what ends up in the formula.
    list1_->addItems(FinanceFunction::FetchTypes());
    list1_->setMinimumHeight(150);

    // The first entry added to an empty combo box becomes the current one. Adding the blank before
    // the months and categories therefore makes both choices start as "not given".
    combo1_->addItem(QString());
    combo3_->addItem(QString());
    for (int m = 1; m <= 12; ++m)
        combo3_->addItem(QString::number(m) + QStringLiteral("月份"));

    auto* grid = new QGridLayout;
    addWizardRangeRow(grid, 0, QStringLiteral("会计科目"), withAccountPicker(text1_, QStringLiteral("Command1"), this),
                withAccountPicker(text2_, QStringLiteral("Command2"), this), this);
    grid->addWidget(new QLabel(QStringLiteral("项目类别"), this), 1, 0);
    grid->addWidget(combo1_, 1, 2);
    addWizardRangeRow(grid, 2, QStringLiteral("项目代码"), combo4_, combo5_, this);
    grid->addWidget(new QLabel(QStringLiteral("会计期间"), this), 3, 0);
    grid->addWidget(combo3_, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("取数类型"), this), 4, 0, Qt::AlignTop);
    grid->addWidget(list1_, 4, 2, 1, 3);

    auto* ok = ui::NamedButton(QStringLiteral("确定"), QStringLiteral("cmdOk"), this);
    auto* cancel = ui::NamedButton(QStringLiteral("取消"), QStringLiteral("cmdCancel"), this);
    connect(ok, &QPushButton::clicked, this, &SETTLE_wnzz_dy_gs::Confirm);
    connect(cancel, &QPushButton::clicked, this, &SETTLE_wnzz_dy_gs::Cancel);
    // Qt sends activated only for a choice by the user. Code that sets Combo1 itself has to call
    // CategoryChosen afterwards, or the item boxes keep their former lists.
    connect(combo1_, &QComboBox::activated, this, &SETTLE_wnzz_dy_gs::CategoryChosen);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    mdlGlobal::FixSystemFonts(this);
    // A failed read is shown and the window still opens, with the blank category and those read so
    // far; accounts, month and fetch type can be used as usual.
    try {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("Select Lb From Leibie"));
        for (; !rs->eof(); rs->moveNext())
            combo1_->addItem(vb::CStr(vb::Nz(rs->field(0), QString())));
        rs->close();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void SETTLE_wnzz_dy_gs::CategoryChosen()
{
    // Emptied before anything can return or fail, so codes of the former category never stay
    // beside the new one.
    combo4_->clear();
    combo5_->clear();
    const QString category = combo1_->currentText();
    if (category.isEmpty())
        return;
    try {
        const auto source = AuxCategories::ItemSourceByIcon(category);
        if (!source)
            return;
        // The blank goes in front of the codes and becomes current, so a new category starts
        // without item bounds. If reading the items then fails, this blank is all the boxes hold.
        combo4_->addItem(QString());
        combo5_->addItem(QString());
        for (const AuxCategories::AuxItem& item : AuxCategories::ReadItems(*source, true)) {
            combo4_->addItem(item.code);
            combo5_->addItem(item.code);
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

// Both checks come before the first assignment: a refused OK leaves the window open and para1 …
// para7 and answer as they were.
void SETTLE_wnzz_dy_gs::Confirm()
{
    // Qt keeps the current item apart from the selection, so a row can be current without being
    // highlighted; only a highlighted one counts as chosen.
    if (!list1_->currentItem() || !list1_->currentItem()->isSelected()) {
        dialogs::MsgBox(QStringLiteral("取数类型为必选参数 !"), dialogs::vbExclamation, dialogs::defaultTitle());
        return;
    }
    // One account is enough. With "1001" in the first box and nothing in the second, para1 is
    // "1001" and para2 stays empty.
    if (vb::Trim(text1_->text()).isEmpty() && vb::Trim(text2_->text()).isEmpty()) {
        dialogs::MsgBox(QStringLiteral("科目为必选参数 !"), dialogs::vbExclamation, dialogs::defaultTitle());
        return;
    }
    para1 = vb::Trim(text1_->text());
    para2 = vb::Trim(text2_->text());
    para3 = vb::Trim(combo1_->currentText());
    para4 = vb::Trim(combo4_->currentText());
    para5 = vb::Trim(combo5_->currentText());
    para6 = vb::Trim(combo3_->currentText());
    para7 = vb::Trim(list1_->currentItem()->text());
    answer = 1;
    accept();
}

void SETTLE_wnzz_dy_gs::Cancel()
{
    answer = 2;
    reject();
}

// Built from para1 … para7 and not from the boxes, so it shows a choice only after Confirm has
// stored it. An empty argument keeps its place as "", since the position alone tells the arguments
// apart.
QString SETTLE_wnzz_dy_gs::CallText() const
{
    QStringList args;
    // replace changes the string it is called on, hence the copy: the members are const here. The
    // text a"b goes out as "a""b".
    for (const QString* p : {&para1, &para2, &para3, &para4, &para5, &para6, &para7})
        args << u'"' + QString(*p).replace(u'"', QStringLiteral("\"\"")) + u'"'; // a quote inside stays one
    return QStringLiteral("Finance(") + args.join(u',') + u')';
}
