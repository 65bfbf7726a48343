// The [FTDI] section: the FTDI adapters libftdi1 finds, loaded at run time
// as the FTDI transport loads it.
#include <dlfcn.h>
#include <ftdi.h>

#include "device/transports/ftdi_dll.h"
#include "platform/core/library_symbol.h"
#include "workspace/support/system_report.h"

namespace {

constexpr int kFtdiVendor = 0x0403;
// The product of the adapters the report lists; the others are searched so
// that the indexes count every FTDI device, as the list always did.
constexpr int kListedProduct = 0x6001;
// One search is made per product, in this order, and a single index runs on from one search to the
// next. Moving or adding entries therefore changes the numbers the report gives to devices.
constexpr int kFtdiProducts[] = {0x6001, 0x6010, 0x6011, 0x6014, 0x6015};
// The device type number of an FT232R.
constexpr int kFt232rType = 5;
constexpr int kStringLength = 64;

// The types come from the declarations in ftdi.h through decltype, which never evaluates its
// operand. So the signatures are checked against the header while the program needs no libftdi1 at
// link time.
struct FtdiFunctions {
    decltype(&::ftdi_new) create = nullptr;
    decltype(&::ftdi_free) destroy = nullptr;
    decltype(&::ftdi_usb_find_all) findAll = nullptr;
    decltype(&::ftdi_list_free) listFree = nullptr;
    decltype(&::ftdi_usb_get_strings) getStrings = nullptr;
    decltype(&::ftdi_usb_open_dev) open = nullptr;
    decltype(&::ftdi_usb_close) close = nullptr;
    decltype(&::ftdi_get_library_version) version = nullptr;  // optional
};

}  // namespace

void WriteFtdiSection(std::string* out) {
    if (out == nullptr) return;
    out->append("\n[FTDI]\n");
    // RTLD_NOW resolves the library's symbols here, so a library that cannot run fails at this
    // call and not in the middle of the section. RTLD_LOCAL keeps its symbols out of later
    // lookups.
    void* library = dlopen(CQZ_FtdiDll::LibraryName().c_str(), RTLD_NOW | RTLD_LOCAL);
    FtdiFunctions f;
    // The chain stops at the first failure: without a library no symbol is looked up. Past the
    // check below, these seven pointers are called without further tests, so a newly needed
    // function belongs in this chain.
    const bool bound = library != nullptr &&
                       platform::BindLibrarySymbol(library, "ftdi_new", f.create) &&
                       platform::BindLibrarySymbol(library, "ftdi_free", f.destroy) &&
                       platform::BindLibrarySymbol(library, "ftdi_usb_find_all", f.findAll) &&
                       platform::BindLibrarySymbol(library, "ftdi_list_free", f.listFree) &&
                       platform::BindLibrarySymbol(library, "ftdi_usb_get_strings", f.getStrings) &&
                       platform::BindLibrarySymbol(library, "ftdi_usb_open_dev", f.open) &&
                       platform::BindLibrarySymbol(library, "ftdi_usb_close", f.close);
    if (!bound) {
        out->append("FTDI Dll not found\n");
        if (library != nullptr) dlclose(library);
        return;
    }
    // Bound outside the chain because the section can do without it: the version then stays 0.
    platform::BindLibrarySymbol(library, "ftdi_get_library_version", f.version);
    unsigned version = 0;
    if (f.version != nullptr) {
        const ftdi_version_info info = f.version();
        // One byte each for minor and micro, with major above them: 1.5.0 gives 0x10500, printed
        // as "10500, 66816".
        version = (static_cast<unsigned>(info.major) << 16) |
                  (static_cast<unsigned>(info.minor) << 8) | static_cast<unsigned>(info.micro);
    }
    AppendFormat(out, "Lib Version: %x, %d\n", version, static_cast<int>(version));
    ftdi_context* context = f.create();
    if (context == nullptr) {
        AppendFormat(out, "Unable to get device: %d\n", -1);
        dlclose(library);
        return;
    }
    int index = 0;
    int found = 0;
    for (int product : kFtdiProducts) {
        ftdi_device_list* list = nullptr;
        if (f.findAll(context, &list, kFtdiVendor, product) < 0) continue;
        // The index advances in the loop header, so each `continue` in the body still counts its
        // device.
        for (ftdi_device_list* node = list; node != nullptr; node = node->next, ++index) {
            if (product != kListedProduct) continue;
            // Both texts start empty, so a device whose strings cannot be read still gets its
            // lines, with nothing after the labels.
            char description[kStringLength] = "";
            char serial[kStringLength] = "";
            f.getStrings(context, node->dev, nullptr, 0, description, kStringLength, serial,
                         kStringLength);
            // The last byte is forced to zero so that a string filling the whole buffer still ends
            // inside it when printed with %s.
            description[kStringLength - 1] = '\0';
            serial[kStringLength - 1] = '\0';
            AppendFormat(out, "Device: %d\n", index);
            AppendFormat(out, "\tDescription: %s\n", description);
            AppendFormat(out, "\tSerial: %s\n", serial);
            AppendFormat(out, "\tFlags: %d\n", 0);
            AppendFormat(out, "\tType: %d\n", kFt232rType);
            // Vendor in the high half, product in the low: 0x0403 and 0x6001 give 0x04036001,
            // printed as "4036001" since %x drops the leading zero.
            AppendFormat(out, "\tID: %x\n", (kFtdiVendor << 16) | product);
            AppendFormat(out, "\tLocID: %d\n", 0);
            // Counted before the open, so a device that is listed but cannot be opened is part of
            // "Devices Found".
            ++found;
            // The open only tests that the device can be used. The one context serves all devices
            // in turn, so each successful open is closed before the next.
            const int status = f.open(context, node->dev);
            if (status < 0) {
                AppendFormat(out, "Cannot open device: %d\n", status);
                continue;
            }
            // Linux has no vendor driver and no COM numbers of its own here.
            AppendFormat(out, "\tDriver Version: %x, %d\n", 0, 0);
            AppendFormat(out, "\tCom Port: %d\n", 0);
            f.close(context);
        }
        // Freed only after the loop, since the nodes and the devices they point to are in use
        // until then.
        f.listFree(&list);
    }
    AppendFormat(out, "Devices Found: %d\n", found);
    // The context goes before the library, because the code that frees it lives in the library.
    f.destroy(context);
    dlclose(library);
}
