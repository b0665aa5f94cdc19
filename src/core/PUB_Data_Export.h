// The export window "数据导出": writes the rows of the work table [KV Temp], in the order of their
// [Order ID], into a file of the type the user chooses. Callers fill the table and set the field
// list and the sheet name before the modal show; the window stays open for another type. Windows
// that export another work table override what is read, the sheet name and the failure text.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

class PUB_Data_Export : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString mstrFieldList MEMBER mstrFieldList)
    Q_PROPERTY(QString mstrDeptName MEMBER mstrDeptName)
public:
    // The seventeen types of the list, by their index.
    enum FileType {
        Excel30, Excel40, Excel50, Excel97, Text, Html, Dbase3, Dbase4, Dbase5, Foxpro20, Foxpro25, Foxpro26,
        Foxpro30, Paradox3, Paradox4, Paradox5, CellFile, FileTypeCount
    };

    explicit PUB_Data_Export(QWidget* owner = nullptr);
    ~PUB_Data_Export() override = default;

    QString mstrFieldList; // the bracketed columns of [KV Temp], joined by ","
    QString mstrDeptName;  // the sheet name of a spreadsheet export

    static QString typeName(int type);
    // Types that this program cannot write stay in the list, disabled.
    static bool typeAvailable(int type);
    static QString dialogTitle(int type);
    static QString dialogFilter(int type);

    // Writes [KV Temp] to path in the type and shows the outcome; true when the file was written.
    bool ExportTo(int type, const QString& path);
    // "导出": asks for the file and exports in the selected type.
    void cmdExport_Click();
    int selectedType() const;
    void selectType(int type);

protected:
    // The bracketed columns to export; checked to be nothing else before it reaches SQL.
    virtual QString fieldList() const { return mstrFieldList; }
    // The statement's tail after the columns: "FROM … ORDER BY …".
    virtual QString sourceClause() const;
    virtual QString sheetName() const { return mstrDeptName; }
    virtual QString failureMessage() const;

private:
    QListWidget* lstFileType_;
    QPushButton* cmdExport_;
    QPushButton* cmdCancel_;
};
