// "账套维护": compacts (action 1) or tidies (action 3) a closed book chosen from the application folder.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

class SYS_AcctBook_Maintain : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int mamFunction MEMBER mamFunction)
public:
    enum Action { Compact = 1, Tidy = 3 };

    explicit SYS_AcctBook_Maintain(QWidget* parent = nullptr);

    int mamFunction = 0;

    void Form_Load();
    void cmdAction_Click();
    QPushButton* actionButton() const { return cmdAction_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool loaded_ = false;
    QListWidget* lstExistFiles_ = nullptr;
    QPushButton* cmdAction_ = nullptr;
};
