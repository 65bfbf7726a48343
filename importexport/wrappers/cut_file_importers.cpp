/*
 * Registers a maker function for five cut and design file formats in the import job's table, so
 * that a format's importer is created through its table entry.
 */
#include "importexport/wrappers/cut_file_importers.h"

#include <memory>

#include "importexport/fcm/fcm_importer.h"
#include "importexport/framework/import_job.h"
#include "importexport/importers/gsd_importer.h"
#include "importexport/importers/mtc_importer.h"
#include "importexport/importers/wpc_importer.h"
#include "importexport/plt/plt_importer.h"

namespace {

template <class Importer>
std::unique_ptr<CQZ_MivoObjectImporter> MakeCutFileImporter() {
    // The concrete importer is returned as a pointer to the base class, which gives the five
    // instances one common function type for the table.
    return std::make_unique<Importer>();
}

}  // namespace

void InstallCutFileImporters() {
    SetImporterMaker(IMPORTER_FCM, MakeCutFileImporter<CQZ_MivoObjectImporterFcm>);
    SetImporterMaker(IMPORTER_PLT, MakeCutFileImporter<CQZ_MivoObjectImporterPlt>);
    SetImporterMaker(IMPORTER_GSD, MakeCutFileImporter<CQZ_MivoObjectImporterGsd>);
    SetImporterMaker(IMPORTER_WPC, MakeCutFileImporter<CQZ_MivoObjectImporterWpc>);
    SetImporterMaker(IMPORTER_MTC, MakeCutFileImporter<CQZ_MivoObjectImporterMtc>);
}
