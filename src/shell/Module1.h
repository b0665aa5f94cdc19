// The program's entry: one running program, then the login window.
#pragma once

class QWidget;

namespace Module1 {
int Main(int argc, char* argv[]);
// What a second start asks of the running program's window: to the front, in the state it had.
void BringForward(QWidget& window);
}
