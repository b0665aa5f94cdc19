// Internal date helpers of the runtime: a date and a time of day read once from any value, so that
// per-row functions (Year, Format …) do not build QDateTime objects.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringView>
#include <QVariant>
#include <optional>

namespace vb::detail {

constexpr qint64 kMsecsPerDay = 86400000;

struct DateValue {
    QDate date;
    int msecs = 0; // time of day

    QDateTime toDateTime() const;
    // Milliseconds on one continuous scale (days from 1899-12-30), for differences and additions.
    qint64 continuousMsecs() const;
    static DateValue fromContinuousMsecs(qint64 msecs);
};

std::optional<DateValue> parseDateText(QStringView text);
// Dates, date texts and (when acceptSerial) numbers as date serials; nullopt for anything else.
std::optional<DateValue> readDate(const QVariant& value, bool acceptSerial = true);
// As readDate, raising 94 for Null and 13 otherwise.
DateValue requireDate(const QVariant& value);

double serialOf(const DateValue& value);
DateValue fromSerial(double serial); // raises 6 outside the years 100–9999
// CStr of a date: "2005-3-7", "2005-3-7 9:05:00", "9:05:00" for a time alone (on 1899-12-30).
QString dateText(const DateValue& value);

bool isDateType(const QVariant& value);

} // namespace vb::detail
