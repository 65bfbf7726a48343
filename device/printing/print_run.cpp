/*
 * Prints one page in two steps: RunPrintWork draws the copied page into a PDF with cairo, then
 * hands the job, with that file's path, to the label run. CQZ_PrintThread does this on its own
 * thread with its own spooler. An atomic flag, taken in Start and released as the thread's last
 * step, keeps a second print from starting meanwhile.
 */
#include "device/printing/print_run.h"

#include <cairo-pdf.h>

#include <filesystem>
#include <vector>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"

namespace {

// Whether the page holds an object (each object of its root is a layer).
bool HasPrintableObjects(PAGE_DATA* page) {
    return page != nullptr && page->root != nullptr && !page->root->children.empty();
}

// The page as one PDF page of the geometry's paper; false when cairo failed.
bool DrawPageFile(PRINT_WORK& work, const std::string& path) {
    const PRINT_GEOMETRY& geometry = work.geometry;
    // Cairo sizes PDF pages in points, 72 to the inch: 1200 device units at 300 dpi give 1200 * 72
    // / 300 = 288 points.
    const double width = geometry.physicalWidth * 72.0 / geometry.dpiX;
    const double height = geometry.physicalHeight * 72.0 / geometry.dpiY;
    cairo_surface_t* target = cairo_pdf_surface_create(path.c_str(), width, height);
    cairo_t* cr = cairo_create(target);
    CQZ_MivoDevicePrinter device;
    device.BeginPrint(nullptr, 0, nullptr, cr);
    device.SetRegistrationMarks(work.marks.get());
    const bool drawn = device.PrintPage(work.page.get(), work.page->currentPage, geometry, cr);
    const bool fine = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_show_page(cr);
    cairo_destroy(cr);
    // Finishing writes out the rest of the PDF, so a write error may show in the surface status
    // only after this call.
    cairo_surface_finish(target);
    const bool written = cairo_surface_status(target) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(target);
    return drawn && fine && written;
}

}  // namespace

PRINT_WORK MakePrintWork() {
    PRINT_WORK work;
    work.page = std::make_unique<PROJECT_DOCUMENT>();
    return work;
}

std::unique_ptr<PROJECT_DOCUMENT> CopyPrintedPage(const PROJECT_DOCUMENT& document) {
    auto copy = std::make_unique<PROJECT_DOCUMENT>();
    copy->matWidth = document.matWidth;
    copy->matHeight = document.matHeight;
    copy->orientation = document.orientation;
    copy->pages.push_back(std::make_unique<PAGE_DATA>(copy.get()));
    copy->currentPage = copy->pages.back().get();
    if (document.currentPage != nullptr) copy->currentPage->CopyObjectsFrom(document.currentPage);
    return copy;
}

LABEL_PRINT_OUTCOME RunPrintWork(PRINT_WORK& work, CQZ_Spooler& spooler) {
    // Works on a copy of the job whose pageFile starts empty, so a path is passed on only when
    // this run has drawn the page.
    LABEL_PRINT_JOB run = work.run;
    run.pageFile.clear();
    const bool prints = run.mode == LABEL_PRINT || run.mode == LABEL_PRINT_CUT;
    if (prints && work.page != nullptr && HasPrintableObjects(work.page->currentPage)) {
        // The flags decide these two fields, whatever the caller had put into the geometry.
        work.geometry.skipKinds = (work.flags & PRINT_FLAG_SELECTION_ONLY) != 0 ? 1 : 0;
        work.geometry.printRegistrationMarks =
            (work.flags & PRINT_FLAG_REGISTRATION_MARKS) != 0 ? 1 : 0;
        const std::string path = (std::filesystem::path(work.workFolder) / "print.pdf").string();
        if (!DrawPageFile(work, path)) {
            LABEL_PRINT_OUTCOME outcome;
            outcome.ok = false;
            outcome.message = "The page could not be drawn for the printer.";
            return outcome;
        }
        run.pageFile = path;
    }
    return RunLabelPrint(run, spooler);
}

// The running thread still uses this object's flag, and destroying a joinable std::thread would
// end the program, so destruction waits.
CQZ_PrintThread::~CQZ_PrintThread() {
    Join();
}

bool CQZ_PrintThread::Start(PRINT_WORK work, Finished finished) {
    bool idle = false;
    if (!printing.compare_exchange_strong(idle, true)) return false;
    // Assigning to a std::thread that is still joinable would end the program, even if its
    // function has returned.
    if (thread.joinable()) thread.join();  // the last print, already ended
    auto owned = std::make_shared<PRINT_WORK>(std::move(work));
    thread = std::thread([this, owned, finished = std::move(finished)] {
        auto spooler = MakeSystemSpooler();
        const LABEL_PRINT_OUTCOME outcome = RunPrintWork(*owned, *spooler);
        owned->page.reset();
        owned->marks.reset();
        if (finished) finished(outcome);
        // Cleared after the callback, so a Start called from inside `finished` still returns false
        // and cannot try to join its own thread.
        printing.store(false);
    });
    return true;
}

void CQZ_PrintThread::Join() {
    if (thread.joinable()) thread.join();
}
