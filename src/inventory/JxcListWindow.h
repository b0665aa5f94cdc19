// The frame the inventory master-data lists share: the list with 增加, 修改, 删除, 打印, 确定 and 关闭
// beside it and the message line below.
#pragma once

class QDialog;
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
