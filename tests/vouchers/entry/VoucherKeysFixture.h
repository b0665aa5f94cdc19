// A new transfer voucher open on the voucher book, with a few accounts, and the clicks and keys the
// keyboard and cell tests drive it with.
#pragma once

#include "support/ScriptedDialogs.h"
#include "support/VoucherBook.h"

#include "core/mdlGlobal.h"
#include "platform/ui/KeyCodes.h"
#include "vouchers/entry/VCH_lr_zz.h"

#include <memory>

namespace vouchertest {

class VoucherKeysFixtureTest : public VoucherBookTest {
protected:
    void SetUp() override
    {
        VoucherBookTest::SetUp();
        mdlGlobal::gstrNextYearDate.clear();
        mdlGlobal::gblnOpenVoucher = false;
        mdlGlobal::gblnVoucherDirty = false;
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"), {}, {{QStringLiteral("Zjm"), QStringLiteral("KCXJ")}});
        addBankAndReceivables();
        addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), {}, {{QStringLiteral("Zjm"), QStringLiteral("YFZK")}});
        form = std::make_unique<VCH_lr_zz>();
        form->CredenceWord = QStringLiteral("记");
        form->Load();
    }
    void TearDown() override
    {
        form.reset();
        VoucherBookTest::TearDown();
    }

    // A complete line, so that the line below it can be entered.
    void fillLine(int line, const QString& account, const QString& debit, const QString& credit = QStringLiteral("00"))
    {
        form->Lines().AccoutCode[line] = account;
        form->Lines().BorrowMoney[line] = debit;
        form->Lines().LendMoney[line] = credit;
    }

    // A click on the 元 digit of an amount cell, as the keys move there.
    void clickYuan(voucherentry::Column column, int row)
    {
        const voucherentry::Rect& cell = form->Layout().Cell(column, row);
        click(cell.right - 30, cell.top + 1);
    }
    void clickCell(voucherentry::Column column, int row)
    {
        const voucherentry::Rect& cell = form->Layout().Cell(column, row);
        click(cell.left + 1, cell.top + 1);
    }
    void clickBox(const voucherentry::Rect& box) { click(box.left + 1, box.top + 1); }
    void click(int x, int y)
    {
        form->MouseActivation = true;
        form->MouseDown(x, y);
        form->MouseActivation = false;
    }

    // Keys on the surface: digits as characters, '.' the full stop, '-' the minus key.
    void typeOnSurface(const QString& keys)
    {
        for (QChar key : keys)
            form->Picture1_KeyDown(key == u'.' ? int(ui::vbKeyPeriod) : key == u'-' ? int(ui::vbKeyMinus) : key.unicode(), 0);
    }
    void surfaceKey(int code, int shift = 0) { form->Picture1_KeyDown(code, shift); }

    voucherentry::FormState& state() { return form->State(); }
    voucherentry::VoucherLine& lines() { return form->Lines(); }

    testsupport::ScriptedDialogs boxes;
    std::unique_ptr<VCH_lr_zz> form;
};

} // namespace vouchertest
