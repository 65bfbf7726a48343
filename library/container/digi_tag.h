#pragma once
// CQZ_MivoDigiFile_Tag: one tag of a content container. A tag writes its
// payload into a memory stream and reads it back from the container's
// reader; the container owns its tags.
#include <cstdint>

#include "foundation/codecs/bit_reader.h"
#include "foundation/codecs/bit_stream.h"
#include "library/container/digi_context.h"

// Tag types of the container's table.
enum DIGI_TAG_TYPE : int {
    DIGI_TAG_HEADER = 1,
    DIGI_TAG_KEYWORDS = 2,
    DIGI_TAG_PREVIEW = 3,
    DIGI_TAG_INSTRUCTIONS = 4,
    DIGI_TAG_CONTENTS = 5,
    DIGI_TAG_CONTENTS_EXTRA = 6,
    DIGI_TAG_CONTENT_PATTERN = 7,
    DIGI_TAG_CONTENT_MESK = 8,
    DIGI_TAG_CONTENT_FONT = 9,
    DIGI_TAG_CONTENTS_CANVAS = 10,
    DIGI_TAG_CONTENTS_EXTRA_CANVAS = 11,
    DIGI_TAG_CONTENTS_MONOGRAM_FRAME = 12,
    DIGI_TAG_CONTENTS_MONOGRAM_TEXT = 13,
};

class CQZ_MivoDigiFile_Tag {
public:
    CQZ_MivoDigiFile_Tag() = default;
    virtual ~CQZ_MivoDigiFile_Tag() = default;
    CQZ_MivoDigiFile_Tag(const CQZ_MivoDigiFile_Tag&) = delete;
    CQZ_MivoDigiFile_Tag& operator=(const CQZ_MivoDigiFile_Tag&) = delete;

    virtual void Clear() {}
    virtual int GetTagType() const { return 0; }
    // False when the payload could not be made whole (a design the binary
    // form cannot hold); the container then reports the write as failed.
    virtual bool Write(CQZ_BitStreamLittleEndian& /*stream*/, DIGI_CONTEXT& /*context*/) {
        return true;
    }
    virtual bool Read(CQZ_BitReaderLittleEndian& /*reader*/, DIGI_CONTEXT& /*context*/) {
        return true;
    }

    std::uint8_t loaded = 0;
};
