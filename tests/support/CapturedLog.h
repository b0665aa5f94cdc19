// Records what the system writes to its diagnostic log while alive, so a test can check that a detail
// kept from the user was not lost. Other messages go on to the handler installed before.
#pragma once

#include <QString>
#include <QStringList>
#include <QtMessageHandler>

namespace testsupport {

class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    const QStringList& lines() const { return lines_; }
    QString text() const { return lines_.join(u'\n'); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QStringList lines_;
    QtMessageHandler previous_ = nullptr;
};

} // namespace testsupport
