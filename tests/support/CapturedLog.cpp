#include "support/CapturedLog.h"

#include <cstring>

namespace testsupport {

namespace {
CapturedLog* g_capture = nullptr;
constexpr const char* kErrorCategory = "corvane.errors";
} // namespace

CapturedLog::CapturedLog()
{
    g_capture = this;
    previous_ = qInstallMessageHandler(&CapturedLog::handle);
}

CapturedLog::~CapturedLog()
{
    qInstallMessageHandler(previous_);
    g_capture = nullptr;
}

void CapturedLog::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_capture && context.category && std::strcmp(context.category, kErrorCategory) == 0) {
        g_capture->lines_ << message;
        return;
    }
    if (g_capture && g_capture->previous_)
        g_capture->previous_(type, context, message);
}

} // namespace testsupport
