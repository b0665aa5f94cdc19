// Paints the transfer voucher from its model onto any QPainter: the window's surface, an image or a
// recording device in tests. Nothing here reads the database or keeps state of its own.
#pragma once

#include "vouchers/store/VoucherEntryModel.h"
#include "vouchers/entry/VoucherLayout.h"

#include <QColor>

class QPainter;

namespace voucherentry {

inline const QColor FormColour(0, 0, 127);
inline const QColor NegativeColour(0xC0, 0, 0);
inline const QColor SelectedAmountColour(0xB4, 0xD2, 0xF5);
inline const QColor CellLineColour(0xC0, 0xC0, 0xC0);
inline const QColor ShadowColour(0x7F, 0x7F, 0x7F);

struct VoucherView {
    const VoucherLayout& layout;
    const VoucherHeader& header;
    const VoucherLine& lines;
    const FormState& state;
    QString wordType; // pzlbsx of the voucher word: "记帐凭证", "转帐凭证" or other
    QColor colour = FormColour; // the form colour of the title, heads, place names and fixed texts
};

// The settlement and quantity values of the band below the frame, and whether their labels apply.
struct BandValues {
    bool hasSettle = false, hasQuantity = false;
    bool settles = false, counts = false;
    QString SettleCode, SettleNo, Quantity, Price;
};

// The whole surface: frame, title, header and footer texts, the table and every value.
void DrawVoucher(QPainter& p, const VoucherView& view);

void DrawTableHeadAndFrame(QPainter& p, const VoucherView& view);
void DrawTable(QPainter& p, const VoucherView& view);
void DrawHeaderValues(QPainter& p, const VoucherView& view);
void DrawBand(QPainter& p, const VoucherView& view);
void DrawBandValues(QPainter& p, const VoucherLayout& layout, const BandValues& band);
// The title centred over the frame with its double underline; an empty title leaves the underline.
void DrawTitle(QPainter& p, const QString& title, const QColor& colour);
// The outer border and its shadow, the number and page texts and the signature line.
void DrawBorderAndFooter(QPainter& p, const QColor& colour);
// A text whose top-left corner is at the point.
void PrintAt(QPainter& p, int x, int y, const QString& text);

// One amount (signed cents) into the digit cells of the column's row that holds y, or of its total.
void PrintMoney(QPainter& p, const VoucherLayout& layout, Column column, const QString& amount, int y);

// The rate of a foreign line derived from its amount after an amount key; changes ExchangeRate and,
// when the signs differ, turns the foreign amount round so that the rate stays positive.
void PrintHuiLv(VoucherLine& lines, int line, const QString& amount, const QString& stdMoneyName, int rateDigits);

} // namespace voucherentry
