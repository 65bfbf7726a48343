#pragma once
// CQZ_MivoDevicePrinter: draws a page's cut outlines, after cut-path
// processing, and the registration marks it is given onto a printer's page:
// a cairo context over the printer's surface (a PDF page for the spooler).
// It makes no cutter text.
#include <cstdint>
#include <memory>
#include <vector>

#include <cairo.h>

class CQZ_MivoObject;
class CQZ_MivoProgress;
class CQZ_MivoRegMarks;
struct DRAW_SURFACE;
struct PAGE_DATA;
struct PROJECT_DOCUMENT;

// The printer's page geometry, in the printer's device units.
struct PRINT_GEOMETRY {
    std::int32_t dpiX = 72, dpiY = 72;
    std::int32_t physicalWidth = 0, physicalHeight = 0;
    std::int32_t physicalOffsetX = 0, physicalOffsetY = 0;
    std::int32_t printableWidth = 0, printableHeight = 0;
    std::uint8_t outlineStyle = 1;         // outlines only, not filled
    std::uint8_t printRegistrationMarks = 0;
    std::uint8_t skipKinds = 0;            // the selected objects only
};

class CQZ_MivoDevicePrinter {
public:
    CQZ_MivoDevicePrinter() = default;
    virtual ~CQZ_MivoDevicePrinter();
    CQZ_MivoDevicePrinter(const CQZ_MivoDevicePrinter&) = delete;
    CQZ_MivoDevicePrinter& operator=(const CQZ_MivoDevicePrinter&) = delete;

    // Keeps the progress (cancel disabled) and starts counting pages; true.
    virtual bool BeginPrint(void* hostData, std::int32_t value, CQZ_MivoProgress* progress,
                            cairo_t* printer);
    virtual bool Hook() { return true; }
    // Draws the page's outlines into the printer's context, and the marks
    // when the geometry asks for registration marks; false without a page or
    // a context. A page without objects draws nothing.
    virtual bool PrintPage(PROJECT_DOCUMENT* document, PAGE_DATA* page,
                           const PRINT_GEOMETRY& geometry, cairo_t* printer);
    // The registration marks the pages get, already built for the page by
    // the caller (null: none); the device only draws them.
    void SetRegistrationMarks(CQZ_MivoRegMarks* built) { marks = built; }

    std::uint32_t GetPageCounter() const { return pageCounter; }

private:
    CQZ_MivoProgress* progress = nullptr;
    void* hostData = nullptr;
    std::uint32_t pageCounter = 0;
    CQZ_MivoRegMarks* marks = nullptr;
    std::unique_ptr<std::vector<CQZ_MivoObject*>> objectList;
};

// Draws one object and its children; clip groups clip to their last child,
// mask groups paint through it.
void DrawPrinterObject(CQZ_MivoObject* object, DRAW_SURFACE* surface, std::uint32_t flags);
