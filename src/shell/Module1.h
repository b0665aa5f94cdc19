// The program's entry: one running program, then the login window.
#pragma once

namespace Module1 {
int Main(int argc, char* argv[]);
}
