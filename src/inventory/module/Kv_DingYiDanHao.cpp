// A start number is digits only: the sequence moves on by adding one to it, which a sign or an
// exponent would break. The row is replaced, never added to, so a type has one numbering row.
#include "inventory/module/Kv_DingYiDanHao.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "ledger/store/mAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/vb/vb.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Runs during static initialisation. The factory passes only the owner, so sDjlx, sLocked and
// inTxt must be set on the window after it is created and before Load.
JXC_REGISTER_FORM_NAMED(Kv_DingYiDanHao, "Kv_定义单号")

namespace {

// A fixed sample for the label and the preview; it is not part of the scheme that Save stores.
const QString kDateSample = QStringLiteral("020521");

// An empty text passes, because all_of is true for no characters. That is needed: Save checks both
// start numbers, and Load leaves the custom one blank for a type without a row. "0012" passes,
// while "+5", "1e3" and full-width digits are refused.
bool isStartNumber(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The document form of the type when it is on screen; its sheet is the one named Picture1.
jxcsheet::JxcSheet* callerSheet(const QString& djlx)
{
    // For type "J02" the form looked for is "KvJ02". Null comes back when it is not loaded, not
    // visible or has no such sheet, and callers must test for that.
    const QString formName = QStringLiteral("Kv") + djlx;
    if (!mAccount::IsFormLoaded(formName))
        return nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName().compare(formName, Qt::CaseInsensitive) == 0) {
            if (auto* sheet = window->findChild<jxcsheet::JxcSheet*>(QStringLiteral("Picture1")))
                return sheet;
        }
    return nullptr;
}

} // namespace

// Only builds the controls. The values come with Load, which needs sDjlx.
Kv_DingYiDanHao::Kv_DingYiDanHao(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Kv_定义单号"));
    setWindowTitle(QStringLiteral("自动编号"));
    Option1[0] = new QRadioButton(QStringLiteral("默认:"), this);
    Option1[1] = new QRadioButton(QStringLiteral("自定义:"), this);
    Text1 = new QLineEdit(this);
    Text2 = new QLineEdit(this);
    Text3 = new QLineEdit(this);
    Text4 = new QLineEdit(this);
    // With the six-digit date, both forms end at 20 characters at most: 4 + 6 + 10 by default, 10
    // + 10 for the custom one.
    Text1->setMaxLength(4);
    Text2->setMaxLength(10);
    Text3->setMaxLength(10);
    Text4->setMaxLength(10);
    ui::RefuseCharacters(Text1, QStringLiteral("-'[]|"));
    ui::RefuseCharacters(Text3, QStringLiteral("-'[]|"));
    ui::RefuseCharacters(Text2, QStringLiteral("'[|"));
    ui::RefuseCharacters(Text4, QStringLiteral("'[|"));
    Fsrq = new QLabel(kDateSample, this);
    Label6 = new QLabel(this);
    Label7 = new QLabel(this);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    ok->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(Option1[0], 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("字符"), this), 0, 1);
    grid->addWidget(Text1, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("日期"), this), 0, 3);
    grid->addWidget(Fsrq, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("起始顺序号"), this), 0, 5);
    grid->addWidget(Text2, 0, 6);
    grid->addWidget(Label6, 1, 1, 1, 6);
    grid->addWidget(Option1[1], 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("字符"), this), 2, 1);
    grid->addWidget(Text3, 2, 2, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("起始顺序号"), this), 2, 5);
    grid->addWidget(Text4, 2, 6);
    grid->addWidget(Label7, 3, 1, 1, 6);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(520, 170);

    for (QLineEdit* box : {Text1, Text2, Text3, Text4})
        connect(box, &QLineEdit::textChanged, this, [this] { RefreshPreviews(); });
    // One button is enough to watch: the two share a parent and exclude each other, so choosing
    // 自定义 switches this one off and passes false.
    connect(Option1[0], &QRadioButton::toggled, this, [this](bool on) { ChooseDefault(on); });
    // The window closes only after a successful save; a refusal or an error leaves it open with
    // the typed values.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int Kv_DingYiDanHao::NumberField(const QString& djlx)
{
    return djlx == QLatin1String("J06") || djlx == QLatin1String("J16") ? 12 : 2;
}

// Fills the boxes from the type's numbering row, or with proposals when it has none. loaded_ is
// kept as the state that Save passes along with the typed one.
void Kv_DingYiDanHao::Load()
{
    loaded_ = KvJxc::ReadNumberScheme(sDjlx);
    if (!loaded_) {
        Option1[0]->setChecked(true);
        const QString prefix = KvJxc::DefaultNumberPrefix(sDjlx);
        if (!prefix.isEmpty())
            Text1->setText(prefix);
        // The sequence is text, so its leading zeros survive.
        Text2->setText(QStringLiteral("0001"));
        Text3->clear();
        Text4->clear();
    } else {
        Option1[loaded_->useDefault ? 0 : 1]->setChecked(true);
        Text1->setText(loaded_->characters);
        Text2->setText(loaded_->sequence);
        Text3->setText(loaded_->customCharacters);
        Text4->setText(loaded_->customSequence);
    }
    // Called outright because toggled may not fire: on a fresh window a custom scheme leaves the
    // default button off, as it already was, and the wrong pair of boxes would stay enabled.
    ChooseDefault(Option1[0]->isChecked());
    RefreshPreviews();
}

void Kv_DingYiDanHao::ChooseDefault(bool useDefault)
{
    Text1->setEnabled(useDefault);
    Text2->setEnabled(useDefault);
    Text3->setEnabled(!useDefault);
    Text4->setEnabled(!useDefault);
}

// Shows what each form would give. Characters "AB" and start "0001" read AB0205210001 in the
// default line; the custom line joins its two parts without a date.
void Kv_DingYiDanHao::RefreshPreviews()
{
    Label6->setText(QStringLiteral("即： ") + Text1->text() + kDateSample + Text2->text());
    Label7->setText(QStringLiteral("即： ") + Text3->text() + Text4->text());
}

bool Kv_DingYiDanHao::Save()
{
    // Both start numbers are checked, also the one of the form not chosen, because the saved
    // scheme contains both.
    for (QLineEdit* start : {Text2, Text4}) {
        if (!isStartNumber(start->text())) {
            dialogs::MsgBox(QStringLiteral("起始顺序号为数值型!"), dialogs::vbExclamation);
            start->setFocus();
            return false;
        }
    }
    try {
        // The values go in by position: the default flag, characters, sequence, then custom
        // characters and custom sequence. Reordering the struct's fields would mix them up without
        // a compile error between the strings.
        const KvJxc::NumberScheme typed{Option1[0]->isChecked(), Text1->text(), Text2->text(), Text3->text(), Text4->text()};
        if (const QString refusal = KvJxc::SaveNumberScheme(sDjlx, loaded_, typed); !refusal.isEmpty()) {
            dialogs::MsgBox(refusal, dialogs::vbExclamation, QStringLiteral("提示"));
            return false;
        }
        // Read again before the hand-over: if that step throws, the window stays open, and the
        // next 确定 starts from the row as it now stands instead of the old one.
        loaded_ = KvJxc::ReadNumberScheme(sDjlx);
        if (sLocked != -1)
            handToCaller();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    return true;
}

// Must follow the save, because the number is asked for anew by type and not built from the boxes.
// Without an open sheet no number is asked for.
void Kv_DingYiDanHao::handToCaller()
{
    jxcsheet::JxcSheet* sheet = callerSheet(sDjlx);
    if (!sheet)
        return;
    const QString number = KvJxc::GetDefaultDocumentNo(sDjlx);
    const int field = NumberField(sDjlx);
    sheet->SetTextRect(field, number);
    // inTxt was settled before the window opened. It tells whether the sheet's edit box stands on
    // the number field and needs the new text itself, or the field is to be drawn.
    if (inTxt)
        sheet->SetText(number);
    else
        sheet->print_WenBen(field);
}

void Kv_DingYiDanHao::ShowForSheet(jxcsheet::JxcSheet& sheet, const QString& djlx, bool readOnly, bool draftFollows,
                                   QWidget* owner)
{
    const int field = NumberField(djlx);
    const jxcsheet::JxcSheetModel& m = sheet.model();
    Kv_DingYiDanHao window(owner);
    // The edit box counts only when it is active and on this very field, for example index 12 for
    // J06.
    window.inTxt = m.inText && m.txtIndex == field;
    window.sDjlx = djlx;
    window.sLocked = readOnly ? -1 : 0;
    // A copy of the text, while m stays a reference to the live model, so the comparison below
    // sees what the window put there.
    const QString before = m.TextRect(field);
    dialogs::ShowModal(window);
    // The text decides, not the dialog's result. Cancelling, or a save that yields the same
    // number, leaves the document's flags as they were.
    if (m.TextRect(field) != before) {
        sheet.model().CanExit = false;
        if (draftFollows)
            sheet.model().CanAdd_Pz = true;
    }
}
