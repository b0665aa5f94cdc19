// The change-method list "固定资产变动方式": the addition or the reduction methods by name, with add,
// modify and delete. The main window opens it for maintenance, an asset card as a picker.
#pragma once

#include "assets/AssetNameList.h"

class QRadioButton;

class FA_bdfs : public AssetNameList {
    Q_OBJECT
    Q_PROPERTY(bool FromMenu MEMBER FromMenu)
    Q_PROPERTY(QString SelectedName MEMBER SelectedName)
public:
    explicit FA_bdfs(QWidget* owner = nullptr);

    bool FromMenu = false;
    QString SelectedName; // its style decides which style is shown

    QListWidget* lstBdfs() const { return names(); }
    QRadioButton* optStyle(int index) const { return index == 0 ? additions_ : reductions_; }
    // True while the addition methods are shown.
    bool AdditionStyle() const;

    void Load();
    // Lists the methods of the style and selects the first.
    void ShowStyle(bool addition);
    void Append() override;
    void Modify() override;
    void Delete() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showEditor(bool modify);

    QRadioButton* additions_ = nullptr;
    QRadioButton* reductions_ = nullptr;
    bool loaded_ = false;
};
