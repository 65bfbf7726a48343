#pragma once
// The preview tag (type 3): the pictures and video links the store shows.
// Pictures are rendered from their source files when the tag is written and
// skipped when it is read.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "library/container/digi_tag.h"

enum : std::uint8_t { DIGI_PREVIEW_PICTURE = 0, DIGI_PREVIEW_VIDEO = 1 };

struct DIGI_PREVIEW_ITEM {
    CQZ_FilePath picture;
    std::uint8_t reserved = 0;
    std::uint8_t kind = DIGI_PREVIEW_PICTURE;
    std::uint32_t flags = 0;  // bit 0 the main preview, bit 1 the video's option
    CQZ_String mediaText;     // the video link
    std::uint16_t videoWidth = 0, videoHeight = 0;
    // After a read: where the stored picture lies in the container, and its length.
    std::uint32_t picturePosition = 0, pictureLength = 0;
};

class CQZ_MivoDigiFile_TagPreview : public CQZ_MivoDigiFile_Tag {
public:
    int GetTagType() const override { return DIGI_TAG_PREVIEW; }
    void Clear() override { items.clear(); }
    bool Read(CQZ_BitReaderLittleEndian& reader, DIGI_CONTEXT& context) override;
    // What the container writes in place of Write.
    bool WriteStandalone(CQZ_BitStreamLittleEndian& stream);

    std::vector<std::unique_ptr<DIGI_PREVIEW_ITEM>> items;
};

// The PNG of one preview entry, made in memory: the source shrunk to fit
// 480 x 480; a video entry darkened with the play button drawn centred over
// it at 70 % of its size. False when the source cannot be read (or, for a
// video, the button picture cannot be decoded).
bool MakePreviewPicture(const CQZ_FilePath& source, const DIGI_PREVIEW_ITEM& item,
                        std::vector<std::uint8_t>& png);
