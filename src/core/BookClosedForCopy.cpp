/*
 * The constructor closes the book for the copy; the destructor reopens whichever path
 * gstrAcctBookPath holds by then.
 */
#include "core/BookClosedForCopy.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

BookClosedForCopy::BookClosedForCopy() { mdlDAO::CloseAccountBookKeepingLock(); }

BookClosedForCopy::~BookClosedForCopy()
{
    // An exception leaving a destructor would terminate the program, so it is shown instead.
    try {
        mdlDAO::OpenAccountBook(mdlGlobal::gstrAcctBookPath);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}
