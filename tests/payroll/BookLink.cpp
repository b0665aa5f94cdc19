// The chart tests' book serves the payroll tests as well.
#include "ledger/setup/ChartBook.cpp"
