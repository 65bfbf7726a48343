#pragma once
// The import the main window runs as a background job: the filter pattern of
// the job picks the importer, one import call reads the file, and the
// importer is destroyed. The page index and the flag word travel apart, so a
// flag bit can never be read as a page number.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/files/file_path.h"
#include "importexport/framework/importer.h"

class CQZ_MivoObject;

// The importers the pattern table knows, one for each row.
enum IMPORTER_FORMAT : int {
    IMPORTER_POSTSCRIPT,  // "*.ai", "*.eps"
    IMPORTER_PDF,
    IMPORTER_DXF,
    IMPORTER_FCM,
    IMPORTER_GSD,
    IMPORTER_SVG,
    IMPORTER_PES,
    IMPORTER_JEF,
    IMPORTER_DST,
    IMPORTER_EXP,
    IMPORTER_SEW,
    IMPORTER_VIP,
    IMPORTER_HUS,
    IMPORTER_XXX,
    IMPORTER_MTC,
    IMPORTER_WPC,
    IMPORTER_PLT,
    IMPORTER_FORMAT_COUNT,
};

// The status with which the PostScript importer hands an EPS file on to the
// PDF importer.
inline constexpr std::int32_t kPostScriptStatusTryPdf = 12;

using IMPORTER_MAKER = std::unique_ptr<CQZ_MivoObjectImporter> (*)();

// A new importer of the format; null while no importer of it is installed.
std::unique_ptr<CQZ_MivoObjectImporter> MakeImporter(IMPORTER_FORMAT format);
// Installs the maker of a format's importer (null removes it); answers the
// one it replaces.
IMPORTER_MAKER SetImporterMaker(IMPORTER_FORMAT format, IMPORTER_MAKER maker);

struct IMPORT_JOB {
    CQZ_FilePath path;
    std::string filterPattern;  // "*.svg", compared whole and exactly
    std::uint32_t flags = 0;    // IMPORT_FLAGS
    int page = 0;               // page or design index, counted from 0
};

// Runs the job's import; the new object belongs to the caller. Null when the
// pattern names no row, no importer of the row is installed, or the import
// fails. `stoppedBy`, when given, says why a result holds only part of the
// file.
CQZ_MivoObject* RunImportJob(const IMPORT_JOB& job, IMPORT_STOP* stoppedBy = nullptr);
