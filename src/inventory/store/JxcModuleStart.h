// The start of the inventory module in the book's month, and its unlinking from the ledger.
#pragma once

#include <QString>

namespace JxcModuleStart {

// Starts the module in the month (`year`, `month` as the settings row holds them): the opening layers
// laid down once and carried as the month before's closing layers. Asked again inside the write, as
// another operator may have started the module or closed the month since the window's questions (a
// second start would lay every opening layer down twice): "进销存已被其他用户启用！", "本月已结帐，不能
// 启用进销存！", nothing written. The refusal, empty once started.
QString Start(const QString& year, const QString& month);
// The module no longer joined with the ledger and its voucher-word row emptied, in one transaction.
void Unlink();

} // namespace JxcModuleStart
