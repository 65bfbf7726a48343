#pragma once
// PDF_PAGE_READER: the PDF page interpreter's entry. The caller fills the
// callback table, opens a file (the page count) and renders one page; what the
// page draws reaches the caller only through the callbacks, as numbers in PDF
// user space exactly as the content writes them (no matrix or rotation is
// applied here).
//
// PDF files are outside input: the file is read through the outside-file guard
// with a size cap, scanned for the nesting and cross-reference chains that
// overflow PoDoFo's stack, and every PoDoFo error ends with a status, never
// an exception. PoDoFo itself crashes on some damaged files, so each load
// and page is tried in a child process first. The document is loaded once and kept for the page
// count and the page rendering of one import.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "importexport/pdf/pdf_graphics_state.h"
#include "importexport/pdf/pdf_resource_stack.h"
#include "importexport/pdf/pdf_text_object.h"
#include "importexport/pdf_module/pdf_module_entries.h"

namespace PoDoFo {
class PdfMemDocument;
class PdfPage;
class PdfObject;
}  // namespace PoDoFo

class CQZ_PDFParser_Gradient;
struct PDF_TILING_PATTERN;
struct PDF_IMAGE_XOBJECT;
struct PDF_PAGE_READER;
struct PdfLoadedDocument;
struct PDF_OPTIONAL_CONTENT;

// Any slot may be empty; the reader calls a slot only when it is set.
struct PDF_PAGE_CALLBACKS {
    // The page box (left, top, right, bottom) and the page's "Rotate" (0, 90,
    // 180 or 270 degrees clockwise), before anything is drawn.
    void (*SetPageBox)(const double box[4], int32_t rotation, void* user) = nullptr;
    void (*MoveTo)(double x, double y, void* user) = nullptr;
    void (*LineTo)(double x, double y, void* user) = nullptr;
    void (*CurveTo)(double x1, double y1, double x2, double y2, double x3, double y3,
                    void* user) = nullptr;
    void (*Rectangle)(double x, double y, double width, double height, void* user) = nullptr;
    void (*ClosePath)(void* user) = nullptr;
    void (*Stroke)(void* user) = nullptr;
    void (*Clip)(void* user) = nullptr;
    void (*BeginSoftMask)(void* user, PDF_PAGE_READER* reader) = nullptr;
    void (*EndSoftMask)(void* user, PDF_GRAPHICS_STATE* restored, bool ended) = nullptr;
    void (*Fill)(bool evenOdd, void* user) = nullptr;
    void (*EndPath)(void* user) = nullptr;
    void (*FillStroke)(bool evenOdd, void* user) = nullptr;
    void (*CloseFillStroke)(bool evenOdd, void* user) = nullptr;
    void (*SetBlendMode)(int32_t mode, void* user) = nullptr;
    // The lengths live only during the call.
    void (*SetDash)(const double* lengths, int32_t count, void* user) = nullptr;
    void (*SetStrokeAlpha)(double alpha, void* user) = nullptr;
    void (*SetFillAlpha)(double alpha, void* user) = nullptr;
    void (*SetMiterLimit)(double limit, void* user) = nullptr;
    void (*SetLineCap)(int32_t style, void* user) = nullptr;
    void (*SetLineJoin)(int32_t style, void* user) = nullptr;
    void (*SetLineWidth)(double width, void* user) = nullptr;
    void (*SetStrokeColor)(double red, double green, double blue, void* user) = nullptr;
    void (*SetFillColor)(double red, double green, double blue, void* user) = nullptr;
    void (*ConcatMatrix)(double a, double b, double c, double d, double e, double f,
                         void* user) = nullptr;
    void (*SaveState)(void* user) = nullptr;
    void (*RestoreState)(void* user) = nullptr;
    void (*BeginCompatibility)(void* user) = nullptr;
    void (*EndCompatibility)(void* user) = nullptr;
    // Shadings, patterns and images come with their readers; the slots are
    // here so that the table keeps its shape.
    void (*PaintShading)(CQZ_PDFParser_Gradient* shading, void* user) = nullptr;
    void (*SetFillPattern)(PDF_TILING_PATTERN* pattern, void* user) = nullptr;
    void (*DrawImage)(PDF_IMAGE_XOBJECT* image, void* user) = nullptr;
    void (*BeginText)(void* user) = nullptr;
    void (*EndText)(void* user) = nullptr;
    void (*ShowText)(PDF_TEXT_OBJECT* text, void* user) = nullptr;
    // A line of the interpreter's trace for the debug log; a page writes a
    // bounded number of them.
    void (*TraceLine)(const char* line, void* user) = nullptr;
};

// The status in words (PdfReadStatus belongs to the module's entries).
const char* PdfReadStatusText(PdfReadStatus status);

// Operators one page may run (PDF_PAGE_READER::OperationBudget): a page is
// read twice (in the guard child, then for the importer), and two million
// path operators take about a second each time in the optimised build.
constexpr std::uint64_t kMaxPdfPageOperations = 2000000;

struct PDF_PAGE_READER {
    PDF_PAGE_READER();
    ~PDF_PAGE_READER();
    PDF_PAGE_READER(const PDF_PAGE_READER&) = delete;
    PDF_PAGE_READER& operator=(const PDF_PAGE_READER&) = delete;

    void* UserData = nullptr;
    PDF_PAGE_CALLBACKS Callbacks;
    PoDoFo::PdfMemDocument* Document = nullptr;  // the loaded document, while one is loaded
    PoDoFo::PdfPage* Page = nullptr;             // the page being rendered
    double PageBox[4] = {0, 0, 0, 0};            // left, top, right, bottom
    int32_t PageRotation = 0;                    // "Rotate", 0/90/180/270
    PDF_STATE_STACK StateStack;
    PDF_RESOURCE_STACK ResourceStack;
    std::vector<std::unique_ptr<PDF_TEXT_OBJECT>> TextStack;  // `BT` pushes, `ET` pops
    const PoDoFo::PdfObject* CurrentFontObject = nullptr;
    int32_t CurrentFontSize = 12;
    // What `Tf` and the text-state operators set last: a new text object
    // starts with it.
    PDF_TEXT_STATE TextState;
    // The fonts of the page, each font dictionary read once.
    std::map<const PoDoFo::PdfObject*, std::shared_ptr<PDF_FONT>> Fonts;

    PdfReadStatus Status = PdfReadStatus::Ok;  // of the last open or render
    // Each load and page runs in a forked child first (pdf_guarded_run.h).
    bool GuardInChild = true;
    // The pages the next load's guard child renders as well (one child for
    // the document), and how each came through it: a page found here is
    // rendered without a child of its own. Cleared by each load.
    std::vector<int32_t> PagesToGuard;
    std::map<int32_t, bool> GuardedPages;  // page: whether the child allows it
    // The document of OpenPdfDocument, kept for RenderPdfPage of the same file.
    std::unique_ptr<PdfLoadedDocument> Loaded;
    // The forms and soft-mask forms whose content is running, outermost first:
    // a form met again inside itself is not run, and nesting is bounded.
    std::vector<const PoDoFo::PdfObject*> RunningForms;
    std::size_t NestedRunsLeft = 0;  // of the page being rendered
    // The optional content the file's default configuration hides, read at
    // the page's first marked group.
    std::unique_ptr<PDF_OPTIONAL_CONTENT> OptionalContent;
    // The operators one page may run, those of its forms and patterns
    // included: a compressed stream or forms that draw one another many
    // times stop there (PdfReadStatus::TooLarge) instead of running for
    // minutes. Each operator draws at most one segment, paint or glyph run.
    std::uint64_t OperationBudget = kMaxPdfPageOperations;
    std::uint64_t OperationsLeft = kMaxPdfPageOperations;
    int TraceLinesLeft = 0;          // debug-log lines the page may still write
};

// Forms (and soft-mask forms) nested deeper than this are not run.
constexpr std::size_t kMaxPdfFormNesting = 32;

PDF_PAGE_READER* InitPdfPageReader(PDF_PAGE_READER* reader);
// Releases text objects, resources, states and the loaded document; the
// callback table and user data stay.
void FreePdfPageReader(PDF_PAGE_READER* reader);
// The number of pages of the file (a UTF-8 path); 0 when it cannot be read
// (Status says why).
int32_t OpenPdfDocument(PDF_PAGE_READER* reader, const std::string& path);
// Renders one page (index from 0) through the callbacks. False when the file
// or page cannot be read or the content stops with an error; what the
// callbacks received before stays with the caller.
bool RenderPdfPage(PDF_PAGE_READER* reader, const std::string& path, int32_t pageIndex);

// The same for a PDF held in memory (the fuzz target and the tests):
// OpenPdfDocumentFromBytes loads and keeps it, RenderLoadedPdfPage renders a
// page of the kept document.
int32_t OpenPdfDocumentFromBytes(PDF_PAGE_READER* reader, std::vector<std::uint8_t> bytes);
bool RenderLoadedPdfPage(PDF_PAGE_READER* reader, int32_t pageIndex);

// How many objects of the loaded document's object streams have been read
// so far: they are read when first used. 0 when the document has none, or
// when PoDoFo read the file whole (encrypted files, chains not plain).
std::size_t PdfStreamObjectsRead(const PDF_PAGE_READER* reader);
