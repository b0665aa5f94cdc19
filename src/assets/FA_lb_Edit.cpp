/*
 * Adds or changes one asset category. IsModify and SelectedName must be set before Form_Load runs,
 * because it chooses the captions from them and, in modify mode, reads the row and its digest.
 * Save checks the fields, passes them to write and, on success, brings the caller's list up to
 * date; modify mode then closes the window, while add mode clears the name for the next entry. The
 * residual rate is a percentage on screen and a fraction in the table, converted in Form_Load and
 * in write.
 */
#include "assets/FA_lb_Edit.h"

#include "assets/store/AssetBaseData.h"
#include "assets/store/DepreciationMethods.h"
#include "core/LoadedRecord.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountKeys.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ShownRecord.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CORVANE_REGISTER_BOOK_FORM(FA_lb_Edit)

namespace {

constexpr int kCategoryNameLimit = 20, kCategoryRateIntegerDigits = 2;

// The commas go first because Val stops reading at one. "5" becomes "5.00", and an empty box
// becomes "0.00", which Save refuses.
QString formatCategoryRate(const QString& text) { return vb::Format(vb::Val(QString(text).remove(u',')), QStringLiteral("###0.00")); }

} // namespace

const QStringList& FA_lb_Edit::Methods() { return DepreciationMethods::Names(); }

FA_lb_Edit::FA_lb_Edit(QWidget* owner, QListWidget* list) : QDialog(owner), list_(list)
{
    shown_ = new ui::ShownRecord(this);
    setObjectName(QStringLiteral("FA_lb_Edit"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("txtlbmc"));
    name_->setMaxLength(kCategoryNameLimit);
    ui::RefuseCharacters(name_, QStringLiteral("'|"));
    method_ = new QComboBox(this);
    method_->setObjectName(QStringLiteral("cmbzjff"));
    method_->addItems(Methods());
    rate_ = new QLineEdit(this);
    rate_->setObjectName(QStringLiteral("txtjczl"));
    rate_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A percentage below 100 with two decimals, typed by the amount box's rules.
    ui::AmountSettings rate;
    rate.IntLen = kCategoryRateIntegerDigits;
    rate.Sign = false;
    ui::TypeAmounts(rate_, rate);
    // A combo box of this kind has no returnPressed to connect as the line edits do, so
    // eventFilter catches its Enter key.
    method_->installEventFilter(this);
    // the box may finish its edit while the window is being torn down: the lambda reaches the box alone
    connect(rate_, &QLineEdit::editingFinished, rate_, [box = rate_] { box->setText(formatCategoryRate(box->text())); });
    connect(name_, &QLineEdit::returnPressed, method_, qOverload<>(&QWidget::setFocus));

    // Both buttons start without captions: IsModify is set only after construction, so Form_Load
    // supplies them.
    sure_ = ui::NamedButton(QString(), QStringLiteral("sure"), this);
    cancel_ = ui::NamedButton(QString(), QStringLiteral("cancel"), this);
    connect(sure_, &QPushButton::clicked, this, [this] { Save(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(rate_, &QLineEdit::returnPressed, sure_, qOverload<>(&QWidget::setFocus));

    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(rate_, 1);
    rateRow->addWidget(new QLabel(QStringLiteral("%"), this));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("类别名称："), name_);
    form->addRow(QStringLiteral("常用折旧方法："), method_);
    form->addRow(QStringLiteral("预计净残值率："), rateRow);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(sure_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);
    mdlGlobal::FixSystemFonts(this);
    resize(420, 150);
}

void FA_lb_Edit::Form_Load()
{
    setWindowTitle(QStringLiteral("资产类别") + (IsModify ? QStringLiteral("修改") : QStringLiteral("增加")));
    sure_->setText(IsModify ? QStringLiteral("确定") : QStringLiteral("增加"));
    cancel_->setText(IsModify ? QStringLiteral("取消") : QStringLiteral("关闭"));
    name_->clear();
    // The defaults of a new category are the second method of the list and 5 %. In modify mode the
    // stored row replaces them; they stay if no row is found.
    method_->setCurrentIndex(1);
    rate_->setText(QStringLiteral("5.00"));
    if (!IsModify)
        return;
    try {
        // the digest before the read: a change made between the two is refused at the save
        loaded_ = loadedrecord::Fingerprint(AssetBaseData::CategorySql(SelectedName));
        auto rs = mdlDAO::OpenRecordset(AssetBaseData::CategorySql(SelectedName));
        if (rs->eof())
            return;
        name_->setText(vb::CStr(vb::Nz(rs->field(0), QString())));
        // A stored method that is not in the list gives -1, which leaves the combo box without a
        // selection.
        method_->setCurrentIndex(int(Methods().indexOf(vb::CStr(vb::Nz(rs->field(1), QString())))));
        // The table holds the fraction: 0.05 is shown as 5.00.
        rate_->setText(vb::Format(vb::Val(rs->field(2)) * 100, QStringLiteral("##,##0.00")));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

bool FA_lb_Edit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The key is consumed here, so it does not travel on to the dialog, where Enter could press a
    // button.
    if (watched == method_ && ui::keyCode(*key) == ui::vbKeyReturn) {
        // Reached as by Tab, the rate is selected whole and typing replaces it.
        rate_->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The result is false in every case, so that Save can show the message, move the focus and leave
// in one statement.
bool FA_lb_Edit::refuse(const QString& text, int icon, QWidget* focus)
{
    dialogs::MsgBox(text, icon, dialogs::defaultTitle());
    focus->setFocus();
    return false;
}

// The checks run in order: empty name, zero rate, rate of 100 or more, and only then the write. A
// refusal by the store sends the focus to the name; an exception is shown and leaves the focus
// alone. In each case the typed values stay in place.
bool FA_lb_Edit::Save()
{
    // Only trailing blanks are cut: a name made of blanks alone is refused, while leading blanks
    // are kept.
    const QString name = vb::RTrim(name_->text());
    if (name.isEmpty())
        return refuse(QStringLiteral("请输入资产类别名称"), dialogs::vbCritical, name_);
    // An empty box reads as 0 and is refused with it, so a residual rate of 0 % cannot be saved.
    const double rate = vb::Val(QString(rate_->text()).remove(u','));
    if (rate == 0)
        return refuse(QStringLiteral("请输入预计净残值率"), dialogs::vbCritical, rate_);
    if (rate >= 100)
        return refuse(QStringLiteral("预计净残值率必须小于1！"), dialogs::vbCritical, rate_);
    try {
        if (const QString refusal = write(name, rate); !refusal.isEmpty())
            return refuse(refusal, dialogs::vbExclamation, name_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    if (IsModify) {
        // Done only after the write has succeeded, so the list does not show a name that was
        // refused.
        if (list_ && list_->currentItem())
            list_->currentItem()->setText(name);
        accept();
    } else {
        if (list_)
            list_->addItem(name);
        // Method and rate stay as they are for the next category. remember comes after the name is
        // cleared, so that the emptied form is the state later changes are measured against.
        name_->clear();
        name_->setFocus();
        shown_->remember();
    }
    return true;
}

QString FA_lb_Edit::write(const QString& name, double rate)
{
    // The rate is kept as the plain decimal of the fraction (5 % as 0.05), from whole hundredths.
    const qint64 hundredths = vb::Cents::fromDouble(rate).cents();
    // 5.25 becomes 525 hundredths and then "0.0525". Even a single hundredth gives "0.0001", which
    // the 'g' format still writes without an exponent.
    const AssetBaseData::Category category{name, method_->currentText(), QString::number(double(hundredths) / 10000.0, 'g', 15)};
    // SelectedName is the name the editor was opened with and category carries the one now typed,
    // so a rename hands over both.
    return IsModify ? AssetBaseData::ModifyCategory(SelectedName, loaded_, category) : AssetBaseData::AddCategory(category);
}

// Save is passed along so that a changed record can be stored on the way out; the base class
// closes the window only if mayLeave returns true.
void FA_lb_Edit::reject()
{
    if (shown_->mayLeave([this] { return Save(); }))
        QDialog::reject();
}
