// Books of the size a company reaches after years of use, for the benchmarks: a chart of thousands of
// accounts, hundreds of thousands of voucher lines over twelve months, partners and inventory documents.
// The book is made by the product's own code; the bulk rows go in through SQLite directly, so that
// making a 100 MB book takes seconds.
#pragma once

#include <QString>

namespace largebook {

struct Size {
    int accounts = 5000;
    int voucherLines = 300000;
    int partners = 2000;
    int documents = 30000; // inventory documents, three lines each
};

constexpr int kYear = 2025;

// A book at the current revision, made like a new book of the wizard and then filled; closed on return.
// Needs the workgroup session and Corvane.MDL in the application folder.
QString MakeCurrentBook(const QString& folder, const QString& fileName, const Size& size = {});

// A book of an old release (the base tables only, revision 5) with the same rows, for the upgrade chain.
QString MakeOldBook(const QString& folder, const QString& fileName, const QString& dataDir, const Size& size = {});

// Fills the tables of a closed book that it has; columns a table lacks are left out.
void Fill(const QString& bookPath, const Size& size);

} // namespace largebook
