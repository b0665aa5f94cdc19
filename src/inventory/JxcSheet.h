// The document sheet 进销存 as a widget: it paints its model as a sheet of paper. Input, the edit
// box and the events the forms handle come later; until then it is a view of the model only.
#pragma once

#include "inventory/JxcSheetModel.h"

#include <QWidget>

class QPainter;

namespace jxcsheet {

class JxcSheet : public QWidget {
    Q_OBJECT
public:
    explicit JxcSheet(QWidget* parent = nullptr);

    JxcSheetModel& model() { return m_model; }
    const JxcSheetModel& model() const { return m_model; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintPaper(QPainter& p, const SheetGeometry& g) const;
    void paintTitle(QPainter& p, const SheetGeometry& g) const;
    void paintHead(QPainter& p, const SheetGeometry& g) const;
    void paintGrid(QPainter& p, const SheetGeometry& g) const;
    void paintAmountHeads(QPainter& p, const SheetGeometry& g) const;
    void paintAmount(QPainter& p, const SheetGeometry& g, const Box& cell, int prevRight, const QString& text,
                     bool caret) const;
    void paintTotals(QPainter& p, const SheetGeometry& g) const;
    void paintLineNumbers(QPainter& p, const SheetGeometry& g) const;
    void paintStamps(QPainter& p, const SheetGeometry& g) const;

    JxcSheetModel m_model;
};

} // namespace jxcsheet
