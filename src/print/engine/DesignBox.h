// What the two stationery designs share: an element box of four millimetre values, its text form
// "left,width,top,height", and a reader of one design row that refuses Nulls.
#pragma once

#include "platform/jet/Jet.h"

#include <functional>

#include <QString>
#include <vector>

struct DesignBox {
    float Left = 0, Width = 0, Top = 0, Height = 0;
};

// A box member X with the getters XLeft, XWidth, XTop, XHeight and the setter setX(l, w, t, h).
#define CORVANE_DESIGN_BOX(Name)                                                                            \
    float Name##Left() const { return Name##Box.Left; }                                                     \
    float Name##Width() const { return Name##Box.Width; }                                                   \
    float Name##Top() const { return Name##Box.Top; }                                                       \
    float Name##Height() const { return Name##Box.Height; }                                                 \
    void set##Name(float left, float width, float top, float height) { Name##Box = {left, width, top, height}; } \
    DesignBox Name##Box

namespace designrows {

// Each comma-separated piece by its leading number (0 when it starts with none); pieces past the
// fourth are ignored. An empty text leaves the box as it was; fewer than four pieces throw.
void parseBox(const QString& text, DesignBox& box);
// Index 0 holds 0, then one width per piece.
std::vector<float> parseWidths(const QString& text);

// The columns of the current row; a Null or a missing column throws and so ends the load.
class RowReader {
public:
    explicit RowReader(jet::Recordset& rs) : rs_(rs) {}
    QString text(const char* column) const;
    float single(const char* column) const;
    int integer(const char* column) const;
    bool boolean(const char* column) const;
    void box(const char* column, DesignBox& box) const;

private:
    QVariant value(const char* column) const;
    jet::Recordset& rs_;
};

// Opens the snapshot of the rows whose keyColumn holds code in table and hands its first row to
// copy. False on any error and for a code without a row: the caller then reports the design as
// unreadable rather than printing every element at the page's corner.
bool loadDesign(const QString& table, const QString& keyColumn, const QString& code,
                const std::function<void(const RowReader&)>& copy);

} // namespace designrows
