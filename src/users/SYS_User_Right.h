// The rights of one user in the open book: 37 check boxes on nine pages chosen from a group list.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QStackedWidget;
class UserBLL;

class SYS_User_Right : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRightCount = 37;
    static constexpr int kPageCount = 9;

    explicit SYS_User_Right(QWidget* owner = nullptr);
    ~SYS_User_Right() override;

    // The handlers, callable from tests.
    void UserSelected();
    void GroupSelected(int page);
    void SelectAll();
    void ClearAll();
    void Grant();

    // "1" for a ticked and "0" for an unticked box, in column order.
    QString RightsText() const;
    QCheckBox* RightBox(int column) const { return chkRights_.at(static_cast<std::size_t>(column)); }
    int VisiblePage() const;
    // Places the page's boxes in its grid of columns and rows with even gaps.
    void ArrangePage(int page);

private:
    void rightToggled(int column, bool ticked);
    void setAll(bool ticked);
    void showRights(const QString& rights);

    // The selected user's code and stored rights as loaded: the save writes only what changed from them.
    QString loadedPID_;
    QString loadedRights_;

    QString operatorName_;
    std::unique_ptr<UserBLL> bll_;
    QComboBox* cboUserName_ = nullptr;
    QListWidget* lstGroups_ = nullptr;
    QGroupBox* fraRights_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    std::array<QCheckBox*, kRightCount> chkRights_{};
    QPushButton* cmdGrant_ = nullptr;
    QPushButton* cmdSelectAll_ = nullptr;
    QPushButton* cmdClearAll_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};
