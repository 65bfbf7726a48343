/*
 * Keeps the document, page and options for derived exporters and answers false, as nothing is
 * written here.
 */
#include "importexport/framework/exporter.h"

bool CQZ_MivoObjectExporter::Export(PROJECT_DOCUMENT* exportDocument, PAGE_DATA* exportPage,
                                    const CQZ_FilePath&, const EXPORTER_OPTIONS& exportOptions) {
    document = exportDocument;
    page = exportPage;
    options = exportOptions;
    return false;
}
