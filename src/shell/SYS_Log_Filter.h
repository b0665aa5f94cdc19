// The filter of the operation-log viewer: one user or all, and a range of dates, handed back to the
// viewer as the query it lists.
#pragma once

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;
class SYS_Log;

class SYS_Log_Filter : public QDialog {
    Q_OBJECT
public:
    // The first entry of the user list: no filter on the user.
    static inline const QString kAllUsers = QStringLiteral("(所有用户)");

    // Opened only by the log window, whose FilterTag receives the result.
    explicit SYS_Log_Filter(SYS_Log* log);
    ~SYS_Log_Filter() override;

    // The listing query narrowed to the user (all users when empty) and the dates, both days included.
    // A first date after the second lists nothing.
    static QString FilterSql(const QString& userName, const QDate& from, const QDate& to);

    QComboBox* UserBox() const { return cboUser_; }
    QDateEdit* FromBox() const { return dtpFrom_; }
    QDateEdit* ToBox() const { return dtpTo_; }

    // "确定" and "取消", callable from tests.
    void Confirm();
    void Cancel();

private:
    void Form_Load();
    void handOver(const QString& tag);

    SYS_Log* log_ = nullptr;
    QComboBox* cboUser_ = nullptr;
    QDateEdit* dtpFrom_ = nullptr;
    QDateEdit* dtpTo_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
