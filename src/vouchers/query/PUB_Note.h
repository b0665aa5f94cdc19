// The note window: a titled list of report lines. It runs the batch audit or unsign of a month of the
// voucher query window voucher by voucher and lists each outcome, or lists why accounts could not be
// deleted.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;

class PUB_Note : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString BgType MEMBER BgType)
    Q_PROPERTY(QString Vmonth MEMBER Vmonth)
public:
    explicit PUB_Note(QWidget* owner = nullptr);

    QString BgType;
    QString Vmonth;

    QListWidget* List1() const { return list_; }
    QLabel* Label1() const { return label_; }
    void Load();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool nextYearShown() const;

    QLabel* label_;
    QListWidget* list_;
    bool loaded_ = false;
};
