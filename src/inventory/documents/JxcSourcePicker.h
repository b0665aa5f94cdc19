// The source-document picker "Kv_原单据": a drawn document's form chooses the document it is drawn
// from among the sources of a date range, optionally of one party. A goods note is offered only sources
// with a line still open; a voided source is offered only to the returns, which may still draw from it.
// Whatever way the window closes without a choice, Str_Id is empty afterwards.
#pragma once

#include <QDate>
#include <QDialog>
#include <QStringList>

#include <optional>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QListWidget;
class QPushButton;
namespace ui { class FlexGrid; }

class Kv_YuanDanJu : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Str_Id MEMBER Str_Id)
    Q_PROPERTY(QString Str_Month MEMBER Str_Month)
    Q_PROPERTY(QString str_Dh MEMBER str_Dh)
    Q_PROPERTY(QString IniLoad MEMBER IniLoad)
    Q_PROPERTY(QString gstrDjlx MEMBER gstrDjlx)
public:
    static inline const QString kFormName = QStringLiteral("Kv_原单据");
    // What a caller puts into IniLoad so that the first activation fills the window.
    static inline const QString kLoadMarker = QStringLiteral("kv_原单据");

    explicit Kv_YuanDanJu(QWidget* owner = nullptr);
    ~Kv_YuanDanJu() override;

    QString Str_Id;    // out: the chosen source's id; empty without a choice
    QString Str_Month; // out: the month of its date, two digits
    QString str_Dh;    // in: the caller's stored number (its own quantities are not drawn); out (J14): J12 or J17
    QString IniLoad;
    QString gstrDjlx;  // in: the caller's document type

    struct Choice {
        QString id;
        QString month;
        QString type; // the source type chosen
    };
    // The caller's side: hands the window its type, id and stored number, shows it modally and reads
    // back the source chosen; nullopt when none was.
    static std::optional<Choice> ChooseSource(QWidget* owner, const QString& callerType, const QString& callerId,
                                              const QString& callerNumber);

    // The first activation that finds the marker: caption, range, grid and party list.
    void Activate();
    // Fills the grid for the current type, dates and party (empty: all parties).
    void kv_Sql(const QString& partyCode);
    // The filling without the open-quantity test.
    void NotCheck(const QString& partyCode, const QDate& begin, const QDate& end);
    void kv_List();
    // The id and month of the source of that type and number; ok false when it is gone.
    static void Choose_调用(const QString& sourceType, const QString& number, bool& ok, QString& id, QString& month);
    // The days of the month as text.
    static QString Maxday(int year, int month);

    void Find();      // 查找, and a click on 现款销售单
    void PickParty(int row);
    void Confirm();   // 确定, and a double click on the grid
    void Cancel();    // 取消
    void Browse();    // 浏览...

    // The source type the grid lists (J14 caller: J12, or J17 with 现款销售单 ticked).
    QString SourceType() const;
    // Number, date, party name and id of each listed source, in grid order.
    QList<QStringList> ListedRows() const;

    QDateEdit* dpBegin = nullptr;
    QDateEdit* dpEnd = nullptr;
    QGroupBox* Frame2 = nullptr;
    QListWidget* List1 = nullptr;
    ui::FlexGrid* MSFlexGrid1 = nullptr;
    QPushButton* Command1 = nullptr; // 浏览...
    QPushButton* Command2 = nullptr; // 确定
    QPushButton* Command3 = nullptr; // 取消
    QPushButton* Command4 = nullptr; // 查找
    QCheckBox* Check1 = nullptr;     // 现款销售单

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void layOutGrid();
    void fillGrid(const QList<QStringList>& rows);
    // The sources of the range with a line still open for the caller's type.
    QList<QStringList> openSources(const QString& partyCode, const QDate& begin, const QDate& end) const;
    QString sourceConditions(const QString& partyCode, const QDate& begin, const QDate& end) const;
    bool purchaseSide() const;
    bool hasDocumentRow() const;

    QString sourceType_;
    QStringList partyCodes_;
    bool chosen_ = false;
};
