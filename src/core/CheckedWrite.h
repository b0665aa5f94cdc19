// A change of master data that the stored rows may forbid (a code in use, a record still named).
#pragma once

#include <QString>
#include <functional>

namespace mdlDAO {

// Runs refusal() and, when it says nothing, write(), in one mdlDAO::runRetryingTransaction: the rows
// the check reads are those the write changes, so an operator who saves a document naming the record
// meanwhile either comes first and is seen, or comes after and finds it gone. Gives the refusal, empty
// once written.
QString runCheckedWrite(const std::function<QString()>& refusal, const std::function<void()>& write);

} // namespace mdlDAO
