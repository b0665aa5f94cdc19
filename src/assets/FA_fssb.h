// The attached-equipment window "固定资产附属设备": up to twelve items of the card's asset, each typed
// key written at once into the edit copy lsgdzcfssb; on closing, the asset's rows of gdzcfssb are
// replaced by the named items of the edit copy, unless another operator changed them since the window
// read them.
#pragma once

#include "platform/ui/GridCellEditor.h"

#include <memory>

#include <QByteArray>
#include <QDialog>

namespace ui {
class FlexGrid;
}
class QKeyEvent;
class QLineEdit;
class QPushButton;

class FA_fssb : public QDialog {
    Q_OBJECT
    // What the window reads of the cards that open it: the code box of the change card and of the
    // opening card, and the change list's mode and kind of change.
    Q_PROPERTY(QString ChangeCardCode MEMBER ChangeCardCode)
    Q_PROPERTY(QString OpeningCardCode MEMBER OpeningCardCode)
    Q_PROPERTY(int ModulName MEMBER ModulName)
    Q_PROPERTY(int AppendMode MEMBER AppendMode)
    // Set by the change card in change entry: the asset's equipment goes into the card's batch
    // (OperatorTables::kPendingAssetEquipment), which the card's confirmation writes into the book.
    Q_PROPERTY(bool Batched MEMBER Batched)
public:
    explicit FA_fssb(QWidget* owner = nullptr);

    QString ChangeCardCode;
    QString OpeningCardCode;
    int ModulName = 1;
    int AppendMode = 1;
    bool Batched = false;

    static constexpr int kItems = 12;
    static const QStringList& ItemColumns(); // 名称 规格 单位 数量 金额

    ui::FlexGrid* flexgrid1() const { return grid_; }
    QLineEdit* Text1() const { return text1_; }
    QLineEdit* Text2() const { return text2_; }
    QLineEdit* Text3() const { return text3_; }

    // The trimmed code of the card that applies: the change card's once the module is started.
    QString ApplicableCode() const;
    // Fills the grid from the asset's items, or from the edit copy while the card has no code.
    void Load();
    // The text of grid row r (1–12), column c (1–5) into the cell and into row r of the edit copy.
    void WriteThrough(int row, int col, const QString& text);
    // Opens the box that serves the cell over it, its text selected so that typing replaces it.
    void OpenEditor(int row, int col);
    // "关闭": zero quantities and amounts of the edit copy become Null, then the window closes.
    void CloseButton();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    void unload();
    void buildEditor();
    void keepTyped(QLineEdit* box, int row, int col);
    QLineEdit* boxOf(int col) const;

    bool loaded_ = false;
    QByteArray loadedEquipment_; // the digest of the asset's stored rows, when not batched
    bool unloaded_ = false;
    ui::FlexGrid* grid_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr; // the quantity
    QLineEdit* text3_ = nullptr; // the amount, typed by the amount box's rules
    std::unique_ptr<ui::GridCellEditor> editor_;
    QPushButton* close_ = nullptr;
};
