#pragma once
// CQZ_Printer: the program's choice of printer between prints: the queue
// (its name), the paper mode and the page geometry the spooler reports for
// it (resolution, paper size, unprintable margins, inches). One lives in the
// list of open documents (installed with InstallPrinterFactory); the print
// road also makes short-lived ones.
#include <string>
#include <vector>

#include "device/printing/label_print.h"
#include "model/document/printer_record.h"

class CQZ_Printer : public CQZ_PrinterRecord {
public:
    CQZ_Printer() = default;

    // Stores a copy of the mode with the queue it names; false without one.
    bool SetDevMode(const PRINTER_MODE* mode, const std::string& queue);
    // Reads the paper size, resolution and margins of the queue and its
    // mode's paper from the spooler; false (geometry unchanged) when the
    // queue is unknown.
    bool UpdateProperties();
    // The server's default queue; false when there is none.
    bool UseDefaultPrinter();
    // The same, the first time only: the shared printer asks on first use.
    void UseDefaultPrinterOnce();
    // The first queue whose make and model is the driver (ASCII case ignored).
    bool SelectPrinterByDriver(const std::string& driver);

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const PRINTER_MODE* GetDevMode() const { return hasMode ? &mode : nullptr; }

    double resolutionX = 300.0, resolutionY = 300.0;
    double paperWidth = 1.0, paperHeight = 1.0;
    double marginLeft = 0.0, marginTop = 0.0, marginRight = 0.0, marginBottom = 0.0;

private:
    PRINTER_MODE mode;
    bool hasMode = false;
    bool defaultAsked = false;
    std::string name;
};

// Makes the open-document list hold a CQZ_Printer.
void InstallPrinterFactory();
