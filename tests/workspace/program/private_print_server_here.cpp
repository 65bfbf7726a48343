// The printing tests' private print server, compiled into these tests too.
#include "tests/device/printing/private_print_server.cpp"
