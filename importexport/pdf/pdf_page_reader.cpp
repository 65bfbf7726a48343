#include "importexport/pdf/pdf_page_reader.h"

#include <podofo/podofo.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "importexport/pdf/pdf_bytes_device.h"
#include "importexport/pdf/pdf_content_stream.h"
#include "importexport/pdf/pdf_file_scan.h"
#include "importexport/pdf/pdf_form_run.h"
#include "importexport/pdf/pdf_guarded_run.h"
#include "importexport/pdf/pdf_optional_content.h"
#include "importexport/pdf/pdf_object_streams.h"
#include "importexport/pdf/pdf_stream_data.h"
#include "platform/files/outside_file.h"

// The document of one import: the file's bytes and what PoDoFo made of them.
struct PdfLoadedDocument {
    std::string path;  // UTF-8; empty for a document given as bytes
    std::vector<std::uint8_t> bytes;
    // The objects of the file's object streams, read when first used; they
    // outlive the document that holds them.
    std::shared_ptr<PdfObjectStreams> objectStreams;
    PoDoFo::PdfMemDocument document;
};

namespace {

// Larger files are refused rather than read whole.
constexpr std::uint64_t kMaxPdfFileBytes = std::uint64_t(1) << 30;
constexpr int kPdfTraceLinesPerPage = 64;

void QuietPoDoFo() {
    static const bool quiet = [] {
        PoDoFo::PdfError::EnableLogging(false);
        PoDoFo::PdfError::EnableDebug(false);
        return true;
    }();
    (void)quiet;
}

// PoDoFo sizes its object tables by the counts a file claims: a damaged
// count in a file of two kilobytes costs seconds and hundreds of megabytes.
// No file holds many more objects than it has bytes.
void PdfBoundObjectCount(std::size_t fileBytes) {
    static const long defaultMax = PoDoFo::PdfParser::GetMaxObjectCount();
    const std::size_t bySize = std::max<std::size_t>(std::size_t(1) << 16, fileBytes * 4);
    PoDoFo::PdfParser::SetMaxObjectCount(
        static_cast<long>(std::min<std::size_t>(bySize, static_cast<std::size_t>(defaultMax))));
}

// Loads the bytes with the objects of their object streams left to be read
// when first used; the page count, or 0 when the file is to be loaded as it
// is. `streams` is set whenever the document may hold such objects.
int32_t PdfLoadLazily(PoDoFo::PdfMemDocument& document, std::shared_ptr<PdfObjectStreams>& streams,
                      const std::vector<std::uint8_t>& bytes) {
    try {
        streams = PlanLazyObjectStreams(bytes);
    } catch (...) {
        streams.reset();
    }
    if (!streams) return 0;
    try {
        const PoDoFo::PdfRefCountedInputDevice device = PdfLazyLoadDevice(*streams);
        PdfBoundObjectCount(bytes.size());
        document.LoadFromDevice(device);
        EnterLazyObjects(*streams, document);
        return std::max(0, document.GetPageCount());
    } catch (...) {
        return 0;
    }
}

// Loads the bytes into the document; the page count, or 0 with the status.
int32_t PdfLoadBytes(PoDoFo::PdfMemDocument& document, std::shared_ptr<PdfObjectStreams>& streams,
                     const std::vector<std::uint8_t>& bytes, PdfReadStatus& status) {
    if (const int32_t pages = PdfLoadLazily(document, streams, bytes); pages > 0) {
        status = PdfReadStatus::Ok;
        return pages;
    }
    PdfBoundObjectCount(bytes.size());
    try {
        // Read where the bytes lie, which outlive the document.
        document.LoadFromDevice(PdfBytesDevice(bytes.data(), bytes.size()));
        const int32_t pages = document.GetPageCount();
        status = pages > 0 ? PdfReadStatus::Ok : PdfReadStatus::Damaged;
        return pages > 0 ? pages : 0;
    } catch (const PoDoFo::PdfError& error) {
        status = error.GetError() == PoDoFo::ePdfError_InvalidPassword ? PdfReadStatus::Encrypted
                                                                       : PdfReadStatus::Damaged;
    } catch (...) {
        status = PdfReadStatus::Damaged;
    }
    return 0;
}

// False (status set) when a guard child crashed or ran past its time, or
// reported a failure of its own.
bool PdfChildAllows(PdfGuardResult guard, PdfReadStatus& status) {
    switch (guard.outcome) {
    case PdfGuardOutcome::Crashed:
    case PdfGuardOutcome::TimedOut: status = PdfReadStatus::ReaderFailed; return false;
    case PdfGuardOutcome::NoChild: return true;
    case PdfGuardOutcome::Finished: break;
    }
    if (guard.result == 255) {
        status = PdfReadStatus::ReaderFailed;
        return false;
    }
    status = static_cast<PdfReadStatus>(guard.result);
    return true;
}

// Loads the bytes into a new document kept by the reader; the page count, or
// 0 with the reader's status saying why.
int32_t PdfLoadDocument(PDF_PAGE_READER& reader, std::unique_ptr<PdfLoadedDocument> loaded) {
    QuietPoDoFo();
    reader.Loaded.reset();
    reader.Document = nullptr;
    switch (ScanPdfFile(loaded->bytes.data(), loaded->bytes.size())) {
    case PdfScanResult::NotPdf: reader.Status = PdfReadStatus::NotPdf; return 0;
    case PdfScanResult::TooDeep: reader.Status = PdfReadStatus::TooDeep; return 0;
    case PdfScanResult::Ok: break;
    }
    reader.GuardedPages.clear();
    if (reader.GuardInChild && !reader.PagesToGuard.empty()) {
        // One child loads the document and renders every page asked for.
        const std::vector<std::uint8_t>& bytes = loaded->bytes;
        const std::vector<int32_t> pages = reader.PagesToGuard;
        PDF_PAGE_READER trial;
        trial.GuardInChild = false;
        const PdfGuardSteps run = RunPdfStepsInChild(
            [&trial, &bytes] {
                OpenPdfDocumentFromBytes(&trial, bytes);
                return trial.Loaded ? 0 : std::max(1, static_cast<int>(trial.Status));
            },
            pages.size(),
            [&trial, &pages](std::size_t index) {
                RenderLoadedPdfPage(&trial, pages[index]);
                return static_cast<int>(trial.Status);
            });
        if (!PdfChildAllows(run.prepared, reader.Status)) return 0;
        if (reader.Status != PdfReadStatus::Ok) return 0;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            PdfReadStatus pageStatus = PdfReadStatus::Ok;
            // A page no child reached is guarded on its own when rendered.
            if (run.steps[i].outcome == PdfGuardOutcome::NoChild) continue;
            reader.GuardedPages[pages[i]] = PdfChildAllows(run.steps[i], pageStatus);
        }
    } else if (reader.GuardInChild) {
        const std::vector<std::uint8_t>& bytes = loaded->bytes;
        const PdfGuardResult guard = RunPdfStepInChild([&bytes] {
            std::shared_ptr<PdfObjectStreams> streams;
            PoDoFo::PdfMemDocument trial;
            PdfReadStatus status;
            PdfLoadBytes(trial, streams, bytes, status);
            return static_cast<int>(status);
        });
        if (!PdfChildAllows(guard, reader.Status)) return 0;
        if (reader.Status != PdfReadStatus::Ok) return 0;
    }
    const int32_t pages =
        PdfLoadBytes(loaded->document, loaded->objectStreams, loaded->bytes, reader.Status);
    if (pages <= 0) return 0;
    reader.Loaded = std::move(loaded);
    reader.Document = &reader.Loaded->document;
    return pages;
}

void PdfResetRun(PDF_PAGE_READER& reader) {
    reader.TextStack.clear();
    FreeResourceStack(reader.ResourceStack);
    ClearGraphicsStates(reader.StateStack);
    reader.RunningForms.clear();
    reader.NestedRunsLeft = kMaxPdfNestedRuns;
    reader.OptionalContent.reset();
    reader.OperationsLeft = reader.OperationBudget;
    reader.TraceLinesLeft = kPdfTraceLinesPerPage;
    reader.CurrentFontObject = nullptr;
    reader.CurrentFontSize = 12;
    reader.TextState = PDF_TEXT_STATE{};
    reader.Fonts.clear();
}

// PoDoFo has no message for some of its error codes.
const char* PdfErrorText(const PoDoFo::PdfError& error) {
    const char* text = PoDoFo::PdfError::ErrorName(error.GetError());
    return text ? text : "unnamed PoDoFo error";
}

int32_t PdfNormalRotation(int rotation) {
    if (rotation % 90 != 0) return 0;
    return ((rotation % 360) + 360) % 360;
}

// Reads the page's box, rotation and content. False (status set) when the
// page cannot be read.
bool PdfPreparePage(PDF_PAGE_READER& reader, int32_t pageIndex, std::vector<char>& content) {
    PoDoFo::PdfMemDocument& document = reader.Loaded->document;
    if (pageIndex < 0 || pageIndex >= document.GetPageCount()) {
        reader.Status = PdfReadStatus::PageOutOfRange;
        return false;
    }
    reader.Page = document.GetPage(pageIndex);
    if (!reader.Page) {
        reader.Status = PdfReadStatus::PageDamaged;
        return false;
    }
    const PoDoFo::PdfRect size = reader.Page->GetPageSize();
    reader.PageBox[0] = size.GetLeft();
    reader.PageBox[1] = size.GetBottom() + size.GetHeight();
    reader.PageBox[2] = size.GetLeft() + size.GetWidth();
    reader.PageBox[3] = size.GetBottom();
    reader.PageRotation = PdfNormalRotation(reader.Page->GetRotation());
    // Read from the page's own dictionary: PoDoFo's accessor fails on a page
    // without contents, which is a blank page.
    const PoDoFo::PdfObject* contents =
        reader.Page->GetObject()->GetDictionary().GetKey(PoDoFo::PdfName("Contents"));
    if (!DecodePageContents(contents, reader.Document, content)) {
        reader.Status = PdfReadStatus::PageDamaged;
        return false;
    }
    if (!PdfContentNestingWithin(content.data(), content.size())) {
        reader.Status = PdfReadStatus::TooDeep;
        return false;
    }
    PushResources(reader.ResourceStack,
                  ResolvePdfObject(reader.Page->GetResources(), reader.Document));
    return true;
}

}  // namespace

const char* PdfReadStatusText(PdfReadStatus status) {
    switch (status) {
    case PdfReadStatus::Ok: return "read";
    case PdfReadStatus::Unreadable: return "the file cannot be read";
    case PdfReadStatus::NotPdf: return "the file is not a PDF document";
    case PdfReadStatus::TooDeep:
        return "the document nests its objects too deeply to be read safely";
    case PdfReadStatus::Damaged: return "the document is damaged";
    case PdfReadStatus::Encrypted: return "the document is protected by a password";
    case PdfReadStatus::PageOutOfRange: return "the document has no such page";
    case PdfReadStatus::PageDamaged: return "the page is damaged";
    case PdfReadStatus::ContentDamaged: return "the page's drawing is damaged";
    case PdfReadStatus::ReaderFailed: return "the document could not be read safely";
    case PdfReadStatus::Unavailable: return "the program's PDF reader could not be loaded";
    case PdfReadStatus::TooLarge: return "the page draws too much to be read whole";
    }
    return "unknown";
}

PDF_PAGE_READER::PDF_PAGE_READER() {
    StateStack.reader = this;
}
PDF_PAGE_READER::~PDF_PAGE_READER() {
    FreePdfPageReader(this);
}

PDF_PAGE_READER* InitPdfPageReader(PDF_PAGE_READER* reader) {
    FreePdfPageReader(reader);
    reader->UserData = nullptr;
    reader->Callbacks = PDF_PAGE_CALLBACKS{};
    reader->Page = nullptr;
    for (double& side : reader->PageBox) side = 0;
    reader->PageRotation = 0;
    reader->CurrentFontObject = nullptr;
    reader->CurrentFontSize = 12;
    reader->Status = PdfReadStatus::Ok;
    reader->StateStack.reader = reader;
    return reader;
}

void FreePdfPageReader(PDF_PAGE_READER* reader) {
    reader->TextStack.clear();
    reader->Fonts.clear();
    reader->TextState = PDF_TEXT_STATE{};
    FreeResourceStack(reader->ResourceStack);
    ClearGraphicsStates(reader->StateStack);
    reader->RunningForms.clear();
    reader->CurrentFontObject = nullptr;
    reader->Page = nullptr;
    reader->Document = nullptr;
    reader->Loaded.reset();
}

int32_t OpenPdfDocument(PDF_PAGE_READER* reader, const std::string& path) {
    try {
        auto loaded = std::make_unique<PdfLoadedDocument>();
        loaded->path = path;
        if (platform::ReadWholeFile(path, loaded->bytes, kMaxPdfFileBytes) != 0) {
            reader->Loaded.reset();
            reader->Document = nullptr;
            reader->Status = PdfReadStatus::Unreadable;
            return 0;
        }
        return PdfLoadDocument(*reader, std::move(loaded));
    } catch (...) {
        reader->Status = PdfReadStatus::Unreadable;
        return 0;
    }
}

int32_t OpenPdfDocumentFromBytes(PDF_PAGE_READER* reader, std::vector<std::uint8_t> bytes) {
    try {
        auto loaded = std::make_unique<PdfLoadedDocument>();
        loaded->bytes = std::move(bytes);
        return PdfLoadDocument(*reader, std::move(loaded));
    } catch (...) {
        reader->Status = PdfReadStatus::Damaged;
        return 0;
    }
}

bool RenderPdfPage(PDF_PAGE_READER* reader, const std::string& path, int32_t pageIndex) {
    // The page count of the same import loaded the file already.
    if (!reader->Loaded || reader->Loaded->path.empty() || reader->Loaded->path != path) {
        if (OpenPdfDocument(reader, path) == 0) return false;
    }
    return RenderLoadedPdfPage(reader, pageIndex);
}

bool RenderLoadedPdfPage(PDF_PAGE_READER* reader, int32_t pageIndex) {
    if (!reader->Loaded) {
        if (reader->Status == PdfReadStatus::Ok) reader->Status = PdfReadStatus::Damaged;
        return false;
    }
    if (const auto guarded = reader->GuardedPages.find(pageIndex);
        reader->GuardInChild && guarded != reader->GuardedPages.end()) {
        // The document's guard child rendered this page already.
        if (!guarded->second) {
            reader->Status = PdfReadStatus::ReaderFailed;
            return false;
        }
    } else if (reader->GuardInChild) {
        // The child renders to no one; the parent renders only after it came through.
        const PdfGuardResult guard = RunPdfStepInChild([reader, pageIndex] {
            // The parent's run writes the trace lines.
            reader->Callbacks = PDF_PAGE_CALLBACKS{};
            reader->UserData = nullptr;
            reader->GuardInChild = false;
            RenderLoadedPdfPage(reader, pageIndex);
            return static_cast<int>(reader->Status);
        });
        PdfReadStatus status = PdfReadStatus::Ok;
        if (!PdfChildAllows(guard, status)) {
            reader->Status = status;
            return false;
        }
    }
    PdfResetRun(*reader);
    std::vector<char> content;
    try {
        if (!PdfPreparePage(*reader, pageIndex, content)) return false;
    } catch (...) {
        reader->Status = PdfReadStatus::PageDamaged;
        return false;
    }
    if (reader->Callbacks.SetPageBox)
        reader->Callbacks.SetPageBox(reader->PageBox, reader->PageRotation, reader->UserData);
    bool result = false;
    try {
        result = RunContentStream(*reader, content.data(), content.size());
        reader->Status = reader->OperationsLeft == 0 ? PdfReadStatus::TooLarge
                         : result                    ? PdfReadStatus::Ok
                                                     : PdfReadStatus::ContentDamaged;
    } catch (const PoDoFo::PdfError& error) {
        PdfTraceLine(*reader, "CONTENT ERROR: %s", PdfErrorText(error));
        reader->Status = PdfReadStatus::ContentDamaged;
    } catch (...) {
        reader->Status = PdfReadStatus::ContentDamaged;
    }
    reader->Page = nullptr;
    return result;
}

std::size_t PdfStreamObjectsRead(const PDF_PAGE_READER* reader) {
    if (!reader->Loaded || !reader->Loaded->objectStreams) return 0;
    return PdfObjectStreamMembersRead(*reader->Loaded->objectStreams);
}
