/*
 * Assigns a ledger account, and an auxiliary item where the account has a class, to the document
 * setting named by KjkmName, with a sample voucher for Djlx. The opener sets those members and
 * ReadOnly after construction; the first showEvent then runs Load. A typed or picked code goes
 * through CodeChanged, which drops the item and looks up the new class, while PickItem fills the
 * item. Save sends the codes together with the digest taken in Load, so that a row changed in the
 * meantime is not overwritten unnoticed.
 */
#include "inventory/module/Kv_KuaiJiKeMu.h"

#include "core/UIBasic.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/store/JxcCashBank.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/Kv_Jxc.h"
#include "ledger/store/mAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

JXC_REGISTER_FORM_NAMED(Kv_KuaiJiKeMu, "Kv_会计科目")

namespace {

const QString kClassSuffix = QStringLiteral("代码：");

// Counts display columns, not characters: a character beyond ASCII takes two, so "原材料" is 6 and
// "A1" is 2.
int columns(const QString& text)
{
    int width = 0;
    for (QChar c : text)
        width += c.unicode() > 0x7f ? 2 : 1;
    return width;
}

// side "借" or "贷" or empty for a continuation; the account padded to column 38, then the amount.
QString sampleLine(const QString& side, const QString& account, bool negative)
{
    // Four blanks are as wide as a side with its full-width colon, so continuation accounts start
    // in the same column.
    QString text = (side.isEmpty() ? QStringLiteral("    ") : side + QStringLiteral("：")) + account;
    // The minus sign takes one column, so padding to 37 keeps the amounts aligned with those
    // padded to 38. "借：原材料" is 10 columns wide and gets 28 blanks, or 27 when negative.
    const int padTo = negative ? 37 : 38;
    // qMax keeps the count from going below zero for an account wider than the column; its amount
    // then follows directly.
    text += QString(qMax(0, padTo - columns(text)), u' ');
    return text + (negative ? QStringLiteral("-XXXX元 ") : QStringLiteral("XXXX元 "));
}

// Turns a result of SaveDocumentAccount into its message. A code not listed gives an empty text,
// for which Save opens no box.
QString refusalMessage(int result)
{
    switch (result) {
    case -1: return QStringLiteral("输入的科目代码错误，请重新输入！");
    case -2: return QStringLiteral("输入的科目为非明细科目,请重新输入！");
    case -4: return QStringLiteral("核算项目类已被删除！");
    case -5: return QStringLiteral("核算项目代码错误，请重新输入！");
    case -20: return QStringLiteral("请输入科目属性是‘往来科目’的会计科目，所有的付款过程都到‘付款单’处理！");
    default: return {};
    }
}

} // namespace

// Returns one line per entry, or an empty list for a type without a sample. The edition matters
// only for J02, where 1 debits 原材料 and any other value 材料采购. An entry with an empty side continues
// the side above it.
QStringList Kv_KuaiJiKeMu::SampleVoucher(const QString& djlx, int edition)
{
    const QString vat = QStringLiteral("应交税金－应交增值税－进项税额");
    const QString outVat = QStringLiteral("应交税金－应交增值税－销项税额");
    const QString d = QStringLiteral("借");
    const QString c = QStringLiteral("贷");
    struct Entry {
        QString side;
        QString account;
    };
    QList<Entry> entries;
    // Becomes true for J04 and J14 only. It is assigned after a comma so that it stays within the
    // single statement of its branch; a semicolon there would break the else chain.
    bool negative = false;
    if (djlx == u"J02")
        entries = {{d, edition == 1 ? QStringLiteral("原材料") : QStringLiteral("材料采购")}, {{}, vat}, {c, QStringLiteral("应付款")}};
    else if (djlx == u"J03")
        entries = {{d, QStringLiteral("原材料")}, {c, QStringLiteral("材料采购")}};
    else if (djlx == u"J04")
        entries = {{d, QStringLiteral("材料采购")}, {{}, vat}, {c, QStringLiteral("应付款")}}, negative = true;
    else if (djlx == u"J06")
        entries = {{d, QStringLiteral("应付款")}, {{}, QStringLiteral("预付款")}, {c, QStringLiteral("预付款")}, {{}, QStringLiteral("银行存款")}};
    else if (djlx == u"J12" || djlx == u"J14")
        entries = {{d, QStringLiteral("应收款")}, {c, QStringLiteral("产品销售收入")}, {{}, outVat}}, negative = djlx == u"J14";
    else if (djlx == u"J16")
        entries = {{d, QStringLiteral("银行存款")}, {{}, QStringLiteral("预收款")}, {c, QStringLiteral("预收款")}, {{}, QStringLiteral("应收款")}};
    else if (djlx == u"J17")
        entries = {{d, QStringLiteral("现金")}, {c, outVat}, {{}, QStringLiteral("商品销售收入")}};
    QStringList lines;
    for (const Entry& e : entries)
        lines << sampleLine(e.side, e.account, negative);
    return lines;
}

// Fits a text in three steps: the label's own font if it is narrow enough, then a plain 宋体 reduced
// point by point down to 8, and last a break into two lines.
void FitStripText(QLabel& strip, const QString& text)
{
    const QFont own = strip.font();
    // Leaves 4 pixels spare, so the 236-pixel name strip offers 232 for text.
    const int width = strip.width() - 4;
    QFont font = own;
    if (QFontMetrics(font).horizontalAdvance(text) > width) {
        font = QFont(QStringLiteral("宋体"), own.pointSize());
        font.setBold(false);
        while (font.pointSize() > 8 && QFontMetrics(font).horizontalAdvance(text) > width)
            font.setPointSize(font.pointSize() - 1);
    }
    QString shown = text;
    const QFontMetrics metrics(font);
    // Measured in the font just settled on. The first line takes the longest beginning that fits
    // and the rest goes below it unmeasured, so the label needs height for two lines.
    if (metrics.horizontalAdvance(text) > width) {
        int fits = 0;
        while (fits < text.size() && metrics.horizontalAdvance(text.left(fits + 1)) <= width)
            ++fits;
        shown = text.left(fits) + u'\n' + text.mid(fits);
    }
    strip.setFont(font);
    strip.setText(shown);
}

Kv_KuaiJiKeMu::Kv_KuaiJiKeMu(QWidget* owner) : QDialog(owner) { build(); }

void Kv_KuaiJiKeMu::build()
{
    setObjectName(QStringLiteral("Kv_会计科目"));
    setWindowTitle(QStringLiteral("指定会计科目："));
    frame_ = new QGroupBox(this);
    Text1 = new QLineEdit(frame_);
    Text1->setMaxLength(15);
    Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), Text1));
    Command1 = new QPushButton(QStringLiteral("..."), frame_);
    PicName = new QLabel(frame_);
    // Two rows of 20 pixels, so that a long account name broken by FitStripText still shows.
    PicName->setFixedSize(236, 20 * 2);
    PicName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PicFzhs = new QLabel(frame_);
    PicFzhs->setFixedSize(72 + 40, 28);
    PicFzhs->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text2 = new QLineEdit(frame_);
    Text2->setReadOnly(true);
    Command2 = new QPushButton(QStringLiteral("..."), frame_);
    for (QPushButton* b : {Command1, Command2})
        b->setFixedWidth(28);
    auto* grid = new QGridLayout(frame_);
    grid->addWidget(new QLabel(QStringLiteral("科目代码:"), frame_), 0, 0, Qt::AlignRight);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(Command1, 0, 2);
    grid->addWidget(PicName, 1, 1, 1, 2);
    grid->addWidget(PicFzhs, 2, 0);
    grid->addWidget(Text2, 2, 1);
    grid->addWidget(Command2, 2, 2);
    Label1 = new QLabel(QStringLiteral("* 系统产生的记账凭证是以下格式："), this);
    Label2 = new QLabel(this);
    // The sample lines are laid out in columns, a Chinese character two wide: a fixed-pitch face keeps them.
    QFont mono(QStringLiteral("Noto Sans Mono CJK SC"));
    mono.setStyleHint(QFont::TypeWriter);
    Label2->setFont(mono);
    Command3 = new QPushButton(QStringLiteral("确定(&Q)"), this);
    auto* leave = new QPushButton(QStringLiteral("离开(&E)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command3);
    buttons->addWidget(leave);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addStretch();
    layout->addLayout(buttons);
    // textEdited fires for typing but not for setText. Load can therefore fill the code without
    // losing the stored item, and PickAccount has to call CodeChanged itself.
    connect(Text1, &QLineEdit::textEdited, this, [this] { CodeChanged(); });
    connect(Command1, &QPushButton::clicked, this, [this] { PickAccount(); });
    connect(Command2, &QPushButton::clicked, this, [this] { PickItem(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Save(); });
    connect(leave, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the code box would press the account picker's button next to it.
    ui::NoDefaultButtons(this);
}

// A window can be shown more than once; loaded_ keeps a later showing from replacing what the user
// has typed.
void Kv_KuaiJiKeMu::showEvent(QShowEvent* event)
{
    // Opened by name, the members are set after construction.
    if (!loaded_)
        Load();
    QDialog::showEvent(event);
}

// The class is read from the property, not from the label's text, which carries a suffix and
// perhaps a line break added by FitStripText.
QString Kv_KuaiJiKeMu::klass() const
{
    QString text = PicFzhs->property("klass").toString();
    return text;
}

void Kv_KuaiJiKeMu::showClass(const QString& klass)
{
    PicFzhs->setProperty("klass", klass);
    FitStripText(*PicFzhs, klass.isEmpty() ? QString() : klass + kClassSuffix);
    // The label, the item box and its button appear together. An empty class means the account
    // takes no item, and all three are hidden.
    for (QWidget* w : {static_cast<QWidget*>(PicFzhs), static_cast<QWidget*>(Text2), static_cast<QWidget*>(Command2)})
        w->setVisible(!klass.isEmpty());
}

// Takes the account from Text1, so the code must be in the box before this is called. An item name
// is added after a hyphen.
void Kv_KuaiJiKeMu::showName(const QString& itemName)
{
    const QString full = mAccount::GetAccountFullName(Text1->text());
    FitStripText(*PicName, itemName.isEmpty() ? full : full + u'-' + itemName);
}

void Kv_KuaiJiKeMu::Load()
{
    loaded_ = true;
    const int edition = int(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT [Edition] FROM [jxcinitialize]"))));
    const QStringList sample = SampleVoucher(Djlx, edition);
    Label2->setText(sample.join(u'\n'));
    Label1->setVisible(Djlx != u"J27");
    Label2->setVisible(Djlx != u"J27");
    // J27 has no sample: the dialog is lower, and keeps its height when resized.
    setMinimumWidth(440);
    // Runs after the sample labels are shown or hidden, so that sizeHint counts only what is
    // visible before the height is fixed.
    layout()->activate();
    setFixedHeight(sizeHint().height());
    frame_->setTitle(KjkmName);
    // The blank state comes first, and it remains when no row is found or its code is empty.
    FitStripText(*PicName, {});
    showClass({});

    // Taken before the row is read, so that a change made meanwhile shows at the save.
    loadedDigest_ = Kv_Jxc::DocumentAccountDigest(KjkmName, mdlGlobal::gstrJxcAcctCode);
    // Supplier and customer settings have a row for each code in gstrJxcAcctCode, held in gys or
    // LSZD2. Other settings are found by name alone.
    QString filter = QStringLiteral("[djlx]=") + JxcSql::q(KjkmName);
    if (Kv_Jxc::IsSupplierSetting(KjkmName))
        filter += QStringLiteral(" AND [gys]=") + JxcSql::q(mdlGlobal::gstrJxcAcctCode);
    else if (Kv_Jxc::IsCustomerSetting(KjkmName))
        filter += QStringLiteral(" AND [LSZD2]=") + JxcSql::q(mdlGlobal::gstrJxcAcctCode);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [kjkm], [hsxml], [hsxmdm] FROM [jxcgczb] WHERE ") + filter);
    if (!rs->eof()) {
        Text1->setText(JxcSql::text(rs, QStringLiteral("kjkm")));
        Text2->setText(JxcSql::text(rs, QStringLiteral("hsxmdm")));
        const QString stored = JxcSql::text(rs, QStringLiteral("hsxml"));
        // Without an account there is nothing for an item to belong to, so name and class stay
        // blank. A row without a class shows the account name alone, and no item is looked up.
        if (!Text1->text().isEmpty()) {
            showName(stored.isEmpty() ? QString() : KvJxc::AuxItemNameOrWarn(stored, Text2->text()));
            showClass(stored);
        }
    }
    // Only typing and saving are switched off. The picker buttons still open their lists, which is
    // why both pickers test ReadOnly before taking a result.
    Text1->setReadOnly(ReadOnly);
    Command3->setEnabled(!ReadOnly);
}

void Kv_KuaiJiKeMu::CodeChanged()
{
    if (ReadOnly)
        return;
    // The old item belongs to the previous account's class, so it is cleared before the new name
    // and class are shown.
    Text2->clear();
    showName({});
    showClass(JxcCashBank::AuxClass(Text1->text()));
}

void Kv_KuaiJiKeMu::PickAccount()
{
    const QString chosen = UIBasic::PickAccountCode(Text1->text(), false);
    // An empty choice keeps the present code. Choosing the same code again still runs CodeChanged
    // and so clears the item.
    if (ReadOnly || chosen.isEmpty())
        return;
    Text1->setText(chosen);
    CodeChanged();
}

void Kv_KuaiJiKeMu::PickItem()
{
    // The picker writes into a temporary box that starts with the present item, so Text2 changes
    // only once the result has been accepted below.
    QLineEdit picked(Text2->text());
    UIBasic::PickAuxItemToTextBox(&picked, klass(), QStringLiteral("进销存"));
    // Nothing is taken in read-only mode, when the item is unchanged or when the result is empty,
    // so a chosen item cannot be blanked from here.
    if (ReadOnly || picked.text() == Text2->text() || picked.text().isEmpty())
        return;
    Text2->setText(picked.text());
    showName(KvJxc::AuxItemNameOrWarn(klass(), Text2->text()));
}

// Closes the window only on result 0. An exception, a changed row or a refusal returns false and
// leaves the input in place.
bool Kv_KuaiJiKeMu::Save()
{
    // Local copies, so the boxes keep what they show whatever the call does with its arguments.
    QString klassText = klass();
    QString item = Text2->text();
    int result = 0;
    try {
        result = Kv_Jxc::SaveDocumentAccount(KjkmName, loadedDigest_, Text1->text(), klassText, item, mdlGlobal::gstrJxcAcctCode);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    if (result == 0) {
        accept();
        return true;
    }
    // The digest is taken only in Load, which runs once per window. Another try here sends the
    // same digest, so the window has to be opened anew to work from the current row.
    if (result == Kv_Jxc::kShownRecordChanged) {
        dialogs::MsgBox(loadedrecord::kChangedRecordMessage, dialogs::vbExclamation, QStringLiteral("提示"));
        return false;
    }
    const QString message = refusalMessage(result);
    if (!message.isEmpty())
        dialogs::MsgBox(message, dialogs::vbCritical);
    return false;
}
