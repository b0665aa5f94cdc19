/*
 * Reads one design row from the database and turns its columns into numbers, flags and boxes. Each
 * typed getter goes through value(), whose exception on a Null travels up through the copy
 * function to loadDesign, where it is reported and becomes false.
 */
#include "print/engine/DesignBox.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/vb/vb.h"

namespace designrows {

void parseBox(const QString& text, DesignBox& box)
{
    if (text.isEmpty())
        return;
    // Empty pieces are kept, so "10,,5,8" still counts as four and has a width of 0.
    const QStringList pieces = text.split(QLatin1Char(','));
    if (pieces.size() < 4)
        throw vb::VbError(9, QStringLiteral("格式定义的位置“%1”不足四个数值。").arg(text));
    box = {static_cast<float>(vb::Val(pieces[0])), static_cast<float>(vb::Val(pieces[1])),
           static_cast<float>(vb::Val(pieces[2])), static_cast<float>(vb::Val(pieces[3]))};
}

std::vector<float> parseWidths(const QString& text)
{
    // The leading 0 makes piece n sit at index n: "20,30" gives 0, 20, 30.
    std::vector<float> widths{0};
    if (text.isEmpty())
        return widths;
    for (const QString& piece : text.split(QLatin1Char(',')))
        widths.push_back(static_cast<float>(vb::Val(piece)));
    return widths;
}

QVariant RowReader::value(const char* column) const
{
    QVariant v = rs_.field(QString::fromLatin1(column));
    // A Null read as text would otherwise become an empty string, which parseBox takes to mean no
    // change.
    if (!v.isValid() || v.isNull())
        throw vb::VbError(94); // invalid use of Null
    return v;
}

QString RowReader::text(const char* column) const { return value(column).toString(); }
float RowReader::single(const char* column) const { return vb::CSng(value(column)); }
int RowReader::integer(const char* column) const { return vb::CInt(value(column)); }
// Any non-zero number is true, including the -1 that Jet stores for Yes.
bool RowReader::boolean(const char* column) const { return vb::CDbl(value(column)) != 0; }
void RowReader::box(const char* column, DesignBox& b) const { parseBox(text(column), b); }

bool loadDesign(const QString& table, const QString& keyColumn, const QString& code,
                const std::function<void(const RowReader&)>& copy)
{
    try {
        jet::RecordsetPtr rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE [%2]=").arg(table, keyColumn) +
                                                     mdlDAO::QuoteSql(code));
        if (rs->eof())
            return false;
        // The reader only refers to the recordset, so copy must not keep it after returning.
        copy(RowReader(*rs));
        return true;
    } catch (const std::exception& e) {
        mdlGlobal::ReportError(e); // logged; the caller's own message tells the user
        return false;
    }
}

} // namespace designrows
