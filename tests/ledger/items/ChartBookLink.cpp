// The chart tests' book serves the item tests as well.
#include "ledger/setup/ChartBook.cpp"
