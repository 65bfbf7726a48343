/*
 * Runs an import job by looking its filter pattern up in a fixed table, whose row names both the
 * importer and the way to call it. Importers come from a table of maker functions filled at run
 * time through SetImporterMaker, so a row whose maker is not installed yields null. Each importer
 * lives only for its one call, and the object it returns outlives it.
 */
#include "importexport/framework/import_job.h"

#include <array>
#include <string_view>

#include "importexport/framework/importer.h"

namespace {

// A static inside the function is built at the first call, so makers can be installed even during
// the start-up of other files. All entries begin as null.
std::array<IMPORTER_MAKER, IMPORTER_FORMAT_COUNT>& ImporterMakers() {
    static std::array<IMPORTER_MAKER, IMPORTER_FORMAT_COUNT> makers{};
    return makers;
}

// How a row calls its importer.
enum class ImportCall {
    File,                 // ImportFile (path, flags)
    FilePlain,            // ImportFile (path), the flags unread
    FilePage,             // ImportFilePage (path, page, flags)
    FileThenPdf,          // ImportFile, else the PDF importer's page 0
    FileThenPdfOnStatus,  // the same, only when the status asks for it
};

// Format and call are separate because one importer can serve rows that fall back differently, as
// "*.ai" and "*.eps" do.
struct PatternRow {
    std::string_view pattern;
    IMPORTER_FORMAT format;
    ImportCall call;
};

// Patterns are matched with their exact case, so "*.SVG" finds no row. Each pattern should appear
// once, since the search stops at the first match.
constexpr PatternRow kPatternRows[] = {
    {"*.ai", IMPORTER_POSTSCRIPT, ImportCall::FileThenPdf},
    {"*.dxf", IMPORTER_DXF, ImportCall::File},
    {"*.eps", IMPORTER_POSTSCRIPT, ImportCall::FileThenPdfOnStatus},
    {"*.fcm", IMPORTER_FCM, ImportCall::File},
    {"*.gsd", IMPORTER_GSD, ImportCall::File},
    {"*.pdf", IMPORTER_PDF, ImportCall::FilePage},
    {"*.svg", IMPORTER_SVG, ImportCall::File},
    {"*.pes", IMPORTER_PES, ImportCall::File},
    {"*.jef", IMPORTER_JEF, ImportCall::File},
    {"*.dst", IMPORTER_DST, ImportCall::File},
    {"*.exp", IMPORTER_EXP, ImportCall::File},
    {"*.sew", IMPORTER_SEW, ImportCall::File},
    {"*.vip", IMPORTER_VIP, ImportCall::File},
    {"*.hus", IMPORTER_HUS, ImportCall::File},
    {"*.xxx", IMPORTER_XXX, ImportCall::File},
    {"*.mtc", IMPORTER_MTC, ImportCall::FilePage},
    {"*.wpc", IMPORTER_WPC, ImportCall::File},
    {"*.plt", IMPORTER_PLT, ImportCall::FilePlain},
};

// An EPS or AI file the PostScript importer turned down: its first page read
// as PDF, with the job's flags.
CQZ_MivoObject* ImportFirstPdfPage(const IMPORT_JOB& job) {
    // Always page 0, whatever page the job names.
    std::unique_ptr<CQZ_MivoObjectImporter> pdf = MakeImporter(IMPORTER_PDF);
    return pdf ? pdf->ImportFilePage(job.path, 0, job.flags) : nullptr;
}

}  // namespace

std::unique_ptr<CQZ_MivoObjectImporter> MakeImporter(IMPORTER_FORMAT format) {
    // Guards the array index; IMPORTER_FORMAT_COUNT itself is out of range too.
    if (format < 0 || format >= IMPORTER_FORMAT_COUNT) return nullptr;
    const IMPORTER_MAKER maker = ImporterMakers()[format];
    return maker != nullptr ? maker() : nullptr;
}

// A null answer means either that no maker was installed before or that the format is out of range
// and nothing was stored.
IMPORTER_MAKER SetImporterMaker(IMPORTER_FORMAT format, IMPORTER_MAKER maker) {
    if (format < 0 || format >= IMPORTER_FORMAT_COUNT) return nullptr;
    const IMPORTER_MAKER previous = ImporterMakers()[format];
    ImporterMakers()[format] = maker;
    return previous;
}

namespace {

CQZ_MivoObject* RunImporterOfRow(const PatternRow& row, const IMPORT_JOB& job,
                                 IMPORT_STOP& stoppedBy) {
    std::unique_ptr<CQZ_MivoObjectImporter> importer = MakeImporter(row.format);
    if (!importer) return nullptr;
    // Copies the stop reason while the importer still exists, and only for a result; a failed
    // attempt leaves stoppedBy unchanged.
    const auto kept = [&](CQZ_MivoObject* object) {
        if (object != nullptr) stoppedBy = importer->stoppedBy;
        return object;
    };
    switch (row.call) {
    case ImportCall::File: return kept(importer->ImportFile(job.path, job.flags));
    case ImportCall::FilePlain: return kept(importer->ImportFile(job.path, 0));
    case ImportCall::FilePage: return kept(importer->ImportFilePage(job.path, job.page, job.flags));
    case ImportCall::FileThenPdf: {
        if (CQZ_MivoObject* object = kept(importer->ImportFile(job.path, job.flags))) return object;
        // The first importer is destroyed before the PDF one is made, so the two never exist
        // together.
        importer.reset();
        return ImportFirstPdfPage(job);
    }
    case ImportCall::FileThenPdfOnStatus: {
        if (CQZ_MivoObject* object = kept(importer->ImportFile(job.path, job.flags))) return object;
        // Has to be read before the reset destroys the importer that holds it.
        const bool tryPdf = importer->status == kPostScriptStatusTryPdf;
        importer.reset();
        return tryPdf ? ImportFirstPdfPage(job) : nullptr;
    }
    }
    return nullptr;
}

}  // namespace

CQZ_MivoObject* RunImportJob(const IMPORT_JOB& job, IMPORT_STOP* stoppedBy) {
    IMPORT_STOP stop = IMPORT_STOP_NONE;
    CQZ_MivoObject* object = nullptr;
    for (const PatternRow& row : kPatternRows) {
        if (job.filterPattern != row.pattern) continue;
        object = RunImporterOfRow(row, job, stop);
        // The search ends at the matching row even when its import failed.
        break;
    }
    // Written on every run when given, so the caller never sees a value from an earlier job;
    // without an object it is IMPORT_STOP_NONE.
    if (stoppedBy != nullptr) *stoppedBy = object != nullptr ? stop : IMPORT_STOP_NONE;
    return object;
}
