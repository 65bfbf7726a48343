#pragma once
// The pattern tag (type 7): a pattern picture with an 80 x 80 JPEG
// thumbnail. JPEG and PNG sources are stored as their own bytes, others
// re-encoded as PNG.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "library/container/digi_tag.h"
#include "model/kinds/picture.h"

class CQZ_MivoDigiFile_TagContentPattern : public CQZ_MivoDigiFile_Tag {
public:
    int GetTagType() const override { return DIGI_TAG_CONTENT_PATTERN; }
    // A source that no longer reads gives a payload of the same form with
    // an empty thumbnail, zero sizes and no image data.
    bool Write(CQZ_BitStreamLittleEndian& stream, DIGI_CONTEXT& context) override;
    bool Read(CQZ_BitReaderLittleEndian& reader, DIGI_CONTEXT& context) override;

    // True (and the path kept) when the picture can be read.
    bool SetImage(const CQZ_FilePath& picture);
    std::unique_ptr<CQZ_Image> LoadThumbnail(const CQZ_FilePath& container);
    // The image bytes read with the tag, decoded.
    std::unique_ptr<CQZ_Image> DecodeImage() const;

    std::uint32_t patternValue = 0;
    std::uint8_t imageFormat = 3;
    CQZ_FilePath source;
    std::uint8_t thumbnailFormat = 0;
    std::uint16_t thumbnailWidth = 0, thumbnailHeight = 0;
    std::uint32_t thumbnailPosition = 0, thumbnailLength = 0;
    std::vector<std::uint8_t> image;  // after a read with the load-objects flag
    std::uint32_t imagePosition = 0, imageLength = 0;
    std::uint16_t imageWidth = 0, imageHeight = 0;
    std::uint8_t bitsPerPixel = 32;
    std::uint16_t resolutionX = 72, resolutionY = 72;
};

// The pattern picture of the container at the path, or null.
std::unique_ptr<CQZ_Image> LoadPatternImage(const CQZ_FilePath& container, void* contentContext);
