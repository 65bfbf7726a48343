#pragma once
// The printers of the port chooser's printer list: one printer port per
// queue of the print server, numbered from 1 in the server's order.
#include "cutter/ports/device_port.h"

// False when there is no printer.
bool ListLocalPrinters(DEVICE_PORT_LIST& list);
