// Two windows for the life-cycle tests: one that shows the book's data and one that does not.
#pragma once

#include <QDialog>

class TestLedgerWindow : public QDialog {
    Q_OBJECT
public:
    explicit TestLedgerWindow(QWidget* parent = nullptr) : QDialog(parent) {}
};

class TestToolWindow : public QDialog {
    Q_OBJECT
public:
    explicit TestToolWindow(QWidget* parent = nullptr) : QDialog(parent) {}
};
