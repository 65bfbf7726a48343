#pragma once
// The printer selection the open-document list keeps for the workspace (the
// main window's CQZ_Printer derives from it). The main window installs the
// factory at start-up; without it the list holds none.
#include <memory>

class CQZ_PrinterRecord {
public:
    virtual ~CQZ_PrinterRecord() = default;
};
