// The new-book wizard "建账向导": seven pages of entries, then the book is made by NewAcctBook and its
// path handed to the main window, which opens it.
#pragma once

#include "bookadmin/store/NewAcctBook.h"
#include "core/CErrorLabel.h"
#include "platform/jet/ServerBookName.h"

#include <QDialog>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;

class SYS_AcctBook_Create : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString newBookPath READ newBookPath)
public:
    static constexpr int kLastPage = 6;

    explicit SYS_AcctBook_Create(QWidget* owner = nullptr);
    ~SYS_AcctBook_Create() override;

    // The buttons, callable from tests.
    void Forward();   // "前进 >>", or "完成" on the last page
    void Back();      // "<< 后退 "
    void Cancel();    // "取消"
    void ShowPresetChart(); // "详细资料"

    // Sets or clears the page-refused flag; shows the message of a failed check.
    void CheckPage(int page);
    bool CreateBook();
    void SelectIndustry(int position);
    void SetNotPredefine(bool ticked);
    void SetLevels(int levels);
    // "建立在数据库服务器上": makes the book on the server Corvane.ini names (no effect without one).
    void SetOnServer(bool onServer);
    bool onServer() const;

    int currentPage() const { return page_; }
    bool pageRefused() const { return pageRefused_; }
    int chosenIndustry() const { return chosenIndustry_; }
    const std::vector<NewAcctBook::Industry>& industries() const { return industries_; }
    QString newBookPath() const { return newBookPath_; }
    QString errorText() const;
    // The entries as the book will be made from them.
    NewAcctBook::BookSpec bookSpec() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPages();
    void loadIndustries();
    void showPage(int page);
    void focusPage();
    bool enterPressedIn(QObject* box);
    void refuse(const QString& message, QWidget* focus, bool selectAll = false);
    bool checkFilePage();
    bool checkCurrencyPage();
    bool checkCodePage();
    bool checkPeriodPage();
    bool bookFileExists(const QString& fileName) const;
    void applyLevel3Bound();
    void handOver(const QString& path);

    int page_ = 0;
    int chosenIndustry_ = 0;
    bool pageRefused_ = false;
    QString newBookPath_;
    std::vector<NewAcctBook::Industry> industries_;
    std::unique_ptr<CErrorLabel> errorLabel_;
    std::optional<jet::ServerBookName> server_;

    QStackedWidget* pages_ = nullptr;
    QLineEdit* txtAccountFileName_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QListWidget* lstTrade_ = nullptr;
    QCheckBox* chkNotPredefine_ = nullptr;
    QCheckBox* chkOnServer_ = nullptr;
    QPushButton* Command4_ = nullptr;
    QLineEdit* Text2_ = nullptr;
    QLineEdit* Text3_ = nullptr;
    QSpinBox* txtDecDigitsSL_ = nullptr;
    QSpinBox* txtDecDigitsDJ_ = nullptr;
    QSpinBox* Text4_ = nullptr;                 // number of levels
    std::array<QSpinBox*, 6> lengthBoxes_{};    // Text5 … Text10
    QLineEdit* Text11_ = nullptr;
    QLineEdit* Text12_ = nullptr;
    QLineEdit* Text13_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command3_ = nullptr;
    QLabel* lblInfoError_ = nullptr;
};
