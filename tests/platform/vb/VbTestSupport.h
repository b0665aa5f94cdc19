// Shared helpers of the runtime's tests: readable names for values and the error a call raises.
#pragma once

#include "platform/vb/vb.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

inline QString S(const char* utf8) { return QString::fromUtf8(utf8); }
inline QVariant V(const char* utf8) { return QVariant(QString::fromUtf8(utf8)); }
inline QVariant Null() { return QVariant(); }
inline QDateTime DT(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, n, s));
}

// The error number a call raises, or 0 when it returns.
inline int errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const vb::VbError& e) {
        return e.number();
    }
    return 0;
}

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QVariant& v, std::ostream* os)
{
    *os << (v.isValid() ? v.typeName() : "Null") << '(' << v.toString().toStdString() << ')';
}
inline void PrintTo(const QDateTime& v, std::ostream* os) { *os << v.toString(Qt::ISODate).toStdString(); }
inline void PrintTo(const QDate& v, std::ostream* os) { *os << v.toString(Qt::ISODate).toStdString(); }
QT_END_NAMESPACE
