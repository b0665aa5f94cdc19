// A snapshot of the open book's settings row qpls with the values derived from it. Never kept:
// every reader makes a fresh one through Factory::NewBaseInfo and drops it.
#pragma once

#include <QString>
#include <array>

class CBaseInfo {
public:
    // Reads qpls; a missing row or a Null in a converted column raises the engine's or the conversion's error.
    void Init();
    // Sets qpls.ue; true when a row changed. This object keeps its own period month.
    bool UpdatePeriod(const QString& month);

    QString AcctBookName() const { return acctBookName_; }
    int PeriodYearStart() const { return periodYearStart_; }
    int PeriodMonthStart() const { return periodMonthStart_; }
    int PeriodYear() const { return periodYear_; }
    int PeriodMonth() const { return periodMonth_; }
    int PeriodDay() const { return periodDay_; }
    // 13 (the year-opening column) for month 1.
    int PeriodMonthPrev() const { return periodMonth_ == 1 ? 13 : periodMonth_ - 1; }
    int AcctLevels() const { return acctLevels_; }
    bool IsAcctStarted() const { return isAcctStarted_; }
    bool IsYearEndPost() const { return isYearEndPost_; }
    bool IsCAStarted() const { return isCAStarted_; }
    // Month 1..12; another month raises 9 (subscript out of range).
    bool IsReckoning(int month) const;
    // The first month of the current year the book holds (read afresh).
    int getPeriodMonthStart() const;
    int getAcctLevelLen(int level) const;
    int getAcctLevelLenTotal(int level) const;
    bool IsFAStarted() const;
    bool IsFAStarted2() const;
    bool IsBUSIStarted() const;
    bool IsPSSSStarted2() const;
    bool IsEnterNext() const { return periodMonth_ == 12; }
    QString getPeriodText() const;   // "2005年3月"
    long getPeriodNumeric() const;   // 200503
    int getAccountUsedYears() const; // months from the start month to the current one, both counted
    int getAccountUsedYears2(int month) const;
    bool IsStartedPeriod() const;
    QString StdMoneyCode() const { return stdMoneyCode_; }
    QString StdMoneyName() const { return stdMoneyName_; }
    QString CABeginYear() const { return caBeginYear_; }
    QString CABeginMonth() const { return caBeginMonth_; }
    int ExchangeRateDigit() const { return exchangeRateDigit_; }
    QString FinancialController() const { return financialController_; }
    bool IsModifyVoucherNumber() const { return isModifyVoucherNumber_; }

private:
    // The start test of the fixed-asset and inventory modules on their set-up table.
    bool isModuleStarted(const QString& table, const QString& flagColumn, bool honourStartPeriod) const;
    int monthsSinceStart(int year, int month) const;

    QString acctBookName_;
    int periodYearStart_ = 0;
    int periodMonthStart_ = 0;
    int periodYear_ = 0;
    int periodMonth_ = 0;
    int periodDay_ = 0;
    int acctLevels_ = 0;
    std::array<int, 6> levelLen_{};
    std::array<int, 6> levelLenTotal_{};
    bool isAcctStarted_ = false;
    std::array<bool, 12> monthClosed_{};
    bool isYearEndPost_ = false;
    bool isCAStarted_ = false;
    QString stdMoneyCode_;
    QString stdMoneyName_;
    QString caBeginYear_;
    QString caBeginMonth_;
    int exchangeRateDigit_ = 0;
    QString financialController_;
    bool isModifyVoucherNumber_ = false;
};
