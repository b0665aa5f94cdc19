// The filter of the operation-log viewer: builds the narrowed listing from the chosen user and dates.
#include "shell/SYS_Log_Filter.h"

#include "platform/app/App.h"
#include "users/store/FactoryBll.h"
#include "shell/SYS_Log.h"
#include "core/UIPublic.h"
#include "users/store/UserBLL.h"
#include "users/UserUI.h"
#include "core/mdlDAO.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The # signs delimit a Jet date literal; toString passes them through, as they are no format
// letters. Year first and fixed digits keep the text independent of the workstation's regional
// settings.
QString dateLiteral(const QDate& date) { return date.toString(QStringLiteral("#yyyy-MM-dd#")); }

QDateEdit* newDateBox(const QString& name, QWidget* parent)
{
    auto* box = new QDateEdit(parent);
    box->setObjectName(name);
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return box;
}

} // namespace

// The log window is both the Qt parent and the receiver of the result. Form_Load comes last
// because it fills the boxes made above.
SYS_Log_Filter::SYS_Log_Filter(SYS_Log* log) : QDialog(log), log_(log)
{
    setObjectName(QStringLiteral("SYS_Log_Filter"));
    setWindowTitle(QStringLiteral("操作日志过滤"));

    cboUser_ = new QComboBox(this);
    cboUser_->setObjectName(QStringLiteral("cboUser"));
    cboUser_->setMinimumWidth(160);
    dtpFrom_ = newDateBox(QStringLiteral("dtpFrom"), this);
    dtpTo_ = newDateBox(QStringLiteral("dtpTo"), this);
    cmdOK_ = new QPushButton(QStringLiteral("确定"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("用户名："), this), 0, 0);
    fields->addWidget(cboUser_, 0, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("日期从："), this), 1, 0);
    fields->addWidget(dtpFrom_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("至"), this), 1, 2);
    fields->addWidget(dtpTo_, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(cmdOK_, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Cancel(); });

    Form_Load();
}

SYS_Log_Filter::~SYS_Log_Filter() = default;

void SYS_Log_Filter::Form_Load()
{
    UIPublic::SetFormIcon(this);
    try {
        const auto bll = FactoryBll::NewUserBLL();
        UserUI::FillUserCombo(bll.get(), *cboUser_);
    } catch (...) {
        // An unreadable security file leaves only "(所有用户)" to choose.
    }
    // Inserted after the fill, so it stands at index 0 whether the fill worked, failed or stopped
    // halfway. Confirm relies on that position and not on the text.
    cboUser_->insertItem(0, kAllUsers);
    cboUser_->setCurrentIndex(0);

    // The current month so far: the lines a bookkeeper looks for first.
    const QDate today = app::today();
    // On the 15th the range runs from the 1st to the 15th; on the 1st both boxes show the same
    // day.
    dtpFrom_->setDate(QDate(today.year(), today.month(), 1));
    dtpTo_->setDate(today);
}

// With a user the condition reads ([FUser] = name) AND ([Fdate] BETWEEN first AND last); with an
// empty name only the date part remains. The name passes through QuoteSql because it comes from
// the list as free text, while the dates are formatted here. ListingSql adds the column list and
// the order, so filtered and full listings have the same columns.
QString SYS_Log_Filter::FilterSql(const QString& userName, const QDate& from, const QDate& to)
{
    QString where;
    if (!userName.isEmpty())
        where = QStringLiteral("([FUser] = ") + mdlDAO::QuoteSql(userName) + QStringLiteral(") AND ");
    where += QStringLiteral("([Fdate] BETWEEN ") + dateLiteral(from) + QStringLiteral(" AND ") + dateLiteral(to)
             + QStringLiteral(")");
    return SYS_Log::ListingSql(where);
}

void SYS_Log_Filter::Confirm()
{
    // The first entry means every user, even should a user of that name exist.
    const QString userName = cboUser_->currentIndex() > 0 ? cboUser_->currentText() : QString();
    // The log window judges the outcome by this tag and not by the dialog's result code, so
    // accept() alone would change nothing there.
    handOver(FilterSql(userName, dtpFrom_->date(), dtpTo_->date()));
    accept();
}

// Closing by the title bar skips this and leaves the tag empty, which the log window treats the
// same way.
void SYS_Log_Filter::Cancel()
{
    handOver(SYS_Log::kTagCancel);
    reject();
}

void SYS_Log_Filter::handOver(const QString& tag)
{
    // With no log window given, the result is dropped and the dialog still closes normally.
    if (log_)
        log_->setFilterTag(tag);
}
