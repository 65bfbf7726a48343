#pragma once
// FCM cut files out: the page's cut outlines after the cut-path processor,
// one piece per top-level object, with a small picture of the project.
#include <vector>

#include "importexport/framework/exporter.h"

class CQZ_MivoObject;
struct FCM_FILE;
struct FCM_PIECE;

class CQZ_MivoObjectExporterFcm : public CQZ_MivoObjectExporter {
public:
    CQZ_MivoObjectExporterFcm() = default;

    // False without a page, with an empty path, when the thumbnail cannot be
    // made or the file cannot be written; an existing file is replaced only
    // by a complete new one.
    bool Export(PROJECT_DOCUMENT* document, PAGE_DATA* page, const CQZ_FilePath& path,
                const EXPORTER_OPTIONS& options) override;

    // One object alone, on a page of its own whose mat holds it whole; the
    // object is back where it was (detached) afterwards. False for null.
    virtual bool ExportObject(CQZ_MivoObject* object, const CQZ_FilePath& path,
                              const EXPORTER_OPTIONS& options);

    // Adds the object's paths to the piece, or to a new piece of the file
    // when `piece` is null (a group at the top makes one piece of all its
    // descendants). False for a null or invisible object.
    static bool BuildPieces(FCM_FILE& file, CQZ_MivoObject* object, FCM_PIECE* piece);
};

// The 92 x 100 one-bit picture of the document's first page, as a BMP file.
std::vector<std::uint8_t> RenderFcmThumbnail(PROJECT_DOCUMENT* document);
