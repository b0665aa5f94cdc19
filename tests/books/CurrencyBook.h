// A chart-test book for the quantity and currency books: no voucher lines, started in January, the
// standard currency 人民币 (RMB) and 美元 (USD), two quantity and two price decimals.
#pragma once

#include "books/frame/LedgerWindow.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "support/ChartBook.h"

namespace bookstest {

class CurrencyBookTest : public charttest::ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ztBeginMonth = 1"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM bibie"));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO bibie (bbdm, biming) VALUES ('RMB', '人民币')"));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO bibie (bbdm, biming) VALUES ('USD', '美元')"));
        savedDigits_ = {mdlGlobal::gintQtyDigits, mdlGlobal::gintPriceDigits};
        mdlGlobal::gintQtyDigits = 2;
        mdlGlobal::gintPriceDigits = 2;
    }
    void TearDown() override
    {
        mdlGlobal::gintQtyDigits = savedDigits_.first;
        mdlGlobal::gintPriceDigits = savedDigits_.second;
        ChartBookTest::TearDown();
    }

    // Page row r of the window's row table, the columns from first to last joined by "|".
    static QString rowOf(const books::LedgerWindow& w, int r, std::initializer_list<int> columns)
    {
        QStringList out;
        for (int c : columns)
            out << w.RowTable()[c][r];
        return out.join(u'|');
    }

private:
    std::pair<int, int> savedDigits_;
};

} // namespace bookstest
