// Generating the voucher of one automatic transfer definition: the checks before anything is written,
// the values of each transfer-out line's detail accounts from the posted balances (or from its
// formula), and the lines written into xpzk as an ordinary unaudited, unposted voucher.
#pragma once

#include "platform/vb/vb.h"

#include <QString>
#include <QStringList>
#include <vector>

class FinanceFunction;
namespace cell {
class Cell;
}

class TransferVoucher {
public:
    // The window's control (its scratch cell checks formulas) and the FINANCE state it answers with.
    TransferVoucher(cell::Cell& sheet, FinanceFunction& finance) : sheet_(sheet), finance_(finance) {}

    // Shows the first problem found in an error box and returns false; writes only the item flags.
    bool CheckDefinition(const QString& name);
    // Writes the voucher in one transaction, or tells why none was written. True when one was.
    bool GenerateVoucher(const QString& name);
    // The header, the period and the word's numbers; warns and returns false when the word is gone.
    bool LoadDefinition(const QString& name);

    struct Header {
        QString name, word, summary, userItem1, userItem2;
    };
    struct Detail {
        QString account;
        vb::Cents amount;
        vb::Scaled quantity;
        vb::Cents foreign;
    };
    struct OutLine {
        QString kmid, debit, credit, percent, hsxm, hsxml, amountFormula, quantityFormula, account;
        std::vector<Detail> details;
    };
    struct InLine {
        QString account;
        QString percent;
    };
    // The attributes every voucher line carries for its account.
    struct Details {
        QString category = QStringLiteral("(无)"), itemCode, itemName, currency, rate, direction;
        bool bank = false, quantity = false;
    };

    // The last voucher number written (empty before one).
    QString voucherNumber() const { return number_; }
    const Header& header() const { return header_; }

    // Values of one transfer-out line's detail accounts, added into the totals.
    void TakeMovement(OutLine& line, const QString& amountColumn, const QString& quantityColumn, const QString& foreignColumn);
    void TakeBalance(OutLine& line, bool debitSide);
    void TakeFormula(OutLine& line);
    // Writes every line of the voucher; field names of the out side, then of the in side.
    void InsertValue(const QString& rec1, const QString& rec2, const QString& rec3, const QString& rec4,
                     const QString& rec5, const QString& rec6);

    static Details Getdetails(const QString& account, int month);
    // The amount in the account's foreign currency, "##0.00", or empty when it keeps none.
    static QString ToForeignAmount(const QString& account, const vb::Cents& amount, int month);
    // The number of days of the month, as text.
    static QString Maxday(int year, int month);

    // Working state of the generation, filled by GenerateVoucher (tests set it directly).
    int year = 0;
    int month = 0;
    bool inSideDebit = true;
    std::vector<InLine> inLines;
    std::vector<OutLine> outLines;
    vb::Cents totalAmount;
    vb::Scaled totalQuantity;
    vb::Cents totalForeign;

private:
    bool refuse(const QString& message) const;
    bool checkFormula(const QString& formula);
    void readLines(const QString& name);
    void takeValues(OutLine& line);
    void addDetail(OutLine& line, const QString& account, const vb::Cents& amount, const vb::Scaled& quantity,
                   const vb::Cents& foreign);
    // The stored amount, quantity and foreign amount of an account times sign × share, each rounded once.
    void addShares(OutLine& line, const QString& account, const QVariant& amount, const QVariant& quantity,
                   const QVariant& foreign, const vb::Scaled& share, int sign);
    void insertRow(const QString& account, int lineNo, const QVariantMap& amounts, const QVariant& price);

    cell::Cell& sheet_;
    FinanceFunction& finance_;
    Header header_;
    bool closed_[13] = {};
    qint64 lastNumber_[13] = {};
    QString number_;
    int serial_ = 1;
};
