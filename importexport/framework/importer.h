#pragma once
// The base of every importer of a foreign design format. An importer is
// constructed, driven through exactly one of ImportFile or ImportFilePage and
// destroyed. The object it returns is new, has no parent and belongs to the
// caller; failure is a null object (or an empty group where the format says
// so) with nothing left behind in any document.
#include <cstdint>

class CQZ_FilePath;
class CQZ_MivoObject;

// Why a result holds only the part of the file read before the reading
// stopped: a fault in the file (damaged or cut short), or one of the
// reader's limits.
enum IMPORT_STOP : int { IMPORT_STOP_NONE = 0, IMPORT_STOP_FAULT = 1, IMPORT_STOP_LIMIT = 2 };

class CQZ_MivoObjectImporter {
public:
    virtual ~CQZ_MivoObjectImporter() = default;

    // A whole file; the base reads nothing.
    virtual CQZ_MivoObject* ImportFile(const CQZ_FilePath& path, std::uint32_t importFlags);
    // One page (or one design of a container), counted from 0; only the PDF
    // and MTC importers read pages.
    virtual CQZ_MivoObject* ImportFilePage(const CQZ_FilePath& path, int page,
                                           std::uint32_t importFlags);
    // Whether the importer can read the file's header.
    virtual bool Probe(const CQZ_FilePath& path);
    // Merges nested outlines of the group's direct children into compound
    // shapes; false only for a null group.
    virtual bool FinishImport(CQZ_MivoObject* group);

    std::uint32_t flags = 0;                   // the flag word of the current import
    std::int32_t status = 0;                   // left for the caller after a failed import
    IMPORT_STOP stoppedBy = IMPORT_STOP_NONE;  // of a result read in part
    double scale = 72.0;                       // file units to internal units

protected:
    CQZ_MivoObjectImporter() = default;
    CQZ_MivoObjectImporter(const CQZ_MivoObjectImporter&) = delete;
    CQZ_MivoObjectImporter& operator=(const CQZ_MivoObjectImporter&) = delete;
};
