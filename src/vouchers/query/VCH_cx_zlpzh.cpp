#include "vouchers/query/VCH_cx_zlpzh.h"

#include "core/UIPublic.h"
#include "core/mdlGlobal.h"
#include "ledger/store/CVoucherGroup.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/vb/vb.h"
#include "vouchers/store/VoucherRenumber.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

int numberInBox(const QLineEdit* box) { return vb::IsNumeric(box->text()) ? int(vb::Val(box->text())) : 0; }

} // namespace

VCH_cx_zlpzh::VCH_cx_zlpzh(const QString& sType, const QString& strFgroup, const VoucherQueryOps::QueryView& view,
                           const QString& periodText, QWidget* owner)
    : QDialog(owner), type_(sType), view_(view)
{
    setObjectName(QStringLiteral("VCH_cx_zlpzh"));
    setWindowTitle(sType);
    UIPublic::SetFormIcon(this);
    words_ = new QComboBox(this);
    words_->setObjectName(QStringLiteral("cmbPzlb"));
    start_ = new QLineEdit(this);
    start_->setObjectName(QStringLiteral("txtStartNum"));
    end_ = new QLineEdit(this);
    end_->setObjectName(QStringLiteral("TxtEndNum"));
    newStart_ = new QLineEdit(this);
    newStart_->setObjectName(QStringLiteral("TxtZlStartNum"));
    newEnd_ = new QLabel(this);
    newEnd_->setObjectName(QStringLiteral("TxtZlEndNum"));
    newEnd_->setMinimumWidth(60);
    for (QLineEdit* box : {start_, end_, newStart_})
        box->setValidator(new QIntValidator(0, 999999, box));
    frame2_ = new QGroupBox(this);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    newWords_ = new QComboBox(frame2_);
    newWords_->setObjectName(QStringLiteral("cmbPzlbNew"));
    auto* frameLayout = new QHBoxLayout(frame2_);
    frameLayout->addWidget(new QLabel(QStringLiteral("修改成："), frame2_));
    frameLayout->addWidget(newWords_, 1);
    frame2_->setVisible(ChangingWord());

    auto* period = new QLabel(QStringLiteral("会计期间：") + periodText, this);
    period->setObjectName(QStringLiteral("LabKjqj"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("凭证类别："), this), 0, 0);
    grid->addWidget(words_, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("凭证号从："), this), 1, 0);
    grid->addWidget(start_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("到"), this), 1, 2);
    grid->addWidget(end_, 1, 3);
    if (!ChangingWord()) {
        grid->addWidget(new QLabel(QStringLiteral("整理成："), this), 2, 0);
        grid->addWidget(newStart_, 2, 1);
        grid->addWidget(new QLabel(QStringLiteral("到"), this), 2, 2);
        grid->addWidget(newEnd_, 2, 3);
    } else {
        newStart_->hide();
        newEnd_->hide();
    }
    confirm_ = ui::NamedButton(QStringLiteral("确定"), QStringLiteral("cmdConfirm"), this);
    auto* cancel = ui::NamedButton(QStringLiteral("取消"), QStringLiteral("cmdCancel"), this);
    connect(confirm_, &QPushButton::clicked, this, [this] { cmdConfirm_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        IsCoordinate = false;
        reject();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirm_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(period);
    layout->addLayout(grid);
    layout->addWidget(frame2_);
    layout->addLayout(buttons);

    try {
        words_->clear();
        words_->addItems(CVoucherGroup::Words());
    } catch (const std::exception& error) {
        mdlGlobal::LogError(mdlGlobal::DescribeError(error));
    }
    words_->setCurrentIndex(std::max(words_->findText(strFgroup), 0));
    connect(words_, &QComboBox::currentIndexChanged, this, [this] { WordChosen(); });
    connect(start_, &QLineEdit::textEdited, newStart_, &QLineEdit::clear);
    connect(end_, &QLineEdit::textEdited, newStart_, &QLineEdit::clear);
    connect(newStart_, &QLineEdit::textChanged, this, [this] { NewStartChanged(); });
    WordChosen();
}

bool VCH_cx_zlpzh::ChangingWord() const { return type_ == QStringLiteral("修改凭证字"); }

void VCH_cx_zlpzh::WordChosen()
{
    try {
        const auto range = VoucherRenumber::RangeOfWord(view_, words_->currentText(), view_.month);
        start_->setText(range.first);
        end_->setText(range.last);
        newStart_->clear();
        if (ChangingWord()) {
            newWords_->clear();
            newWords_->addItems(VoucherRenumber::WordsForChange(words_->currentText()));
            newWords_->setCurrentIndex(0);
            confirm_->setEnabled(newWords_->count() > 0);
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void VCH_cx_zlpzh::NewStartChanged()
{
    const int s = numberInBox(newStart_);
    // an emptied start box, as every edit of the range leaves it, needs no count
    if (s == 0) {
        newEnd_->clear();
        return;
    }
    int count = 0;
    try {
        count = VoucherRenumber::CountNumbersInRange(view_, words_->currentText(), view_.month, numberInBox(start_), numberInBox(end_));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    newEnd_->setText(count > 0 ? QString::number(s + count - 1) : QString());
}

bool VCH_cx_zlpzh::refuse(QLineEdit* box, const QString& message)
{
    mdlGlobal::ShowMsgBox(message, dialogs::vbCritical, dialogs::defaultTitle());
    box->setFocus();
    return false;
}

void VCH_cx_zlpzh::cmdConfirm_Click()
{
    if (numberInBox(start_) == 0) {
        refuse(start_, QStringLiteral("请输入起始凭证号！"));
        return;
    }
    if (numberInBox(end_) == 0) {
        refuse(end_, QStringLiteral("请输入终止凭证号！"));
        return;
    }
    const QString word = words_->currentText();
    if (!ChangingWord()) {
        if (numberInBox(newStart_) == 0) {
            refuse(newStart_, QStringLiteral("请输入整理后的开始凭证号！"));
            return;
        }
        if (int(vb::Val(newEnd_->text())) < numberInBox(newStart_)) {
            refuse(start_, QStringLiteral("凭证无法整理，请重新输入！"));
            return;
        }
        CredenceStartNum = numberInBox(start_);
        CredenceEndNum = numberInBox(end_);
        CoordinateCredenceStartNum = numberInBox(newStart_);
        CoordinateCredenceEndNum = int(vb::Val(newEnd_->text()));
        CoordinateCredenceWord = word;
        IsCoordinate = true;
        accept();
        return;
    }
    const QString newWord = newWords_->currentText().trimmed();
    if (newWord == word) {
        IsCoordinate = false;
        accept();
        return;
    }
    try {
        const auto result = VoucherRenumber::ChangeVoucherWord(view_, word, newWord, numberInBox(start_), numberInBox(end_), view_.month);
        if (!result.message.isEmpty())
            mdlGlobal::ShowMsgBox(result.message, result.error ? dialogs::vbCritical : dialogs::vbExclamation,
                                  result.title.isEmpty() ? dialogs::defaultTitle() : result.title);
        if (!result.changed)
            return;
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    CoordinateCredenceWord = word;
    IsCoordinate = true;
    accept();
}
