// The pickers and the standard selection boxes.
#include "core/UIBasic.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>

namespace UIBasic {

namespace {

// Shows the named picker with its members set; false when no subsystem provides it.
bool showPicker(const QString& formName, const QVariantMap& members)
{
    // The picker is destroyed when this function returns, so the choice has to outlive it in
    // gstrPickResult.
    std::unique_ptr<QDialog> picker = FormRegistry::Create(formName);
    if (!picker)
        return false;
    FormRegistry::SetMembers(*picker, members);
    dialogs::ShowModal(*picker);
    return true;
}

QString takePickResult()
{
    // Reading also empties the global, so one choice is taken only once and cannot turn up as the
    // result of a later pick.
    const QString result = mdlGlobal::gstrPickResult;
    mdlGlobal::gstrPickResult.clear();
    return result;
}

void focus(QWidget* box)
{
    // Accepts a null box, and leaves the focus where it is when the box is disabled.
    if (box && box->isEnabled())
        box->setFocus();
}

} // namespace

QString PickAccountCode(const QString& code, bool detailOnly)
{
    QVariantMap members{{QStringLiteral("IsMaintained"), false}, {QStringLiteral("MustReturnDetailed"), detailOnly}};
    const QString preselect = vb::Trim(code);
    // A blank code adds no AcctiveItem at all, so the picker opens without a preselection from
    // here.
    if (!preselect.isEmpty())
        members.insert(QStringLiteral("AcctiveItem"), preselect);
    // Emptied before the picker opens: if it is unavailable or closes without a choice, the caller
    // gets an empty string, not a leftover. The result of showPicker can therefore be ignored.
    mdlGlobal::gstrPickResult.clear();
    showPicker(QStringLiteral("BASE_kjkm"), members);
    return takePickResult();
}

void PickAccountToTextBox(QLineEdit* box, bool detailOnly)
{
    const QString chosen = PickAccountCode(box->text(), detailOnly);
    if (!chosen.isEmpty())
        box->setText(chosen);
    focus(box);
}

void PickAuxItem(QComboBox* box, const QString& category, const QString& callerTag)
{
    mdlGlobal::gstrPickResult.clear();
    // Category and caller tag travel through globals, not as members, so both must be set before
    // the picker is created and shown.
    mdlGlobal::gstrPickClass = category;
    mdlGlobal::gstrPickCaller = callerTag;
    showPicker(QStringLiteral("BASE_hsxm"), {{QStringLiteral("AcctiveItem"), vb::RTrim(box->currentText())}});
    const QString chosen = takePickResult();
    if (!chosen.isEmpty())
        UIPublic::SelectComboText(box, chosen);
    focus(box);
}

// Works like PickAuxItem, but writes the choice straight into the box instead of selecting it in a
// list.
void PickAuxItemToTextBox(QLineEdit* box, const QString& category, const QString& callerTag)
{
    mdlGlobal::gstrPickResult.clear();
    mdlGlobal::gstrPickClass = category;
    mdlGlobal::gstrPickCaller = callerTag;
    showPicker(QStringLiteral("BASE_hsxm"), {{QStringLiteral("AcctiveItem"), vb::Trim(box->text())}});
    mdlGlobal::gstrPickCaller.clear();
    const QString chosen = takePickResult();
    if (!chosen.isEmpty())
        box->setText(chosen);
    focus(box);
}

void FillAuxClassCombo(QComboBox* box, bool withAllAndNone)
{
    box->clear();
    // These two entries shift the fixed categories: 供应商 sits at index 2 with them and at 0
    // without. FillAuxCodeCombos chooses its table by these positions, so the order here and the
    // cases there must change together.
    if (withAllAndNone)
        box->addItems({QStringLiteral("(所有项目)"), QStringLiteral("(无)")});
    box->addItems({QStringLiteral("供应商"), QStringLiteral("客户"), QStringLiteral("部门"), QStringLiteral("职员")});
    mdlPUB::FillComboFromSql(box, QStringLiteral("SELECT lb FROM leibie WHERE Val(icon)=4"), QString(), false);
    if (box->count() > 0)
        box->setCurrentIndex(0);
}

void FillAuxCodeCombos(QComboBox* categoryBox, QComboBox* fromBox, QComboBox* toBox, bool hasLeadingEntries)
{
    // Both boxes are emptied before the category is looked at, so a category without codes leaves
    // them empty.
    fromBox->clear();
    toBox->clear();
    int index = categoryBox->currentIndex();
    // Brings both layouts to one numbering: in a list without leading entries 客户 is at 1 and
    // becomes 3, the same case as in a list with them. An index of -1, nothing selected, is not
    // shifted.
    if (index >= 0 && !hasLeadingEntries)
        index += 2;
    QString sql;
    switch (index) {
    case 2:
        sql = QStringLiteral("SELECT dm FROM gys");
        break;
    case 3:
        sql = QStringLiteral("SELECT dm FROM kehu");
        break;
    case 4:
        sql = QStringLiteral("SELECT bmdm AS dm FROM bumen");
        break;
    case 5:
        sql = QStringLiteral("SELECT 职员代码 AS dm FROM zhiyuan");
        break;
    default:
        // No selection (-1) and the two leading entries (0 and 1) have no code table, so the
        // method ends here.
        if (index < 2)
            return;
        // From index 6 on, the category's own name is the name of its table. It comes from the
        // combo's text, hence the quoting as an identifier.
        sql = QStringLiteral("SELECT dm FROM ") + mdlDAO::QuoteIdentifier(categoryBox->currentText());
    }
    // Sorting by position suits every SELECT above, whatever its code column is called in the
    // table.
    sql += QStringLiteral(" ORDER BY 1");
    mdlPUB::FillComboFromSql(fromBox, sql, QString(), true);
    mdlPUB::FillComboFromSql(toBox, sql, QString(), true);
    // The first and last entries are selected, so the pair starts out spanning the whole sorted
    // list: with 001, 002 and 003 it shows 001 to 003.
    if (fromBox->count() > 0)
        fromBox->setCurrentIndex(0);
    if (toBox->count() > 0)
        toBox->setCurrentIndex(toBox->count() - 1);
}

void FillCurrencyCombo(QComboBox* box, bool withAll)
{
    const QString standard = mdlDAO::QuoteSql(Factory::NewBaseInfo()->StdMoneyCode());
    // Two queries put the standard currency ahead of the others, which one plain SELECT would not
    // guarantee. The entry for all currencies is handed to the first query only.
    mdlPUB::FillComboFromSql(box, QStringLiteral("SELECT biming FROM bibie WHERE bbdm=") + standard,
                             withAll ? QStringLiteral("(所有币别)") : QString(), true);
    mdlPUB::FillComboFromSql(box, QStringLiteral("SELECT biming FROM bibie WHERE bbdm<>") + standard, QString(), false);
    if (box->count() > 0)
        box->setCurrentIndex(0);
}

void InitAcctLevelBox(QLineEdit* levelBox, QSpinBox* upDown)
{
    // The level runs from 1 to the number of account levels of the book.
    UIPublic::InitLevelBox(levelBox, upDown, 1, Factory::NewBaseInfo()->AcctLevels());
}

void StepLevelBoxDown(QLineEdit* levelBox, QSpinBox* upDown) { UIPublic::StepLevelBoxDown(levelBox, upDown); }

void StepLevelBoxUp(QLineEdit* levelBox, QSpinBox* upDown) { UIPublic::StepLevelBoxUp(levelBox, upDown); }

void GetBookHeader(QString& bookName, QString& currencyCode, QString& year)
{
    const auto info = Factory::NewBaseInfo();
    bookName = info->AcctBookName();
    currencyCode = info->StdMoneyCode();
    year = QString::number(info->PeriodYear());
}

// Any month but 1 just steps back by one, so 13 gives 12; the argument is not checked for range.
int GetPrevMonth(int month) { return month == 1 ? 13 : month - 1; }

void BindPeriodCombos(QComboBox* first, QComboBox* second)
{
    const auto info = Factory::NewBaseInfo();
    const QString current = QString::number(info->PeriodMonth());
    // The first box is handed over on creation and the second through Bind, so both take their
    // months from the same period object. Each box gets its months before the current one is
    // selected in it.
    const auto period = Factory::NewPeriod(first, info->getPeriodMonthStart());
    UIPublic::SelectComboText(first, current);
    if (second) {
        period->Bind(second);
        UIPublic::SelectComboText(second, current);
    }
}

} // namespace UIBasic
