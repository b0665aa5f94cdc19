// The chart of accounts window "会计科目": the chart as a tree, the entry to adding, modifying,
// copying, deleting and printing accounts, and, in picker mode, the choice of one account handed back
// through gstrPickResult.
#pragma once

#include <QDialog>
#include <memory>

class CErrorLabel;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

class BASE_kjkm : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool MustReturnDetailed READ MustReturnDetailed WRITE setMustReturnDetailed)
    Q_PROPERTY(bool IsMaintained READ IsMaintained WRITE setIsMaintained)
    Q_PROPERTY(QString AcctiveItem READ AcctiveItem WRITE setAcctiveItem)
public:
    // Tree images: a parent (closed), an account without sub-accounts, an opened parent.
    enum Image { ImageParent = 1, ImageLeaf = 2, ImageOpen = 3 };
    static inline const QString kGap = QStringLiteral("     ");

    explicit BASE_kjkm(QWidget* owner = nullptr);
    ~BASE_kjkm() override;

    bool MustReturnDetailed() const { return mustReturnDetailed_; }
    void setMustReturnDetailed(bool value) { mustReturnDetailed_ = value; }
    bool IsMaintained() const { return isMaintained_; }
    // Maintenance or picker mode: 确定 serves only the picker.
    void setIsMaintained(bool value);
    QString AcctiveItem() const { return acctiveItem_; }
    // The code to select; a code without a node changes nothing.
    void setAcctiveItem(const QString& code);

    // The account editor opens in modify mode when set; the copy dialog sets bCopySuccess.
    bool ReworkSubject = false;
    bool bCopySuccess = false;

    void TreeRefresh(const QString& code);
    void BuildTree();
    void SelectAccountNode(const QString& code);
    void FindNextByName();

    // The tree as the editor and the copy dialog use it.
    QTreeWidget* tvList() const { return tvList_; }
    QTreeWidgetItem* nodeOf(const QString& code) const;
    static QString codeOf(const QTreeWidgetItem* node);
    QString selectedCode() const;
    // A new account's node: under its parent (which becomes an opened parent) or sorted at the root.
    void addAccountNode(const QString& parent, const QString& code, const QString& name);
    void setNodeName(const QString& code, const QString& name);
    static void setImage(QTreeWidgetItem* node, Image image);
    static int imageOf(const QTreeWidgetItem* node);

    QLineEdit* FindBox() const { return txtFind_; }
    QPushButton* button(const QString& name) const;
    QLabel* ErrorLabel() const { return lblInfoError_; }

    // The buttons, callable from tests.
    void Add();
    void Modify();
    void Delete();
    void Copy();
    void Print();
    void Confirm();
    void CloseWindow();
    void NodeDoubleClicked(QTreeWidgetItem* node);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    bool deletionRefused(QTreeWidgetItem* node, const QString& code);
    void openEditor();

    QTreeWidget* tvList_ = nullptr;
    QLineEdit* txtFind_ = nullptr;
    QToolBar* tbrFind_ = nullptr;
    QLabel* lblInfoError_ = nullptr;
    QPushButton* cmdCopy_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdModify_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    std::unique_ptr<CErrorLabel> errorLabel_;
    bool mustReturnDetailed_ = false;
    bool isMaintained_ = false;
    QString acctiveItem_;
    bool acctStarted_ = false;
};
