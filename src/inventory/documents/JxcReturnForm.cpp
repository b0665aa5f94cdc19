// The purchase and sales returns: layout, loading, taking over the source document, the checks, the
// lookups and the save through the store.
#include "inventory/documents/JxcReturnForm.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/lists/JxcDocumentList.h"
#include "inventory/documents/JxcFormSave.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/documents/JxcInvoiceKind.h"
#include "inventory/store/JxcNumberEdit.h"
#include "inventory/printing/JxcPrintBuffer.h"
#include "inventory/documents/JxcProposalLines.h"
#include "inventory/documents/JxcReturnProposal.h"
#include "inventory/store/JxcSave.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/documents/JxcSourcePicker.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/KvJxcProposal.h"
#include "inventory/store/Kv_JxcSaveTrade.h"
#include "inventory/printing/Kv_Report.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"

#include <QAction>
#include <QBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// Fills an accounting sheet with a return drawn from a purchase or sale, keeps its amounts in step
// with the typed quantity and hands the result to the store. GoToData loads a stored return and
// TakeSource starts from a source document; both settle the invoice kind, lay out the columns with
// iniFrame and then fill the rows through loadLines and fillLine. The edition read by loadType
// decides whether a warehouse is entered here or stock notes follow the return. DataIsRight checks
// the field or cell being left, DataIsOk the whole document, and saving, printing and the stock
// note button depend on both kinds of check in that order.
JXC_REGISTER_FORM_NAMED(KvJ04, "KvJ04")
JXC_REGISTER_FORM_NAMED(KvJ14, "KvJ14")

namespace jxcreturnform {

// Digits arrive under two runs of ten key codes, the main row and the numeric pad, so both ranges
// have to be accepted.
bool isDigitKey(int key) { return (key >= 48 && key <= 57) || (key >= 96 && key <= 105); }
// The key-up handlers recalculate only for these keys, so cursor movement alone leaves the amounts
// of a line as they are.
bool isEditKey(int key) { return isDigitKey(key) || key == 189 || key == 46 || key == 8 || key == 9; }

// Counts the characters behind the point: "12.50" gives 2, while "12" and an empty text give 0.
// Trailing zeros count, which is how a stored quantity keeps the form it was written in.
int decimalsOf(const QString& stored)
{
    const int dot = int(stored.indexOf(QLatin1Char('.')));
    return dot < 0 ? 0 : int(stored.size()) - dot - 1;
}

// Amount cells hold whole cents without a point, so 1250 stands for 12.50, and a zero amount is an
// empty cell. CentsOfCell reads the same form back.
QString cellOf(qint64 cents) { return cents == 0 ? QString() : QString::number(cents); }

} // namespace jxcreturnform

JxcReturnForm::JxcReturnForm(const QString& djlx, QWidget* owner) : JxcPartyDocFrame(djlx, owner)
{
    // The source type to fall back on when the source picker returns a choice without a type.
    sourceType_ = IsPurchaseSide() ? QStringLiteral("J02") : QStringLiteral("J12");
    // Buttons made here run their hook only after documentIsSound has passed; otherwise the click
    // ends with the check's own message and nothing opens.
    const auto button = [this](const char* name, const QString& text, void (JxcReturnForm::*hook)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        buttonRow()->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, hook] {
            if (documentIsSound())
                (this->*hook)();
        });
        return b;
    };
    // Built without the helper above because ShowVoucher does its own cell check and passes the
    // whole-document check on as a callback; the helper would run that check up front.
    cmdPz_ = new QPushButton(QStringLiteral("记帐凭证"), this);
    cmdPz_->setObjectName(QStringLiteral("cmdPz"));
    buttonRow()->addWidget(cmdPz_);
    connect(cmdPz_, &QPushButton::clicked, this, [this] { ShowVoucher(); });
    // Goods returned to a supplier leave the stock and goods returned by a customer come back in,
    // so the caption is the opposite of the one for the original purchase or sale.
    cmdRkd_ = button("cmdRkd", IsPurchaseSide() ? QStringLiteral("出库单") : QStringLiteral("入库单"), &JxcReturnForm::ShowStockNote);
    buttonRow()->addStretch(1);

    // This list floats over the sheet at a fixed place, outside the layout, and stays hidden until
    // ShowStockNote finds more than one note. Its row numbers are indexes into stockNoteIds_.
    lstRkd_ = new QListWidget(this);
    lstRkd_->setObjectName(QStringLiteral("lstRKD"));
    lstRkd_->hide();
    lstRkd_->setGeometry(120, 380, 420, 120);
    connect(lstRkd_, &QListWidget::itemDoubleClicked, this, [this] { openStockNote(lstRkd_->currentRow()); });

    jxcsheet::JxcSheet* sheet = Picture1();
    connect(sheet, &jxcsheet::JxcSheet::KeyDownPaper, this, [this](jxcsheet::SheetKeyArgs& a) { sheetKeyDownPaper(a); });
    connect(sheet, &jxcsheet::JxcSheet::KeyUpPaper, this, [this](jxcsheet::SheetKeyArgs& a) { sheetKeyUpPaper(a); });
    connect(sheet, &jxcsheet::JxcSheet::KeyDown, this, [this](jxcsheet::SheetKeyArgs& a) { sheetKeyDown(a); });
    connect(sheet, &jxcsheet::JxcSheet::KeyUp, this, [this](jxcsheet::SheetKeyArgs& a) { sheetKeyUp(a); });
    // A click puts the pop-up lists away only when the field or cell being edited passes its
    // check.
    connect(sheet, &jxcsheet::JxcSheet::MouseDown, this, [this](jxcsheet::SheetMouseArgs&) {
        if (DataIsRight()) {
            ListDm()->hide();
            lstRkd_->hide();
        }
    });
}

void JxcReturnForm::warn(const QString& text) const
{
    dialogs::MsgBox(text, dialogs::vbExclamation, dialogs::defaultTitle());
}

void JxcReturnForm::hideTypeLists() { lstRkd_->hide(); }

// ---- Loading and layout

void JxcReturnForm::loadType()
{
    auto kind = mdlDAO::OpenRecordset(QStringLiteral("SELECT [f2] FROM [kvjxc] WHERE [f1]='发票类型'"));
    fpLx_ = kind->eof() ? QString() : JxcSql::text(kind, QStringLiteral("f2"));
    // A missing setting or an unknown text counts as a receipt, so the form starts with one of the
    // three kinds it has a layout for.
    if (fpLx_ != QStringLiteral("普通发票") && fpLx_ != QStringLiteral("增值税发票"))
        fpLx_ = QStringLiteral("收据");
    // Without a settings row edition_ keeps the value it already had, and that value is what the
    // sheet is given.
    auto settings = mdlDAO::OpenRecordset(QStringLiteral("SELECT [Edition] FROM [jxcinitialize]"));
    if (!settings->eof())
        edition_ = int(vb::Val(vb::Nz(settings->field(0), 0)));
    Picture1()->SetJxcEdition(edition_);
    // In the simplified flow the return moves the stock itself and has no stock note.
    if (edition_ == 1) {
        cmdRkd_->hide();
        if (QAction* purchases = MenuEntry(QStringLiteral("材料采购科目(&C)")))
            purchases->setVisible(false);
    }
    // The source number, the voucher and the flow belong to one document; left standing they would
    // be carried into the next one and saved with it.
    ydh_.clear();
    pzlx_.clear();
    pzh_.clear();
    lszd3_.clear();
}

// Lays out headings, column types and labels for the current invoice kind. fpLx_ and edition_ must
// be settled before the call, because the number of columns and the warehouse field follow from
// them.
void JxcReturnForm::iniFrame()
{
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    const bool purchase = IsPurchaseSide();
    const QString expense = purchase ? QStringLiteral("采购费用") : QStringLiteral("销售费用");
    QStringList captions;
    // The receipt layout has nine columns; the invoice layout adds the tax rate, the price
    // including tax and the VAT amount and has twelve. fillLine writes to these same positions, so
    // a change of order here has to be made there too.
    if (IsReceipt()) {
        sheet.SetCredenceType(purchase ? 6 : 26);
        captions = {QStringLiteral("货物代码"), QStringLiteral("规格型号"), QStringLiteral("单位"), QStringLiteral("应退数量"),
                    QStringLiteral("实退数量"), QStringLiteral("单价"),     QStringLiteral("金额"), expense,
                    QStringLiteral("合计")};
    } else {
        sheet.SetCredenceType(purchase ? 7 : 27);
        captions = {QStringLiteral("货物代码"), QStringLiteral("规格型号"), QStringLiteral("单位"),     QStringLiteral("应退数量"),
                    QStringLiteral("实退数量"), QStringLiteral("税率[%]"),  QStringLiteral("不含税价"), QStringLiteral("含税单价"),
                    QStringLiteral("金额"),     QStringLiteral("增值税额"), expense,                    QStringLiteral("合计")};
    }
    sheet.SetCols(int(captions.size()));
    const int firstAmount = AmountColumn();
    // Columns from the first amount on are numeric and those before it are text, except column 4,
    // the quantity returned, which is neither and gets its own number of decimals below.
    for (int c = 0; c < captions.size(); ++c) {
        m.SetTextArray(0, c, captions.at(c));
        m.SetIsNumber(c, c >= firstAmount);
        m.SetIsChr(c, c != 4 && c < firstAmount);
    }
    m.SetXsWs(4, quantityDigits_);
    sheet.SetColWidth(0, 100);
    sheet.SetColWidth(1, 70);
    sheet.SetColWidth(2, 50);
    for (int c = 3; c < firstAmount; ++c)
        sheet.SetColWidth(c, 80);
    for (int i : {2, 4, 6, 8, 11, 14})
        sheet.SetIsDaiMa(i, false);
    sheet.SetIsDaiMa(10, true);
    // Field 18, the warehouse, follows the edition here just as it does in FindDm, pickQueries and
    // DataIsRight; the four have to agree.
    sheet.SetIsDaiMa(18, edition_ == 1);
    // These are the book's current period and the current user. GoToData writes the stored date
    // and maker over labels 1, 2 and 4, so it must do that after this call.
    sheet.SetLabel(1, QString::number(PeriodYear()));
    sheet.SetLabel(2, QString::number(PeriodMonth()));
    sheet.SetLabel(3, KvJxc::GetAccountingSupervisor());
    sheet.SetLabel(4, mdlGlobal::gstrUserName);
}

// One grid line from a stored line (of the return, or of its source: then both quantities are what
// the source line has left to return, "open").
void JxcReturnForm::fillLine(int row, const QVariantMap& stored, bool fromSource)
{
    jxcsheet::JxcSheetModel& m = Picture1()->model();
    const auto value = [&](const char* field) { return vb::Trim(stored.value(QString::fromLatin1(field)).toString()); };
    const QString code = value("hwdm");
    // Column 0 shows the goods name, so the code itself is kept one column past the last visible
    // one, at index Cols().
    m.SetTextArray(row, m.Cols(), code);
    auto goods = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [chmc], [chggxh], [chjldw] FROM [cunhuodaima] WHERE [chdm]=%1").arg(mdlDAO::QuoteSql(code)));
    // Goods deleted meanwhile still show what the line holds; the save then names them.
    m.SetTextArray(row, 0, goods->eof() ? code : JxcSql::text(goods, QStringLiteral("chmc")));
    m.SetTextArray(row, 1, goods->eof() ? QString() : JxcSql::text(goods, QStringLiteral("chggxh")));
    m.SetTextArray(row, 2, goods->eof() ? QString() : JxcSql::text(goods, QStringLiteral("chjldw")));
    // The decimals are read from the quantity column, so whoever fills rows must set them before
    // the first call.
    const int digits = m.XsWs(4);
    m.SetTextArray(row, 3, KvJxc::FormatNonZero(value("open"), digits));
    // A line taken from a source proposes returning everything still open, while a stored return
    // shows the quantity it was saved with.
    m.SetTextArray(row, 4, KvJxc::FormatNonZero(value(fromSource ? "open" : "sl"), digits));
    if (IsReceipt()) {
        m.SetTextArray(row, 5, value("dj"));
        m.SetTextArray(row, 6, FormatJe(value("je")));
        m.SetTextArray(row, 7, FormatJe(value("cgfy")));
        m.SetTextArray(row, 8, FormatJe(value("xj")));
    } else {
        m.SetTextArray(row, 5, value("slv"));
        m.SetTextArray(row, 6, value("dj"));
        m.SetTextArray(row, 7, value("hsdj"));
        m.SetTextArray(row, 8, FormatJe(value("je")));
        m.SetTextArray(row, 9, FormatJe(value("zzse")));
        m.SetTextArray(row, 10, FormatJe(value("cgfy")));
        m.SetTextArray(row, 11, FormatJe(value("xj")));
    }
}

// Reads the number from the table because field 2 on the sheet can be edited and may no longer
// match what is stored. A new return gives an empty text, as does an id without a record.
QString JxcReturnForm::storedNumber() const
{
    if (IsNewDocument())
        return {};
    return JxcSql::column(QStringLiteral("SELECT [dh] FROM [jxcgczb] WHERE [djlx]=%1 AND Val([id])=%2")
                              .arg(mdlDAO::QuoteSql(Djlx()), QString::number(qint64(vb::Val(DocumentId())))))
        .value(0);
}

// What each line of the source ydh_ has left to return, per goods in line order: its quantity less
// what closed years' returns and the returns other than ownNumber returned of it.
QHash<QString, QStringList> JxcReturnForm::returnableByGoods(const QString& sourceType, const QString& ownNumber) const
{
    // The same goods may stand on several source lines, so each code keeps a list in line order.
    // Lines A 10, B 4, A 5 with 3 already returned of the first give A the list 7, 5 and B the
    // list 4.
    QHash<QString, QStringList> open;
    // The key is the folded code, and loadLines must look it up folded in the same way or the line
    // would miss its open quantity.
    for (const auto& line : KvJxc::ReturnedOfSource(sourceType, Djlx(), ydh_, ownNumber))
        open[JxcSql::foldedCode(line.goods)] << KvJxc::OpenLines::quantityText(line.quantity - line.taken());
    return open;
}

// Reads up to kLastLine lines of a document into the sheet. With fromSource the lines are those of
// the purchase or sale being returned, otherwise those of the stored return itself. ydh_ must
// already hold the source number, since the open quantities are worked out from it.
void JxcReturnForm::loadLines(const QString& type, const QString& number, bool fromSource)
{
    jxcsheet::JxcSheetModel& m = Picture1()->model();
    // Drawn again on a stored return, the return's own stored lines do not count as returned.
    const QString own = fromSource ? storedNumber() : number;
    QHash<QString, QStringList> returnable = returnableByGoods(fromSource ? type : KvJxc::ReturnSourceType(Djlx(), ydh_), own);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxcgcfb] WHERE [djlx]=%1 AND [dh]=%2 ORDER BY Val([sxh])")
                                        .arg(mdlDAO::QuoteSql(type), mdlDAO::QuoteSql(number)));
    for (int row = 1; !rs->eof() && row <= jxcsheet::kLastLine; ++row, rs->moveNext()) {
        QVariantMap stored;
        // Null fields become empty texts here, so fillLine and the comparisons below work on plain
        // strings.
        for (const char* field : {"hwdm", "sl", "ydhsl", "dj", "hsdj", "slv", "je", "zzse", "cgfy", "xj"})
            stored.insert(QString::fromLatin1(field), vb::CStr(vb::Nz(rs->field(QString::fromLatin1(field)), QString())));
        // A return line the source no longer has keeps the quantity stored with it.
        QStringList& open = returnable[JxcSql::foldedCode(vb::Trim(stored.value(QStringLiteral("hwdm")).toString()))];
        // Each line takes the next open quantity of its goods off the list, so with 7, 5 for A the
        // first A line gets 7 and the second 5. A third A line finds the list empty and falls back
        // to ydhsl.
        stored.insert(QStringLiteral("open"), open.isEmpty() ? stored.value(QStringLiteral("ydhsl")) : QVariant(open.takeFirst()));
        // A stored return shows its quantities as written; a source's take the book's quantity decimals.
        if (row == 1 && !fromSource)
            m.SetXsWs(4, jxcreturnform::decimalsOf(vb::Trim(stored.value(QStringLiteral("sl")).toString())));
        fillLine(row, stored, fromSource);
        // A line other returns took part of offers the rest, valued as typing it would.
        using KvJxc::OpenLines::quantityOf;
        // Of a source line of 10 at 5.00 with 4 already returned, 6 is offered and the stored
        // amount of 50.00 is replaced by 30.00. The expense stays as stored. A line that is still
        // fully open keeps its stored amounts, even where they differ from quantity times price.
        if (fromSource && quantityOf(stored.value(QStringLiteral("open"))) != quantityOf(stored.value(QStringLiteral("sl"))))
            recalculateRow(row, m.TextArray(row, 4));
    }
}

namespace jxcreturnform {

// A kind the book does not know leaves the kind the form has.
QString kindOf(const QVariant& fplx, const QString& current)
{
    const QString kind = JxcInvoiceKind::KindText(fplx);
    return kind.isEmpty() ? current : kind;
}

} // namespace jxcreturnform

// Loads the stored return named by DocumentId. If its header is gone the user is told and the
// sheet is left as it is.
void JxcReturnForm::GoToData()
{
    app::Hourglass hourglass;
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    auto head = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxcgczb] WHERE [djlx]=%1 AND Val([id])=%2")
                                          .arg(mdlDAO::QuoteSql(Djlx()), QString::number(qint64(vb::Val(DocumentId())))));
    if (head->eof()) {
        // Whatever number is still on the sheet belongs to no stored return any more.
        warn(QStringLiteral("此单据已被其他用户删除，您不能修改！"));
        return;
    }
    setNewDocument(false);
    const auto text = [&](const char* field) { return JxcSql::text(head, QString::fromLatin1(field)); };
    // The kind must be known before iniFrame, because it decides how many columns the lines are
    // written into.
    fpLx_ = jxcreturnform::kindOf(head->field(QStringLiteral("fplx")), fpLx_);
    iniFrame();
    sheet.ClearAllData();
    sheet.PrintEnd(vb::Val(head->field(QStringLiteral("ddzz"))) != 0);
    pzlx_ = text("pzlx");
    pzh_ = text("pzh");
    // Set before loadLines, which uses it to find what the source has left to return.
    ydh_ = text("ydh");
    m.SetTextRect(14, ydh_);
    lszd3_ = text("LSZD3");
    // A stored "2024-3-5 0:00:00" loses its time and splits into 2024 and 3 for labels 1 and 2 and
    // 5 for the day in field 11. A missing part becomes 0.
    const QStringList date = text("fsrq").section(QLatin1Char(' '), 0, 0).split(QLatin1Char('-'));
    sheet.SetLabel(1, QString::number(int(vb::Val(date.value(0)))));
    sheet.SetLabel(2, QString::number(int(vb::Val(date.value(1)))));
    sheet.SetLabel(4, text("zdr"));
    const QString role = PartyRole();
    QString name;
    m.SetTextRect(2, text("dh"));
    m.SetTextRect(3, text(IsPurchaseSide() ? "gys" : "LSZD2"));
    // Only the code is stored; the name shown beside it is looked up afresh on each load. The
    // handler and the warehouse below are treated the same way.
    KvJxc::LookupName(m.TextRect(3), name, role);
    m.SetTextRect(4, name);
    m.SetTextRect(6, text("zy"));
    m.SetTextRect(8, text("fph"));
    m.SetTextRect(11, QString::number(int(vb::Val(date.value(2)))));
    m.SetTextRect(9, text("jsra"));
    name.clear();
    KvJxc::LookupName(m.TextRect(9), name, QStringLiteral("职员"));
    m.SetTextRect(10, name);
    const QString warehouse = text("cka");
    if (edition_ == 1 && !warehouse.isEmpty()) {
        name.clear();
        KvJxc::LookupName(warehouse, name, QStringLiteral("仓库"));
        m.SetTextRect(17, warehouse);
        m.SetTextRect(18, name);
    }
    // The number is read back from field 2, which is why the header fields are filled before the
    // lines.
    loadLines(Djlx(), m.TextRect(2), false);
    // With separate stock notes the sheet shows whether notes have drawn the return completely; in
    // the simplified flow there are none to ask about.
    if (edition_ != 1)
        sheet.PrintOver(KvJxc::IsFullyDrawn(Djlx(), IsPurchaseSide() ? QStringLiteral("J05") : QStringLiteral("J15"), DocumentId()));
    WhenClickEdit();
    sheet.PrintData();
    sheet.print_FaPiaoLeiXing(typeCaption());
    // A voucher draft made for the document shown before must not be carried over to this one.
    dropVoucherDraft();
    // A voucher is booked in the book's year only.
    cmdPz_->setEnabled(int(vb::Val(m.Label(1))) == PeriodYear());
    sheet.LoseSetfocus();
    sheet.InTxtRect(11);
}

// ---- The source document

void JxcReturnForm::Choose_DanJu()
{
    // A new return passes an empty number, since the number on its sheet belongs to no stored
    // document yet.
    const QString stored = IsNewDocument() ? QString() : Picture1()->model().TextRect(2);
    const auto choice = Kv_YuanDanJu::ChooseSource(this, Djlx(), DocumentId(), stored);
    if (choice)
        TakeSource(choice->type.isEmpty() ? sourceType_ : choice->type, choice->id);
}

// Replaces the sheet's contents with what the given source has left to return. It returns false
// before touching anything when the source header cannot be found.
bool JxcReturnForm::TakeSource(const QString& sourceType, const QString& sourceId)
{
    auto head = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxcgczb] WHERE [djlx]=%1 AND Val([id])=%2")
                                          .arg(mdlDAO::QuoteSql(sourceType), QString::number(qint64(vb::Val(sourceId)))));
    if (head->eof())
        return false;
    app::Hourglass hourglass;
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    const auto text = [&](const char* field) { return JxcSql::text(head, QString::fromLatin1(field)); };
    // Number, day, summary and field 8 belong to the return and not to its source, so they are set
    // aside before ClearAllData and put back once the lines are in.
    QHash<int, QString> kept;
    for (int field : {2, 11, 6, 8})
        kept.insert(field, m.TextRect(field));
    fpLx_ = jxcreturnform::kindOf(head->field(QStringLiteral("fplx")), fpLx_);
    iniFrame();
    sheet.ClearAllData();
    ydh_ = text("dh");
    m.SetTextRect(14, ydh_);
    QString name;
    m.SetTextRect(3, text(IsPurchaseSide() ? "gys" : "LSZD2"));
    KvJxc::LookupName(m.TextRect(3), name, PartyRole());
    m.SetTextRect(4, name);
    m.SetTextRect(9, text("jsra"));
    name.clear();
    KvJxc::LookupName(m.TextRect(9), name, QStringLiteral("职员"));
    m.SetTextRect(10, name);
    // loadLines sets the decimals only for stored returns, so for a source the book's own must be
    // in place before the rows are formatted.
    m.SetXsWs(4, quantityDigits_);
    loadLines(sourceType, ydh_, true);
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        m.SetTextRect(it.key(), it.value());
    sheet.PrintData();
    sheet.print_FaPiaoLeiXing(typeCaption());
    // The sheet now holds unsaved data; Save_DATA sets this back to true after a successful save.
    m.CanExit = false;
    m.CanAdd_Pz = true;
    return true;
}

// ---- Lookups and pop-up lists

void JxcReturnForm::FindDm()
{
    if (IsReadOnly())
        return;
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    ListDm()->hide();
    lstRkd_->hide();
    m.IsRightOk = true;
    if (!m.inText)
        return;
    // The pick dialogs talk to their caller through global variables. The caller is saved because
    // the handler lookup overwrites it, and it is put back at the end for whoever opened this
    // form.
    const QString caller = mdlGlobal::gstrPickCaller;
    // Emptied beforehand so that a dialog closed without a choice cannot pass on the result of an
    // earlier lookup.
    mdlGlobal::gstrPickResult.clear();
    mdlGlobal::gstrFindValue.clear();
    const QString before = sheet.Text();
    switch (m.txtIndex) {
    case 14: {
        Choose_DanJu();
        // Field 13 repeats the source number. The document counts as changed only if the number
        // differs from the one shown before, so choosing the same source again or cancelling does
        // not mark it.
        m.SetTextRect(13, m.TextRect(14));
        sheet.InTxtRect(14);
        if (m.TextRect(13) != before)
            markChanged();
        break;
    }
    case 6:
        FormRegistry::ShowByName(QStringLiteral("Kv_摘要"), this, {{QStringLiteral("Djlx"), Djlx()}, {QStringLiteral("ZhaiYao"), before}});
        takePick(mdlGlobal::gstrPickResult, before);
        break;
    case 10:
        mdlGlobal::gstrPickCaller = QStringLiteral("进销存");
        mdlGlobal::gstrPickClass = KvJxc::GetPartyClass(QStringLiteral("职员"));
        FormRegistry::ShowByName(QStringLiteral("BASE_hsxm"), this, {{QStringLiteral("AcctiveItem"), vb::RTrim(before)}});
        takePick(mdlGlobal::gstrPickResult, before);
        break;
    case 18:
        if (edition_ == 1) {
            mdlGlobal::gstrFindField = QStringLiteral("代码");
            FormRegistry::ShowByName(QStringLiteral("FrmSheZhiCfdd"), this);
            // The warehouse dialog answers through gstrFindValue, while the summary and handler
            // dialogs answer through gstrPickResult.
            takePick(mdlGlobal::gstrFindValue, before);
        }
        break;
    default:
        break;
    }
    mdlGlobal::gstrPickCaller = caller;
    mdlGlobal::gstrPickResult.clear();
    mdlGlobal::gstrFindField.clear();
    mdlGlobal::gstrFindValue.clear();
}

// Supplies the queries behind the list that pops up while typing; false means the current field
// has none.
bool JxcReturnForm::pickQueries(PickQueries& q)
{
    const jxcsheet::JxcSheetModel& m = Picture1()->model();
    if (!m.inText)
        return false;
    const QString like = firstCharacterPattern();
    switch (m.txtIndex) {
    case 6:
        // Summaries have no code and name pair, so a single query is given and its one column is
        // the text itself.
        q.codeIsPhrase = true;
        q.code = QStringLiteral("SELECT [f3] FROM [kvjxc] WHERE [f1]='摘要' AND [f2]=%1 AND [f3] LIKE %2 ORDER BY [f3]")
                     .arg(mdlDAO::QuoteSql(Djlx()), like);
        return true;
    case 10:
        q.code = QStringLiteral("SELECT [职员代码], [职员姓名] FROM [zhiyuan] WHERE [业 务 员]=True AND [职员代码] LIKE %1 "
                                "ORDER BY [职员代码]")
                     .arg(like);
        // The same people are searched by code and by name. Both queries return the code first and
        // the name second, whichever one was matched.
        q.name = QStringLiteral("SELECT [职员代码], [职员姓名] FROM [zhiyuan] WHERE [业 务 员]=True AND [职员姓名] LIKE %1 "
                                "ORDER BY [职员姓名], [职员代码]")
                     .arg(like);
        return true;
    case 18:
        // Without the simplified flow the return has no warehouse of its own, so nothing is
        // offered.
        if (edition_ != 1)
            return false;
        q.code = QStringLiteral("SELECT [ckdm], [ckmc] FROM [cangkudingyi] WHERE [ckdm] LIKE %1 ORDER BY [ckdm]").arg(like);
        q.name = QStringLiteral("SELECT [ckdm], [ckmc] FROM [cangkudingyi] WHERE [ckmc] LIKE %1 ORDER BY [ckmc], [ckdm]").arg(like);
        return true;
    default:
        return false;
    }
}

// ---- Keys

// The apostrophe, "[" and "|" never enter a field; the party and source fields are filled from the
// source, and of the grid only the quantity returned is typed in the editor.
void JxcReturnForm::sheetKeyDown(jxcsheet::SheetKeyArgs& args)
{
    const jxcsheet::JxcSheetModel& m = Picture1()->model();
    const int key = args.KeyCode;
    if (IsReadOnly())
        return;
    // The length limit and the lock are set again on each key press, as one editor serves the
    // header fields and the grid cells.
    if (m.inText) {
        const int field = m.txtIndex;
        if (field == 2 || field == 6 || field == 8)
            Picture1()->SetMaxlenth(20);
        else if (field == 4 || field == 10)
            Picture1()->SetMaxlenth(8);
        else if (field == 11)
            Picture1()->SetMaxlenth(2);
    } else if (m.InFrame) {
        if (m.Col == 0)
            Picture1()->SetMaxlenth(10);
        else if (m.Col >= 2 && m.Col <= (IsReceipt() ? 3 : 5))
            Picture1()->SetMaxlenth(24);
    }
    // Locking the editor swallows just this key: the next allowed key goes through the branches
    // below, which set the lock by field or column again.
    if ((args.Shift == 0 && (key == 222 || key == 219)) || (key == 220 && args.Shift == 1))
        Picture1()->SetLocked(true);
    else if (m.inText)
        Picture1()->SetLocked(m.txtIndex == 4 || m.txtIndex == 14);
    else if (m.InFrame)
        Picture1()->SetLocked(m.Col != 4);
    if (m.InFrame && m.Col == 4) {
        const int caret = Picture1()->editBox()->cursorPosition();
        const bool atEnd = caret >= Picture1()->Text().size();
        // These are the keys that move off the cell. The arrows to the side count only when the
        // caret is at the matching end of the text, and the upward keys only when there are rows
        // to move to, so in row 1 the up arrow triggers no check.
        const bool leaves = key == 13 || key == 9 || (key == 33 && m.Row > 5) || key == 34 || (key == 38 && m.Row > 1) ||
                            key == 40 || (key == 39 && atEnd) || (key == 37 && caret == 0);
        if (leaves && !DataIsRight())
            args.KeyCode = 0;
    }
}

void JxcReturnForm::sheetKeyUp(jxcsheet::SheetKeyArgs& args)
{
    // Handled on key up because by then the editor's text already contains the typed character.
    const jxcsheet::JxcSheetModel& m = Picture1()->model();
    if (IsReadOnly() || !m.InFrame || m.Col != 4 || !jxcreturnform::isEditKey(args.KeyCode))
        return;
    recalculateLine();
}

// A lone point or minus recalculates nothing: the next digit does.
void JxcReturnForm::recalculateLine()
{
    // The text comes from the editor, since the cell in the model may not have the new quantity
    // yet; recalculateRow writes it there.
    const QString typed = Picture1()->Text().trimmed();
    if (typed == QStringLiteral(".") || typed == QStringLiteral("-") || typed == QStringLiteral("-."))
        return;
    recalculateRow(Picture1()->model().Row, typed);
}

// Works out a row from a new quantity and the price it already has. loadLines uses it as well, so
// a partly returned source line is valued just like a typed one.
void JxcReturnForm::recalculateRow(int row, const QString& quantityText)
{
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    m.SetTextArray(row, 4, quantityText);
    const QString price = m.TextArray(row, PriceColumn());
    const vb::Cents amount = KvJxc::LineAmount(quantityText, price);
    const vb::Cents expense = jxcsheet::CentsOfCell(m.TextArray(row, ExpenseColumn()));
    // Stays at zero for a receipt, so the total below can be formed in one way for both layouts.
    vb::Cents vat;
    if (!IsReceipt()) {
        vat = KvJxc::LineVat(quantityText, price, m.TextArray(row, 5));
        sheet.SaveTxt(row, VatColumn(), jxcreturnform::cellOf(vat.cents()));
    }
    sheet.SaveTxt(row, AmountColumn(), jxcreturnform::cellOf(amount.cents()));
    // An amount of 30.00 with VAT of 5.10 and an expense of 2.00 puts 3710 into the total cell.
    sheet.SaveTxt(row, TotalColumn(), jxcreturnform::cellOf((amount + vat + expense).cents()));
    // The amount is now the product again, so an earlier confirmation that it may differ is
    // withdrawn.
    m.SetOldAns(row, false);
}

// Amount cells on the sheet surface: the total is never typed, the amount, VAT and expense are.
void JxcReturnForm::sheetKeyDownPaper(jxcsheet::SheetKeyArgs& args)
{
    const jxcsheet::JxcSheetModel& m = Picture1()->model();
    const int key = args.KeyCode;
    // Other keys leave the lock as it is, so moving across the cells does not change it.
    if (!IsReadOnly() && m.InFrame && jxcreturnform::isEditKey(key)) {
        if (m.Col >= AmountColumn() && m.Col < TotalColumn())
            Picture1()->SetLocked(false);
        else if (m.Col == TotalColumn())
            Picture1()->SetLocked(true);
    }
    // Only the amount is compared with quantity times price, so leaving the VAT or expense cell
    // needs no check.
    if (!m.InFrame || m.Col != AmountColumn())
        return;
    const bool leaves = key == 13 || (key == 33 && m.Row > 5) || key == 34 || (key == 38 && m.Row > 1) || key == 40 ||
                        (key == 39 && m.digitCaret <= 0);
    if (leaves && !DataIsRight())
        args.KeyCode = 0;
}

void JxcReturnForm::sheetKeyUpPaper(jxcsheet::SheetKeyArgs& args)
{
    jxcsheet::JxcSheetModel& m = Picture1()->model();
    if (IsReadOnly() || !m.InFrame || !jxcreturnform::isEditKey(args.KeyCode))
        return;
    // The total is the sum of the columns before it: 6 and 7 into 8 on a receipt, and 8, 9 and 10
    // into 11 on an invoice.
    if (m.Col >= AmountColumn() && m.Col < TotalColumn()) {
        vb::Cents total;
        for (int c = AmountColumn(); c < TotalColumn(); ++c)
            total += jxcsheet::CentsOfCell(m.TextArray(m.Row, c));
        Picture1()->SaveTxt(m.Row, TotalColumn(), jxcreturnform::cellOf(total.cents()));
    }
    // A newly typed amount has to be confirmed again if it differs from quantity times price.
    if (m.Col == AmountColumn())
        m.SetOldAns(m.Row, false);
}

// ---- Checks

bool JxcReturnForm::DataIsRight()
{
    // Checks only the field or cell being edited, so it must run while that still has the focus.
    // The result is also left in IsRight for the sheet, and a read-only document passes without a
    // check.
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    m.IsRight = true;
    if (IsReadOnly())
        return true;
    bool ok = true;
    if (m.inText && (m.txtIndex == 10 || (m.txtIndex == 18 && edition_ == 1))) {
        const bool handler = m.txtIndex == 10;
        QString name = handler ? QStringLiteral("业务员") : QString();
        KvJxc::CheckPartyCode(ok, sheet.Text(), name, handler ? QStringLiteral("职员") : QStringLiteral("仓库"));
        // A valid entry is replaced by the name found for it and a refused one is emptied, so
        // DataIsOk later finds the field blank.
        m.SetTextRect(m.txtIndex, ok ? name : QString());
    } else if (m.InFrame && m.Col == 4 && m.Row >= 1) {
        // Returning more than the source line holds would reverse more than was bought or sold; a
        // negative source line is returned down to its own quantity.
        const double typed = vb::Val(sheet.Text());
        const double toReturn = vb::Val(m.TextArray(m.Row, 3));
        // With 10 left to return, 10 passes and 11 is refused. With -4 left, -4 passes and -5 is
        // refused.
        if (toReturn >= 0 ? typed > toReturn : typed < toReturn) {
            warn(QStringLiteral("第%1%2").arg(QString::number(m.Row), kOverReturn));
            ok = false;
        }
    } else if (m.InFrame && m.Col == AmountColumn() && m.Row >= 1 && !m.OldAns(m.Row)) {
        const int row = m.Row;
        const vb::Cents product = KvJxc::LineAmount(m.TextArray(row, 4), m.TextArray(row, PriceColumn()));
        if (product != jxcsheet::CentsOfCell(m.TextArray(row, AmountColumn()))) {
            // Yes only marks the row as confirmed, and the cursor stays either way. The next
            // attempt to leave passes because OldAns is then set and this branch is skipped.
            if (dialogs::MsgBox(QStringLiteral("数量乘以单价不等于金额，确认吗？"), dialogs::vbYesNo | dialogs::vbExclamation,
                                dialogs::defaultTitle()) == dialogs::vbYes)
                m.SetOldAns(row, true);
            ok = false;
        }
    }
    m.IsRight = ok;
    return ok;
}

bool JxcReturnForm::DataIsOk()
{
    // Checks the document as a whole and stops at the first failure, moving the cursor to the
    // field concerned where there is one. It looks at no cell under edit; DataIsRight must have
    // run for that.
    jxcsheet::JxcSheet& sheet = *Picture1();
    const jxcsheet::JxcSheetModel& m = sheet.model();
    const auto fail = [&](const QString& message, int field) {
        warn(message);
        if (field > 0)
            sheet.Click_Text(field, 0);
        return false;
    };
    if (m.TextRect(14).isEmpty())
        return fail(IsPurchaseSide() ? QStringLiteral("请选择采购单！") : QStringLiteral("请选择销售单！"), 0);
    bool dayOk = true;
    KvJxc::CheckDay(m.TextRect(11), int(vb::Val(m.Label(1))), int(vb::Val(m.Label(2))), dayOk);
    if (!dayOk) {
        sheet.Click_Text(11, 0);
        return false;
    }
    if (m.TextRect(2).isEmpty())
        return fail(QStringLiteral("单号不能为空！"), 2);
    // The test is on field 17, which holds the warehouse code, but the cursor goes to field 18,
    // where the warehouse is entered.
    if (edition_ == 1 && m.TextRect(17).isEmpty())
        return fail(QStringLiteral("仓库名称不能为空！"), 18);
    if (m.TextRect(6).isEmpty())
        return fail(QStringLiteral("摘要不能为空！"), 6);
    if (m.TextRect(10).isEmpty())
        return fail(KvJxc::kHandlerRequired, 10);
    bool anyQuantity = false;
    // Filled lines stand together from row 1, so the search ends at the first row without a name.
    // One quantity other than zero is enough.
    for (int row = 1; row <= jxcsheet::kLastLine && !m.TextArray(row, 0).isEmpty(); ++row)
        if (vb::Val(m.TextArray(row, 4)) != 0) {
            anyQuantity = true;
            break;
        }
    if (!anyQuantity)
        return fail(QStringLiteral("至少要填入一笔退货数量！"), 0);
    for (int row = 1; row <= jxcsheet::kLastLine; ++row) {
        // A line with an expense but no quantity counts as well, so it too needs an amount. Lines
        // with neither are skipped and may stay at zero.
        const bool moves = vb::Val(m.TextArray(row, 4)) != 0 || vb::Val(m.TextArray(row, ExpenseColumn())) != 0;
        if (!moves)
            continue;
        if (vb::Val(m.TextArray(row, AmountColumn())) == 0)
            return fail(QStringLiteral("第%1条记录的金额不能为空！").arg(row), 0);
        if (!IsReceipt() && vb::Val(m.TextArray(row, VatColumn())) == 0)
            return fail(QStringLiteral("第%1条记录的增值税额不能为空！").arg(row), 0);
    }
    return true;
}

bool JxcReturnForm::documentIsSound()
{
    // The order matters: the cell check needs the editor still active, and only after it is closed
    // can the whole document be judged.
    if (!DataIsRight())
        return false;
    Picture1()->LoseSetfocus();
    return DataIsOk();
}

// ---- Saving

JxcReturnProposal::Document JxcReturnForm::proposalDocument() const
{
    JxcReturnProposal::Document doc;
    doc.djlx = Djlx();
    doc.invoiceKind = fpLx_;
    doc.simplifiedFlow = edition_ == 1;
    // The voucher window takes its read-only state from the toolbar button, so it follows what the
    // user may do in this form.
    doc.readOnly = !Toolbar1(1)->isEnabled();
    doc.isNew = IsNewDocument();
    doc.voucherWord = storedVoucherWord();
    // pzh_ may still hold the number of the stored return that was shown before, so a new document
    // passes an empty one.
    doc.voucherNumber = IsNewDocument() ? QString() : pzh_;
    return doc;
}

// A new return has no voucher yet, also when "后单" started it from a stored one that had.
QString JxcReturnForm::storedVoucherWord() const { return IsNewDocument() ? QString() : pzlx_; }

// ---- Stock notes and printing

QString JxcReturnForm::stockNoteType() const { return IsPurchaseSide() ? QStringLiteral("J05") : QStringLiteral("J15"); }

void JxcReturnForm::ShowStockNote()
{
    lstRkd_->hide();
    const QString noteType = stockNoteType();
    const QString noteForm = KvJxc::DocumentFormName(noteType);
    // Stock notes point back to the return through ydh, so they are found by the number now in
    // field 2.
    auto notes = mdlDAO::OpenRecordset(QStringLiteral("SELECT [id], [dh], [fsrq], [zy] FROM [jxcgczb] WHERE [djlx]=%1 AND [ydh]=%2 "
                                                      "ORDER BY CDate([fsrq]), Val([id])")
                                           .arg(mdlDAO::QuoteSql(noteType), mdlDAO::QuoteSql(Picture1()->model().TextRect(2))));
    // Ids and display rows are built in the same pass and must stay in step, because openStockNote
    // finds the id by row number.
    stockNoteIds_.clear();
    QStringList rows;
    for (; !notes->eof(); notes->moveNext()) {
        stockNoteIds_ << JxcSql::text(notes, QStringLiteral("id"));
        const QString date = JxcSql::text(notes, QStringLiteral("fsrq")).section(QLatin1Char(' '), 0, 0);
        rows << date + QStringLiteral("    ") + JxcSql::text(notes, QStringLiteral("dh")) + QStringLiteral("       ") +
                    JxcSql::text(notes, QStringLiteral("zy"));
    }
    // With no note yet a new one is opened under the next free id, provided the current month
    // still accepts documents. A single note opens directly, and several are offered in the list.
    if (stockNoteIds_.isEmpty()) {
        if (!KvJxc::CanAddInCurrentMonth()) {
            warn(QStringLiteral("当前月已结帐，故本月不可增加新单据！"));
            return;
        }
        KvJxc::DocumentOpening how;
        how.action = IsPurchaseSide() ? QStringLiteral("出库单") : QStringLiteral("入库单");
        FormRegistry::ShowByName(noteForm, this,
                                 KvJxc::DocumentFormMembers(noteType, QString::number(KvJxc::GetNextDocumentId(noteType)), how));
        return;
    }
    if (stockNoteIds_.size() == 1) {
        openStockNote(0);
        return;
    }
    lstRkd_->clear();
    lstRkd_->addItems(rows);
    lstRkd_->setCurrentRow(0);
    lstRkd_->show();
    lstRkd_->raise();
    lstRkd_->setFocus();
}

void JxcReturnForm::openStockNote(int row)
{
    // The list reports row -1 when nothing is selected, and such a call is ignored.
    if (row < 0 || row >= stockNoteIds_.size())
        return;
    KvJxc::DocumentOpening how;
    how.openStored = true;
    const QString noteType = stockNoteType();
    FormRegistry::ShowByName(KvJxc::DocumentFormName(noteType), this,
                             KvJxc::DocumentFormMembers(noteType, stockNoteIds_.at(row), how));
}

void JxcReturnForm::StartPrint()
{
    if (!DataIsRight())
        return;
    Picture1()->LoseSetfocus();
    if (!DataIsOk())
        return;
    Kv_Jxc::PrintSheetDocument(this, Picture1()->model(), printJob());
}

Kv_Jxc::SheetPrintJob JxcReturnForm::printJob() const { return {Djlx(), DocumentId(), fpLx_, {}}; }

void JxcReturnForm::ShowVoucher()
{
    // DataIsOk is not called here but handed over, so JxcReturnProposal decides when the whole
    // document has to be complete.
    if (!DataIsRight())
        return;
    Picture1()->LoseSetfocus();
    JxcReturnProposal::ShowVoucher(this, proposalDocument(), Picture1()->model(), [this] { return DataIsOk(); });
}

// Collects the sheet into one document, settles its voucher and passes both to the store. False
// means that nothing was saved and the user can go on editing.
bool JxcReturnForm::Save_DATA()
{
    jxcsheet::JxcSheet& sheet = *Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    if (!DataIsOk())
        return false;
    Kv_Jxc::TradeDocument doc;
    JxcFormSave::TakeSheet(doc, Djlx(), m, 1, jxcsheet::kHeaderPositions);
    doc.invoiceKind = fpLx_;
    doc.isNew = IsNewDocument();
    doc.flow = lszd3_;
    doc.id = DocumentId();
    // The digest taken at loading goes to the store with the document, and the one in doc after
    // the save is kept for the next save of the same return.
    doc.loaded = LoadedDigest();
    doc.sourceNumber = ydh_;
    doc.simplifiedFlow = edition_ == 1;

    // The word is settled for this save only: a refused save leaves the return as it was.
    const bool joined = KvJxc::IsJoinedWithLedger();
    QString word = storedVoucherWord();
    if (word.isEmpty()) {
        word = KvJxc::ModuleVoucherWord();
    } else if (!joined && !JxcFormSave::AgreesToDropVoucher()) {
        return false;
    }
    // A book kept apart from the ledger writes no voucher: the store drops the one the return had.
    if (joined) {
        JxcReturnProposal::Document proposal = proposalDocument();
        proposal.voucherWord = word;
        const auto voucher = JxcReturnProposal::XzPz_Save(proposal, m);
        // No voucher came back, so the save ends here with the sheet and the stored return
        // unchanged.
        if (!voucher)
            return false;
        doc.voucher = *voucher;
    } else {
        doc.voucher = JxcProposalLines::saveVoucher(word, doc.isNew, pzh_, m);
    }
    // Tells the store which state of the ledger link the voucher was prepared under.
    doc.voucher.joinedAsShown = joined;

    const int result = Kv_Jxc::SaveReturn(doc);
    if (result != JxcSave::kSaved) {
        JxcFormSave::ShowRefusal(result, JxcSave::Form::Trade, doc.grid, doc.voucher.lines);
        return false;
    }
    m.CanExit = true;
    KeepSavedDigest(doc.loaded);
    // After a new return the form is made ready for the next one: if 41 was saved, the id becomes
    // 42. The source, voucher and flow are cleared so that they do not slip into it.
    if (IsNewDocument()) {
        sheet.ClearAllData();
        SetDocumentId(QString::number(qint64(vb::Val(doc.id)) + 1));
        lszd3_.clear();
        ydh_.clear();
        pzlx_.clear();
        pzh_.clear();
        // Asked for only after the save, when the number just used is already in the book.
        sheet.SetTextRect(2, KvJxc::GetDefaultDocumentNo(Djlx()));
        sheet.print_WenBen(2);
    } else {
        // A stored return stays on the sheet, so the flow and the voucher the store has now given
        // it are taken over for the next save.
        lszd3_ = doc.flow;
        JxcFormSave::ReadStoredVoucher(Djlx(), doc.id, pzlx_, pzh_);
    }
    JxcDocumentList::ReloadOpenList();
    // The draft belonged to the document just saved and must not be offered for the next one.
    dropVoucherDraft();
    sheet.LoseSetfocus();
    sheet.InTxtRect(11);
    return true;
}
