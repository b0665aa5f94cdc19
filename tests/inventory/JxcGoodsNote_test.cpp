// The goods notes (KvJ03, KvJ05, KvJ13, KvJ15) opened by name, from the list window and from the
// buttons of their source documents: drawing with the open quantities, typing, the checks, the voucher
// of the two stock-ins, the save with its refusals, loading and moving, printing.
#include "inventory/documents/JxcGoodsNoteForm.h"

#include "JxcOrderFormBook.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/lists/JxcDocumentList.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/documents/JxcReturnForm.h"
#include "inventory/documents/JxcSourcePicker.h"
#include "inventory/documents/JxcTradeDocForm.h"
#include "inventory/store/KvJxc.h"
#include "platform/app/LoadedForm.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "platform/vb/vb.h"
#include "support/Keys.h"
#include "vouchers/entry/VoucherEntryWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

class GoodsNoteTest : public inventorytest::OrderFormTest {
protected:
    void SetUp() override
    {
        OrderFormTest::SetUp();
        addWarehouse(QStringLiteral("01"));
        addAccount(QStringLiteral("1402"), QStringLiteral("材料采购"));
        addAccount(QStringLiteral("1405"), QStringLiteral("库存商品"));
        addAccount(QStringLiteral("1406"), QStringLiteral("发出商品"));
        addAccount(QStringLiteral("6401"), QStringLiteral("主营业务成本"));
        goods(QStringLiteral("G3"), QStringLiteral("5"), true);
        goods(QStringLiteral("P"), QStringLiteral("5"), true);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chlbdykm]='1405', [chxscbkm]='6401'"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chlbdykm]='1406' WHERE [chdm]='G3'"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chjjfs]='F05' WHERE [chdm]='P'"));
        document(QStringLiteral("材料采购科目"), QString(), 0, {{QStringLiteral("kjkm"), QStringLiteral("1402")}});
        setJoined(false);
    }
    static void setJoined(bool joined)
    {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [SFJHZW]=%1").arg(joined ? -1 : 0));
    }
    static std::unique_ptr<JxcGoodsNoteForm> open(const QString& type, const QString& id, const KvJxc::DocumentOpening& how)
    {
        std::unique_ptr<QDialog> window = FormRegistry::Create(KvJxc::DocumentFormName(type));
        auto* form = qobject_cast<JxcGoodsNoteForm*>(window.get());
        EXPECT_TRUE(form) << type.toStdString();
        if (!form)
            return {};
        window.release();
        std::unique_ptr<JxcGoodsNoteForm> owned(form);
        EXPECT_TRUE(FormRegistry::SetMembers(*owned, KvJxc::DocumentFormMembers(type, id, how)));
        owned->show();
        EXPECT_TRUE(app::IsLoaded(*owned));
        return owned;
    }
    static std::unique_ptr<JxcGoodsNoteForm> newNote(const QString& type)
    {
        KvJxc::DocumentOpening how;
        how.action = QStringLiteral("增加");
        return open(type, QString::number(KvJxc::GetNextDocumentId(type)), how);
    }
    static std::unique_ptr<JxcGoodsNoteForm> storedNote(const QString& type, qint64 id)
    {
        KvJxc::DocumentOpening how;
        how.openStored = true;
        return open(type, QString::number(id), how);
    }
    static QString cell(const JxcGoodsNoteForm& f, int row, int col) { return f.Picture1->model().TextArray(row, col); }
    static QString field(const JxcGoodsNoteForm& f, int index) { return f.Picture1->model().TextRect(index); }
    static QStringList column3to7(const JxcGoodsNoteForm& f, int row)
    {
        QStringList cells;
        for (int col = 3; col <= 7; ++col)
            cells << cell(f, row, col);
        return cells;
    }
    // Every header field the checks want; the partner is the supplier or the customer by type.
    static void fillHeader(JxcGoodsNoteForm& f, const QString& number, const QString& source = {})
    {
        jxcsheet::JxcSheetModel& m = f.Picture1->model();
        m.SetLabel(1, QStringLiteral("2024"));
        m.SetLabel(2, QStringLiteral("3"));
        const bool supplier = f.IsPurchaseSide();
        const std::pair<int, QString> fields[] = {
            {2, number}, {3, supplier ? QStringLiteral("S1") : QStringLiteral("C1")},
            {4, supplier ? QStringLiteral("甲厂") : QStringLiteral("乙店")}, {6, QStringLiteral("入库")},
            {7, QStringLiteral("01")}, {8, QStringLiteral("仓库01")}, {9, QStringLiteral("E1")},
            {10, QStringLiteral("王五")}, {11, QStringLiteral("5")}, {14, source}};
        for (const auto& [index, text] : fields)
            m.SetTextRect(index, text);
    }
    // A line: goods, quantity, price and amount in cents in the form's own columns.
    static void setLine(JxcGoodsNoteForm& f, int row, const QString& goods, const QString& qty, const QString& price = {},
                        const QString& cents = {})
    {
        jxcsheet::JxcSheetModel& m = f.Picture1->model();
        m.SetTextArray(row, m.Cols(), goods);
        m.SetTextArray(row, 0, goods.isEmpty() ? QString() : QStringLiteral("货物") + goods);
        m.SetTextArray(row, 4, qty);
        m.SetTextArray(row, f.PriceCol(), price);
        m.SetTextArray(row, f.AmountCol(), cents);
    }
    // A new note that passes every check: one line of G1, 2 × 6.17 = 12.34 (the stock-outs: 2 × G1).
    std::unique_ptr<JxcGoodsNoteForm> filled(const QString& type, const QString& number = QStringLiteral("N1"))
    {
        const QString returnType = type == QStringLiteral("J05") ? QStringLiteral("J04") : type == QStringLiteral("J15") ? QStringLiteral("J14") : QString();
        if (!returnType.isEmpty() && text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]=%1 AND [dh]='SRC'").arg(mdlDAO::QuoteSql(returnType))) == QStringLiteral("0"))
            source(returnType, QStringLiteral("SRC"), 99, {QStringLiteral("G1|10|61.70|0|6.17")});
        auto f = newNote(type);
        f->Picture1->LoseSetfocus();
        fillHeader(*f, number, type == QStringLiteral("J03") ? QString() : QStringLiteral("SRC"));
        setLine(*f, 1, QStringLiteral("G1"), QStringLiteral("2"), QStringLiteral("6.17"), QStringLiteral("1234"));
        f->Picture1->model().CanExit = false;
        f->Picture1->model().CanAdd_Pz = true;
        return f;
    }
    // Typing into a line cell's input box: the text, then the key's release.
    static void typeInCell(JxcGoodsNoteForm& f, int row, int col, const QString& text, int key = 51)
    {
        f.Picture1->LoseSetfocus();
        f.Picture1->LocateCell(row, col);
        f.Picture1->SetText(text);
        jxcsheet::SheetKeyArgs args{key, 0};
        emit f.Picture1->KeyUp(args);
    }
    // The amount cell after its digits were typed: the line's amount is to be confirmed again.
    static void typeAmount(JxcGoodsNoteForm& f, int row, const QString& cents)
    {
        f.Picture1->LoseSetfocus();
        f.Picture1->LocateCell(row, f.AmountCol());
        f.Picture1->model().SetTextArray(row, f.AmountCol(), cents);
        jxcsheet::SheetKeyArgs args{48, 0};
        emit f.Picture1->KeyUpPaper(args);
    }
    static QStringList proposal(const QString& module)
    {
        return column(QStringLiteral("SELECT [facctid1] & '|' & Nz([fdebit],'') & '|' & Nz([fcredit],'') FROM [lsxpzk] "
                                     "WHERE [Fmodule]=%1 ORDER BY Val([Fcash])")
                          .arg(mdlDAO::QuoteSql(module)));
    }
    // A stored purchase or sales document whose lines are "goods|sl|je|cgfy|dj".
    static void source(const QString& type, const QString& number, qint64 id, const QStringList& lines, const QVariantMap& extra = {})
    {
        const bool purchase = type == QStringLiteral("J02") || type == QStringLiteral("J04");
        QVariantMap head{{QStringLiteral("fsrq"), QStringLiteral("2024-3-7")}, {QStringLiteral("fplx"), 2},
                         {QStringLiteral("zy"), QStringLiteral("进货")}, {QStringLiteral("jsra"), QStringLiteral("E1")},
                         {purchase ? QStringLiteral("gys") : QStringLiteral("LSZD2"), purchase ? QStringLiteral("S1") : QStringLiteral("C1")}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            head.insert(it.key(), it.value());
        document(type, number, id, head);
        int sxh = 0;
        for (const QString& l : lines) {
            const QStringList p = l.split(u'|');
            // the price with VAT and the total as the purchase document's own checks want them
            line(type, number, ++sxh,
                 {{QStringLiteral("hwdm"), p.value(0)}, {QStringLiteral("sl"), p.value(1)}, {QStringLiteral("je"), p.value(2)},
                  {QStringLiteral("cgfy"), p.value(3)}, {QStringLiteral("dj"), p.value(4)}, {QStringLiteral("slv"), QStringLiteral("17")},
                  {QStringLiteral("hsdj"), vb::Format(vb::Val(p.value(4)) * 1.17, QStringLiteral("0.00"))},
                  {QStringLiteral("zzse"), vb::Format(vb::Val(p.value(2)) * 0.17, QStringLiteral("0.00"))},
                  {QStringLiteral("xj"), vb::Format(vb::Val(p.value(2)) * 1.17 + vb::Val(p.value(3)), QStringLiteral("0.00"))}});
        }
    }
    // A stored note drawn from the source: lines "goods|sl|sh".
    static void storedDrawn(const QString& type, const QString& number, qint64 id, const QString& from, const QStringList& lines)
    {
        const bool purchase = type == QStringLiteral("J03") || type == QStringLiteral("J05");
        document(type, number, id,
                 {{QStringLiteral("ydh"), from}, {QStringLiteral("cka"), QStringLiteral("01")}, {QStringLiteral("zy"), QStringLiteral("入库")},
                  {QStringLiteral("jsra"), QStringLiteral("E1")},
                  {purchase ? QStringLiteral("gys") : QStringLiteral("LSZD2"), purchase ? QStringLiteral("S1") : QStringLiteral("C1")}});
        int sxh = 0;
        for (const QString& l : lines) {
            const QStringList p = l.split(u'|');
            line(type, number, ++sxh, {{QStringLiteral("hwdm"), p.value(0)}, {QStringLiteral("sl"), p.value(1)}, {QStringLiteral("sh"), p.value(2)}});
        }
    }
    // The picker answers with the source of that id.
    void pickerChooses(const QString& id)
    {
        env.dialogs().expectModal(QStringLiteral("^Kv_YuanDanJu$"), [id](QDialog& d) {
            d.setProperty("Str_Id", id);
            return int(QDialog::Accepted);
        });
    }
    static void lookUpSource(JxcGoodsNoteForm& f)
    {
        f.Picture1->LoseSetfocus();
        f.Picture1->InTxtRect(14);
        f.FindClick();
    }
};

// ---- Frame

TEST_F(GoodsNoteTest, EachNoteOpensByNameWithItsSheetCommandsAndNumber)
{
    struct Case {
        const char* type;
        int mode;
        int cols;
        const char16_t* due;
        const char* voucherButton; // empty: none
        const char16_t* button9;
        const char16_t* button13;
        const char* prefix;
    };
    const Case cases[] = {
        {"J03", 5, 9, u"应收数量", "cmdPz", u"增加分记录", u"分仓库存", "CR"},
        {"J05", 8, 8, u"应出数量", "", u"查字典", u"打印", "CC"},
        {"J13", 25, 8, u"应出数量", "", u"查字典", u"打印", "XC"},
        {"J15", 28, 8, u"应入数量", "Command1", u"查字典", u"打印", "XR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const QString type = QString::fromLatin1(c.type);
        auto f = newNote(type);
        ASSERT_TRUE(f);
        const jxcsheet::JxcSheetModel& m = f->Picture1->model();
        EXPECT_EQ(m.CredenceType(), c.mode);
        EXPECT_EQ(m.Cols(), c.cols);
        EXPECT_EQ(m.TextArray(0, 3), QString::fromUtf16(c.due));
        EXPECT_TRUE(m.IsNumber(f->AmountCol()));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("正在录入..."));
        EXPECT_TRUE(field(*f, 2).startsWith(QString::fromLatin1(c.prefix))) << field(*f, 2).toStdString();
        EXPECT_EQ(f->Button(9)->text(), QString::fromUtf16(c.button9));
        EXPECT_EQ(f->Button(13)->text(), QString::fromUtf16(c.button13));
        EXPECT_EQ(f->VoucherButton ? f->VoucherButton->objectName() : QString(), QString::fromLatin1(c.voucherButton));
        EXPECT_EQ(f->Check1 != nullptr && f->Check1->isVisible(), type == QStringLiteral("J03"));
        EXPECT_EQ(f->MenuItem(QStringLiteral("增加明细(&A)")) != nullptr, type == QStringLiteral("J03"));
    }
}

TEST_F(GoodsNoteTest, TheListWindowOpensANewReturnStockOut)
{
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_进销存"));
    FormRegistry::SetMembers(*window, {{QStringLiteral("DocumentType"), QStringLiteral("J05")}});
    app::EnsureLoaded(*window);
    auto* list = qobject_cast<JxcDocumentList*>(window.get());
    ASSERT_TRUE(list);
    QString shown;
    env.dialogs().expectModal(QStringLiteral("KvJ05"), [&](QDialog& form) {
        form.show();
        auto& f = dynamic_cast<JxcGoodsNoteForm&>(form);
        shown = f.IDJnn + u'/' + field(f, 2) + u'/' + f.windowTitle();
        return int(QDialog::Rejected);
    });
    list->Add_Document();
    EXPECT_EQ(shown, QStringLiteral("1/") + KvJxc::GetDefaultDocumentNo(QStringLiteral("J05")) + QStringLiteral("/正在录入..."));
}

TEST_F(GoodsNoteTest, FormatJeWritesAStoredAmountAsWholeCents)
{
    const std::pair<const char*, const char*> cases[] = {{"", "000"}, {"0", "000"}, {"0.05", "005"}, {"12.5", "1250"}, {"-3", "-300"}};
    for (const auto& [amount, cents] : cases)
        EXPECT_EQ(JxcGoodsNoteForm::FormatJe(QString::fromLatin1(amount)), QString::fromLatin1(cents)) << amount;
}

// ---- Drawing from the source

// 10 units of G1 for 1000.00 plus 50.00 expense: a unit cost of 105, in the columns of the kind.
TEST_F(GoodsNoteTest, TheGoodsInButtonDrawsTheNoteAtTheSourcesUnitCost)
{
    for (const int kind : {2, 1}) { // 普通发票: amount 7, expense 9; 收据: 5 and 6
        SCOPED_TRACE(kind);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgczb] WHERE [djlx]='J02'"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgcfb] WHERE [djlx]='J02'"));
        source(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {QStringLiteral("G1|10|1000.00|50.00|100.00")},
               {{QStringLiteral("fplx"), kind}});
        auto purchase = openStored(QStringLiteral("J02"), QStringLiteral("1"));
        auto* doc = qobject_cast<JxcTradeDocForm*>(purchase.get());
        ASSERT_TRUE(doc);
        QStringList drawn;
        QString header;
        bool lineCommands = false;
        QStringList typed;
        env.dialogs().expectModal(QStringLiteral("^KvJ03$"), [&](QDialog& d) {
            d.show();
            auto& f = dynamic_cast<JxcGoodsNoteForm&>(d);
            drawn = column3to7(f, 1);
            header = field(f, 11) + u'/' + field(f, 14) + u'/' + field(f, 3) + u'/' + field(f, 10) + u'/' + f.OpenAction;
            lineCommands = f.Button(9)->isEnabled() && f.Button(10)->isEnabled();
            typeInCell(f, 1, 4, QStringLiteral("4"));
            typed << cell(f, 1, 6) + u'/' + cell(f, 1, 7);
            typeInCell(f, 1, 5, QStringLiteral("1"));
            typed << cell(f, 1, 6) + u'/' + cell(f, 1, 7);
            typeInCell(f, 1, 4, QStringLiteral("0"), 48);
            typed << cell(f, 1, 6) + u'/' + cell(f, 1, 7);
            f.Picture1->model().CanExit = true;
            return int(QDialog::Rejected);
        });
        doc->cmdRkd()->click();
        EXPECT_EQ(drawn, (QStringList{QStringLiteral("10"), QStringLiteral("10"), QString(), QStringLiteral("105.00"), QStringLiteral("105000")}));
        EXPECT_EQ(header, QStringLiteral("7/CG1/S1/王五/入库单")) << "the source's day";
        EXPECT_TRUE(lineCommands) << "drawing by the button leaves the line commands on";
        // quantity 4, then loss 1: valued at the unit cost, the price follows; quantity 0 keeps the price
        EXPECT_EQ(typed, (QStringList{QStringLiteral("105.00/42000"), QStringLiteral("131.25/52500"), QStringLiteral("131.25/10500")}));
    }
}

// A return stock-out drawn by the return's button moves what was returned (实退, 10 and 5), not what
// could still have been returned (应退); the store refuses a note that, with the other notes of the
// return, moves more of a goods than the return returned.
TEST_F(GoodsNoteTest, AReturnStockOutMovesWhatTheReturnReturnedAndNoMore)
{
    source(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {QStringLiteral("G1|60|6000.00|0|100.00"), QStringLiteral("G2|105|1050.00|0|10.00")});
    source(QStringLiteral("J04"), QStringLiteral("TH1"), 1, {QStringLiteral("G1|10|1000.00|0|100.00"), QStringLiteral("G2|5|50.00|0|10.00")},
           {{QStringLiteral("ydh"), QStringLiteral("CG1")}});
    std::unique_ptr<QDialog> ret = FormRegistry::Create(KvJxc::DocumentFormName(QStringLiteral("J04")));
    auto* doc = qobject_cast<JxcReturnForm*>(ret.get());
    ASSERT_TRUE(doc);
    KvJxc::DocumentOpening how;
    how.openStored = true;
    ASSERT_TRUE(FormRegistry::SetMembers(*doc, KvJxc::DocumentFormMembers(QStringLiteral("J04"), QStringLiteral("1"), how)));
    app::EnsureLoaded(*doc);
    doc->show();
    ASSERT_NE(doc->Picture1()->model().TextArray(1, 3), doc->Picture1()->model().TextArray(1, 4)) << "the fixture shows both figures";
    QStringList proposed;
    env.dialogs().expectModal(QStringLiteral("^KvJ05$"), [&](QDialog& d) {
        d.show();
        auto& f = dynamic_cast<JxcGoodsNoteForm&>(d);
        proposed << cell(f, 1, 3) + u'/' + cell(f, 1, 4) << cell(f, 2, 3) + u'/' + cell(f, 2, 4);
        f.Picture1->model().CanExit = true;
        return int(QDialog::Rejected);
    });
    doc->cmdRkd()->click();
    EXPECT_EQ(proposed, (QStringList{QStringLiteral("10/10"), QStringLiteral("5/5")}));

    struct Case {
        const char* name;
        const char* quantity;
        bool saved;
    };
    storedDrawn(QStringLiteral("J05"), QStringLiteral("CC1"), 1, QStringLiteral("TH1"), {QStringLiteral("G1|6|")});
    for (const Case& c : {Case{"beyond the return with the other note", "5", false}, Case{"within it", "4", true}}) {
        SCOPED_TRACE(c.name);
        auto f = filled(QStringLiteral("J05"), QStringLiteral("CC2"));
        f->Picture1->model().SetTextRect(14, QStringLiteral("TH1"));
        f->Ydh = QStringLiteral("TH1");
        setLine(*f, 1, QStringLiteral("G1"), QString::fromLatin1(c.quantity));
        env.dialogs().clear();
        env.dialogs().allowUnexpected(true);
        EXPECT_EQ(f->Save_DATA(), c.saved);
        env.dialogs().allowUnexpected(false);
        EXPECT_EQ(env.dialogs().texts(), c.saved ? QStringList() : QStringList{QStringLiteral("第1条记录的出库数量不能大于退货单的实退数量！")});
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J05' AND [dh]='CC2'")), c.saved ? QStringLiteral("1") : QStringLiteral("0"));
        f->Picture1->model().CanExit = true;
    }
}

// The day typed and then the picture of 采购单 clicked: the picker of the source opens at once, as
// it does after a click into the field.
TEST_F(GoodsNoteTest, ThePictureOfTheSourceFieldLooksUpRightAfterTheDayIsTyped)
{
    source(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {QStringLiteral("G1|10|1000.00|0|100.00")});
    auto f = newNote(QStringLiteral("J03"));
    f->resize(900, 640);
    testsupport::showActive(f.get());
    jxcsheet::JxcSheet& sheet = *f->Picture1;
    const jxcsheet::JxcSheetModel& m = sheet.model();
    const jxcsheet::Box day = jxcsheet::LayOutHeadBoxes(m.CredenceType(), sheet.geometryNow(), m.jxcEdition).field[11];
    QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(day.left + 4, day.top + day.height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), sheet.editBox());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    auto* picture = sheet.findChild<QWidget*>(QStringLiteral("imgDm14"));
    ASSERT_TRUE(picture && picture->isVisible());
    pickerChooses(QStringLiteral("1"));
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_EQ(field(*f, 14), QStringLiteral("CG1"));
    EXPECT_EQ(cell(*f, 1, 4), QStringLiteral("10"));
    f->Picture1->model().CanExit = true;
}

TEST_F(GoodsNoteTest, WithThreePriceDecimalsALossSpreadsOverTheQuantity)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [CHDJXSWS]=3"));
    auto f = newNote(QStringLiteral("J03"));
    f->Picture1->LoseSetfocus();
    fillHeader(*f, QStringLiteral("N1"), QStringLiteral("CG1"));
    setLine(*f, 1, QStringLiteral("G1"), QString());
    f->UnitCosts[1] = QStringLiteral("25.000");
    typeInCell(*f, 1, 4, QStringLiteral("3"));
    typeInCell(*f, 1, 5, QStringLiteral("1"), 49);
    EXPECT_EQ(cell(*f, 1, 6) + u'/' + cell(*f, 1, 7), QStringLiteral("33.333/10000"));
    f->Picture1->model().CanExit = true;
}

// 12.345679 × 6,000.000081 is 74,074.074999999999…: each way a note works out a cost rounds it once,
// to 74,074.07, as the trade lines do (a double made it 74,074.075 and then .08).
TEST_F(GoodsNoteTest, ANotesCostsAreQuantityTimesUnitCostRoundedOnce)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [CHSLXSWS]=6, [CHDJXSWS]=6"));
    auto atSourceCost = newNote(QStringLiteral("J03"));
    atSourceCost->Picture1->LoseSetfocus();
    fillHeader(*atSourceCost, QStringLiteral("N1"), QStringLiteral("CG1"));
    setLine(*atSourceCost, 1, QStringLiteral("G1"), QString());
    atSourceCost->UnitCosts[1] = QStringLiteral("6000.000081");
    typeInCell(*atSourceCost, 1, 4, QStringLiteral("12.345679"));
    // and the price follows: 74,074.07 / 12.345679 = 5,999.9996759999…
    EXPECT_EQ(cell(*atSourceCost, 1, 6) + u'/' + cell(*atSourceCost, 1, 7), QStringLiteral("5999.999676/7407407"));
    atSourceCost->Picture1->model().CanExit = true;

    auto typed = newNote(QStringLiteral("J03"));
    setLine(*typed, 1, QStringLiteral("G1"), QString(), QStringLiteral("6000.000081"));
    typeInCell(*typed, 1, 4, QStringLiteral("12.345679"));
    EXPECT_EQ(cell(*typed, 1, 7), QStringLiteral("7407407"));
    typed->Picture1->model().CanExit = true;

    source(QStringLiteral("J12"), QStringLiteral("XS1"), 1, {QStringLiteral("G1|12.345679|74074.07|0|6000.000081")});
    auto issued = newNote(QStringLiteral("J13"));
    pickerChooses(QStringLiteral("1"));
    lookUpSource(*issued);
    EXPECT_EQ(issued->SalesAmounts.value(1), QStringLiteral("74074.07"));
    issued->Picture1->model().CanExit = true;
}

// Source lines of G1 6 and 4 and of G2 3; a stored note drew 5 of G1 and all of G2.
TEST_F(GoodsNoteTest, ThePickerDrawsTheQuantitiesStillOpenOnEachLine)
{
    source(QStringLiteral("J02"), QStringLiteral("CG1"), 1,
           {QStringLiteral("G1|6|600.00|0|100"), QStringLiteral("G1|4|400.00|0|100"), QStringLiteral("G2|3|7.50|0|2.5")});
    storedDrawn(QStringLiteral("J03"), QStringLiteral("RK0"), 1, QStringLiteral("CG1"), {QStringLiteral("G1|4|1"), QStringLiteral("G2|3|")});

    auto f = newNote(QStringLiteral("J03"));
    f->Picture1->LoseSetfocus();
    jxcsheet::JxcSheetModel& m = f->Picture1->model();
    m.SetTextRect(11, QStringLiteral("9"));
    m.SetTextRect(7, QStringLiteral("01"));
    pickerChooses(QStringLiteral("1"));
    lookUpSource(*f);
    EXPECT_EQ(column3to7(*f, 1), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QString(), QStringLiteral("100.00"), QStringLiteral("10000")}));
    EXPECT_EQ(column3to7(*f, 2), (QStringList{QStringLiteral("4"), QStringLiteral("4"), QString(), QStringLiteral("100.00"), QStringLiteral("40000")}));
    EXPECT_EQ(column3to7(*f, 3), (QStringList{QString(), QString(), QString(), QString(), QString()})) << "fully received";
    EXPECT_EQ(cell(*f, 3, 0), QStringLiteral("货物G2"));
    EXPECT_EQ(field(*f, 11) + u'/' + field(*f, 7) + u'/' + field(*f, 14) + u'/' + field(*f, 4),
              QStringLiteral("9/01/CG1/甲厂")) << "the note keeps its own day and warehouse";
    EXPECT_TRUE(m.inText && m.txtIndex == 14) << "back in the source field";
    EXPECT_FALSE(f->Button(9)->isEnabled());
    EXPECT_FALSE(f->Button(10)->isEnabled());
    EXPECT_FALSE(m.CanExit);
    m.CanExit = true;

    // The stored note drawn again counts none of its own quantities.
    auto stored = storedNote(QStringLiteral("J03"), 1);
    pickerChooses(QStringLiteral("1"));
    lookUpSource(*stored);
    EXPECT_EQ(cell(*stored, 1, 3) + u'/' + cell(*stored, 2, 3) + u'/' + cell(*stored, 3, 3), QStringLiteral("6/4/3"));
    stored->Picture1->model().CanExit = true;

    // Closing the picker without a choice leaves the note.
    auto untouched = newNote(QStringLiteral("J03"));
    pickerChooses(QString());
    lookUpSource(*untouched);
    EXPECT_TRUE(field(*untouched, 14).isEmpty());
    EXPECT_TRUE(untouched->Button(9)->isEnabled());
}

TEST_F(GoodsNoteTest, AStockOutDrawnThroughThePickerCarriesTheIssuedQuantityAtTheSalesPrice)
{
    source(QStringLiteral("J12"), QStringLiteral("XS1"), 1, {QStringLiteral("G1|5|100.00|0|20")});
    storedDrawn(QStringLiteral("J13"), QStringLiteral("CK0"), 1, QStringLiteral("XS1"), {QStringLiteral("G1|2|")});
    auto f = newNote(QStringLiteral("J13"));
    pickerChooses(QStringLiteral("1"));
    lookUpSource(*f);
    EXPECT_EQ(cell(*f, 1, 3) + u'/' + cell(*f, 1, 4) + u'/' + cell(*f, 1, 5), QStringLiteral("3/3/"));
    EXPECT_EQ(f->SalesPrices.value(1) + u'/' + f->SalesAmounts.value(1), QStringLiteral("20/60.00"));
    EXPECT_EQ(field(*f, 4), QStringLiteral("乙店"));
    f->Picture1->model().CanExit = true;
}

// ---- Typing

TEST_F(GoodsNoteTest, TypingWorksOutTheAmountWhereTheNoteTakesOne)
{
    auto receipt = newNote(QStringLiteral("J03"));
    setLine(*receipt, 1, QStringLiteral("G1"), QString(), QStringLiteral("2.5"));
    typeInCell(*receipt, 1, 4, QStringLiteral("3"));
    EXPECT_EQ(cell(*receipt, 1, 7), QStringLiteral("750"));
    typeInCell(*receipt, 1, 5, QStringLiteral("1"), 49);
    EXPECT_EQ(cell(*receipt, 1, 7), QStringLiteral("750")) << "without a source the loss is not valued";
    typeInCell(*receipt, 1, 4, QString(), 8);
    EXPECT_EQ(cell(*receipt, 1, 7), QString());
    receipt->Picture1->model().CanExit = true;

    auto back = newNote(QStringLiteral("J15"));
    setLine(*back, 1, QStringLiteral("G1"), QStringLiteral("2"));
    typeInCell(*back, 1, 5, QStringLiteral("1.25"), 53);
    EXPECT_EQ(cell(*back, 1, 6), QStringLiteral("250"));
    back->Picture1->model().CanExit = true;

    // digits in the amount column: taken by the stock-ins, refused by the stock-outs
    for (const char* type : {"J03", "J05", "J13", "J15"}) {
        SCOPED_TRACE(type);
        auto f = newNote(QString::fromLatin1(type));
        setLine(*f, 1, QStringLiteral("G1"), QStringLiteral("1"));
        f->Picture1->LoseSetfocus();
        f->Picture1->LocateCell(1, f->AmountCol());
        f->PaperKeyDown(49, 0);
        EXPECT_EQ(f->Picture1->model().Locked, !f->HasVoucher());
        f->Picture1->model().CanExit = true;
    }
}

TEST_F(GoodsNoteTest, NoFieldOrCellTakesAQuoteABracketOrABar)
{
    for (const char* type : {"J03", "J05", "J13", "J15"}) {
        SCOPED_TRACE(type);
        auto f = newNote(QString::fromLatin1(type));
        setLine(*f, 1, QStringLiteral("G1"), QStringLiteral("1"));
        f->Picture1->LoseSetfocus();
        f->Picture1->InTxtRect(6);
        for (const char* bad : {"a'", "a[", "a|"})
            EXPECT_FALSE(f->AcceptsEdit(QStringLiteral("a"), QString::fromLatin1(bad))) << bad;
        EXPECT_TRUE(f->AcceptsEdit(QStringLiteral("a"), QStringLiteral("ab")));
        f->Picture1->LoseSetfocus();
        f->Picture1->LocateCell(1, 4);
        EXPECT_FALSE(f->AcceptsEdit(QStringLiteral("1"), QStringLiteral("1'")));
        f->Picture1->model().CanExit = true;
    }
}

// ---- Checks

TEST_F(GoodsNoteTest, AnAmountOtherThanQuantityTimesPriceIsConfirmedOnce)
{
    struct Case {
        const char* type;
        const char16_t* question;
    };
    const Case cases[] = {{"J03", u"^数量乘以单价不等于金额，确认吗？$"}, {"J15", u"^数量乘以成本价不等于金额，确认吗？$"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto f = newNote(QString::fromLatin1(c.type));
        setLine(*f, 1, QStringLiteral("G1"), QStringLiteral("2"), QStringLiteral("1.5"));
        typeAmount(*f, 1, QStringLiteral("300"));
        bool ok = false;
        f->DataIsRight(ok);
        EXPECT_TRUE(ok) << "3.00 asks nothing";
        typeAmount(*f, 1, QStringLiteral("310"));
        env.dialogs().expectMsgBox(QString::fromUtf16(c.question), dialogs::vbYes);
        f->DataIsRight(ok);
        EXPECT_FALSE(ok) << "the cursor stays after the answer";
        f->DataIsRight(ok);
        EXPECT_TRUE(ok) << "confirmed";
        f->Picture1->model().CanExit = true;
    }
}

TEST_F(GoodsNoteTest, TheCompletenessCheckSaysWhatIsMissingFirst)
{
    struct Case {
        const char* name;
        const char* type;
        std::function<void(JxcGoodsNoteForm&)> spoil;
        const char16_t* message;
    };
    const Case cases[] = {
        {"return stock-out without source", "J05",
         [](JxcGoodsNoteForm& f) {
             fillHeader(f, QString(), QString());
             f.Picture1->model().SetTextRect(6, QString());
         },
         u"请选择退货单！"},
        {"sales stock-out without source", "J13", [](JxcGoodsNoteForm& f) { f.Picture1->model().SetTextRect(14, QString()); },
         u"请选择销售单！"},
        {"only a zero quantity", "J03", [](JxcGoodsNoteForm& f) { f.Picture1->model().SetTextArray(1, 4, QStringLiteral("0")); },
         u"至少要填入一笔入货数量！"},
        {"a stock-out with only a zero quantity", "J13", [](JxcGoodsNoteForm& f) { f.Picture1->model().SetTextArray(1, 4, QString()); },
         u"至少要填入一笔出货数量！"},
        {"a line without price", "J03", [](JxcGoodsNoteForm& f) { f.Picture1->model().SetTextArray(1, 6, QString()); },
         u"第1条记录的单价不能为空！"},
        {"a return line without cost price", "J15", [](JxcGoodsNoteForm& f) { f.Picture1->model().SetTextArray(1, 5, QString()); },
         u"第1条记录的成本价不能为空！"},
        {"a line without amount", "J15", [](JxcGoodsNoteForm& f) { f.Picture1->model().SetTextArray(1, 6, QString()); },
         u"第1条记录的金额不能为空！"},
        {"no supplier", "J03", [](JxcGoodsNoteForm& f) { f.Picture1->model().SetTextRect(3, QString()); }, u"供应商不能为空！"},
        {"no handler on a sales stock-out", "J13", [](JxcGoodsNoteForm& f) { f.Picture1->model().SetTextRect(10, QString()); },
         u"经手人不能为空！\n职员在“核算项目”的“职员”类别中增加，经手销售的职员要勾选“业务员”。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = filled(QString::fromLatin1(c.type));
        c.spoil(*f);
        env.dialogs().expectMsgBox(QStringLiteral("^") + QString::fromUtf16(c.message) + QStringLiteral("$"), dialogs::vbOK);
        EXPECT_FALSE(f->DataIsOk());
        f->Picture1->model().CanExit = true;
    }
    // the return stock-in asks for no handler, the stock-outs for no price
    for (const char* type : {"J05", "J15"}) {
        auto f = filled(QString::fromLatin1(type));
        f->Picture1->model().SetTextRect(10, QString());
        EXPECT_TRUE(f->DataIsOk()) << type;
        f->Picture1->model().CanExit = true;
    }
}

TEST_F(GoodsNoteTest, AnUnknownGoodsCodeEmptiesTheLineAndKeepsTheCursor)
{
    auto f = newNote(QStringLiteral("J03"));
    f->Picture1->LoseSetfocus();
    f->Picture1->LocateCell(1, 0);
    f->Picture1->SetText(QStringLiteral("ZZ"));
    env.dialogs().expectMsgBox(QStringLiteral("^货物代码错误！$"), dialogs::vbOK);
    bool ok = true;
    f->DataIsRight(ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(f->Picture1->model().IsRight);
    EXPECT_EQ(cell(*f, 1, 0) + cell(*f, 1, 1) + cell(*f, 1, 2), QString());
    f->Picture1->SetText(QStringLiteral("G2"));
    f->DataIsRight(ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(cell(*f, 1, 0) + u'/' + cell(*f, 1, 1), QStringLiteral("货物G2/规格G2"));
    f->Picture1->model().CanExit = true;
}

// ---- The voucher proposal

TEST_F(GoodsNoteTest, TheGoodsInProposalDebitsEachStockAccountInOrderAndCreditsThePurchaseAccount)
{
    auto f = filled(QStringLiteral("J03"));
    setLine(*f, 1, QStringLiteral("G1"), QStringLiteral("1"), QStringLiteral("12.34"), QStringLiteral("1234"));
    setLine(*f, 2, QStringLiteral("G3"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("500"));
    setLine(*f, 3, QStringLiteral("G2"), QStringLiteral("1"), QStringLiteral("0.66"), QStringLiteral("66"));
    setLine(*f, 199, QStringLiteral("G1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"));
    ASSERT_TRUE(f->Data_lsXpzk());
    EXPECT_EQ(proposal(QStringLiteral("J03")),
              (QStringList{QStringLiteral("1405|14.00|"), QStringLiteral("1406|5.00|"), QStringLiteral("1402||19.00")}));
    f->Picture1->model().CanExit = true;

    auto back = filled(QStringLiteral("J15"));
    setLine(*back, 2, QStringLiteral("G2"), QStringLiteral("1"), QStringLiteral("0.66"), QStringLiteral("66"));
    ASSERT_TRUE(back->Data_lsXpzk());
    EXPECT_EQ(proposal(QStringLiteral("J15")), (QStringList{QStringLiteral("1405|13.00|"), QStringLiteral("6401||13.00")}));
    EXPECT_EQ(proposal(QStringLiteral("J03")).size(), 3) << "each type keeps its own draft";
    back->Picture1->model().CanExit = true;
}

TEST_F(GoodsNoteTest, AProposalThatCannotBeMadeIsRefusedBeforeAnythingIsWritten)
{
    // no 材料采购科目: the refusal and the account window
    mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgczb] WHERE [djlx]='材料采购科目'"));
    auto f = filled(QStringLiteral("J03"));
    env.dialogs().expectMsgBox(QStringLiteral("^请指定材料采购科目！$"), dialogs::vbOK);
    bool accountWindow = false;
    env.dialogs().expectModal(QStringLiteral("."), [&](QDialog&) {
        accountWindow = true;
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(f->Data_lsXpzk());
    EXPECT_TRUE(accountWindow);
    EXPECT_TRUE(proposal(QStringLiteral("J03")).isEmpty());
    f->Picture1->model().CanExit = true;

    // not joined and no voucher yet: the button says so
    auto notJoined = filled(QStringLiteral("J15"));
    env.dialogs().expectMsgBox(QStringLiteral("^进销存没有和帐务结合，不能生成凭证！$"), dialogs::vbOK);
    notJoined->VoucherClick();
    EXPECT_TRUE(proposal(QStringLiteral("J15")).isEmpty());
    notJoined->Picture1->model().CanExit = true;

    // 106 return lines on accounts of their own: 212 voucher lines are refused, nothing is stored
    setJoined(true);
    auto many = filled(QStringLiteral("J15"));
    for (int i = 1; i <= 106; ++i) {
        const QString goods = QStringLiteral("X%1").arg(i);
        addAccount(QStringLiteral("8%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("存货") + goods);
        addAccount(QStringLiteral("9%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("成本") + goods);
        testsupport::InsertRow(QStringLiteral("cunhuodaima"),
                               {{QStringLiteral("chdm"), goods}, {QStringLiteral("chmc"), goods}, {QStringLiteral("chjjfs"), QStringLiteral("F01")},
                                {QStringLiteral("chlb"), QStringLiteral("01")}, {QStringLiteral("chlbmc"), QStringLiteral("原料")},
                                {QStringLiteral("chjldw"), QStringLiteral("个")},
                                {QStringLiteral("chlbdykm"), QStringLiteral("8%1").arg(i, 3, 10, QLatin1Char('0'))},
                                {QStringLiteral("chxscbkm"), QStringLiteral("9%1").arg(i, 3, 10, QLatin1Char('0'))}});
        setLine(*many, i, goods, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"));
    }
    env.dialogs().expectMsgBox(QStringLiteral("^凭证分录超过211行，不能生成凭证！$"), dialogs::vbOK);
    EXPECT_FALSE(many->Save_DATA());
    EXPECT_TRUE(proposal(QStringLiteral("J15")).isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J15'")), QStringLiteral("0"));
    many->Picture1->model().CanExit = true;
}

TEST_F(GoodsNoteTest, AJoinedGoodsInNoteIsStoredWithItsVoucherAndShowsItReadOnlyOncePosted)
{
    setJoined(true);
    auto f = filled(QStringLiteral("J03"), QStringLiteral("RK1"));
    ASSERT_TRUE(f->Save_DATA()) << env.dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT [Facctid1] & '/' & Nz([Fdebit],'') & '/' & Nz([Fcredit],'') FROM [xpzk] ORDER BY Val([Fcash])")),
              (QStringList{QStringLiteral("1405/12.34/"), QStringLiteral("1402//12.34")}));
    EXPECT_TRUE(proposal(QStringLiteral("J03")).isEmpty());
    EXPECT_EQ(f->IDJnn, QStringLiteral("2")) << "the next new note";
    EXPECT_TRUE(field(*f, 14).isEmpty());

    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [gzbj]=True WHERE [djlx]='J03'"));
    auto posted = storedNote(QStringLiteral("J03"), 1);
    EXPECT_EQ(posted->windowTitle(), QStringLiteral("正在查看..."));
    EXPECT_FALSE(posted->VoucherWord.isEmpty());
    bool readOnly = false;
    QStringList shown;
    env.dialogs().expectModal(QStringLiteral("^VCH_lr_zz$"), [&](QDialog& d) {
        readOnly = dynamic_cast<VoucherEntryWindow&>(d).ControlInput;
        shown = proposal(QStringLiteral("J03"));
        return int(QDialog::Rejected);
    });
    posted->VoucherClick();
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(shown.size(), 2) << "the stored voucher";
}

// ---- Saving

TEST_F(GoodsNoteTest, ARefusedSaveSaysWhyAndKeepsTheNotesKeys)
{
    struct Case {
        const char* name;
        const char* type;
        std::function<void(JxcGoodsNoteForm&)> spoil;
        const char16_t* message;
    };
    const Case cases[] = {
        {"a closed month", "J05", [](JxcGoodsNoteForm&) { mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz3]=True")); },
         u"本月份已结帐，请更改月份！"},
        {"a taken number", "J03", [](JxcGoodsNoteForm& f) { f.Picture1->model().SetTextRect(2, QStringLiteral("OLD")); },
         u"此单号已存在，请重新输入！"},
        {"a batch already received", "J03",
         [](JxcGoodsNoteForm& f) {
             setLine(f, 2, QStringLiteral("P"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"));
             f.Picture1->model().SetTextArray(2, 8, QStringLiteral("7"));
         },
         u"第2条分记录批次已存在，请重新输入！"},
        {"a batch not in stock", "J05",
         [](JxcGoodsNoteForm& f) {
             setLine(f, 2, QStringLiteral("P"), QStringLiteral("1"));
             f.Picture1->model().SetTextArray(2, 7, QStringLiteral("8"));
         },
         u"第2条分记录批次不存在，请重新输入！"},
        {"batch goods without batch", "J13",
         [](JxcGoodsNoteForm& f) { setLine(f, 3, QStringLiteral("P"), QStringLiteral("1")); },
         u"第3条记录的货物是个别计价，批次不能未空！"},
        {"goods deleted meanwhile", "J13",
         [](JxcGoodsNoteForm& f) {
             setLine(f, 3, QStringLiteral("GONE"), QStringLiteral("1"));
             f.Picture1->model().SetTextArray(3, 0, QStringLiteral("旧货"));
         },
         u"第3条记录的货物代码'旧货'已被其他用户修改，请重新输入！"},
    };
    document(QStringLiteral("J03"), QStringLiteral("OLD"), 50);
    document(QStringLiteral("J03"), QStringLiteral("RK9"), 51, {{QStringLiteral("cka"), QStringLiteral("01")}});
    line(QStringLiteral("J03"), QStringLiteral("RK9"), 1, {{QStringLiteral("hwdm"), QStringLiteral("P")}, {QStringLiteral("pc"), 7}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = filled(QString::fromLatin1(c.type));
        const QString id = f->IDJnn;
        const QString number = field(*f, 2);
        c.spoil(*f);
        env.dialogs().clear();
        env.dialogs().allowUnexpected(true);
        EXPECT_FALSE(f->Save_DATA());
        EXPECT_EQ(env.dialogs().texts(), QStringList{QString::fromUtf16(c.message)});
        env.dialogs().allowUnexpected(false);
        EXPECT_EQ(f->IDJnn, id);
        EXPECT_EQ(f->SmallId, QStringLiteral("0"));
        EXPECT_TRUE(f->Lszd3.isEmpty());
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]=%1 AND [id]<50").arg(mdlDAO::QuoteSql(f->Djlx))),
                  QStringLiteral("0"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz3]=False"));
        f->Picture1->model().CanExit = true;
    }
}

TEST_F(GoodsNoteTest, SavingANoteWithAVoucherWhileSeparatedAsksFirst)
{
    setJoined(true);
    ASSERT_TRUE(filled(QStringLiteral("J15"), QStringLiteral("XR1"))->Save_DATA()) << env.dialogs().texts().join(u'|').toStdString();
    setJoined(false);
    auto f = storedNote(QStringLiteral("J15"), 1);
    ASSERT_FALSE(f->VoucherWord.isEmpty());
    f->Picture1->model().SetTextRect(6, QStringLiteral("改了"));
    f->Picture1->model().CanExit = false;
    env.dialogs().expectMsgBox(QStringLiteral("^进销存已与帐务系统分离，保存单据将会删除已生成的凭证，是否继续？$"), dialogs::vbNo);
    EXPECT_FALSE(f->Save_DATA());
    EXPECT_EQ(text(QStringLiteral("SELECT [zy] FROM [jxcgczb] WHERE [djlx]='J15'")), QStringLiteral("入库"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [xpzk]")), QStringLiteral("2"));
    f->Picture1->model().CanExit = true;
}

TEST_F(GoodsNoteTest, ANewGoodsInNoteTickedForDirectIssueContinuesIntoARequisition)
{
    auto f = filled(QStringLiteral("J03"), QStringLiteral("RK1"));
    f->Check1->setChecked(true);
    f->Check1_Click();
    EXPECT_EQ(settings::GetSetting(QStringLiteral("Corvane"), QStringLiteral("InfoA"), QStringLiteral("JxcOutMessage")), QStringLiteral("1"));
    QVariantMap handed;
    env.dialogs().expectModal(QStringLiteral("^KvJ21$"), [&](QDialog& d) {
        for (const char* member : {"IDJ21", "AddID", "AddDjlx", "gstrJxcAction"})
            handed.insert(QString::fromLatin1(member), d.property(member));
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(f->Save_DATA()) << env.dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(handed, (QVariantMap{{QStringLiteral("IDJ21"), QStringLiteral("1")}, {QStringLiteral("AddID"), QStringLiteral("1")},
                                   {QStringLiteral("AddDjlx"), QStringLiteral("J03")}, {QStringLiteral("gstrJxcAction"), QStringLiteral("增加出库")}}));
    // the next goods-in note starts ticked
    auto next = newNote(QStringLiteral("J03"));
    EXPECT_TRUE(next->Check1->isChecked());
    f->Check1->setChecked(false);
    f->Check1_Click();
}

TEST_F(GoodsNoteTest, WhileTheHintWindowIsOpenTheGoodsInNoteLeavesItsDirectIssueBoxUnread)
{
    settings::SaveSetting(QStringLiteral("Corvane"), QStringLiteral("InfoA"), QStringLiteral("JxcOutMessage"), QStringLiteral("1"));
    std::unique_ptr<QDialog> hint = FormRegistry::Create(QStringLiteral("输入框提示"));
    ASSERT_NE(hint, nullptr);
    hint->show();
    EXPECT_FALSE(newNote(QStringLiteral("J03"))->Check1->isChecked());
    hint->close();
    EXPECT_TRUE(newNote(QStringLiteral("J03"))->Check1->isChecked());
}

TEST_F(GoodsNoteTest, ANewNoteOpenedByTheSourcesButtonClosesOnceSaved)
{
    auto f = filled(QStringLiteral("J15"), QStringLiteral("XR1"));
    f->OpenAction = QStringLiteral("入库单");
    ASSERT_TRUE(f->Save_DATA()) << env.dialogs().texts().join(u'|').toStdString();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(text(QStringLiteral("SELECT [ydh] FROM [jxcgczb] WHERE [djlx]='J15'")), QStringLiteral("SRC"));
}

// ---- Loading and moving

TEST_F(GoodsNoteTest, LoadingShowsEveryStoredDigitAndTheStoredFigures)
{
    storedDrawn(QStringLiteral("J03"), QStringLiteral("RK1"), 1, QString(), {QStringLiteral("G1|12.500|"), QStringLiteral("G2|1|")});
    storedDrawn(QStringLiteral("J03"), QStringLiteral("RK2"), 2, QString(), {QStringLiteral("G1|12|"), QStringLiteral("G2|1.25|"), QStringLiteral("G3|0|")});
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgcfb] SET [je]='0' WHERE [djlx]='J03'"));
    testsupport::InsertRow(QStringLiteral("lsxpzk"), {{QStringLiteral("Fmodule"), QStringLiteral("J03")}, {QStringLiteral("Fcash"), QStringLiteral("0")}});
    auto first = storedNote(QStringLiteral("J03"), 1);
    EXPECT_EQ(cell(*first, 1, 4) + u'/' + cell(*first, 2, 4), QStringLiteral("12.500/1.000"));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("正在修改..."));
    EXPECT_FALSE(first->Check1->isVisible());
    EXPECT_TRUE(proposal(QStringLiteral("J03")).isEmpty()) << "loading drops the draft of the type";
    auto second = storedNote(QStringLiteral("J03"), 2);
    EXPECT_EQ(cell(*second, 1, 4) + u'/' + cell(*second, 2, 4) + u'/' + cell(*second, 3, 4), QStringLiteral("12.00/1.25/"));
    EXPECT_EQ(cell(*second, 1, 7), QStringLiteral("000"));

    // the stock-outs show the issue cost, none before posting
    storedDrawn(QStringLiteral("J13"), QStringLiteral("CK1"), 1, QStringLiteral("XS1"), {QStringLiteral("G1|2|")});
    auto out = storedNote(QStringLiteral("J13"), 1);
    EXPECT_EQ(cell(*out, 1, 5) + u'/' + cell(*out, 1, 6), QStringLiteral("/000"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [gzbj]=True WHERE [djlx]='J13'"));
    EXPECT_EQ(storedNote(QStringLiteral("J13"), 1)->windowTitle(), QStringLiteral("正在查看..."));
}

TEST_F(GoodsNoteTest, MovingGoesByNumericIdAndAsksBeforeChangesAreLeft)
{
    storedDrawn(QStringLiteral("J05"), QStringLiteral("CC9"), 9, QStringLiteral("TH1"), {QStringLiteral("G1|1|")});
    storedDrawn(QStringLiteral("J05"), QStringLiteral("CC10"), 10, QStringLiteral("TH1"), {QStringLiteral("G1|1|")});
    auto f = storedNote(QStringLiteral("J05"), 9);
    f->WhenClickNext();
    EXPECT_EQ(f->IDJnn + u'/' + field(*f, 2), QStringLiteral("10/CC10"));

    // past the last, with a change: the question, and Cancel stays
    f->Picture1->model().CanExit = false;
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbCancel);
    f->WhenClickNext();
    EXPECT_EQ(f->IDJnn, QStringLiteral("10"));
    // No: a new note, without the source of the one left
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbNo);
    f->WhenClickNext();
    EXPECT_EQ(f->IDJnn, QStringLiteral("11"));
    EXPECT_TRUE(f->NewDoc);
    EXPECT_TRUE(field(*f, 14).isEmpty());
    EXPECT_TRUE(f->Ydh.isEmpty());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("正在录入..."));

    // the close box asks too
    f->Picture1->model().CanExit = false;
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbCancel);
    QCloseEvent close;
    QCoreApplication::sendEvent(f.get(), &close);
    EXPECT_FALSE(close.isAccepted());
    f->Picture1->model().CanExit = true;
}

// A note shown by two windows, in one as it opened and in the other reached by moving to it: the
// first save wins, the other is told to open the note again and stores nothing.
TEST_F(GoodsNoteTest, ANoteChangedInAnotherWindowSinceItWasShownIsNotWrittenOver)
{
    for (const char* number : {"XC1", "XC2"}) {
        auto f = filled(QStringLiteral("J13"), QString::fromLatin1(number));
        ASSERT_TRUE(f->Save_DATA()) << env.dialogs().texts().join(u'|').toStdString();
    }
    const QString first = text(QStringLiteral("SELECT [id] FROM [jxcgczb] WHERE [djlx]='J13' AND [dh]='XC1'"));
    const QString second = text(QStringLiteral("SELECT [id] FROM [jxcgczb] WHERE [djlx]='J13' AND [dh]='XC2'"));
    auto a = storedNote(QStringLiteral("J13"), first.toLongLong());
    auto b = storedNote(QStringLiteral("J13"), second.toLongLong());
    b->WhenClickPrevious();
    ASSERT_EQ(b->IDJnn, first);
    const auto saveSummary = [](JxcGoodsNoteForm& f, const QString& summary) {
        f.Picture1->model().SetTextRect(6, summary);
        f.Picture1->model().CanExit = false;
        return f.Save_DATA();
    };
    const QString stored = QStringLiteral("SELECT [zy] FROM [jxcgczb] WHERE [djlx]='J13' AND [dh]='XC1'");

    ASSERT_TRUE(saveSummary(*a, QStringLiteral("甲改")));
    env.dialogs().expectMsgBox(QStringLiteral("^此单据已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
    EXPECT_FALSE(saveSummary(*b, QStringLiteral("乙改")));
    EXPECT_EQ(text(stored), QStringLiteral("甲改"));
    EXPECT_TRUE(saveSummary(*a, QStringLiteral("甲再改")));
    EXPECT_EQ(text(stored), QStringLiteral("甲再改"));
    a->Picture1->model().CanExit = true;
    b->Picture1->model().CanExit = true;
}

// ---- Printing

TEST_F(GoodsNoteTest, PrintingWritesOneBufferRowPerShownLine)
{
    auto f = filled(QStringLiteral("J03"));
    setLine(*f, 2, QStringLiteral("G2"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"));
    setLine(*f, 5, QStringLiteral("G3"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"));
    f->Picture1->model().SetTextArray(5, 5, QStringLiteral("1"));
    QStringList rows;
    env.dialogs().expectModal(QStringLiteral("Kv_Report"), [&](QDialog&) {
        rows = column(QStringLiteral("SELECT [sxh] & '|' & [hwmc] & '|' & Nz([stype],'') & '|' & [je] FROM [jxcgcb_bak] ORDER BY Val([sxh])"));
        return int(QDialog::Rejected);
    });
    f->StartPrint();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1|货物G1||12.34"), QStringLiteral("2|货物G2||1.00"), QStringLiteral("5|货物G3|1|1.00")}));
    f->Picture1->model().CanExit = true;

    storedDrawn(QStringLiteral("J13"), QStringLiteral("CK1"), 1, QStringLiteral("XS1"), {QStringLiteral("G1|2|")});
    auto out = storedNote(QStringLiteral("J13"), 1);
    env.dialogs().expectModal(QStringLiteral("Kv_Report"), [&](QDialog&) {
        rows = column(QStringLiteral("SELECT [djlx] & '|' & Nz([danjia],'') & '|' & Nz([qian],'') FROM [jxcgcb_bak]"));
        return int(QDialog::Rejected);
    });
    out->StartPrint();
    EXPECT_EQ(rows, QStringList{QStringLiteral("XS1||")});
}

TEST_F(GoodsNoteTest, NotesForLooking)
{
    const QByteArray folder = qgetenv("CORVANE_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set CORVANE_SHOTS to a folder to look at the windows";
    source(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {QStringLiteral("G1|6|600.00|30.00|100"), QStringLiteral("G2|3|7.50|0|2.5")});
    auto receipt = newNote(QStringLiteral("J03"));
    receipt->resize(900, 600);
    receipt->Picture1->LoseSetfocus();
    fillHeader(*receipt, field(*receipt, 2));
    pickerChooses(QStringLiteral("1"));
    lookUpSource(*receipt);
    receipt->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/KvJ03.png"));
    receipt->Picture1->model().CanExit = true;

    storedDrawn(QStringLiteral("J13"), QStringLiteral("XC1"), 1, QStringLiteral("XS1"), {QStringLiteral("G1|2|"), QStringLiteral("G3|5|")});
    auto issue = storedNote(QStringLiteral("J13"), 1);
    issue->resize(900, 600);
    issue->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/KvJ13.png"));
}

} // namespace
