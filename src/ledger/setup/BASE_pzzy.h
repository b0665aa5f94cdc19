// The summary-phrase window "摘要维护": maintains the book's phrases for the main window and serves
// voucher entry as the phrase picker, handing the chosen phrase back through gstrPickResult.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

class BASE_pzzy : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool MaintainMode READ MaintainMode WRITE setMaintainMode)
    Q_PROPERTY(QString CurrentSummary READ CurrentSummary WRITE setCurrentSummary)
public:
    explicit BASE_pzzy(QWidget* owner = nullptr);
    ~BASE_pzzy() override;

    bool MaintainMode() const { return maintainMode_; }
    // Maintenance (True) or picking: 确定 serves only the picker.
    void setMaintainMode(bool value);
    QString CurrentSummary() const { return currentSummary_; }
    // The phrase to preselect; no line is selected when the list lacks it.
    void setCurrentSummary(const QString& summary);

    QListWidget* lstZy() const { return lstZy_; }
    // The line the editor changes: the current line when it is selected.
    QString selectedPhrase() const;
    QPushButton* button(const QString& name) const;

    // The buttons, callable from tests.
    void Confirm();
    void Add();
    void Modify();
    void Delete();

private:
    void openEditor(bool modify);

    QListWidget* lstZy_ = nullptr;
    bool maintainMode_ = false;
    QString currentSummary_;
};
