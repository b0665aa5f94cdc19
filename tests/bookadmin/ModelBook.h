// Books made from the real model database by the product's own code, for the tests of the book tools.
#pragma once

#include "support/TestEnvironment.h"

#include <QString>
#include <QVariant>
#include <array>

namespace modelbook {

// The model, built once per test binary by the data step's own code into a folder that outlives the tests.
QString CachedModel();

// A test with the security file, the model and an open book made from it without an industry's chart,
// the administrator logged in.
class ModelBookTest : public testsupport::AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the book with this code structure and opens it as the open book.
    QString openBook(const std::array<int, 6>& lengths = {3, 2, 2, 0, 0, 0}, int levels = 3,
                     const QString& fileName = QStringLiteral("工具测试"));

    static void exec(const QString& sql);
    static QString text(const QString& sql);
    static int count(const QString& table, const QString& where = {});
};

} // namespace modelbook
