// The rules of the currency window BASE_hb and its editor BASE_hb_Edit apart from the windows:
// the rate text, the checks of a new or changed currency, storing it and carrying a change into the
// accounts, vouchers and asset tables, and the deletion test.
//
// The first row of bibie is the book's standard currency: never deleted, never changed here.
// A rate is rounded once to the book's rate decimals, and that same text goes to bibie and to the
// accounts of the currency.
#pragma once

#include <QByteArray>
#include <QString>

struct CurrencyFields {
    QString code;
    QString name;
    QString rate;
    bool multiply = true; // "*": foreign × rate = standard; "/": foreign ÷ rate

    QString conversion() const { return multiply ? QStringLiteral("*") : QStringLiteral("/"); }
};

class CurrencyEditor {
public:
    enum class Field { None, Code, Name, Rate };

    // The rate column of the current month: huilv13 in January, else the month before.
    static QString RateColumn(int month);
    // The typed rate rounded to the decimals (4 when 0 or less), without trailing zeros.
    static QString RateText(const QString& typed, int decimals);
    // Empty when the currency may be deleted, else the message that refuses it.
    static QString DeletionRefusal(const QString& code, const QString& name, bool isStandard);
    // The statement that reads one currency as the list shows it (code, name, the month's rate): the
    // row a list's digest of it (loadedrecord::RowDigest of the columns read) stands for.
    static QString ListedCurrencySql(const QString& rateColumn, const QString& code = {});
    // Deletes the currency when, inside the deleting transaction, it still reads as the list showed it
    // (listed: its digest; empty is not checked) and DeletionRefusal of the stored rows (the standard
    // currency is the table's first row) says nothing; gives the refusal, empty once deleted.
    static QString DeleteCurrency(const QString& code, const QString& name, const QByteArray& listed);

    // Reads the current month, the rate decimals and whether the books are started. An empty code adds.
    explicit CurrencyEditor(const QString& code = {});

    bool isChange() const { return !loaded_.code.isEmpty(); }
    bool isStandard() const { return isStandard_; }
    // The decimals the book keeps a rate to.
    int rateDigits() const { return rateDigits_; }
    CurrencyFields fields;

    // The checks of the first button: the message and the box to select, or Field::None.
    Field Check(QString& message) const;
    // Stores the checked fields in one retrying transaction; a change carries into the book. Inside it
    // the duplicate checks run again and a changed currency must still read as it was loaded (else
    // loadedrecord::kChangedRecordMessage). The refusal, empty once stored; a stored change is what
    // the editor has loaded from then on.
    QString Store();

private:
    void add(const QString& rate);
    void change(const QString& rate);

    QString rowSql(const QString& code) const;
    QString storedRefusal() const;

    CurrencyFields loaded_;
    QByteArray loadedDigest_;
    bool isStandard_ = false;
    bool started_ = false;
    int month_ = 1;
    int rateDigits_ = 4;
};
