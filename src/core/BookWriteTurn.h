// The open book's write turn (jet::takeWriteTurn) as the outermost transaction level takes and gives it.
#pragma once

namespace mdlDAO::bookwriteturn {

// Waits for the open book's turn unless no book is open or this program holds it already.
void take();
// Gives back the turn take() took; failures are only logged.
void giveBack();

} // namespace mdlDAO::bookwriteturn
