// The glue between the user windows and the user rules.
#include "users/UserUI.h"

#include "users/store/FactoryBll.h"
#include "users/store/UserBLL.h"
#include "users/store/UserDAL.h"
#include "core/mdlGlobal.h"
#include "platform/jet/Jet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace UserUI {

void FillUserCombo(UserBLL* bll, QComboBox& combo)
{
    combo.clear();
    if (!bll)
        return;
    ValidationErrors errors;
    const CUsers users = bll->FindAll(errors);
    if (errors.Count() > 0)
        return;
    // The first name added to the empty box becomes the current one and emits currentIndexChanged,
    // so callers with a handler must block signals or expect the call.
    for (const CUser& user : users)
        combo.addItem(user.UserName());
}

bool CanOpenAcctBook(const QString& bookPath, const QString& name, const QString& userPID, ValidationErrors& errors)
{
    const auto bll = FactoryBll::NewUserBLLOn(bookPath);
    return bll->CanOpenAcctBook(name, userPID, errors);
}

bool LoginUser(UserBLL& bll, const QString& name, ValidationErrors& errors)
{
    const CUser user = bll.FindByName(name, errors);
    // The globals are written after this test, so a failed lookup leaves the former operator
    // whole.
    if (errors.Count() > 0)
        return false;
    mdlGlobal::gstrUserName = UserDAL::NormalName(name); // the rights rows carry the stored name
    // Reads gstrUserName, so it must follow the assignment above.
    jet::setServerOperator(mdlGlobal::gstrUserName);
    mdlGlobal::gstrUserPID = user.UserPID();
    mdlGlobal::gblnIsAdmin = user.IsAdmin();
    return true;
}

void RefuseQuoteAndBar(QLineEdit& box)
{
    // The pattern must match the whole text, so "a|b" is refused while an empty box is accepted.
    // The box owns the validator.
    box.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^'|]*")), &box));
}

} // namespace UserUI
