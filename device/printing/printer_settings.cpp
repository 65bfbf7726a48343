/*
 * Holds a chosen queue and paper mode and asks CUPS for the matching page geometry, converted to
 * inches. SetDevMode, SetName and SelectPrinterByDriver change only the choice; the geometry
 * follows when UpdateProperties runs, which UseDefaultPrinter calls itself. InstallPrinterFactory
 * registers the function that creates these records for the model.
 */
#include "device/printing/printer_settings.h"

#include <cstdlib>

#include "device/printing/cups_library.h"
#include "model/services/model_services.h"

namespace {

// The geometry of PDF pages for the spooler: points.
constexpr double kPointsPerInch = 72.0;
// CUPS gives media sizes in hundredths of a millimetre: a width of 21000 becomes 21000 / 2540,
// about 8.27 inches.
constexpr double kHundredthsMmPerInch = 2540.0;

std::unique_ptr<CQZ_PrinterRecord> MakePrinter() {
    return std::make_unique<CQZ_Printer>();
}

}  // namespace

bool CQZ_Printer::SetDevMode(const PRINTER_MODE* from, const std::string& queue) {
    if (from == nullptr) return false;
    mode = *from;
    hasMode = true;
    if (!queue.empty()) name = queue;
    return true;
}

// The geometry members are written only after a usable size was found, so every false return
// leaves the old values in place.
bool CQZ_Printer::UpdateProperties() {
    const CUPS_LIBRARY* cups = GetCupsLibrary();
    if (name.empty() || cups == nullptr) return false;
    cups_dest_t* dest = cups->getNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
    if (dest == nullptr) return false;
    cups_dinfo_t* info = cups->copyDestInfo(CUPS_HTTP_DEFAULT, dest);
    cups_size_t size{};
    bool found = false;
    if (info != nullptr) {
        // The mode's paper is in tenths of a millimetre, hence the factor 10: 1016 becomes 10160,
        // which is 4 inches. A listed size more than 100 units (1 mm) off in width or length is
        // not accepted.
        if (hasMode && mode.paperWidth > 0 && mode.paperLength > 0) {
            // The label size, as the driver would take it.
            found = cups->getDestMediaBySize(CUPS_HTTP_DEFAULT, dest, info,
                                             mode.paperWidth * 10, mode.paperLength * 10,
                                             CUPS_MEDIA_FLAGS_EXACT, &size) != 0 &&
                    std::abs(size.width - mode.paperWidth * 10) <= 100 &&
                    std::abs(size.length - mode.paperLength * 10) <= 100;
            // A size the queue does not list is a custom one without margins.
            if (!found) {
                // Every measure is overwritten, since the query may have left those of a rejected
                // size in `size`.
                size.width = mode.paperWidth * 10;
                size.length = mode.paperLength * 10;
                size.left = size.right = size.top = size.bottom = 0;
                found = true;
            }
        } else {
            found = cups->getDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info,
                                              CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0;
        }
        cups->freeDestInfo(info);
    }
    cups->freeDests(1, dest);
    if (!found || size.width <= 0 || size.length <= 0) return false;
    resolutionX = resolutionY = kPointsPerInch;
    paperWidth = size.width / kHundredthsMmPerInch;
    paperHeight = size.length / kHundredthsMmPerInch;
    marginLeft = size.left / kHundredthsMmPerInch;
    marginTop = size.top / kHundredthsMmPerInch;
    marginRight = size.right / kHundredthsMmPerInch;
    marginBottom = size.bottom / kHundredthsMmPerInch;
    return true;
}

bool CQZ_Printer::UseDefaultPrinter() {
    // Set before the query, so a failed attempt counts too and UseDefaultPrinterOnce does not ask
    // again.
    defaultAsked = true;
    const CUPS_LIBRARY* cups = GetCupsLibrary();
    if (cups == nullptr) return false;
    cups_dest_t* dest = cups->getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest == nullptr) return false;
    // Copied before the destination is freed; the name stays even if UpdateProperties then fails.
    name = dest->name;
    cups->freeDests(1, dest);
    return UpdateProperties();
}

void CQZ_Printer::UseDefaultPrinterOnce() {
    if (!defaultAsked) UseDefaultPrinter();
}

// Without a match the current name is kept.
bool CQZ_Printer::SelectPrinterByDriver(const std::string& driver) {
    const std::vector<std::string> names = EnumPrintersByDriver(ListSpoolerPrinters(), driver);
    if (names.empty()) return false;
    name = names.front();
    return true;
}

void InstallPrinterFactory() {
    InstallModelService(&MODEL_SERVICES::printerFactory, MakePrinter);
}
