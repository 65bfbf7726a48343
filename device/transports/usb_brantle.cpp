/*
 * Tries the settings route first and searches the USB printer class by ids only when that fails.
 */
#include "device/transports/usb_brantle.h"

#include "foundation/text/log_file.h"

bool CQZ_MivoUsb_Brantle::OpenDevice(CQZ_MivoCutter* cutter) {
    owner = cutter;
    if (!cutter) return false;
    if (OpenFromSettings(cutter)) return true;
    if (TryUsbPrinterDevice(cutter, kBrantleUsbVendorId, kBrantleUsbProductId, u"")) return true;
    if (log) log->Printf("No devices found");
    return false;
}
