/*
 * Turns each queue the spooler reports into a printer port, numbered from 1, and passes it with
 * the caller's list to DevicePortListContains; without any queue the list stays untouched.
 */
#include "device/printing/local_printers.h"

#include "device/printing/spooler.h"

bool ListLocalPrinters(DEVICE_PORT_LIST& list) {
    const std::vector<SPOOLER_PRINTER> printers = ListSpoolerPrinters();
    if (printers.empty()) return false;
    std::int32_t number = 0;
    for (const SPOOLER_PRINTER& printer : printers) {
        auto port = std::make_unique<DEVICE_PORT>();
        InitDevicePort(*port);
        port->kind = DEVICE_PORT_PRINTER;
        port->number = ++number;
        port->name = CQZ_String::FromUtf8(printer.name);
        DevicePortListContains(list, port);
    }
    return true;
}
