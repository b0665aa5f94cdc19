// The contract register "合同信息" (合同序时簿): the contracts of one registration year that match the
// search form's filter, each followed by its fulfilment and voucher lines. Modeless and shared: the
// search form shows or refreshes it, the contract document moves over its rows and writes into them.
#pragma once

#include "contracts/store/ContractRegister.h"

#include <QByteArray>
#include <QDialog>
#include <QHash>
#include <memory>

namespace ui { class FlexGrid; }
namespace reports { class GridLink; }
class QLabel;
class QToolBar;

class CON_table_show : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strYear READ strYear WRITE setStrYear)
    Q_PROPERTY(QString strType READ strType WRITE setStrType)
    Q_PROPERTY(QString strName READ strName WRITE setStrName)
    Q_PROPERTY(QString strXm READ strXm WRITE setStrXm)
    Q_PROPERTY(QString strOther READ strOther WRITE setStrOther)
    Q_PROPERTY(int intIsno READ intIsno WRITE setIntIsno)
public:
    explicit CON_table_show(QWidget* owner = nullptr);
    ~CON_table_show() override;

    // The register on screen, or null.
    static CON_table_show* Loaded();
    // Shows the register modeless with the filter, or rebuilds the one on screen with it.
    static CON_table_show* ShowWith(const ContractRegister::Filter& filter, QWidget* owner);

    ContractRegister::Filter filter;
    QString strYear() const { return filter.strYear; }
    void setStrYear(const QString& v) { filter.strYear = v; }
    QString strType() const { return filter.strType; }
    void setStrType(const QString& v) { filter.strType = v; }
    QString strName() const { return filter.strName; }
    void setStrName(const QString& v) { filter.strName = v; }
    QString strXm() const { return filter.strXm; }
    void setStrXm(const QString& v) { filter.strXm = v; }
    QString strOther() const { return filter.strOther; }
    void setStrOther(const QString& v) { filter.strOther = v; }
    int intIsno() const { return filter.intIsno; }
    void setIntIsno(int v) { filter.intIsno = v; }

    void iniGrid();
    // Opens the contract of the current row in the document; clickdo "do" shows its lines.
    void openContract(const QString& clickdo);
    void deleteContract();
    void printGrid();
    void exportGrid();
    // Copies the grid from its third column on into [KV Temp]; returns the field list.
    QString New_lsb();

    ui::FlexGrid* Grid1 = nullptr;
    QLabel* Label2 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildCommands();
    void layoutGrid();
    void applyLayout();

    QToolBar* toolbar_ = nullptr;
    std::unique_ptr<reports::GridLink> gridLink_;
    QHash<QString, QByteArray> listed_; // each contract's digest, read before the grid's rows
};
