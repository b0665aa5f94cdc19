// One staff category (a row of zylb): the one gateway to the category table for listing, lookup,
// usage tests and changes. Changing members never show a message: they keep the error and return
// false, and the caller reports it with ShowError.
#pragma once

#include <QString>
#include <vector>

class CEmployeeCategory {
public:
    QString Name;

    void ShowError() const;
    // Every category in table order, each with its name as stored.
    std::vector<CEmployeeCategory> getAllItems() const;
    // Takes the stored letter case of Name; false when no category has that name.
    bool getItem();
    // True when no category has the name (letter case ignored).
    bool IsItemValid() const;
    // True when a staff member or a wage-cost allocation row names the category.
    bool IsItemHappened() const;
    // Adds the category unless another has the name (asked inside the writing transaction); false then
    // too, with refused() and the refusal as the last error's description.
    bool AddItem();
    // Deletes the category unless IsItemHappened, asked inside the deleting transaction; false then
    // too, with refused() and the refusal as the last error's description.
    bool DeleteItem();
    // Renames the category loaded as oldName to Name in zylb, zhiyuan and GZ_FYFP together, in one
    // transaction that first asks whether oldName is still stored as it was loaded and Name is free;
    // false then too, with refused() and the refusal as the last error's description.
    bool updateItem(const QString& oldName);
    // Whether the last change was refused by the stored rows (not a fault).
    bool refused() const { return refused_; }

    int lastErrorNumber() const { return errorNumber_; }
    QString lastErrorDescription() const { return errorDescription_; }

private:
    bool keepError(const std::exception& error);

    int errorNumber_ = 0;
    QString errorDescription_;
    bool refuse(const QString& refusal);

    bool refused_ = false;
};
