// What opening a book runs of the book administration: the automatic backup when due, the upgrade
// chain and the check that the book has every table and column of the current revision.
#pragma once

#include "core/BookLifeCycle.h"

namespace BookOpening {

// The life cycle's opening steps; the closing steps (the last book, the closing copy) are left empty
// for the program to add.
BookLifeCycle::Steps Steps();

} // namespace BookOpening
