/*
 * Builds a find condition from up to kRows rows of content, relation and value, joined by
 * connectors, plus a posting and an auditing state. The first show runs Load, which reads the pick
 * lists and the caller's period, resets the rows and brings back the last confirmed find. From
 * then on ContentChosen decides which rows are open, and a shared combo is laid over a value box
 * whose content has a list. Confirming checks each filled row, turns the rows into a WHERE clause,
 * hands it to the voucher window or to the asset window, and remembers the entries for the next
 * dialog.
 */
#include "vouchers/query/VCH_cx_Filter.h"

#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/ValidationErrors.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/vb/vb.h"
#include "users/store/CUsers.h"
#include "users/store/FactoryBll.h"
#include "users/store/UserBLL.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <algorithm>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(VCH_cx_Filter)

using namespace VoucherQueryFind;

namespace {

const QString kNone = QStringLiteral("(无)");
const QString kAnd = QStringLiteral("且");

// The non-Null values of a column; an empty table gives one empty item.
QStringList valueListOf(const QString& sql)
{
    // Values read before an error are kept. The result is never an empty list: no rows, only Nulls
    // or a failed query all give a single empty string, which Load has to recognise for the
    // categories.
    QStringList values;
    try {
        auto rs = mdlDAO::OpenRecordset(sql);
        for (; !rs->eof(); rs->moveNext())
            if (!vb::IsNull(rs->field(0)))
                values << vb::CStr(rs->field(0));
        rs->close();
    } catch (const std::exception& error) {
        // A list the book lacks only offers nothing to pick; typing a value still works.
        mdlGlobal::LogError(mdlGlobal::DescribeError(error));
    }
    if (values.isEmpty())
        values << QString();
    return values;
}

QStringList userNames()
{
    QStringList names;
    try {
        ValidationErrors errors;
        const CUsers users = FactoryBll::NewUserBLL()->FindAll(errors);
        for (const CUser& user : users)
            names << user.UserName();
    } catch (const std::exception& error) {
        // Without the security file the user contents offer no list; the value can still be typed.
        mdlGlobal::LogError(mdlGlobal::DescribeError(error));
    }
    if (names.isEmpty())
        names << QString();
    return names;
}

// Leaves the selection as it is when the text is not in the list, so a remembered entry that is no
// longer offered does not blank the combo.
void selectComboText(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace

// One static record shared by every instance of the dialog, whichever window opened it. It lasts
// until the program ends and is handed out by reference, so cmdOkay_Click changes it in place.
VCH_cx_Filter::Confirmed& VCH_cx_Filter::LastConfirmed()
{
    static Confirmed confirmed;
    return confirmed;
}

VCH_cx_Filter::VCH_cx_Filter(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("VCH_cx_Filter"));
    setWindowTitle(QStringLiteral("凭证查找"));
    UIPublic::SetFormIcon(this);
    buildControls();
}

// Creates the widgets without reading any data; the content combos stay empty until Load. The
// object names are set on each control so that it can be looked up by name.
void VCH_cx_Filter::buildControls()
{
    auto* rows = new QGridLayout;
    rows->addWidget(new QLabel(QStringLiteral("内容："), this), 0, 0);
    rows->addWidget(new QLabel(QStringLiteral("比较关系："), this), 0, 1);
    rows->addWidget(new QLabel(QStringLiteral("比较值："), this), 0, 2);
    for (int i = 0; i < kRows; ++i) {
        auto* content = new QComboBox(this);
        content->setObjectName(QStringLiteral("cmbContent%1").arg(i));
        content->setMinimumWidth(130);
        // activated fires only for a choice made by the user, not for setCurrentIndex. Code that
        // changes a content itself must therefore call ContentChosen afterwards, or the rest of
        // the row will not follow.
        connect(content, &QComboBox::activated, this, [this, i] { ContentChosen(i); });
        auto* relation = new QComboBox(this);
        relation->setObjectName(QStringLiteral("cmbRelation%1").arg(i));
        relation->setMinimumWidth(110);
        auto* value = new QLineEdit(this);
        value->setObjectName(QStringLiteral("txtValue%1").arg(i));
        value->setMinimumWidth(150);
        ui::RefuseCharacters(value, QStringLiteral("'[|"));
        value->installEventFilter(this);
        content_[size_t(i)] = content;
        relation_[size_t(i)] = relation;
        value_[size_t(i)] = value;
        rows->addWidget(content, 1 + 2 * i, 0);
        rows->addWidget(relation, 1 + 2 * i, 1);
        rows->addWidget(value, 1 + 2 * i, 2);
        if (i < kRows - 1) {
            auto* andOr = new QComboBox(this);
            andOr->setObjectName(QStringLiteral("cmbAndOr%1").arg(i));
            // Index 0 is "且", the connector a newly filled row starts with; index -1 is used for a
            // row that has no content.
            andOr->addItems({kAnd, QStringLiteral("或")});
            andOr_[size_t(i)] = andOr;
            rows->addWidget(andOr, 2 + 2 * i, 1);
        }
    }
    // One combo serves all value boxes. It is in no layout; ValueBoxEntered places it over the box
    // in use and keeps that row's number in the "Tag" property.
    cmbValue_ = new QComboBox(this);
    cmbValue_->setObjectName(QStringLiteral("cmbValue"));
    cmbValue_->hide();
    cmbValue_->installEventFilter(this);
    connect(cmbValue_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        const int row = cmbValue_->property("Tag").toInt();
        // Changes count only while the list is showing, so filling or resetting the hidden combo
        // does not write into a value box.
        if (cmbValue_->isVisible() && row >= 0 && row < kRows)
            value_[size_t(row)]->setText(text);
    });

    // Radio buttons exclude each other within one parent, so a separate frame for each group keeps
    // the two states independent. The position of a button, 0 to 2, is the number stored in the
    // condition and in the confirmed record.
    auto group = [this](const QString& title, const QString& name, std::array<QRadioButton*, 3>& options, const QStringList& captions) {
        auto* frame = new QGroupBox(title, this);
        frame->setObjectName(name);
        auto* layout = new QVBoxLayout(frame);
        for (int k = 0; k < 3; ++k) {
            options[size_t(k)] = new QRadioButton(captions[k], frame);
            layout->addWidget(options[size_t(k)]);
        }
        return frame;
    };
    auto* frame1 = group(QStringLiteral("过帐状态"), QStringLiteral("Frame1"), post_,
                         {QStringLiteral("未过帐"), QStringLiteral("已过帐"), QStringLiteral("全部")});
    auto* frame2 = group(QStringLiteral("审核状态"), QStringLiteral("Frame2"), auditing_,
                         {QStringLiteral("未审核"), QStringLiteral("已审核"), QStringLiteral("全部")});
    for (int k = 0; k < 3; ++k) {
        post_[size_t(k)]->setObjectName(QStringLiteral("optPost%1").arg(k));
        auditing_[size_t(k)]->setObjectName(QStringLiteral("optAuditing%1").arg(k));
    }

    cmdOkay_ = ui::NamedButton(QStringLiteral("确定"), QStringLiteral("cmdOkay"), this);
    auto* cancel = ui::NamedButton(QStringLiteral("取消"), QStringLiteral("cmdCancel"), this);
    auto* clear = ui::NamedButton(QStringLiteral("全部清除"), QStringLiteral("cmdClearAll"), this);
    connect(cmdOkay_, &QPushButton::clicked, this, [this] { cmdOkay_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(clear, &QPushButton::clicked, this, [this] { ClearAll(); });

    auto* side = new QVBoxLayout;
    side->addWidget(frame1);
    side->addWidget(frame2);
    side->addStretch();
    side->addWidget(cmdOkay_);
    side->addWidget(cancel);
    side->addWidget(clear);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(rows, 1);
    layout->addSpacing(12);
    layout->addLayout(side);
}

void VCH_cx_Filter::showEvent(QShowEvent* event)
{
    // Loading waits for the first show, so strCallerName must be set before then. Showing the same
    // dialog again keeps its entries and does not read the period anew.
    if (!loaded_)
        Load();
    QDialog::showEvent(event);
}

// The order matters: the value lists feed the contents, the contents must be in the combos before
// ClearAll can select the first one, and restore comes last because it overwrites the defaults set
// here.
void VCH_cx_Filter::Load()
{
    loaded_ = true;
    mdlGlobal::FixSystemFonts(this);
    readValueLists();
    // A list holding one empty string means there are no categories, so an empty list is passed
    // instead of a category with no name. The position in contents_ is also the combo index, and
    // CurrentCondition and cmdOkay_Click rely on the two matching.
    contents_ = Contents(categories_.size() == 1 && categories_.front().isEmpty() ? QStringList() : categories_);
    for (QComboBox* box : content_) {
        box->clear();
        for (const Content& content : contents_)
            box->addItem(content.text);
    }
    ClearAll();
    cmbValue_->hide();
    post_[StateAll]->setChecked(true);
    auditing_[StateAll]->setChecked(true);
    readScope();
    // An empty first content means that nothing has been confirmed yet.
    if (!LastConfirmed().Content.value(0).isEmpty())
        restore();
}

void VCH_cx_Filter::readValueLists()
{
    words_ = valueListOf(QStringLiteral("SELECT lb FROM m4box"));
    currencies_ = valueListOf(QStringLiteral("SELECT bbdm FROM bibie"));
    settlements_ = valueListOf(QStringLiteral("SELECT x1 FROM xjsfs"));
    users_ = userNames();
    categories_ = valueListOf(QStringLiteral("SELECT lb FROM leibie"));
}

// The period of the caller: the query window's year and month combos, or the book's period for
// the asset list (its month combo for a find in another month).
void VCH_cx_Filter::readScope()
{
    scope_ = {};
    QString year;
    // -1 stands for an unknown month and 0 for all months. Both end as "00" in the period text.
    int month = -1;
    const auto bookValue = [](const char* column) {
        try {
            return mdlDAO::GetScalar(QStringLiteral("SELECT %1 FROM qpls").arg(QLatin1String(column)));
        } catch (const std::exception& error) {
            mdlGlobal::LogError(mdlGlobal::DescribeError(error));
            return QVariant();
        }
    };
    if (strCallerName == QStringLiteral("AssetInput") || strCallerName == QStringLiteral("AssetFind")) {
        scope_.caller = strCallerName == QStringLiteral("AssetInput") ? AssetInput : AssetFind;
        const QVariant ij = bookValue("IJ");
        year = vb::IsNull(ij) ? QString() : vb::CStr(ij);
        if (scope_.caller == AssetInput) {
            // The asset entry takes its month from the book, while the asset find takes it from
            // the parent's period combo, where index 0 is month 1.
            const QVariant ue = bookValue("ue");
            month = vb::IsNull(ue) ? -1 : int(vb::Val(ue));
        } else if (auto* period = parentWidget() ? parentWidget()->findChild<QComboBox*>(QStringLiteral("cmbkjqj")) : nullptr) {
            month = period->currentIndex() + 1;
        }
    } else {
        scope_.caller = Voucher;
        QWidget* window = parentWidget();
        auto* years = window ? window->findChild<QComboBox*>(QStringLiteral("Combo2")) : nullptr;
        auto* months = window ? window->findChild<QComboBox*>(QStringLiteral("Combo1")) : nullptr;
        // The combo text must form a date once "1月1日" is added: "2024年" becomes "2024年1月1日" and
        // gives 2024. Otherwise the year stays empty.
        if (years && vb::IsDate(years->currentText() + QStringLiteral("1月1日")))
            year = QString::number(vb::CDate(years->currentText() + QStringLiteral("1月1日")).toDateTime().date().year());
        scope_.isNextYear = years && years->currentIndex() == 1;
        // The first item of the month combo means the whole year, so its index is already the
        // month number: index 3 is March.
        if (months)
            month = months->currentIndex();
        scope_.allMonths = month == 0;
    }
    // Year and two-digit month are joined without a separator: 2024 and 3 give "202403", and an
    // unknown year and month give "000000".
    scope_.periodText = (year.isEmpty() ? QStringLiteral("0000") : year)
                        + (month < 0 ? QStringLiteral("00") : QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
}

// Brings the rows to their starting state: row 0 is open with its first content, and the rows
// below are at -1 and disabled. Index -1 marks a row not yet opened, whereas 0 marks an open row
// with nothing chosen. The posting and auditing states are not touched.
void VCH_cx_Filter::ClearAll()
{
    isClearing_ = true;
    for (int i = kRows - 1; i >= 1; --i) {
        value_[size_t(i)]->clear();
        value_[size_t(i)]->setEnabled(false);
        relation_[size_t(i)]->clear();
        relation_[size_t(i)]->setEnabled(false);
        content_[size_t(i)]->setCurrentIndex(-1);
        content_[size_t(i)]->setEnabled(false);
    }
    for (int i = kRows - 2; i >= 0; --i) {
        andOr_[size_t(i)]->setCurrentIndex(-1);
        andOr_[size_t(i)]->setEnabled(false);
    }
    value_[0]->clear();
    value_[0]->setEnabled(false);
    relation_[0]->clear();
    relation_[0]->setEnabled(false);
    content_[0]->setCurrentIndex(0);
    content_[0]->setEnabled(true);
    isClearing_ = false;
}

void VCH_cx_Filter::fillRelations(int row, int content)
{
    QComboBox* relation = relation_[size_t(row)];
    relation->clear();
    relation->addItems(RelationsOf(content));
    relation->setCurrentIndex(0);
    // carriedRelation_ is set only while moveRowsUp shifts rows; it keeps the relation that
    // refilling the list would otherwise reset to the first one.
    if (!carriedRelation_.isEmpty())
        selectComboText(relation, carriedRelation_);
}

// Empties a row whose content is "(无)" and closes the row below it by setting that to -1.
// ContentChosen then only disables the closed row, so the recursion ends there.
void VCH_cx_Filter::clearRow(int row)
{
    relation_[size_t(row)]->clear();
    relation_[size_t(row)]->setEnabled(false);
    value_[size_t(row)]->clear();
    value_[size_t(row)]->setEnabled(false);
    if (row < kRows - 1) {
        andOr_[size_t(row)]->setCurrentIndex(-1);
        andOr_[size_t(row)]->setEnabled(false);
        content_[size_t(row + 1)]->setCurrentIndex(-1);
        ContentChosen(row + 1);
    }
}

// Keeps the filled rows together at the top with one open row after them. Choosing a content in
// row 0 fills its relations, enables its value, sets the connector to "且" and opens row 1 at index
// 0; the nested call for row 1 then clears it and closes row 2.
void VCH_cx_Filter::ContentChosen(int row)
{
    if (isClearing_)
        return;
    QComboBox* content = content_[size_t(row)];
    const int index = content->currentIndex();
    if (index < 0) {
        content->setEnabled(false);
        return;
    }
    const bool carried = !carriedRelation_.isEmpty();
    if (index > 0) {
        relation_[size_t(row)]->setEnabled(true);
        fillRelations(row, index);
        value_[size_t(row)]->setEnabled(true);
        // The last row has no connector and no row below to open.
        if (row == kRows - 1)
            return;
        if (!carried)
            value_[size_t(row)]->clear();
        andOr_[size_t(row)]->setEnabled(true);
        if (!carried)
            andOr_[size_t(row)]->setCurrentIndex(0);
        QComboBox* next = content_[size_t(row + 1)];
        // Only a closed row is opened here; a next row that already has a content keeps its
        // entries.
        if (next->currentIndex() < 0) {
            next->setEnabled(true);
            next->setCurrentIndex(0);
            ContentChosen(row + 1);
        }
        return;
    }
    if (row < kRows - 1 && content_[size_t(row + 1)]->currentIndex() > 0)
        moveRowsUp(row);
    else
        clearRow(row);
}

// "(无)" above filled rows: the rows below move up one place, so that filled rows stand together.
void VCH_cx_Filter::moveRowsUp(int row)
{
    // With rows 0 to 2 filled and row 1 set to "(无)", k starts at 2 and row 2 is copied to row 1.
    // The loop then stops with k at 3, and row 2, whose entries have moved, is reset to "(无)".
    int k = row + 1;
    for (; k < kRows && content_[size_t(k)]->currentIndex() > 0; ++k) {
        const QString value = value_[size_t(k)]->text();
        // A non-empty carried relation also tells ContentChosen not to clear the value and
        // connector of the row being filled.
        carriedRelation_ = relation_[size_t(k)]->currentText();
        content_[size_t(k - 1)]->setCurrentIndex(content_[size_t(k)]->currentIndex());
        ContentChosen(k - 1);
        value_[size_t(k - 1)]->setText(value);
        if (k < kRows - 1)
            andOr_[size_t(k - 1)]->setCurrentIndex(andOr_[size_t(k)]->currentIndex());
    }
    // Must be cleared before the next ContentChosen call, otherwise later choices by the user
    // would count as carried rows.
    carriedRelation_.clear();
    content_[size_t(k - 1)]->setCurrentIndex(0);
    ContentChosen(k - 1);
    // Row k - 2 is now the last filled one, so its connector returns to "且" instead of keeping the
    // one that came with the move.
    if (k - 2 >= 0 && k - 2 < kRows - 1)
        andOr_[size_t(k - 2)]->setCurrentIndex(0);
}

void VCH_cx_Filter::restore()
{
    const Confirmed& last = LastConfirmed();
    for (int i = 0; i < kRows; ++i) {
        // Contents are matched by text and not by index, because the categories in the list may
        // differ from those at the time of the last find.
        const int index = content_[size_t(i)]->findText(last.Content.value(i));
        if (index < 0 || last.Content.value(i).isEmpty())
            continue;
        content_[size_t(i)]->setEnabled(true);
        content_[size_t(i)]->setCurrentIndex(index);
        ContentChosen(i);
    }
    // A second pass is needed because ContentChosen refills the relations, resets the connectors
    // and clears values while the rows are being opened.
    for (int i = 0; i < kRows; ++i) {
        selectComboText(relation_[size_t(i)], last.Relation.value(i));
        if (i < kRows - 1)
            selectComboText(andOr_[size_t(i)], last.AndOr.value(i));
        value_[size_t(i)]->setText(last.tValue.value(i));
    }
    // The clamp keeps the index inside the three buttons; a stored 5 would select button 2.
    post_[size_t(std::clamp(last.oPost, 0, 2))]->setChecked(true);
    auditing_[size_t(std::clamp(last.oAuditing, 0, 2))]->setChecked(true);
}

// Does nothing for a content without a value list, so the plain text box keeps the focus.
void VCH_cx_Filter::ValueBoxEntered(int row)
{
    const int content = content_[size_t(row)]->currentIndex();
    if (!HasValueList(content))
        return;
    QStringList items;
    switch (content) {
    case 2: items = words_; break;
    case 6: items = currencies_; break;
    case 13: items = settlements_; break;
    case 20:
        for (int m = 1; m <= 12; ++m)
            items << QString::number(m);
        break;
    case 21: items = categories_; break;
    default: items = users_; break;
    }
    QLineEdit* box = value_[size_t(row)];
    // The tag must name the new row before the combo is shown, as the text handler writes to the
    // row it finds there.
    cmbValue_->setProperty("Tag", row);
    // If the combo is still visible, clearing it would send an empty text into the value box;
    // blocking the signals prevents that.
    cmbValue_->blockSignals(true);
    cmbValue_->clear();
    cmbValue_->addItems(items);
    cmbValue_->blockSignals(false);
    // The box and the combo are both children of the dialog, so the box's geometry can be used
    // without converting coordinates.
    cmbValue_->setGeometry(box->geometry());
    cmbValue_->show();
    cmbValue_->raise();
    const int at = box->text().isEmpty() ? 0 : cmbValue_->findText(box->text());
    cmbValue_->setCurrentIndex(at < 0 ? 0 : at);
    // Copied explicitly because addItems already selects the first item: setting index 0 again
    // sends no change, and the box would stay empty.
    box->setText(cmbValue_->currentText());
    cmbValue_->setFocus();
}

void VCH_cx_Filter::leaveValueList()
{
    const int row = cmbValue_->property("Tag").toInt();
    if (row >= 0 && row < kRows)
        value_[size_t(row)]->setText(cmbValue_->currentText());
    cmbValue_->hide();
}

// Drives the value list: focus entering a value box may open it, and focus leaving the combo
// stores the choice and hides it. FocusOut alone is not enough, since Qt also sends it when a
// combo opens its own drop-down; ui::FocusLeftEditor has to agree.
bool VCH_cx_Filter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        for (int i = 0; i < kRows; ++i)
            if (watched == value_[size_t(i)])
                ValueBoxEntered(i);
    if (watched == cmbValue_ && event->type() == QEvent::FocusOut && cmbValue_->isVisible()
        && ui::FocusLeftEditor(cmbValue_, *static_cast<QFocusEvent*>(event)))
        leaveValueList();
    return QDialog::eventFilter(watched, event);
}

Condition VCH_cx_Filter::CurrentCondition() const
{
    Condition condition;
    for (int i = 0; i < kRows; ++i) {
        // The first row without a content ends the condition. Row i of the result is therefore row
        // i on the screen, which cmdOkay_Click uses to put the focus on a refused value.
        if (content_[size_t(i)]->currentIndex() <= 0)
            break;
        Row row;
        row.content = content_[size_t(i)]->currentIndex();
        row.relation = relation_[size_t(i)]->currentText();
        row.value = value_[size_t(i)]->text();
        if (i < kRows - 1)
            row.andOr = andOr_[size_t(i)]->currentText();
        condition.rows.push_back(row);
    }
    for (int k = 0; k < 3; ++k) {
        if (post_[size_t(k)]->isChecked())
            condition.post = k;
        if (auditing_[size_t(k)]->isChecked())
            condition.audit = k;
    }
    return condition;
}

void VCH_cx_Filter::cmdOkay_Click()
{
    // Lets the button be used on a dialog that was never shown; without loading, contents_ and
    // scope_ would not be filled.
    if (!loaded_)
        Load();
    const Condition condition = CurrentCondition();
    // Stops at the first refused value and leaves the dialog open. Neither the result nor the
    // remembered find has been changed at that point.
    for (size_t i = 0; i < condition.rows.size(); ++i) {
        const QString refusal = CheckValue(contents_[size_t(condition.rows[i].content)], condition.rows[i]);
        if (refusal.isEmpty())
            continue;
        dialogs::MsgBox(refusal, dialogs::vbCritical, dialogs::defaultTitle());
        value_[i]->setFocus();
        value_[i]->selectAll();
        return;
    }
    const QString where = WhereClause(condition, contents_, scope_);
    // The voucher condition stays in the dialog as found_, while an asset window receives a
    // complete statement in its "FindStatement" property.
    if (scope_.caller == Voucher)
        found_ = where;
    else if (parentWidget())
        parentWidget()->setProperty("FindStatement", AssetStatement(where));
    Confirmed& last = LastConfirmed();
    // Emptied first because the lists are appended to below; without this, value(i) would keep
    // returning the entries of an earlier find.
    last = {};
    for (int i = 0; i < kRows; ++i) {
        last.Content << content_[size_t(i)]->currentText();
        last.Relation << relation_[size_t(i)]->currentText();
        last.tValue << value_[size_t(i)]->text();
        if (i < kRows - 1)
            last.AndOr << andOr_[size_t(i)]->currentText();
    }
    last.oPost = condition.post;
    last.oAuditing = condition.audit;
    accept();
}

// Drops a condition left from an earlier confirmation of this dialog. The remembered entries stay,
// so the next dialog still starts with the last confirmed find.
void VCH_cx_Filter::cmdCancel_Click()
{
    found_.clear();
    reject();
}
