// Per-test surroundings: a temporary application folder (CORVANE_HOME), settings kept inside it,
// a fixed clock and scripted dialogs. Derive a fixture from AppFixture or hold a TestEnvironment.
#pragma once

#include "support/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

// The source data folder (model schema and rows).
inline const QString kDataDir = QStringLiteral(CORVANE_DATA_DIR);

class TestEnvironment {
public:
    explicit TestEnvironment(QDateTime fixedNow = QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    ~TestEnvironment();

    QString appFolder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    ScriptedDialogs& dialogs() { return dialogs_; }

private:
    QTemporaryDir dir_;
    QByteArray previousHome_;
    ScriptedDialogs dialogs_;
};

class AppFixture : public ::testing::Test {
protected:
    TestEnvironment env;
};

} // namespace testsupport
