// The list of stored filters of the user-defined account summary: add, change or delete a filter, or
// show the summary of the chosen one.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QHash>
#include <QString>

class QListWidget;
class QPushButton;

class frmUserCollectChoose : public QDialog {
    Q_OBJECT
public:
    explicit frmUserCollectChoose(QWidget* owner = nullptr);

    void cmdACD_Click(int index);
    void cmdOK_Click();
    // Enables "修改..." and "删除" while the list holds a name.
    void EnableChanges(bool on);
    // What the list keeps of a filter it shows under name: the digest of its stored rows, for the delete.
    void Remember(const QString& name, const QByteArray& digest, const QString& formerName = {});

    QListWidget* lstFilter = nullptr;
    QPushButton* cmdACD[3] = {};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    QHash<QString, QByteArray> listed_;
};
