// The glue between the user windows and the user rules: filling a user list, the rights question
// on a book, and making a user the operator of the run.
#pragma once

#include "core/ValidationErrors.h"

#include <QString>

class QComboBox;
class QLineEdit;
class UserBLL;

namespace UserUI {

// Empties the box and, when there is a UserBLL, adds every user name in table order.
void FillUserCombo(UserBLL* bll, QComboBox& combo);
// Whether the book's xyyhglk has a row for the name and security code. Raises when the book
// file cannot be opened.
bool CanOpenAcctBook(const QString& bookPath, const QString& name, const QString& userPID, ValidationErrors& errors);
// Makes the user the operator (gstrUserName, gstrUserPID, gblnIsAdmin); the only writer of these.
bool LoginUser(UserBLL& bll, const QString& name, ValidationErrors& errors);

// Name and password boxes refuse the single quote and "|", typed or pasted.
void RefuseQuoteAndBar(QLineEdit& box);

} // namespace UserUI
