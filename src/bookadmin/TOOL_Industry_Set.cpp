/*
 * Lets the user store the industry of the open book. Showing the window fills the list from
 * TradeType and keeps the raw TradeID read from qpls; confirming passes that kept value together
 * with the choice to AccountSystemChange::SetIndustry, which answers with a refusal text or an
 * empty string. The window closes as accepted only on an empty answer, so after a refusal or an
 * exception the user can choose again. Loading must come before confirming, because it supplies
 * both the list and the value to compare with.
 */
#include "bookadmin/TOOL_Industry_Set.h"

#include "bookadmin/store/AccountSystemChange.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/error/NumberedError.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(TOOL_Industry_Set)

namespace {

// The window's failures go to the shared error box in Chinese; the routine that failed goes to the log.
void showProcedureError(const std::exception& error, const char* procedure)
{
    errors::log(QStringLiteral("TOOL_Industry_Set::%1 failed").arg(QString::fromLatin1(procedure)));
    mdlGlobal::ShowError(error);
}

} // namespace

TOOL_Industry_Set::TOOL_Industry_Set(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TOOL_Industry_Set"));
    setWindowTitle(QStringLiteral("设置行业类别"));
    cboTradeSelect_ = new QComboBox(this);
    cboTradeSelect_->setObjectName(QStringLiteral("cboTradeSelect"));
    cboTradeSelect_->setMinimumWidth(320);
    auto* label = new QLabel(QStringLiteral("请选择账套所对应的行业类别(&S)："), this);
    label->setBuddy(cboTradeSelect_);
    cmdOK_ = new QPushButton(QStringLiteral("确定"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    auto* cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(cboTradeSelect_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // 确定 waits for an industry: with none chosen there is nothing it could store.
    connect(cboTradeSelect_, &QComboBox::currentIndexChanged, this,
            [this](int index) { cmdOK_->setEnabled(index >= 0); });
    mdlGlobal::FixSystemFonts(this);
}

void TOOL_Industry_Set::showEvent(QShowEvent* event)
{
    // A window that is hidden and shown again keeps its list and its stored value; only the first
    // show reads the database.
    if (!loaded_)
        Form_Load();
    QDialog::showEvent(event);
}

void TOOL_Industry_Set::Form_Load()
{
    // Set before the queries, so a load that throws is reported once and is not repeated at the
    // next show.
    loaded_ = true;
    try {
        cboTradeSelect_->clear();
        storedTrade_ = mdlDAO::GetScalar(QStringLiteral("SELECT TradeID FROM qpls"));
        auto rs = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT [TradeID], [TradeName] FROM [TradeType] WHERE [TradeID]>=0 AND [TradeID]<1017 "
                           "ORDER BY [DispID]"));
        for (; !rs->eof(); rs->moveNext())
            cboTradeSelect_->addItem(vb::CStr(vb::Nz(rs->field(1), QString())), vb::CLng(rs->field(0)));
        rs->close();
        // findData gives -1 when the book's industry is not among the listed ones; the box then
        // shows no choice, and the user has to pick one before confirming.
        cboTradeSelect_->setCurrentIndex(cboTradeSelect_->findData(mdlGlobal::GetTradeID()));
        // Set directly because the change signal is not enough: with an empty list the index stays
        // at -1 throughout, nothing is emitted, and the button would keep its enabled state.
        cmdOK_->setEnabled(cboTradeSelect_->currentIndex() >= 0);
    } catch (const std::exception& error) {
        showProcedureError(error, "Form_Load");
    }
}

void TOOL_Industry_Set::cmdOK_Click()
{
    if (cboTradeSelect_->currentIndex() < 0)
        return;
    try {
        const int chosen = cboTradeSelect_->currentData().toInt();
        // The industry is written over the one the window showed, never over one another operator set since.
        const QString refusal = AccountSystemChange::SetIndustry(storedTrade_, chosen);
        if (!refusal.isEmpty()) {
            mdlGlobal::ShowRefusal(refusal);
            return;
        }
        accept();
    } catch (const std::exception& error) {
        showProcedureError(error, "cmdOK_Click");
    }
}
