// The payment and receipt forms: layout, loading, the party, the kind and the open documents, the
// checks, the lookups, typing on the sheet and in the amount box, the save through the store and
// printing. The voucher is in JxcPaymentVoucher.cpp.
#include "inventory/documents/JxcPaymentForm.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/lists/JxcDocumentList.h"
#include "inventory/documents/JxcFormSave.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/printing/JxcPrintBuffer.h"
#include "inventory/reports/JxcReportCells.h"
#include "inventory/reports/JxcReportFigures.h"
#include "inventory/documents/JxcProposalLines.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/sheet/JxcSheetDigits.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/KvJxcProposal.h"
#include "inventory/store/Kv_JxcSaveTrade.h"
#include "inventory/printing/Kv_Report.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountBox.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

JXC_REGISTER_FORM_NAMED(KvJ06, "KvJ06")
JXC_REGISTER_FORM_NAMED(KvJ16, "KvJ16")

using JxcSql::q;

namespace jxcpaymentform {

bool isEditKey(int key) { return (key >= 48 && key <= 57) || (key >= 96 && key <= 105) || key == 189 || key == 46 || key == 8; }

// The keys that leave an amount cell of the grid: Left past its leftmost digit, Right past its last.
bool leavesCell(int key, int row, bool atEnd, bool atStart)
{
    return key == 13 || key == 9 || (key == 33 && row > 5) || key == 34 || (key == 38 && row > 1) || key == 40
        || (key == 39 && atEnd) || (key == 37 && atStart);
}

// A text as Val reads it, exactly; a plain decimal without the general reading.
vb::Cents yuanCents(const QString& text)
{
    if (const auto plain = JxcReportFigures::plainNumber(text))
        return vb::Cents::fromScaled(*plain);
    return vb::ValCents(text);
}

class FocusWatcher : public QObject {
public:
    FocusWatcher(QObject* parent, std::function<void()> onFocus) : QObject(parent), onFocus_(std::move(onFocus)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            onFocus_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onFocus_;
};

} // namespace jxcpaymentform

JxcPaymentForm::JxcPaymentForm(const QString& djlx, QWidget* owner) : JxcPartyDocFrame(djlx, owner)
{
    cmdPz_ = new QPushButton(QStringLiteral("记帐凭证..."), this);
    cmdPz_->setObjectName(QStringLiteral("cmdPz"));
    buttonRow()->addWidget(cmdPz_);
    buttonRow()->addStretch(1);
    connect(cmdPz_, &QPushButton::clicked, this, [this] { ShowVoucher(); });

    const auto makeList = [this](const char* name, int left, int top) {
        auto* list = new QListWidget(this);
        list->setObjectName(QString::fromLatin1(name));
        list->hide();
        list->setGeometry(left, top, 160, 120);
        return list;
    };
    list1_ = makeList("List1", 400, 90);
    list1_->addItems({settlingKind(), advanceKind()});
    connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ChooseKind(item->text()); });
    lstPzZ_ = makeList("LstPzZ", 480, 90);
    connect(lstPzZ_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { ChooseWord(item->text()); });

    jxcsheet::JxcSheet* sheet = Picture1();
    connect(sheet, &jxcsheet::JxcSheet::KeyDown, this, [this](jxcsheet::SheetKeyArgs& a) { sheetKeyDown(a); });
    connect(sheet, &jxcsheet::JxcSheet::KeyDownPaper, this, [this](jxcsheet::SheetKeyArgs& a) { sheetKeyDownPaper(a); });
    connect(sheet, &jxcsheet::JxcSheet::MouseDown, this, [this](jxcsheet::SheetMouseArgs&) {
        const bool valid = DataIsRight();
        // The payment's amount box may only be typed into while the field being left is sound.
        if (purchaseSide()) {
            if (!Picture1()->model().IsRight)
                TextJe()->setEnableD(false);
            else if (!Picture1()->model().Locked)
                TextJe()->setEnableD(true);
        }
        if (valid) {
            ListDm()->hide();
            lstPzZ_->hide();
        }
    });

    ui::AmountBox* box = TextJe();
    box->field()->installEventFilter(new jxcpaymentform::FocusWatcher(this, [this] {
        amountBoxFocused();
        // The amount is typed anew: with the caret behind "0.00" the digits would fall off its end. A
        // click places the caret after the focus arrives, so the selection follows it.
        QTimer::singleShot(0, TextJe()->field(), [this] { TextJe()->field()->selectAll(); });
    }));
    connect(box, &ui::AmountBox::KeyDown, this, [this](int& key, int&) {
        if (key != 13)
            return;
        Picture1()->LoseSetfocus();
        Picture1()->InTxtRect(6);
    });
    connect(box, &ui::AmountBox::KeyUp, this, [this](int& key, int&) {
        if (!TextJe()->Locked() && jxcpaymentform::isEditKey(key))
            markChanged();
    });
}

QString JxcPaymentForm::word(const char* pay, const char* receive) const
{
    return QString::fromUtf8(purchaseSide() ? pay : receive);
}
QString JxcPaymentForm::settlingKind() const { return word("应付款", "应收款"); }
QString JxcPaymentForm::advanceKind() const { return word("预付款", "预收款"); }
QString JxcPaymentForm::SettledType() const { return purchaseSide() ? QStringLiteral("J02") : QStringLiteral("J12"); }
QString JxcPaymentForm::partyColumn() const { return purchaseSide() ? QStringLiteral("gys") : QStringLiteral("LSZD2"); }

QString JxcPaymentForm::typeCaption() const
{
    if (fkLx_ != settlingKind() && fkLx_ != advanceKind())
        return QString();
    return word("付款类型:", "收款类型:") + fkLx_;
}

void JxcPaymentForm::warn(const QString& text) const
{
    dialogs::MsgBox(text, dialogs::vbExclamation, dialogs::defaultTitle());
}

void JxcPaymentForm::hideTypeLists()
{
    list1_->hide();
    lstPzZ_->hide();
}

// ---- Loading and layout

void JxcPaymentForm::resetDocumentState()
{
    partyCode_.clear();
    yddh_ = QStringList(jxcsheet::kLastLine + 1);
    pzlx_.clear();
    pzh_.clear();
    lszd3_.clear();
}

void JxcPaymentForm::loadType()
{
    // The word of a stored document is its own; a new one may choose while vouchers are kept.
    const bool chooseWord = !gblnJxcOpenDoc && KvJxc::IsJoinedWithLedger();
    Toolbar1(13)->setEnabled(chooseWord);
    MenuEntry(QStringLiteral("选择凭证字(&P)"))->setEnabled(chooseWord);
    fkLx_ = settlingKind();
    resetDocumentState();
    kvMethod.clear();
    kvSource.clear();
    TextJe()->setText(QStringLiteral("0.00"));
    pzJe_ = TextJe()->Text();
    cdJe_.clear();
    if (!purchaseSide())
        Picture1()->model().CanAdd_Pz = false;
}

void JxcPaymentForm::iniFrame()
{
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    sheet.SetCredenceType(purchaseSide() ? 9 : 29);
    sheet.SetCols(6);
    const QStringList captions = {word("采购单单号", "销售单单号"), QStringLiteral("发生日期"), QStringLiteral("总金额"),
                                  word("已付金额", "已收金额"),     word("未付金额", "未收金额"), word("本次付款", "本次收款")};
    for (int c = 0; c < captions.size(); ++c) {
        m.SetTextArray(0, c, captions.at(c));
        m.SetIsNumber(c, c == 5);
        m.SetIsChr(c, c < 5);
    }
    sheet.SetColWidth(0, 130);
    sheet.SetColWidth(1, 100);
    for (int c = 2; c <= 4; ++c)
        sheet.SetColWidth(c, 90);
    for (int i : {2, 4, 10})
        sheet.SetIsDaiMa(i, true);
    for (int i : {6, 8, 11, 12})
        sheet.SetIsDaiMa(i, false);
    sheet.SetLabel(1, QString::number(PeriodYear()));
    sheet.SetLabel(2, QString::number(PeriodMonth()));
    sheet.SetLabel(3, KvJxc::GetAccountingSupervisor());
    sheet.SetLabel(4, mdlGlobal::gstrUserName);
}

void JxcPaymentForm::newDocumentStarted()
{
    resetDocumentState();
    TextJe()->setText(QStringLiteral("0.00"));
    pzJe_ = TextJe()->Text();
}

void JxcPaymentForm::GoToData()
{
    app::Hourglass hourglass;
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    auto head = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxcgczb] WHERE [djlx]=%1 AND Val([id])=%2")
                                          .arg(q(Djlx()), QString::number(qint64(vb::Val(DocumentId())))));
    if (head->eof()) {
        warn(QStringLiteral("此单据已被其他用户删除，您不能修改！"));
        return;
    }
    setNewDocument(false);
    const auto text = [&](const QString& field) { return JxcSql::text(head, field); };
    iniFrame();
    sheet.ClearAllData();
    resetDocumentState();
    pzlx_ = text(QStringLiteral("pzlx"));
    pzh_ = text(QStringLiteral("pzh"));
    fkLx_ = text(QStringLiteral("ydh"));
    partyCode_ = text(partyColumn());
    lszd3_ = text(QStringLiteral("LSZD3"));
    QString name;
    m.SetTextRect(1, partyCode_);
    KvJxc::LookupName(partyCode_, name, PartyRole());
    m.SetTextRect(2, name);
    const QStringList date = text(QStringLiteral("fsrq")).section(QLatin1Char(' '), 0, 0).split(QLatin1Char('-'));
    sheet.SetLabel(1, QString::number(int(vb::Val(date.value(0)))));
    sheet.SetLabel(2, QString::number(int(vb::Val(date.value(1)))));
    m.SetTextRect(11, QString::number(int(vb::Val(date.value(2)))));
    sheet.SetLabel(4, text(QStringLiteral("zdr")));
    m.SetTextRect(12, text(QStringLiteral("dh")));
    m.SetTextRect(6, text(QStringLiteral("zy")));
    TextJe()->setText(text(QStringLiteral("ckb")));
    // The stored voucher was made for the stored amount: only a changed amount may propose it afresh,
    // else a re-save would drop what was edited in voucher entry.
    pzJe_ = TextJe()->Text();
    m.SetTextRect(8, text(QStringLiteral("fph")));
    m.SetTextRect(9, text(QStringLiteral("jsra")));
    name.clear();
    KvJxc::LookupName(m.TextRect(9), name, QStringLiteral("职员"));
    m.SetTextRect(10, name);
    m.SetTextRect(18, text(QStringLiteral("bb")));
    m.SetTextRect(20, text(QStringLiteral("hvlv")));
    if (IsSettling()) {
        auto lines = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxcgcfb] WHERE [djlx]=%1 AND [dh]=%2 ORDER BY Val([sxh])")
                                               .arg(q(Djlx()), q(m.TextRect(12))));
        for (int row = 1; !lines->eof() && row <= jxcsheet::kLastLine; ++row, lines->moveNext()) {
            const QString number = JxcSql::text(lines, QStringLiteral("yddh"));
            yddh_[row] = number;
            m.SetTextArray(row, m.Cols(), number);
            m.SetTextArray(row, 0, number);
            m.SetTextArray(row, 1, JxcSql::text(lines, QStringLiteral("dw")));
            // What is open now, this payment's own part included: the figures stored with its lines
            // are those of its first save and miss the payments made since.
            const Kv_Jxc::Settlement now = Kv_Jxc::SettlementOf(Djlx(), number, m.TextRect(12));
            m.SetTextArray(row, 2, now.total.toText());
            m.SetTextArray(row, 3, now.settled.toText());
            m.SetTextArray(row, 4, (now.total - now.settled).toText());
            m.SetTextArray(row, 5, FormatJe(JxcSql::text(lines, QStringLiteral("zzse"))));
        }
    }
    WhenClickEdit();
    sheet.PrintData();
    sheet.print_FaPiaoLeiXing(typeCaption());
    dropVoucherDraft();
    sheet.LoseSetfocus();
    sheet.InTxtRect(11);
}

// ---- The party, the kind and the open documents

QHash<int, QString> JxcPaymentForm::keptFields() const
{
    QHash<int, QString> kept;
    for (int field : {1, 2, 6, 8, 9, 10, 11, 12, 18, 20})
        kept.insert(field, Picture1()->model().TextRect(field));
    return kept;
}

void JxcPaymentForm::restoreFields(const QHash<int, QString>& kept)
{
    jxcsheet::JxcSheet& sheet = *Picture1();
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        sheet.model().SetTextRect(it.key(), it.value());
        if (it.key() != 1 && it.key() != 9)
            sheet.print_WenBen(it.key());
    }
}

void JxcPaymentForm::Choose_GYS(const QString& code)
{
    if (IsReadOnly() || code.isEmpty())
        return;
    const QHash<int, QString> kept = keptFields();
    partyCode_ = code;
    Picture1()->ClearAllData();
    markChanged();
    if (IsSettling())
        GoTo_DanJu();
    restoreFields(kept);
}

// Another kind changes the lines the voucher settles, so its proposal is out of date as well. The
// document's date stays with it (the sheet's labels are not laid out again).
void JxcPaymentForm::ChooseKind(const QString& kind)
{
    list1_->hide();
    if (IsReadOnly() || kind == fkLx_ || (kind != settlingKind() && kind != advanceKind()))
        return;
    app::Hourglass hourglass;
    const QHash<int, QString> kept = keptFields();
    yddh_ = QStringList(jxcsheet::kLastLine + 1);
    Picture1()->ClearAllData();
    markChanged();
    fkLx_ = kind;
    Picture1()->print_FaPiaoLeiXing(typeCaption());
    if (IsSettling())
        GoTo_DanJu();
    restoreFields(kept);
}

namespace {

// A stored amount as yuanCents reads it, a plain one straight from the engine's bytes.
vb::Cents storedYuanCents(const jet::RecordsetPtr& rs, int column)
{
    if (const auto bytes = rs->fieldBytes(column))
        if (const auto plain = JxcReportFigures::plainNumber(*bytes))
            return vb::Cents::fromScaled(*plain);
    return jxcpaymentform::yuanCents(vb::Trim(vb::CStr(vb::Nz(rs->field(column), QString()))));
}

// A stored whole number as Val reads it, rounded half away from zero; a plain whole one (as
// "40000.00") straight from its digits.
qint64 storedWhole(const jet::RecordsetPtr& rs, int column)
{
    if (const auto bytes = rs->fieldBytes(column))
        if (const auto plain = JxcReportFigures::plainNumber(*bytes)) {
            qint64 scale = 1;
            for (int i = 0; i < plain->decimals(); ++i)
                scale *= 10;
            constexpr qint64 exact = qint64(1) << 53;
            if (plain->units() % scale == 0 && plain->units() / scale < exact && plain->units() / scale > -exact)
                return plain->units() / scale;
        }
    return vb::ValExact(rs->field(column), 0).units();
}

} // namespace

std::vector<JxcPaymentForm::OpenDocument> JxcPaymentForm::OpenDocuments(const QString& paymentType, const QString& party,
                                                                        const QDate& periodEnd, const QString& ownNumber)
{
    const bool purchase = paymentType == QStringLiteral("J06");
    const QString settledType = purchase ? QStringLiteral("J02") : QStringLiteral("J12");
    const QString partyField = purchase ? QStringLiteral("[gys]") : QStringLiteral("[LSZD2]");
    // The listed documents in the order of their stored ids, read once with what other payments settled
    // of them, a row for each of their lines (the lines' index on the number they settle). A line counts
    // for the number it names as the book compares numbers, without case, as the store's settlement
    // check counts it. Each document comes with any other document of its type that carries its number:
    // the store keeps numbers unique, so another is a book from elsewhere, read by number as a whole
    // below. The stored row breaks a tie of ids, so that a document's rows come together on any engine.
    struct Listed {
        OpenDocument doc;
        double order = 0; // Val of the id, for an id that is not a number
        bool nullOrder = false;
    };
    std::vector<Listed> listed;
    bool sortByVal = false;
    {
        auto rows = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT d.[dh], d.[fsrq], d.[zhj], d.[wfje], d.[id], r.[dh], f.[zzse], p.[dh], d.[rowid] "
                           "FROM (([jxcgczb] AS d LEFT JOIN [jxcgczb] AS r ON (r.[djlx]=d.[djlx] AND r.[dh]=d.[dh] AND r.[rowid]<>d.[rowid])) "
                           "LEFT JOIN [jxcgcfb] AS f ON f.[yddh]=d.[dh]) "
                           "LEFT JOIN [jxcgczb] AS p ON (p.[djlx]=f.[djlx] AND p.[dh]=f.[dh] AND p.[djlx]=%4 AND p.[dh]<>%5) "
                           "WHERE d.[djlx]=%1 AND d.%2=%3 AND CDate(d.[fsrq])<=#%6# AND d.[ddzz]=False ORDER BY d.[id], d.[rowid]")
                .arg(q(settledType), partyField, q(party), q(paymentType), q(ownNumber), periodEnd.toString(QStringLiteral("yyyy-MM-dd"))),
            jet::dbOpenForwardOnly);
        const JxcReportCells::RowCells cells(*rows);
        QVariant lastRow;
        for (; !rows->eof(); rows->moveNext()) {
            const QVariant row = rows->field(8);
            if (listed.empty() || row != lastRow) {
                if (rows->fieldBytes(5) || !rows->field(5).isNull())
                    return openDocumentsByNumber(paymentType, party, periodEnd, ownNumber);
                lastRow = row;
                Listed entry;
                OpenDocument& doc = entry.doc;
                doc.number = cells.text(0);
                doc.date = cells.text(1);
                // zhj holds the total in cents; wfje what earlier years carried.
                doc.total = vb::Cents::fromCents(storedWhole(rows, 2));
                doc.settled = storedYuanCents(rows, 3);
                // The engine orders numbers by value, as Val does; an id stored as a text is put in its place below.
                if (const auto text = rows->fieldBytes(4)) {
                    sortByVal = true;
                    entry.order = vb::Val(QString::fromUtf8(*text));
                } else {
                    const QVariant id = rows->field(4);
                    entry.nullOrder = id.isNull();
                    if (!entry.nullOrder && id.typeId() == QMetaType::QByteArray)
                        sortByVal = true;
                    entry.order = entry.nullOrder ? 0 : id.typeId() == QMetaType::QByteArray ? vb::Val(QString::fromUtf8(id.toByteArray()))
                                                                                               : id.toDouble();
                }
                listed.push_back(std::move(entry));
            }
            // a document without lines, or a line of no payment counted here, has no payment beside it
            if (rows->fieldBytes(7) || !rows->field(7).isNull())
                listed.back().doc.settled += storedYuanCents(rows, 6);
        }
    }
    // Val of a Null is Null, which sorts first; equal values keep the engine's order.
    if (sortByVal)
        std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
            return a.nullOrder != b.nullOrder ? a.nullOrder : !a.nullOrder && a.order < b.order;
        });

    std::vector<OpenDocument> open;
    for (Listed& entry : listed) {
        OpenDocument& doc = entry.doc;
        const bool done = doc.total.cents() >= 0 ? doc.total <= doc.settled : doc.total >= doc.settled;
        if (!done)
            open.push_back(std::move(doc));
    }
    return open;
}

// The listing as a sum per number over every document of the type: what a line or an earlier year's
// amount settles goes to each listed document of the number it names.
std::vector<JxcPaymentForm::OpenDocument> JxcPaymentForm::openDocumentsByNumber(const QString& paymentType, const QString& party,
                                                                                const QDate& periodEnd, const QString& ownNumber)
{
    const bool purchase = paymentType == QStringLiteral("J06");
    const QString settledType = purchase ? QStringLiteral("J02") : QStringLiteral("J12");
    const QString partyField = purchase ? QStringLiteral("[gys]") : QStringLiteral("[LSZD2]");
    const QString partyDocuments = QStringLiteral("SELECT [dh] FROM [jxcgczb] WHERE [djlx]=%1 AND %2=%3").arg(q(settledType), partyField, q(party));
    // What other payments settled, line by line in whole cents, and what earlier years carried.
    QHash<QString, vb::Cents> settled;
    auto lines = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [jxcgcfb].[yddh], [jxcgcfb].[zzse] FROM [jxcgczb], [jxcgcfb] WHERE [jxcgczb].[djlx]=[jxcgcfb].[djlx] "
                       "AND [jxcgczb].[dh]=[jxcgcfb].[dh] AND [jxcgczb].[djlx]=%1 AND [jxcgczb].[dh]<>%2 AND [jxcgcfb].[yddh] IN (%3)")
            .arg(q(paymentType), q(ownNumber), partyDocuments));
    for (; !lines->eof(); lines->moveNext())
        settled[JxcSql::foldedCode(JxcSql::text(lines, QStringLiteral("yddh")))] +=
            jxcpaymentform::yuanCents(JxcSql::text(lines, QStringLiteral("zzse")));
    auto carried = mdlDAO::OpenRecordset(QStringLiteral("SELECT [dh], [wfje] FROM [jxcgczb] WHERE [djlx]=%1 AND [dh] IN (%2)")
                                             .arg(q(settledType), partyDocuments));
    for (; !carried->eof(); carried->moveNext())
        settled[JxcSql::foldedCode(JxcSql::text(carried, QStringLiteral("dh")))] +=
            jxcpaymentform::yuanCents(JxcSql::text(carried, QStringLiteral("wfje")));

    std::vector<OpenDocument> open;
    auto docs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [dh], [fsrq], [zhj] FROM [jxcgczb] WHERE [djlx]=%1 AND %2=%3 "
                                                     "AND CDate([fsrq])<=#%4# AND [ddzz]=False ORDER BY Val([id])")
                                          .arg(q(settledType), partyField, q(party), periodEnd.toString(QStringLiteral("yyyy-MM-dd"))));
    for (; !docs->eof(); docs->moveNext()) {
        OpenDocument doc;
        doc.number = JxcSql::text(docs, QStringLiteral("dh"));
        doc.date = JxcSql::text(docs, QStringLiteral("fsrq"));
        // zhj holds the total in cents.
        doc.total = vb::Cents::fromCents(vb::ValExact(JxcSql::text(docs, QStringLiteral("zhj")), 0).units());
        doc.settled = settled.value(JxcSql::foldedCode(doc.number));
        const bool done = doc.total.cents() >= 0 ? doc.total <= doc.settled : doc.total >= doc.settled;
        if (!done)
            open.push_back(doc);
    }
    return open;
}

void JxcPaymentForm::GoTo_DanJu()
{
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    bool cut = false;
    {
        app::Hourglass hourglass;
        const QDate periodEnd(PeriodYear(), PeriodMonth(), int(vb::Val(Maxday(PeriodYear(), PeriodMonth()))));
        // The payment being edited does not count its own earlier lines as settled.
        QString own;
        if (!IsNewDocument())
            own = JxcSql::column(QStringLiteral("SELECT [dh] FROM [jxcgczb] WHERE [djlx]=%1 AND Val([id])=%2")
                                     .arg(q(Djlx()), QString::number(qint64(vb::Val(DocumentId())))))
                      .value(0);
        const std::vector<OpenDocument> open = OpenDocuments(Djlx(), partyCode_, periodEnd, own);
        yddh_ = QStringList(jxcsheet::kLastLine + 1);
        const int rows = int(std::min<size_t>(open.size(), size_t(jxcsheet::kLastLine)));
        for (int row = 1; row <= rows; ++row) {
            const OpenDocument& doc = open[size_t(row - 1)];
            yddh_[row] = doc.number;
            m.SetTextArray(row, m.Cols(), doc.number);
            m.SetTextArray(row, 0, doc.number);
            m.SetTextArray(row, 1, doc.date);
            m.SetTextArray(row, 2, doc.total.toText());
            m.SetTextArray(row, 3, doc.settled.toText());
            m.SetTextArray(row, 4, (doc.total - doc.settled).toText());
            m.SetTextArray(row, 5, QString());
        }
        cut = open.size() > size_t(jxcsheet::kLastLine);
        sheet.PrintData();
    }
    if (cut)
        warn(kListCut);
}

// ---- Checks

bool JxcPaymentForm::DataIsRight()
{
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    hideTypeLists();
    m.IsRight = true;
    if (IsReadOnly())
        return true;
    bool ok = true;
    if (m.inText && m.txtIndex == 2) {
        const QString code = sheet.Text();
        QString name;
        KvJxc::CheckPartyCode(ok, code, name, PartyRole());
        m.SetTextRect(2, ok ? name : QString());
        m.IsRight = ok;
        if (code != partyCode_) {
            if (ok) {
                Choose_GYS(code);
                m.SetTextRect(1, code);
                m.SetTextRect(2, name);
            }
            if (m.IsRight) {
                sheet.LoseSetfocus();
                sheet.InTxtRect(2);
            }
        }
    } else if (m.inText && m.txtIndex == 10) {
        QString name = QStringLiteral("业务员");
        KvJxc::CheckPartyCode(ok, sheet.Text(), name, QStringLiteral("职员"));
        m.SetTextRect(10, ok ? name : QString());
    } else if (m.InFrame && m.Col == 5 && m.Row >= 1 && settlesBeyondOpen(m.Row)) {
        warnBeyondOpen(m.Row);
        ok = false;
    }
    m.IsRight = ok;
    return ok;
}

JxcSave::Form JxcPaymentForm::saveForm() const { return purchaseSide() ? JxcSave::Form::Payment : JxcSave::Form::Receipt; }

// Settling more than is open would debit the payable with more than is owed.
bool JxcPaymentForm::settlesBeyondOpen(int row) const
{
    const jxcsheet::JxcSheetModel& m = Picture1()->model();
    return Kv_Jxc::SettlesBeyond(jxcsheet::CentsOfCell(m.TextArray(row, 5)), jxcpaymentform::yuanCents(m.TextArray(row, 4)));
}

void JxcPaymentForm::warnBeyondOpen(int row) const { warn(JxcSave::ResultMessage(JxcSave::kOverSettled + row, saveForm(), {}, {})); }

bool JxcPaymentForm::DataIsOk()
{
    jxcsheet::JxcSheet& sheet = *Picture1();
    const jxcsheet::JxcSheetModel& m = sheet.model();
    const auto fail = [&](const QString& message, int field) {
        warn(message);
        if (field > 0)
            sheet.Click_Text(field, 0);
        return false;
    };
    bool dayOk = true;
    KvJxc::CheckDay(m.TextRect(11), int(vb::Val(m.Label(1))), int(vb::Val(m.Label(2))), dayOk);
    if (!dayOk) {
        sheet.Click_Text(11, 0);
        return false;
    }
    if (m.TextRect(12).isEmpty())
        return fail(QStringLiteral("单号不能为空！"), 12);
    if (m.TextRect(2).isEmpty())
        return fail(PartyRole() + QStringLiteral("不能为空！"), 2);
    if (m.TextRect(6).isEmpty())
        return fail(QStringLiteral("摘要不能为空！"), 6);
    if (m.TextRect(10).isEmpty())
        return fail(KvJxc::kHandlerRequired, 10);
    // Printing from the menu leaves the method and source alone.
    if (CurrentAction() != QStringLiteral("打印")) {
        const QString source = m.TextRect(20);
        if (!source.isEmpty() &&
            !KvJxc::HasRecords(QStringLiteral("SELECT [dh] FROM [jxcgczb] WHERE [djlx]='现金银行' AND [dh]=") + q(source)))
            return fail(word("付款来源错误，请重新输入！", "收款去向错误，请重新输入！"), 20);
        if (source.isEmpty() && KvJxc::IsJoinedWithLedger())
            return fail(word("付款来源不能为空！", "收款去向不能为空！"), 20);
        const QString method = m.TextRect(18);
        if (!method.isEmpty() &&
            !KvJxc::HasRecords(QStringLiteral("SELECT [f2] FROM [kvjxc] WHERE [f1]='收付款' AND [f2]=") + q(method)))
            return fail(word("付款方式错误，请重新输入！", "收款方式错误，请重新输入！"), 18);
    }
    cdJe_ = QStringLiteral("0");
    if (!IsSettling()) {
        if (TextJe()->GetValue() == 0)
            return fail(word("付款金额不能为零！", "收款金额不能为零！"), 0);
        return true;
    }
    if (m.TextArray(1, 0).isEmpty())
        return fail(word("增加‘应付款’单据，至少要有一笔采购业务发生！", "增加‘应收款’单据，至少要有一笔销售业务发生！"), 0);
    vb::Cents allocated;
    bool anyAmount = false;
    for (int row = 1; row <= jxcsheet::kLastLine && !m.TextArray(row, 0).isEmpty(); ++row) {
        if (settlesBeyondOpen(row)) {
            warnBeyondOpen(row);
            return false;
        }
        const vb::Cents part = jxcsheet::CentsOfCell(m.TextArray(row, 5));
        allocated += part;
        anyAmount = anyAmount || !part.isZero();
    }
    cdJe_ = QString::number(allocated.cents());
    if (!anyAmount)
        return fail(word("至少要填入一笔付款金额！", "至少要填入一笔收款金额！"), 0);
    return true;
}

// ---- Lookups and pop-up lists

// The cash-and-bank and payment-type lists hand their choice back in gstrPickCaller.
void JxcPaymentForm::pickerField(const QString& window)
{
    const QString before = Picture1()->Text();
    mdlGlobal::gstrPickCaller = Djlx();
    const bool shown = FormRegistry::ShowByName(window, this);
    if (shown && mdlGlobal::gstrPickCaller != Djlx())
        takePick(mdlGlobal::gstrPickCaller, before);
    mdlGlobal::gstrPickCaller.clear();
}

void JxcPaymentForm::FindDm()
{
    if (IsReadOnly())
        return;
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    ListDm()->hide();
    m.IsRightOk = true;
    const QString caller = mdlGlobal::gstrPickCaller;
    mdlGlobal::gstrPickResult.clear();
    mdlGlobal::gstrFindValue.clear();
    if (m.inText) {
        const QString before = sheet.Text();
        const auto item = [&](const QString& role) {
            mdlGlobal::gstrPickCaller = QStringLiteral("进销存");
            mdlGlobal::gstrPickClass = KvJxc::GetPartyClass(role);
            FormRegistry::ShowByName(QStringLiteral("BASE_hsxm"), this, {{QStringLiteral("AcctiveItem"), vb::RTrim(before)}});
            takePick(mdlGlobal::gstrPickResult, before);
        };
        switch (m.txtIndex) {
        case 20: pickerField(QStringLiteral("Kv_现金银行")); break;
        case 18: pickerField(QStringLiteral("Kv_付款类型")); break;
        case 2: item(PartyRole()); break;
        case 10: item(QStringLiteral("职员")); break;
        case 6:
            FormRegistry::ShowByName(QStringLiteral("Kv_摘要"), this, {{QStringLiteral("Djlx"), Djlx()}, {QStringLiteral("ZhaiYao"), before}});
            takePick(mdlGlobal::gstrPickResult, before);
            break;
        default: break;
        }
    }
    if (purchaseSide())
        mdlGlobal::gstrPickCaller.clear();
    else
        mdlGlobal::gstrPickCaller = caller;
    mdlGlobal::gstrPickResult.clear();
    mdlGlobal::gstrFindField.clear();
    mdlGlobal::gstrFindValue.clear();
}

bool JxcPaymentForm::pickQueries(PickQueries& q)
{
    const jxcsheet::JxcSheetModel& m = Picture1()->model();
    if (!m.inText)
        return false;
    const QString like = firstCharacterPattern();
    switch (m.txtIndex) {
    case 6:
        q.codeIsPhrase = true;
        q.code = QStringLiteral("SELECT [f3] FROM [kvjxc] WHERE [f1]='摘要' AND [f2]=%1 AND [f3] LIKE %2 ORDER BY [f3]").arg(JxcSql::q(Djlx()), like);
        return true;
    case 2: {
        const QString table = purchaseSide() ? QStringLiteral("[gys]") : QStringLiteral("[kehu]");
        q.code = QStringLiteral("SELECT [dm], [mc] FROM %1 WHERE [dm] LIKE %2 ORDER BY [dm]").arg(table, like);
        q.name = QStringLiteral("SELECT [dm], [mc] FROM %1 WHERE [mc] LIKE %2 ORDER BY [mc], [dm]").arg(table, like);
        return true;
    }
    case 10:
        q.code = QStringLiteral("SELECT [职员代码], [职员姓名] FROM [zhiyuan] WHERE [业 务 员]=True AND [职员代码] LIKE %1 ORDER BY [职员代码]")
                     .arg(like);
        q.name = QStringLiteral("SELECT [职员代码], [职员姓名] FROM [zhiyuan] WHERE [业 务 员]=True AND [职员姓名] LIKE %1 "
                                "ORDER BY [职员姓名], [职员代码]")
                     .arg(like);
        return true;
    case 20:
        q.codeIsPhrase = true;
        q.code = QStringLiteral("SELECT [dh] FROM [jxcgczb] WHERE [djlx]='现金银行' ORDER BY [dh]");
        return true;
    case 18:
        q.codeIsPhrase = true;
        q.code = QStringLiteral("SELECT [f2] FROM [kvjxc] WHERE [f1]='收付款'");
        return true;
    default:
        return false;
    }
}

void JxcPaymentForm::FK_LeiXing()
{
    if (!DataIsRight())
        return;
    Picture1()->LoseSetfocus();
    list1_->setCurrentRow(-1);
    list1_->show();
    list1_->raise();
}

void JxcPaymentForm::ChooseVoucherWord()
{
    if (!DataIsRight())
        return;
    lstPzZ_->clear();
    lstPzZ_->addItems(JxcSql::column(QStringLiteral("SELECT [Lb] FROM [M4Box] WHERE [Pzlbsx]<>%1")
                                         .arg(q(word("收款凭证", "付款凭证")))));
    lstPzZ_->show();
    lstPzZ_->raise();
}

// ---- Keys

// The apostrophe, "[" and "|" never enter a field; the listed documents' own cells take no typing.
void JxcPaymentForm::sheetKeyDown(jxcsheet::SheetKeyArgs& args)
{
    jxcsheet::JxcSheet& sheet = *Picture1();
    const jxcsheet::JxcSheetModel& m = sheet.model();
    const int key = args.KeyCode;
    if ((args.Shift == 0 && (key == 222 || key == 219)) || (key == 220 && args.Shift == 1))
        sheet.SetLocked(true);
    else if (!IsReadOnly())
        sheet.SetLocked(false);
    hideTypeLists();
    if (IsReadOnly())
        return;
    if (m.inText) {
        switch (m.txtIndex) {
        case 2:
        case 6:
        case 12: sheet.SetMaxlenth(20); break;
        case 4:
        case 8:
        case 10: sheet.SetMaxlenth(8); break;
        case 11: sheet.SetMaxlenth(2); break;
        default: break;
        }
    } else if (m.InFrame) {
        if (m.Col == 0)
            sheet.SetMaxlenth(10);
        else if (m.Col == 3 || m.Col == 4)
            sheet.SetMaxlenth(24);
        if (m.Col <= 4)
            sheet.SetLocked(true);
    }
}

// Column 5 takes digits on a settling document only; Enter on an empty cell settles the whole open
// amount; leaving the cell checks it against the open amount.
void JxcPaymentForm::sheetKeyDownPaper(jxcsheet::SheetKeyArgs& args)
{
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    const int key = args.KeyCode;
    hideTypeLists();
    if (IsReadOnly() || !m.InFrame || m.Col != 5 || m.Row < 1)
        return;
    if (jxcpaymentform::isEditKey(key))
        sheet.SetLocked(!IsSettling());
    if (key == 13) {
        const vb::Cents open = jxcpaymentform::yuanCents(m.TextArray(m.Row, 4));
        if (!open.isZero() && jxcsheet::CentsOfCell(m.TextArray(m.Row, 5)).isZero())
            sheet.SaveTxt(m.Row, 5, QString::number(open.cents()));
    }
    const bool atStart = m.digitCaret >= jxcsheet::LeftmostCaret(m.TextArray(m.Row, 5));
    if (jxcpaymentform::leavesCell(key, m.Row, m.digitCaret <= 0, atStart) && !DataIsRight())
        args.KeyCode = 0;
}

void JxcPaymentForm::amountBoxFocused()
{
    DataIsRight();
    if (!purchaseSide())
        return;
    const jxcsheet::JxcSheetModel& m = Picture1()->model();
    if (!m.IsRight)
        TextJe()->setEnableD(false);
    else if (!m.Locked)
        TextJe()->setEnableD(true);
}

// ---- Saving and printing

bool JxcPaymentForm::Save_DATA()
{
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    if (!DataIsOk())
        return false;
    Kv_Jxc::PaymentDocument doc;
    JxcFormSave::TakeSheet(doc, Djlx(), m, 1, 20);
    doc.isNew = IsNewDocument();
    doc.flow = lszd3_;
    doc.id = DocumentId();
    doc.loaded = LoadedDigest();
    doc.amountPaid = TextJe()->Text();
    doc.kind = fkLx_;

    // The word is settled for this save only: a refused save leaves the document as it was.
    const bool joined = KvJxc::IsJoinedWithLedger();
    // A document without a word takes the one last chosen for its type, as the voucher button shows it.
    QString voucherWord = pzlx_;
    if (voucherWord.isEmpty()) {
        voucherWord = defaultWord();
    } else if (!joined && !JxcFormSave::AgreesToDropVoucher()) {
        return false;
    }
    // A book kept apart from the ledger writes no voucher: the store drops the one the document had.
    if (joined) {
        const auto voucher = XzPz_Save(voucherWord);
        if (!voucher)
            return false;
        doc.voucher = *voucher;
    } else {
        doc.voucher = JxcProposalLines::saveVoucher(voucherWord, doc.isNew, pzh_, m);
    }
    doc.voucher.joinedAsShown = joined;

    const int result = Kv_Jxc::SavePayment(doc);
    if (result != JxcSave::kSaved) {
        JxcFormSave::ShowRefusal(result, saveForm(), doc.grid, doc.voucher.lines);
        return false;
    }
    m.CanExit = true;
    KeepSavedDigest(doc.loaded);
    if (IsNewDocument()) {
        sheet.ClearAllData();
        resetDocumentState();
        TextJe()->setText(QStringLiteral("0.00"));
        SetDocumentId(QString::number(qint64(vb::Val(doc.id)) + 1));
        pzJe_ = TextJe()->Text();
        sheet.SetTextRect(12, KvJxc::GetDefaultDocumentNo(Djlx()));
        sheet.print_WenBen(12);
    } else {
        lszd3_ = doc.flow;
        JxcFormSave::ReadStoredVoucher(Djlx(), doc.id, pzlx_, pzh_);
    }
    JxcDocumentList::ReloadOpenList();
    dropVoucherDraft();
    sheet.LoseSetfocus();
    sheet.InTxtRect(11);
    return true;
}

void JxcPaymentForm::StartPrint()
{
    if (!DataIsRight())
        return;
    Picture1()->LoseSetfocus();
    if (!DataIsOk())
        return;
    Kv_Jxc::PrintSheetDocument(this, Picture1()->model(), printJob());
}

Kv_Jxc::SheetPrintJob JxcPaymentForm::printJob() const { return {Djlx(), DocumentId(), fkLx_, TextJe()->Text()}; }
