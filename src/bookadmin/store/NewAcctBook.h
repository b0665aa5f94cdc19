// Makes a new account book from the model database: a compacted copy of the model plus the settings row,
// the home currency, the preset chart cut to the chosen code structure and the creator's rights row.
// Used by the new-book wizard, the build's data step and tests; shows no window.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace NewAcctBook {

inline constexpr int kMaxCodeLength = 15;
inline constexpr int kRightsCount = 37; // x0 … x36
inline constexpr int kErrBookExists = 3204; // the engine's "database already exists"

struct Industry {
    int tradeId = 0;
    QString name;
};

// What the wizard collects. Texts are stored as typed (trailing blanks included).
struct BookSpec {
    QString fileName;            // without ".qpl"; trimmed on both sides before use
    QString bookName;            // gc
    QString currencyCode = QStringLiteral("RMB");
    QString currencyName = QStringLiteral("人民币");
    int qtyDecimals = 4;
    int priceDecimals = 2;
    int levels = 6;
    std::array<int, 6> lengths{3, 2, 2, 2, 2, 2}; // levels above `levels` must be 0
    QString controller;          // kjmonitor
    int startYear = 0;
    int startMonth = 0;
    int industryPosition = -1;   // position in the industry list (DispID order), −1 without a preset chart
    int tradeId = 0;             // TradeID of that industry, 0 without one
    QString userName;            // the creator, who gets every right
    QString userPID;
    // A database server (postgresql://…, without a book): the book is made there under fileName and
    // listed in Corvane.ini, instead of as a file of the application folder.
    QString server;
};

// The industries of a model (TradeID 1 … 99) in list order; raises the engine's error when the model
// has no TradeType.
std::vector<Industry> ReadIndustries(const QString& modelPath);

// The rules that depend on the position of the industry in the list.
int Level1Length(int position);                 // 4 or 3
int Level3LowerBound(int position);             // 2 or 0
// The LIKE pattern of the cash-flow rows kept ("1??", "0??"), or empty when none are kept.
QString CashFlowPattern(int position, int tradeId);
// "km01" for TradeID 1, "km00" without an industry.
QString ChartTable(int tradeId);

// The path of the new book: the application folder, the trimmed name and ".qpl".
QString BookPath(const QString& fileName, const QString& folder = {});

// The book that CreateBook makes: the server book of spec.server, else BookPath.
QString BookName(const BookSpec& spec, const QString& folder = {});

// The message for a file name too long for the book and its backups, or empty.
QString CheckFileNameLength(const QString& fileName);

// The message of the first failed test of the code structure, or empty.
QString CheckCodeStructure(int levels, const std::array<int, 6>& lengths);

// Makes the book BookName(spec, folder) from the model (Corvane.MDL of the application
// folder when modelPath is empty). On failure no file is left and the error is raised: kErrBookExists
// when a file of that name exists, 5 with the message of CheckFileNameLength or CheckCodeStructure,
// else the engine's error. A book for a server is made as a file in a temporary folder first and
// copied onto the server in one transaction, so a failure leaves no book there either.
// Needs the workgroup session; every book open in it stays unchanged.
void CreateBook(const BookSpec& spec, const QString& modelPath = {}, const QString& folder = {});
// Called with the finished temporary file just before it takes the book's name; tests stand an
// interruption of the program there. Empty to remove.
void SetBeforeNaming(std::function<void(const QString& workFile)> probe);

} // namespace NewAcctBook
