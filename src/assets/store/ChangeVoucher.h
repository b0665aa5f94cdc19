// The voucher of a batch of asset changes: its number drawn from the word's counter, its lines staged
// in lsxpzk from the batch's change records (the card's work table), combined by account, and handed
// over into xpzk. Every line the card generates is marked fdc = "ABCDEFG" from staging on, and voucher
// entry keeps each line's mark, so that building the same voucher again, in the draft or in the book,
// replaces exactly the lines the card generated, carries what the user typed on them, and leaves the
// lines the user added (which carry no mark) as they are.
//
// While the card is open the voucher is only a draft in lsxpzk (the connection's own on a server
// book); the writing build, the number and the hand-over run inside the card's confirming
// transaction, which opens none of its own here and shows no box: a refusal is left in `refusal`.
#pragma once

#include "platform/vb/vb.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

// What the change list and the card tell the builder.
struct ChangeBatch {
    int AppendMode = 1;  // 1 addition, 2 reduction, 3 other change
    int OperateMode = 1; // 1 new voucher, 2 existing voucher
    QString CurrentFperiod; // yyyymm
    QString CombinePzzh;    // word "-" number of an existing voucher
    QString usetable;       // the month's card table
    QString EntryDate;      // the card's date box, yyyy-mm-dd
    QStringList ListCodes;  // the codes of the card's list, first asset first
};

inline const QString kGeneratedMark = QStringLiteral("ABCDEFG");

class ChangeVoucher {
public:
    ChangeBatch batch;

    QString VoucherWord;
    QString getpzh;
    bool NumberDrawn = false;
    bool FromVoucherButton = false;
    bool ChangeHasValue = false;
    QString CashBankAccount;
    bool WordTakenFromList = false; // the word and number of an existing voucher were read once

    // What the last build or check refused, for the card to tell once no transaction is open.
    QString refusal;

    // Draws the next number of VoucherWord from its counter of the book's month, once per card.
    void DrawVoucherNumber();
    // The number the voucher will most likely get, shown and staged until the confirmation draws it:
    // the counter is only read.
    void TakeProvisionalNumber();

    // Stages the voucher of the batch in lsxpzk. False after a refusal (in `refusal`). A writing build
    // (inside the confirmation's transaction) also carries the batch's other changes into the month's
    // card table and removes the voucher's generated lines from xpzk; a draft build writes nothing of
    // the book and leaves out the changes that move no amount.
    bool BuildChangeVoucher(bool& goOn, bool writing = true);
    // The writing side of a build for a draft the entry form saved, inside the confirmation's
    // transaction: the book changes as a writing build changes it, but the draft's lines stay as the
    // user left them and take the voucher's word, number, period and serial for the hand-over. False
    // when the batch makes no voucher after all (an other change that moves no amount): the draft goes.
    bool TakeSavedDraft();
    int NextSerialNumber() const;
    // Copies the staged voucher into xpzk, each line with its own mark, and empties the card's staging rows.
    void HandOverVoucher();
    // A receipt or payment voucher whose assets do not share one counter account: the refusal's text.
    QString CashVoucherAccountsRefusal() const;

    // The month of the batch's period, as voucher lines store it ("5", not "05").
    QString PeriodMonth() const;
    // The lines of the batch's voucher: its word, number and period.
    QString voucherFilter() const;

    struct Line {
        QVariantMap values;
        QString account() const;
        QString column(const QString& name) const;
    };

private:
    struct Carried {
        QString account;
        QVariantMap settlement; // Fsettlecode Fsettleno Sdebit Scredit Fprice
    };
    struct BuildState {
        QString fixedAccount;
        QString depreciationAccount;
        QString homeCode;
        QString voucherType;
        int serial = 0;
        QVariantMap header;
        std::vector<Carried> carried;
        std::vector<Line> lines;
        bool firstRecord = true;
    };

    void takeWordOfExistingVoucher();
    void readCarriedEntries(BuildState& state) const;
    bool refuse(const QString& message);
    void deleteGeneratedRows() const;
    void replaceGeneratedRows(int serial) const;
    bool carryIntoPeriodCard();
    bool stageRecord(BuildState& state, const QVariantMap& record);
    void CombineVoucherLines(std::vector<Line>& lines, const QString& voucherType, const BuildState& state) const;
    void writeStaged(const std::vector<Line>& lines) const;
    void placeDraftLines(const QString& which, int after, int serial) const;
};

// The card's and the list's edit copy of attached equipment starts again as twelve empty rows.
void ResetAttachedEquipmentCopy();
