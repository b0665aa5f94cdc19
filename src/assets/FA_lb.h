// The asset category list "资产类别维护": the categories by name, with add, modify and delete. The
// main window opens it for maintenance, an asset card as a picker beside its category box.
#pragma once

#include "assets/AssetNameList.h"

class FA_lb : public AssetNameList {
    Q_OBJECT
    Q_PROPERTY(bool FromMenu MEMBER FromMenu)
    Q_PROPERTY(QString SelectedName MEMBER SelectedName)
public:
    explicit FA_lb(QWidget* owner = nullptr);

    bool FromMenu = false; // the editor's writes: a transaction of their own, or part of the card's
    QString SelectedName;  // the entry to select on opening

    QListWidget* lstzclb() const { return names(); }

    void Load();
    void Append() override;
    void Modify() override;
    // Asks, refuses a category that an asset or change uses, else deletes it.
    void Delete() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showEditor(bool modify);

    bool loaded_ = false;
};
