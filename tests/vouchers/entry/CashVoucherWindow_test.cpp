// The receipt and payment windows: a stored voucher opened with its header account and lines, a stored
// voucher that does not fit the form opened view-only, and the copy that printing takes.
#include "CashVoucherFixture.h"

#include "support/RecordingSurface.h"
#include "vouchers/entry/CashVoucherDrawing.h"
#include "vouchers/entry/VCH_lr_fk.h"
#include "vouchers/entry/VCH_lr_sk.h"
#include "vouchers/manage/basVoucherPrint.h"

#include <QAction>
#include <QListWidget>
#include <QPainter>

using namespace entrytest;
using testsupport::RecordingSurface;

namespace {

class CashVoucherWindowTest : public CashVoucherTest {
protected:
    // One stored row of voucher `word` 1 in May.
    static void storeCashLine(const QString& word, int fcash, const QString& account, const QString& debit,
                              const QString& credit)
    {
        testsupport::InsertRow(QStringLiteral("xpzk"),
                               {{QStringLiteral("fdate"), QDateTime(QDate(2024, 5, 10), QTime(0, 0))},
                                {QStringLiteral("fdate1"), QStringLiteral("2024-5-10")},
                                {QStringLiteral("fperiod"), QStringLiteral("202405")},
                                {QStringLiteral("ue"), QStringLiteral("5")},
                                {QStringLiteral("fgroup"), word},
                                {QStringLiteral("fnum"), QStringLiteral("1")},
                                {QStringLiteral("fcash"), QString::number(fcash)},
                                {QStringLiteral("facctid"), account},
                                {QStringLiteral("facctid1"), account},
                                {QStringLiteral("kmname"), ACCT_Pub::GetAccountFullNameText(account)},
                                {QStringLiteral("fexp"), QStringLiteral("收到货款")},
                                {QStringLiteral("bj"), true},
                                {QStringLiteral("fdebit"), debit},
                                {QStringLiteral("fcredit"), credit},
                                {QStringLiteral("fserialno"), QStringLiteral("3")},
                                {QStringLiteral("fpreparer"), QStringLiteral("制单员")}});
    }

    template <class Window>
    static std::unique_ptr<Window> openStored(const QString& word)
    {
        MarkVoucher(QStringLiteral("5"), word, QStringLiteral("1"));
        mdlGlobal::gblnOpenVoucher = true;
        auto form = std::make_unique<Window>();
        form->CredenceWord = word;
        form->Load();
        return form;
    }

    // A new voucher of the window on screen with lines of 100.00 and 50.00 against the cash account.
    template <class Window>
    static std::unique_ptr<Window> newVoucherOf150(const QString& word)
    {
        auto form = std::make_unique<Window>();
        form->CredenceWord = word;
        form->Load();
        CashVoucherLines& v = form->Voucher();
        setCashLine(v, FixedLine, {}, QStringLiteral("1001"), 0);
        setCashLine(v, 0, QStringLiteral("收到货款"), QStringLiteral("6001"), 10000);
        setCashLine(v, 1, {}, QStringLiteral("6001"), 5000);
        return form;
    }

    // The rows printing writes for the copy, as "Fcash debit credit".
    static QStringList printedRows(const basVoucherPrint::ScreenVoucher& copy)
    {
        EXPECT_EQ(basVoucherPrint::WriteCurrentVoucher(QStringLiteral("DP"), copy), 0);
        QStringList rows;
        auto rs = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT Fcash, Fdebit, Fcredit FROM lsxpzk WHERE Fmodule = 'DP' ORDER BY Val(Fcash)"));
        for (; !rs->eof(); rs->moveNext())
            rows << vb::CStr(vb::Nz(rs->field(0), QString())) + u' ' + vb::CStr(vb::Nz(rs->field(1), QString())) + u' '
                        + vb::CStr(vb::Nz(rs->field(2), QString()));
        return rows;
    }
};

} // namespace

TEST_F(CashVoucherWindowTest, StoredReceiptOpensWithItsHeaderAccountAndLines)
{
    storeCashLine(QStringLiteral("收"), 0, QStringLiteral("1001"), QStringLiteral("150.00"), {});
    storeCashLine(QStringLiteral("收"), 1, QStringLiteral("6001"), {}, QStringLiteral("100.00"));
    storeCashLine(QStringLiteral("收"), 2, QStringLiteral("6001"), {}, QStringLiteral("50.00"));
    auto form = openStored<VCH_lr_sk>(QStringLiteral("收"));

    const CashVoucherLines& v = form->Voucher();
    EXPECT_EQ(v.text(&VoucherLine::AccoutCode, FixedLine), QStringLiteral("1001"));
    EXPECT_EQ(v.lines.AccoutCode[0], QStringLiteral("6001"));
    EXPECT_EQ(CentsOf(v.lines.LendMoney[0]), 10000);
    EXPECT_EQ(CentsOf(v.lines.LendMoney[1]), 5000);
    EXPECT_TRUE(v.lines.AccoutCode[2].isEmpty());
    EXPECT_EQ(form->CredenceSum(), 15000);
    EXPECT_FALSE(form->ControlInput);

    // the surface shows the header account in its box and the total under the line amounts
    RecordingSurface surface(CashSurfaceWidth, CashSurfaceHeight);
    {
        QPainter p(&surface);
        DrawCashVoucher(p, CashVoucherView{form->Layout(), form->Header(), v, form->State()});
    }
    const Rect header = form->Layout().HeaderAccountRect();
    EXPECT_TRUE(surface.allText().contains(QStringLiteral("库存现金")));
    QString inHeader;
    for (const auto& t : surface.textsIn(ToQRect(header)))
        inHeader += t.text;
    EXPECT_EQ(inHeader, QStringLiteral("库存现金"));
    QString total;
    auto digits = surface.textsIn(ToQRect(form->Layout().AmountSumRect()));
    std::sort(digits.begin(), digits.end(), [](const auto& a, const auto& b) { return a.baseline.x() < b.baseline.x(); });
    for (const auto& t : digits)
        total += t.text;
    EXPECT_EQ(total, QStringLiteral("15000"));
}

TEST_F(CashVoucherWindowTest, StoredVoucherWithTwoHeaderRowsOpensViewOnly)
{
    storeCashLine(QStringLiteral("收"), 0, QStringLiteral("1001"), QStringLiteral("100.00"), {});
    storeCashLine(QStringLiteral("收"), 1, QStringLiteral("100201"), QStringLiteral("50.00"), {});
    storeCashLine(QStringLiteral("收"), 2, QStringLiteral("6001"), {}, QStringLiteral("150.00"));
    auto form = openStored<VCH_lr_sk>(QStringLiteral("收"));

    EXPECT_TRUE(form->ControlInput);
    EXPECT_FALSE(form->ToolbarButton(2)->isEnabled());
    EXPECT_FALSE(form->MenuItem(QStringLiteral("cp"))->isEnabled());
    EXPECT_TRUE(form->Editor()->isReadOnly());
}

TEST_F(CashVoucherWindowTest, PrintCopyPutsTheTotalOnTheHeaderLineOnItsSide)
{
    {
        SCOPED_TRACE("receipt: the cash line takes the debit");
        auto form = newVoucherOf150<VCH_lr_sk>(QStringLiteral("收"));
        EXPECT_EQ(printedRows(form->PrintCopy()),
                  (QStringList{QStringLiteral("0 150.00 "), QStringLiteral("1  100.00"), QStringLiteral("2  50.00")}));
    }
    {
        SCOPED_TRACE("payment: the cash line takes the credit");
        auto form = newVoucherOf150<VCH_lr_fk>(QStringLiteral("付"));
        EXPECT_EQ(printedRows(form->PrintCopy()),
                  (QStringList{QStringLiteral("0  150.00"), QStringLiteral("1 100.00 "), QStringLiteral("2 50.00 ")}));
    }
}

TEST_F(CashVoucherWindowTest, HeaderBoxListsOnlyCashAndBankAccountsWithoutSubAccounts)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET kmxz = '现金科目' WHERE Facctid = '1001'"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET kmxz = '银行存款' WHERE Facctid IN ('1002', '100201')"));
    auto form = std::make_unique<VCH_lr_fk>();
    form->CredenceWord = QStringLiteral("付");
    form->Load();
    const Rect box = form->Layout().HeaderAccountRect();
    form->MouseDown(box.left + 1, box.top + 1);

    EXPECT_EQ(form->State().Current, Field::InLend) << "the payment's header box is its credit";
    EXPECT_EQ(form->CashCodes(), (QStringList{QStringLiteral("1001"), QStringLiteral("100201")}));
    QListWidget* list = form->List(QStringLiteral("List7"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("100201-工商银行"));
}
