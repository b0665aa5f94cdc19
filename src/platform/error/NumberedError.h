// The one kind of error the system raises: a number the user can quote, a description in Chinese
// that may be shown as it stands, the source that raised it, and a detail for the log only (an
// engine's own text), which never reaches a box.
#pragma once

#include <QLoggingCategory>
#include <QString>
#include <stdexcept>

namespace errors {

class NumberedError : public std::runtime_error {
public:
    NumberedError(int number, const QString& description, const QString& source, const QString& detail = {});

    int number() const { return number_; }
    QString description() const { return description_; }
    QString source() const { return source_; }
    QString detail() const { return detail_; }

private:
    int number_;
    QString description_;
    QString source_;
    QString detail_;
};

// The diagnostic log: what a box leaves out, and errors that are dropped on purpose.
Q_DECLARE_LOGGING_CATEGORY(lcErrors)
void log(const QString& text);
// Writes the exception being handled to the log, saying where it was dropped. Call inside a catch.
void logDropped(const char* where);

} // namespace errors
