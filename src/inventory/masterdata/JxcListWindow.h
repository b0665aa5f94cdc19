// The frame the inventory master-data lists share: the list with 增加, 修改, 删除, 打印, 确定 and 关闭
// beside it and the message line below.
#pragma once

#include <functional>

class CErrorLabel;
class QDialog;
class QString;
class QLabel;
class QPushButton;
class QWidget;

struct JxcListButtons {
    QPushButton* add = nullptr;
    QPushButton* modify = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* print = nullptr;
    QPushButton* filter = nullptr; // 类别, only where asked for
    QPushButton* ok = nullptr;
    QPushButton* close = nullptr;
    QLabel* message = nullptr;
};

// 确定 shows only in a picker; adding, changing and deleting need the right 基础设置 (x28).
JxcListButtons BuildListWindow(QDialog& window, QWidget& list, bool picker, bool withFilter = false);

// Runs a confirmed deletion: a refusal goes to the message line (focusing the list when given), an
// engine error to the shared error box. True when the row is gone and the list may drop it.
bool RemoveListRow(CErrorLabel& message, const std::function<QString()>& remove, QWidget* focus = nullptr);

// The grid report codes of the category, item and warehouse lists.
inline constexpr int kCategoryReport = 30;
inline constexpr int kItemReport = 31;
inline constexpr int kWarehouseReport = 32;

// Prints a list through the grid report window: the report of the code marked as the current one by its
// ymsz row. Refusals (an empty list, no printer) go to the message line.
void PrintListReport(QDialog& window, CErrorLabel& message, bool hasRows, const QString& reportRow, int reportCode);
