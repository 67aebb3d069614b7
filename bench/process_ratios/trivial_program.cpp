// kelvaro_trivial_program: the least a C++ program linked like kelvaro-cli does. It loads the same
// runtime libraries (the C++ library through the stream it touches), writes nothing and exits:
// the floor under which no process of kelvaro-cli can run.

#include <iostream>

int main() { return std::cout.good() ? 0 : 1; }
