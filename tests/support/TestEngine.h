// The engine a test run makes its books on: CORVANE_TEST_ENGINE unset or "sqlite" makes them files of
// the test's application folder, "postgresql" makes each a fresh book on the server CORVANE_TEST_PG
// names (a libpq URI, "postgresql:///corvane_test?host=/tmp/pg&port=54329&user=corvane").
#pragma once

#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

// Whether this run makes its books on the server.
bool onServer();
// The test server as a book name without a book; empty when CORVANE_TEST_PG is unset or unreadable.
QString testServer();
// A name no book of the test server has yet, derived from the hint (a file name or a title).
QString newServerBookName(const QString& hint);
// Where a book of that file name goes on this run's engine: the application folder's file, or a
// fresh book on the test server.
QString newBookName(const QString& fileName);
// A fresh book on the test server holding what the book file holds. The first call for a file copies
// it onto the server by `copyToServer(file, book)` (the product's own copy, seconds), into a database
// of its own; every call then makes a copy of that database inside the server (a fraction of a
// second). The copies a test made are dropped when it ends, the first copies when the program ends.
// Files made afresh the same way by each test name that way in `sameAs` (default: the file's path).
QString newServerBookFromFile(const QString& file, const std::function<void(const QString&, const QString&)>& copyToServer,
                              const QString& sameAs = {});
// Drops the book (made directly in the test server's database) when the running test ends.
void dropServerBookAfterTest(const QString& book);
// Drops the server's copies and books as tests and the program end; test_main installs it.
void watchServerCopies();

} // namespace testsupport

// For a case that only makes sense on a file (file locks, copies and bytes of the file): skips it
// on a server run, saying why.
#define CORVANE_SKIP_ON_SERVER(reason)                                                             \
    do {                                                                                           \
        if (::testsupport::onServer())                                                             \
            GTEST_SKIP() << "only for a book file: " << (reason);                                 \
    } while (false)
