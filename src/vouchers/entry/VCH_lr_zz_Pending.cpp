// Routines of the amount cells and the typing lists that the save and the leave checks call. Completed
// by the keyboard work; until then they do the least their callers rely on.
#include "vouchers/entry/VCH_lr_zz.h"

#include "platform/vb/vb.h"

#include <QLineEdit>

// Amounts are committed digit by digit as they are typed, so leaving an amount cell has nothing left
// to store here.
void VCH_lr_zz::LostBorrowFocus() {}
void VCH_lr_zz::ClearBorrowZero() {}
void VCH_lr_zz::LostLendFocus() {}
void VCH_lr_zz::ClearLendZero() {}
void VCH_lr_zz::LostOriginalFocus() {}

void VCH_lr_zz::LostExchangeRateFocus()
{
    Lines().ExchangeRate[State().TopLine + State().TextRow] = Editor()->text();
}

// The account look-up while a code is typed.
void VCH_lr_zz::FindRecordOfInAccoutRect()
{
    const QString code = vb::RTrim(Editor()->text());
    if (code.isEmpty())
        return;
    ItemRequired = false;
    FindNextSubject(code);
    CheckHaveFuBi(code);
    CheckMxSubjectWidthFzhs(code);
}

// The typing lists are not refreshed until the list work lands.
void VCH_lr_zz::FindRecordOfInAbstractRect() {}
void VCH_lr_zz::Lst_KmDm() {}
void VCH_lr_zz::DisPlayLstZjm() {}
void VCH_lr_zz::DisPlayLstMc() {}
