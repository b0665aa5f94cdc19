// The exchange-rate adjustment of the current month: foreign-currency accounts marked for adjustment
// are revalued at the entered closing rates, and the differences become one voucher ("RA") against the
// exchange gain/loss account. The voucher, its number and the month's rates are written together.
#pragma once

#include "platform/vb/vb.h"

#include <QString>
#include <QStringList>
#include <vector>

class ExchangeAdjustment {
public:
    struct Currency {
        QString name;
        QString openingRate; // rate of the previous period, blank when Null
        QString closingRate; // as entered
    };
    // What page 3 of the wizard holds.
    struct Voucher {
        QString account;
        QString item;
        QString summary;
        QString word;
        QString custom1;
        QString custom2;
    };
    enum class Focus { None, Account, Summary, Word };
    struct Refusal {
        QString message;
        Focus focus = Focus::None;
    };
    struct Line {
        QString account;
        QString currency;
        QString rate;
        vb::Cents amount; // credit; negative for a gain on a debit-balance account
    };
    enum class Result {
        MonthClosed,
        RateRefused,
        CurrenciesChanged,
        NoForeignAccounts,
        NothingToAdjust,
        PaymentRefused,
        NumberTaken,
        Written
    };
    // What the window says when the currencies it listed are no longer those stored.
    inline static const QString kCurrenciesChangedMessage =
        QStringLiteral("外币币种或上期汇率已被其他用户修改，请重新打开期末调汇！");

    ExchangeAdjustment();

    int Month() const { return month_; }
    QString Year() const { return year_; }
    // The largest number of accounts kept in one foreign currency; 0 when none is.
    static int Getmaxcount();
    // The foreign currencies with their opening rates, in the order read.
    std::vector<Currency> ForeignCurrencies() const;

    // The closing rates of page 2: each must be given and above zero; an empty message when they pass.
    static QString CheckRates(const std::vector<Currency>& currencies);
    // The checks of the voucher details; an empty message when they pass.
    Refusal CheckVoucher(const Voucher& voucher) const;
    // The account lines of the adjustment, rounded to the cent; zero differences give no line, and a
    // currency without a rate above zero gives none either.
    std::vector<Line> Compute(const std::vector<Currency>& currencies) const;
    // Computes and writes in one transaction, from the balances as stored then; number is the voucher
    // number written. currencies are those ForeignCurrencies listed, with the closing rates entered: a
    // currency added, removed or renamed since, or an opening rate changed, refuses the whole write
    // (CurrenciesChanged), as do a closed month and a rate refused by CheckRates; nothing is written.
    Result Write(const std::vector<Currency>& currencies, const Voucher& voucher, int& number) const;

private:
    bool listedCurrenciesStored(const std::vector<Currency>& listed) const;
    int nextVoucherNumber(const QString& word) const;
    void insertLine(const Voucher& voucher, int number, int lineNo, int serial, const QString& accountKey,
                    const QString& rate, const QString& currencyCode, const vb::Cents& amount, bool debit) const;

    int month_ = 0;
    QString year_;
};
