// Short forms the inventory code uses for SQL literals and stored texts.
#pragma once

#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

#include <QStringList>
#include <algorithm>

namespace JxcSql {

inline QString q(const QString& text) { return mdlDAO::QuoteSql(text); }
// A stored text without its surrounding blanks; Null reads as empty.
inline QString text(const jet::RecordsetPtr& rs, const QString& field)
{
    return vb::Trim(vb::CStr(vb::Nz(rs->field(field), QString())));
}
// A code as the book's text columns compare it, and their indexes keep it: ASCII letters folded to
// lower case, every other character as it is. Two texts the engine finds equal have the same key; a
// text without capitals is returned as it is, uncopied, since reports fold every line's code.
inline QString foldedCode(const QString& code)
{
    const auto upper = std::find_if(code.cbegin(), code.cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
    if (upper == code.cend())
        return code;
    QString folded = code;
    for (auto c = folded.begin() + (upper - code.cbegin()); c != folded.end(); ++c) {
        if (*c >= u'A' && *c <= u'Z')
            *c = QChar(c->unicode() + (u'a' - u'A'));
    }
    return folded;
}
// The first column of every row the query returns, as stored texts.
inline QStringList column(const QString& sql)
{
    QStringList texts;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext())
        texts << vb::Trim(vb::CStr(vb::Nz(rs->field(0), QString())));
    return texts;
}

} // namespace JxcSql
