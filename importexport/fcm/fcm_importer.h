#pragma once
// FCM cut files in: one group of shapes, one shape per piece, mirrored so
// that the file's upward y runs down the page.
#include "importexport/fcm/path_sink_importer.h"

class CQZ_MivoObjectImporterFcm : public CQZ_MivoObjectImporterPathSink {
public:
    CQZ_MivoObjectImporterFcm() = default;

    // Null when the file cannot be opened; a file that is not FCM gives an
    // empty group, a damaged one the pieces before the damage.
    CQZ_MivoObject* ImportFile(const CQZ_FilePath& path, std::uint32_t importFlags) override;
};
