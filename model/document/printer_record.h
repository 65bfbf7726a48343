#pragma once
// The printer selection the open-document list keeps for the workspace (the
// main window's CQZ_Printer derives from it). The main window installs the
// factory at start-up; without it the list holds none.
#include <memory>

class CQZ_PrinterRecord {
public:
    virtual ~CQZ_PrinterRecord() = default;
};

using CQZ_PrinterFactory = std::unique_ptr<CQZ_PrinterRecord> (*)();

void SetPrinterFactory(CQZ_PrinterFactory factory);
CQZ_PrinterFactory GetPrinterFactory();
