// The open book's write turn (jet::tryWriteTurn) as the outermost transaction level takes and gives it.
#pragma once

namespace mdlDAO::bookwriteturn {

// Waits for the open book's turn unless no book is open or this program holds it already; while another
// program holds it, a window (dialogs::WaitUntil) says so and the operator may give up, which raises
// kTurnGivenUpError with the Chinese text that says nothing was saved.
void take();
// Gives back the turn take() took; failures are only logged.
void giveBack();

} // namespace mdlDAO::bookwriteturn
