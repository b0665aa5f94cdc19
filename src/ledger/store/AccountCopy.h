// The copy of an account subtree (BASE_kjkm_Copy) apart from its window: every copied account takes
// the target's code prefix, the name suffix "_复件" and its new parent's settings (a level-1 copy
// keeps its source's); the whole copy is one transaction, undone when the user declines a take-over.
#pragma once

#include "ledger/store/CodeScheme.h"

#include <QString>
#include <optional>

class AccountCopy {
public:
    // SubJectCopy's results besides a count.
    static constexpr int kTargetExists = -1;
    static constexpr int kTargetParentMissing = -2;
    static constexpr int kAborted = -3;

    AccountCopy();

    const CodeScheme& scheme() const { return scheme_; }
    // The parent part of a code by its length: empty at level 1, nullopt for a length of no level.
    std::optional<QString> ParentByLength(const QString& code) const;
    // The longest code copied for a level count of 1 to 6; 0 otherwise, so that nothing is copied.
    int MaxCodeLength(int levelCount) const;

    int SubJectCopy(const QString& source, const QString& target, const QString& sourceParent,
                    const QString& targetParent, int maxLength);
    bool Checkkjkm(const QString& code, const QString& name, const QString& parent, const QString& kind) const;
    void PassLastSubjectData(const QString& oldCode, const QString& code, const QString& name, const QString& parent,
                             bool& stored, bool& aborted);
    static bool CheckSFPassValue(const QString& code);
    static void ModifyRelationTable(const QString& oldCode, const QString& newCode, const QString& name);
    static int HsxmIndex(const QString& category);
    void AddSubjectCode(const QString& parent, const QString& code, const QString& name);
    void AddCodeFirst(const QString& sourceCode, const QString& code, const QString& name);
    void AddFzhs(const QString& code, int position, const QString& category, const QString& direction,
                 const QString& currency, const QString& rate, const QString& conversion, const QString& name,
                 const QString& unit, const QString& kind, const QString& bookFormat);

private:
    static int targetRefusal(const QString& target, const QString& targetParent);
    // Asks, before the copy's transaction, whether the copied account may take over the business of
    // the existing parent it lands under; false when the person declined.
    bool askTakeOver(const QString& source, const QString& target, const QString& targetParent);
    // Writes the copied account with the settings of the row of settingsCode.
    void addCopiedAccount(const QString& settingsCode, const QString& code, const QString& name, const QString& parent,
                          bool handOverItems);

    CodeScheme scheme_;
    int suffix_ = 13;
    bool takeOverAgreed_ = false;
};
