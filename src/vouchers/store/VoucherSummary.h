// The data of the voucher summary by fascicule, shared by the summary window and its print preview:
// the stored division of a month and voucher word (table pzfc), the checks of a fascicule's numbers,
// and the debit and credit totals per first-level account of a range of vouchers.
#pragma once

#include "platform/vb/vb.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace VoucherSummary {

// The choice a division belongs to; an empty word means all voucher words ("<全部>").
struct Choice {
    QString month; // "1" … "12"
    QString word;
    bool allWords() const { return word.isEmpty(); }
};

struct Fascicule {
    QString start, end;
    bool saved = false;
};

struct TotalRow {
    QString code;  // first-level code; empty for the total
    QString label; // "(code)name", "" when the code has no account, "总计" for the total
    vb::Cents debit, credit;
};

// Smallest and largest numeric voucher number of the month and word; empty texts when none.
std::pair<QString, QString> NumberRange(const Choice& choice);
// The stored fascicules in order, or one unsaved default from the first to the last number.
std::vector<Fascicule> LoadDivision(const Choice& choice);
// The digest (core/LoadedRecord) of the stored division of the choice, taken with LoadDivision.
QByteArray DivisionDigest(const Choice& choice);
// Replaces the stored division by the fascicules up to the first incomplete one (marked saved), when
// it is still the one loaded (its digest); kChangedRecordMessage, nothing written, otherwise. loaded
// becomes the saved division's digest. The refusal, or empty once saved.
QString SaveDivision(const Choice& choice, QByteArray& loaded, std::vector<Fascicule>& fascicules);
// Removes the stored division, when it is still the one loaded; the refusal, or empty.
QString CancelDivision(const Choice& choice, QByteArray& loaded);

// The check of a typed start or end number of fascicule i; the message, or "" when accepted.
QString CheckStart(const std::vector<Fascicule>& fascicules, size_t i, const QString& typed, const QString& minNumber,
                   const QString& maxNumber);
QString CheckEnd(const std::vector<Fascicule>& fascicules, size_t i, const QString& typed, const QString& maxNumber);

// One row per first-level account in the order of the lines' Facctid1, then "总计"; empty without lines.
std::vector<TotalRow> Totals(const Choice& choice, const QString& first, const QString& last, int firstLevelLength);
// Attachments of the vouchers numbered first to last (their line 1).
int Attachments(const Choice& choice, const QString& first, const QString& last);
// The date of the voucher with that number: the first line found, or the earliest/latest over all words.
QVariant VoucherDate(const Choice& choice, const QString& number, bool latest);

} // namespace VoucherSummary
