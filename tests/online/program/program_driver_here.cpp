// The program tests' driver (private X server, xdotool input, questions
// about windows, the program's process, a window manager) and their finding
// of the mat on the screen, compiled into this test program too.
#include "workspace/program/mat_on_screen.cpp"
#include "workspace/program/program_driver.cpp"
#include "workspace/program/window_manager.cpp"
#include "workspace/program/window_query.cpp"
