#pragma once
// The decoded stitches of an embroidery file, shared by every format's
// reader: records grouped into colour blocks, the thread colours, and the
// emission of the blocks as drawing calls to the importer that owns the read.
// Coordinates are tenths of a millimetre, absolute, with the file's axes.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/codecs/bit_reader.h"
#include "foundation/system/color.h"
#include "foundation/text/wide_string.h"
#include "model/object/color_values.h"

class CQZ_FilePath;

// Record kinds of the uncompressed and HUS/VIP formats; only a stitch draws.
enum STITCH_KIND : std::int32_t {
    STITCH_KIND_MOVE = 0,
    STITCH_KIND_JUMP = 1,
    STITCH_KIND_COLOR_CHANGE = 2,
    STITCH_KIND_ATTRIBUTE_90 = 3,
    STITCH_KIND_STITCH = 4,
};

struct STITCH_RECORD {
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t kind = 0;
};

struct STITCH_BLOCK {
    CQZ_Color color{};  // black when the format's colour rule gives none
    std::vector<STITCH_RECORD> records;
};

struct THREAD_COLOR {
    std::uint32_t color = 0;  // 0x00BBGGRR
    CQZ_String name;
    std::int32_t number = 0;

    THREAD_COLOR() = default;
    THREAD_COLOR(std::uint32_t colorRef, const char16_t* threadName, std::int32_t threadNumber)
        : color(colorRef), name(threadName != nullptr ? threadName : u""), number(threadNumber) {}
};

struct THREAD_TABLE {
    // Indexes into `threads` per colour block; -1 is an empty entry. (Indexes
    // instead of pointers: the threads list may still grow.)
    std::vector<std::int32_t> blockColors;
    std::vector<THREAD_COLOR> threads;
    std::vector<std::int32_t> colorIndexes;

    void ClearThreads() { threads.clear(); }
    // The thread at `index`, or null outside the list.
    const THREAD_COLOR* ThreadAt(std::int64_t index) const;
};

class CQZ_FileEmbroideryPattern {
public:
    virtual ~CQZ_FileEmbroideryPattern() = default;
    virtual bool Init() {
        blocks.clear();
        threadTable = THREAD_TABLE{};
        return true;
    }

    std::vector<STITCH_BLOCK> blocks;
    THREAD_TABLE threadTable;
};

// The drawing calls a read ends in; each receives the owning importer last.
struct EMBROIDERY_PATH_SINK {
    void* user = nullptr;
    void (*BeginShape)(void* user) = nullptr;
    void (*EndShape)(void* user) = nullptr;
    void (*SetColor)(std::uint32_t color, void* user) = nullptr;
    void (*MoveTo)(double x, double y, void* user) = nullptr;
    void (*LineTo)(double x, double y, void* user) = nullptr;
    void (*CurveTo)(double x1, double y1, double x2, double y2, double x3, double y3,
                    void* user) = nullptr;
};

// The context of one reading (every format but PES).
struct EMBROIDERY_READER : EMBROIDERY_PATH_SINK {
    std::unique_ptr<CQZ_FileEmbroideryPattern> pattern;
    CQZ_BitReaderLittleEndian file{10240};
    std::int32_t status = 0;  // 2: the file could not be opened
};

// Tenths of a millimetre to inches.
constexpr double kEmbroideryUnitToInch = 0.003937007874015749;
// No stitch file comes near this; a larger one is refused before it is read.
constexpr std::uint64_t kMaxEmbroideryFileBytes = 64u << 20;

// Opens `path` whole into `file` after the size check; false (status 2) when
// it cannot be read.
bool OpenEmbroideryFile(CQZ_BitReaderLittleEndian& file, const CQZ_FilePath& path,
                        std::int32_t& status);

// Colour of colour block `index` by a format's rule; false leaves it black.
using EMBROIDERY_COLOR_RULE = bool (*)(const THREAD_TABLE& table, std::int32_t index,
                                       std::uint32_t& colorRef);

// Groups records into colour blocks: a record with no current block starts
// one in the next colour; ending a block appends its marker record.
class CQZ_StitchBlockBuilder {
public:
    CQZ_StitchBlockBuilder(CQZ_FileEmbroideryPattern& pattern, EMBROIDERY_COLOR_RULE rule)
        : pattern_(pattern), rule_(rule) {}
    void Append(std::int32_t dx, std::int32_t dy, std::int32_t kind);
    void EndBlock(std::int32_t kind);

private:
    CQZ_FileEmbroideryPattern& pattern_;
    EMBROIDERY_COLOR_RULE rule_;
    STITCH_BLOCK* current_ = nullptr;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::int32_t colorIndex_ = 0;
};


// Emits every block with two records or more through the sink; false when
// there is no pattern.
bool EmitPatternPaths(EMBROIDERY_READER& reader);
// The same over any block list: a record of `drawKind` draws, every other
// moves; `repeatLastStitch` draws a block's final stitch once more.
void EmitStitchBlocks(const EMBROIDERY_PATH_SINK& sink, const std::vector<STITCH_BLOCK>& blocks,
                      std::int32_t drawKind, bool repeatLastStitch);
