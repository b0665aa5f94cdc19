/*
 * Builds the numbered errors and logs exceptions that are dropped, getting their text by
 * rethrowing the one being handled.
 */
#include "platform/error/NumberedError.h"

#include <exception>

namespace errors {

Q_LOGGING_CATEGORY(lcErrors, "corvane.errors")

namespace {

// what() serves readers that only know std::exception (test failures, a crash report): it keeps the detail.
std::string whatText(const QString& description, const QString& detail)
{
    return (detail.isEmpty() ? description : description + u'\n' + detail).toStdString();
}

QString currentExceptionText()
{
    try {
        // A bare throw with no exception being handled ends the program, so logDropped() checks
        // for one first. NumberedError is caught before its base std::exception, or source and
        // number would be left out.
        throw;
    } catch (const NumberedError& e) {
        return QStringLiteral("%1 %2: %3").arg(e.source()).arg(e.number()).arg(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("(unknown exception)");
    }
}

} // namespace

NumberedError::NumberedError(int number, const QString& description, const QString& source, const QString& detail)
    : std::runtime_error(whatText(description, detail)), number_(number), description_(description), source_(source),
      detail_(detail)
{
}

// Without noquote() the text would be logged in quotes, with the line break before a detail
// escaped.
void log(const QString& text) { qCWarning(lcErrors).noquote() << text; }

void logDropped(const char* where)
{
    if (!std::current_exception())
        return;
    log(QStringLiteral("%1: dropped %2").arg(QString::fromUtf8(where), currentExceptionText()));
}

} // namespace errors
