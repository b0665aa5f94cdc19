// The general ledger's reading of the book: the accounts a selection lists and, per account, its rows:
// the balance brought forward, one summary row per voucher word (or per voucher fascicule) of each
// month with the running balance, and the month-total and year-to-date rows. Every saved line of
// xpzk counts, posted or not; amounts are whole cents.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace books {

struct GeneralLedgerSelection {
    int StartKjqj = 1;
    int EndKjqj = 1;
    QString StartFacctid;
    QString EndFacctid;
    int Kmjb = 1;
    bool IsIncludeFzhs = false;
    QString MoneyKind = QStringLiteral("(所有币别)");
    bool IsShowBySection = false;
};

// The seven page columns: month, day, summary, debit, credit, direction, balance.
using LedgerRows = std::vector<QStringList>;

class GeneralLedgerData {
public:
    explicit GeneralLedgerData(const GeneralLedgerSelection& selection) : sel_(selection) {}

    void ReadVoucherWords();
    void ReadBookHeader();
    QStringList BuildAccountList();
    QStringList BuildAccountListBySection();
    // The account's rows; fullName and direction are the account's own.
    LedgerRows ReadAccount(const QString& code, QString& fullName, QString& direction);

    // Reads every line of the range once, for a run over many accounts; until Forget each account
    // takes its lines from memory instead of a query of its own.
    void PreloadLines();
    void ForgetLines();

    const QStringList& VoucherWords() const { return words_; }
    QString BookName() const { return bookName_; }
    QString YearText() const { return yearText_; }
    QString StdMoneyCode() const { return stdMoneyCode_; }

private:
    struct ChartRow {
        QString code;
        QString key; // upper case, for ordering and prefixes
        QString kmbj, bbhs, jd, sjkm;
        std::optional<qint64> opening, openingDebit, openingCredit;
    };
    struct Line {
        QString key; // facctid1, upper case
        int month = 0;
        QString word;
        QString number;
        double numberValue = 0;
        QDateTime date;
        qint64 debit = 0, credit = 0;
        QString currency;
    };
    struct Fascicule {
        int month = 0;
        QString word;
        double order = 0;
        QString first, last;
    };
    struct Row {
        QString month, day, summary;
        qint64 debit = 0, credit = 0;
        bool total = false;
    };

    bool allCurrencies() const { return sel_.MoneyKind == QStringLiteral("(所有币别)"); }
    void readChart();
    QStringList listAccounts(const QStringList& usedCodes);
    QStringList usedCodes() const;
    QStringList sectionCodes() const;
    void readFascicules();
    std::vector<Line> linesOf(const QString& code) const;
    static std::vector<Line> readLines(const QString& sql);
    std::pair<size_t, size_t> chartRange(const QString& code) const;
    QStringList openingRow(const ChartRow& account, qint64& balance) const;
    std::vector<Row> rowsByWord(const std::vector<Line>& lines, const QString& code) const;
    std::vector<Row> rowsBySection(const std::vector<Line>& lines, const QString& code) const;
    Row summaryRow(const std::vector<const Line*>& lines, const QString& word, const QString& first,
                   const QString& last) const;

    GeneralLedgerSelection sel_;
    QStringList words_;
    QString bookName_, yearText_, stdMoneyCode_;
    int levelLength_ = 0;
    QString openingColumns_[3];
    std::vector<ChartRow> chart_; // in code order
    QHash<QString, int> chartIndex_;
    QHash<QString, bool> hasChildren_;
    std::vector<Fascicule> fascicules_;
    std::optional<std::vector<Line>> preloaded_; // in code order
};

} // namespace books
