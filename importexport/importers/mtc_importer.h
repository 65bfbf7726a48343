#pragma once
// Design containers ("*.mtc") in: each path of the chosen design becomes a
// named shape (inches times 96) with its fill colour and, where the
// container has them, a picture pattern fill and a dash pattern. Embedded
// files and pattern pictures go into a private folder made for each import.
#include <cstdint>
#include <string>

#include "importexport/fcm/path_sink_importer.h"

struct MTC_TEXTURE;

class CQZ_MivoObjectImporterMtc : public CQZ_MivoObjectImporterPathSink {
public:
    CQZ_MivoObjectImporterMtc() = default;
    ~CQZ_MivoObjectImporterMtc() override;

    // Design 0.
    CQZ_MivoObject* ImportFile(const CQZ_FilePath& path, std::uint32_t importFlags) override;
    // Null when the file cannot be read or the container is damaged (the
    // status tells which); a file without the magic gives an empty group.
    CQZ_MivoObject* ImportFilePage(const CQZ_FilePath& path, int design,
                                   std::uint32_t importFlags) override;
    // How many designs the container holds (0 to 100); 0 when it cannot be
    // read. Writes nothing.
    virtual std::int32_t GetDesignCount(const CQZ_FilePath& path);

    virtual void SetObjectPosition(double x, double y);
    virtual void SetObjectSize(double width, double height);
    virtual void SetObjectRotation(double angle);
    // A new shape with the name, put first in the group.
    virtual void BeginNamedShape(const std::u16string& name);
    // Ends the path being built, closed when asked, as it stands otherwise.
    virtual void EndShapePath(bool close);
    virtual void SetShapeFill(std::int32_t ignored, std::uint32_t color);
    // The lengths (inches) as a custom stroke of the user's stroke set, at
    // least one internal unit each; longer patterns than a stroke holds are
    // cut short.
    virtual void SetDashPattern(const double* lengths, std::uint32_t count);
    // The picture as a pattern fill, when a pattern maker is installed.
    virtual void SetTexturePattern(const MTC_TEXTURE& texture);

    // The folder of the last import's extracted files.
    std::string extractFolder;
};
