// Where the windows get their user rules: on the security file, or on a book for the rights question.
#pragma once

#include <QString>
#include <exception>
#include <memory>

class UserBLL;

namespace FactoryBll {

// A UserBLL on System.mdw of the application folder. Raises when the file cannot be opened.
std::unique_ptr<UserBLL> NewUserBLL();
// A UserBLL on the given book file; used only for UserBLL::CanOpenAcctBook.
std::unique_ptr<UserBLL> NewUserBLLOn(const QString& bookPath);
// The run-time error as one text: number, " :", description, " :", source.
QString GetErrorText(const std::exception& error);

} // namespace FactoryBll
