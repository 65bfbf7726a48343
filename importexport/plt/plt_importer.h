#pragma once
// HPGL plot files in: every pen-down run becomes a path, the paths of one
// page one shape. Reads the standard pen instructions, the short "U"/"D"
// forms of cutter files, page feeds and tool blocks; skips everything else.
#include <cstdint>
#include <string_view>

#include "importexport/framework/importer.h"

class CQZ_MivoObjectGroup;
class CQZ_MivoObjectShape;

// The longest number token read; longer ones are malformed.
inline constexpr std::size_t kPltMaxNumberChars = 31;

class CQZ_MivoObjectImporterPlt : public CQZ_MivoObjectImporter {
public:
    CQZ_MivoObjectImporterPlt() = default;
    ~CQZ_MivoObjectImporterPlt() override;

    // Null for an unreadable file or one without a single pen-down point.
    CQZ_MivoObject* ImportFile(const CQZ_FilePath& path, std::uint32_t importFlags) override;

    // One instruction token; `next` is the token after it (the second
    // number of a pair may stand there). False once reading should stop.
    bool HandleToken(std::string_view token, std::string_view next);

    std::int32_t pendingA = 0, pendingB = 0;
    std::int32_t runLength = 0;
    std::int32_t totalPoints = 0;
    std::int32_t toolBlocks = 0;
    CQZ_MivoObjectGroup* group = nullptr;
    CQZ_MivoObjectShape* shape = nullptr;
    std::int32_t toolValueA = 0, toolValueB = 0;
    std::int32_t verticalOffset = 0;

private:
    void DrawTo(std::int32_t a, std::int32_t b);
    void EndShape(bool detectClosed);
    void Reset();
};
