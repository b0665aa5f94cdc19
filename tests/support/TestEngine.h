// The engine a test run makes its books on: CORVANE_TEST_ENGINE unset or "sqlite" makes them files of
// the test's application folder, "postgresql" makes each a fresh book on the server CORVANE_TEST_PG
// names (a libpq URI, "postgresql:///corvane_test?host=/tmp/pg&port=54329&user=corvane").
#pragma once

#include <QString>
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

} // namespace testsupport

// For a case that only makes sense on a file (file locks, copies and bytes of the file): skips it
// on a server run, saying why.
#define CORVANE_SKIP_ON_SERVER(reason)                                                             \
    do {                                                                                           \
        if (::testsupport::onServer())                                                             \
            GTEST_SKIP() << "only for a book file: " << (reason);                                 \
    } while (false)
