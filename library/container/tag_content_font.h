#pragma once
// The font tag (type 9): a font file, its face name guarded by a checksum,
// and a thumbnail of ten sample letters.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "library/container/digi_tag.h"
#include "model/kinds/picture.h"

struct FONT_INFO;

class CQZ_MivoDigiFile_TagContentFont : public CQZ_MivoDigiFile_Tag {
public:
    CQZ_MivoDigiFile_TagContentFont();
    ~CQZ_MivoDigiFile_TagContentFont() override;
    int GetTagType() const override { return DIGI_TAG_CONTENT_FONT; }
    // Without the font file the payload holds a data length of 0.
    bool Write(CQZ_BitStreamLittleEndian& stream, DIGI_CONTEXT& context) override;
    // False when the face name does not match its checksum, or the font data
    // is cut short.
    bool Read(CQZ_BitReaderLittleEndian& reader, DIGI_CONTEXT& context) override;

    // Opens the font file, keeps its names and renders the thumbnail; false
    // (and no path) when the file is no font.
    bool SetFont(const CQZ_FilePath& fontFile);
    std::unique_ptr<CQZ_Image> LoadThumbnail(const CQZ_FilePath& container);
    // The font read with the tag (a content font of the container), the caller's.
    std::unique_ptr<FONT_INFO> TakeFont();

    std::uint32_t fontValue = 0;
    std::uint8_t fontByte = 0;
    CQZ_FilePath fontFile;
    CQZ_String faceName, fileName;
    std::uint32_t faceNameChecksum = 0;
    std::uint32_t fontDataLength = 0, fontDataPosition = 0;
    std::vector<std::uint8_t> fontData;  // after a read with the load-objects flag
    std::unique_ptr<FONT_INFO> font;
    std::uint8_t thumbnailFormat = 2;
    std::uint16_t thumbnailWidth = 1, thumbnailHeight = 1;
    std::uint32_t thumbnailPosition = 0, thumbnailLength = 0;
    std::vector<std::uint8_t> thumbnail;  // only after SetFont
};

namespace digi {
// "abcdeABCDE" in the font, one user unit high, black on white at the
// display's resolution, as PNG.
bool RenderFontThumbnail(const FONT_INFO& font, std::vector<std::uint8_t>& png,
                         std::uint16_t& width, std::uint16_t& height);
}  // namespace digi
