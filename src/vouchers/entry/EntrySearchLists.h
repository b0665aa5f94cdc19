// The searches of the voucher entry windows while an account or a summary is typed: accounts by code
// (ListDm), by mnemonic (lstZjm) and by name (LstMc with its names in LstN), and summary phrases
// (List1). Each window places them with its own sizes; the left edges depend on which lists show.
#pragma once

#include <QString>

class QListWidget;
class QWidget;

namespace voucherentry {

struct SearchListSizes {
    int height = 156;        // of a list as it opens
    int pagedHeight = 170;   // once scrolled to its selection
    int codeWidth = 244;
    int mnemonicWidth = 178;
    int nameWidth = 178;
    int phraseWidth = 244;
};

// Selects the first item that begins with the text, or none; `scroll` brings it to the top.
void SelectByPrefix(QListWidget* list, const QString& text, bool scroll, const SearchListSizes& sizes);
void ShowAccountsByCode(QWidget& form, const QString& text, const SearchListSizes& sizes);
void ShowAccountsByMnemonic(QWidget& form, const QString& text, const SearchListSizes& sizes);
void ShowAccountsByName(QWidget& form, const QString& text, const SearchListSizes& sizes);
void ShowPhrases(QWidget& form, const QString& text, const SearchListSizes& sizes);

} // namespace voucherentry
