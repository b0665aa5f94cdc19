// The factory of user rules and the text a run-time error becomes in a rule-message list.
#include "users/store/FactoryBll.h"

#include "platform/app/App.h"
#include "users/store/UserBLL.h"
#include "core/mdlGlobal.h"

namespace FactoryBll {

namespace {
QString securityFile() { return app::appPath(QStringLiteral("System.mdw")); }
} // namespace

std::unique_ptr<UserBLL> NewUserBLL()
{
    auto bll = std::make_unique<UserBLL>();
    bll->Init(securityFile(), securityFile());
    return bll;
}

std::unique_ptr<UserBLL> NewUserBLLOn(const QString& bookPath)
{
    auto bll = std::make_unique<UserBLL>();
    bll->Init(bookPath, securityFile());
    return bll;
}

QString GetErrorText(const std::exception& error)
{
    const mdlGlobal::RuntimeError described = mdlGlobal::ReportError(error);
    const QString separator = QStringLiteral(" :");
    return QString::number(described.number) + separator + described.description + separator + described.source;
}

} // namespace FactoryBll
