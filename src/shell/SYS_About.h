// The About window: product title, version of the build, date of the program file and the
// publisher's texts; the e-mail and web labels open the desktop's mail program and browser.
#pragma once

#include <QDate>
#include <QDialog>

class QLabel;

class SYS_About : public QDialog {
    Q_OBJECT
public:
    explicit SYS_About(QWidget* parent = nullptr);

    // "Corvane财务软件(Tamblin) V5.12" and "软件版本：5.12.0745".
    static QString TitleText(int major, int minor);
    static QString VersionText(int major, int minor, int revision);
    static QString DateText(const QDate& fileDate); // "修改日期：2005-03-07"

    QLabel* titleLabel() const { return lblTitle_; }
    QLabel* versionLabel() const { return lblVersion_; }
    QLabel* dateLabel() const { return lblDate_; }

private:
    void Form_Load();

    QLabel* lblTitle_;
    QLabel* lblVersion_;
    QLabel* lblDate_;
};
