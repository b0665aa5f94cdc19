// Receipt and payment vouchers over their line model, without a window: the voucher book of May 2024
// with the entry tests' chart (1001 库存现金, 1002 银行存款 › 100201 工商银行, 1122 应收账款 by
// customer, 6001 主营业务收入), plus 100202 美元户 kept in 美元 and 6051 其他业务收入.
#pragma once

#include "vouchers/entry/VoucherEntryFixture.h"

#include "vouchers/store/CashVoucherModel.h"
#include "vouchers/entry/VCH_lr_fk.h"
#include "vouchers/entry/VCH_lr_sk.h"

#include <memory>

namespace entrytest {

class CashVoucherTest : public VoucherEntryTest {
protected:
    void SetUp() override
    {
        VoucherEntryTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM bibie WHERE bbdm = 'USD' OR biming = '美元'"));
        testsupport::InsertRow(QStringLiteral("bibie"), {{QStringLiteral("bbdm"), QStringLiteral("USD")},
                                                         {QStringLiteral("biming"), QStringLiteral("美元")}});
        addAccount(QStringLiteral("100202"), QStringLiteral("美元户"), QStringLiteral("1002"),
                   {{QStringLiteral("bbhs"), QStringLiteral("美元")}});
        addAccount(QStringLiteral("6051"), QStringLiteral("其他业务收入"));
    }

    // The header box's leave check and List7 take only cash and bank accounts: 1001 becomes the cash
    // account, 1002 and its sub-accounts bank accounts. Not part of SetUp, as the window tests expect
    // List7 as the chart leaves it.
    static void markCashAndBankAccounts()
    {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET kmxz = '现金科目' WHERE Facctid = '1001'"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET kmxz = '银行存款' WHERE Facctid LIKE '1002*'"));
    }

    // A new voucher in the receipt (word 收) or payment (word 付) window.
    static std::unique_ptr<CashVoucherWindow> openCash(CashKind kind)
    {
        std::unique_ptr<CashVoucherWindow> form;
        if (kind == CashKind::Receipt)
            form = std::make_unique<VCH_lr_sk>();
        else
            form = std::make_unique<VCH_lr_fk>();
        form->CredenceWord = kind == CashKind::Receipt ? QStringLiteral("收") : QStringLiteral("付");
        form->Load();
        return form;
    }

    // The header box is the Borrow field of a receipt and the Lend field of a payment; the line amount
    // the other one.
    static Field headerField(CashKind kind) { return kind == CashKind::Receipt ? Field::InBorrow : Field::InLend; }
    static Field amountField(CashKind kind) { return kind == CashKind::Receipt ? Field::InLend : Field::InBorrow; }

    static void pressHeader(CashVoucherWindow& form)
    {
        const Rect& box = form.Layout().HeaderAccountRect();
        form.MouseDown(box.left + 1, box.top + 1);
    }

    static CashVoucherLines emptyVoucher(CashKind kind)
    {
        CashVoucherLines cash;
        cash.kind = kind;
        cash.RedimArray();
        return cash;
    }

    // A line as the cells leave it: summary, code with its full name, and the one amount in cents.
    static void setCashLine(CashVoucherLines& cash, int line, const QString& summary, const QString& code, qint64 cents)
    {
        cash.text(&VoucherLine::Abstract, line) = summary;
        cash.text(&VoucherLine::AccoutCode, line) = code;
        cash.text(&VoucherLine::AccoutName, line) = code.isEmpty() ? QString() : ACCT_Pub::GetAccountFullNameText(code);
        if (line != FixedLine)
            cash.amount(line) = cents ? CentsText(cents) : QStringLiteral("00");
    }

    // A receipt (word 收) or payment (word 付) of 15 May 2024 numbered 1, header account 1002's 100201.
    static VoucherHeader mayHeader(CashKind kind)
    {
        VoucherHeader header;
        header.CredenceWord = kind == CashKind::Receipt ? QStringLiteral("收") : QStringLiteral("付");
        header.Vnumber = QStringLiteral("1");
        header.VoucherYear = QStringLiteral("2024");
        header.ue = QStringLiteral("5");
        header.VoucherDay = QStringLiteral("15");
        return header;
    }

    static SaveRequest newVoucher() { return SaveRequest{false, {}, false, mdlGlobal::gstrUserName}; }
    static SaveRequest storedVoucher() { return SaveRequest{true, {}, false, mdlGlobal::gstrUserName}; }
};

} // namespace entrytest
