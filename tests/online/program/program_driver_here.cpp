// The program tests' driver (private X server, xdotool input, the program's
// process), compiled into this test program too.
#include "workspace/program/program_driver.cpp"
