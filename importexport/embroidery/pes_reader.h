#pragma once
// Brother PES and PEC files. The design comes from the PEC section alone; of
// a PES file's own object section only the first objects are read, to find
// their place. PEC keeps its colour blocks in a code block of its own, with
// its own record kinds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "importexport/embroidery/embroidery_pattern.h"

// PEC record kinds.
enum PEC_STITCH_KIND : std::int32_t {
    PEC_KIND_TRIM = 4,
    PEC_KIND_JUMP = 5,
    PEC_KIND_COLOR_CHANGE = 6,
    PEC_KIND_END = 7,
    PEC_KIND_STITCH = 8,
};

struct PES_READER;

class CQZ_FileBrotherPes_Block {
public:
    virtual ~CQZ_FileBrotherPes_Block() = default;
    virtual bool Read(PES_READER&) { return true; }
};

class CQZ_FileBrotherPes_StitchGroup {
public:
    virtual ~CQZ_FileBrotherPes_StitchGroup() = default;
    // True when the group's closing value is 0xFFFF.
    virtual bool Read(PES_READER& reader);

    std::uint16_t head[4] = {};
    double transform[6] = {};
    std::uint16_t tail[4] = {};
    std::int16_t count = 0;
};

class CQZ_FileBrotherPes_CEmbOne : public CQZ_FileBrotherPes_Block {
public:
    bool Read(PES_READER& reader) override;

    std::uint16_t values[4] = {};
    CQZ_FileBrotherPes_StitchGroup group;
};

class CQZ_FileBrotherPes_CSewSeg : public CQZ_FileBrotherPes_Block {};

class CQZ_FileBrotherPes_PecCodeBlock : public CQZ_FileBrotherPes_Block {
public:
    // False when the section does not start with "LA:" (no stitches then).
    bool Read(PES_READER& reader) override;

    std::vector<std::uint8_t> colorIndexes;
    std::unique_ptr<std::vector<STITCH_BLOCK>> colorBlocks;
};

struct PES_READER : EMBROIDERY_PATH_SINK {
    std::string version;
    std::uint32_t pecOffset = 0;
    std::unique_ptr<CQZ_FileBrotherPes_CEmbOne> embOne;
    std::unique_ptr<CQZ_FileBrotherPes_CSewSeg> sewSeg;
    std::unique_ptr<CQZ_FileBrotherPes_PecCodeBlock> pecCodeBlock;
    CQZ_BitReaderLittleEndian file{10240};
    std::int32_t status = 0;  // 2: the file could not be opened
};

// False when the file cannot be read, its magic is neither "#PES" nor
// "#PEC", or a PES file's object section cannot be found.
bool ReadPesFile(PES_READER& reader, const CQZ_FilePath& path);
// Emits the PEC code block's colour blocks: a stitch draws, anything else moves.
void EmitPecPaths(PES_READER& reader);
