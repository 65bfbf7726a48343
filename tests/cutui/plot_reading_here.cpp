// The plotter reading of the program tests, compiled into these tests too.
#include "tests/workspace/program/plot_reading.cpp"
