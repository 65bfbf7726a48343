#include "library/container/tag_content_font.h"

#include <algorithm>
#include <cmath>

#include "library/container/container_parameters.h"
#include "library/container/content_block.h"
#include "library/container/content_pictures.h"
#include "library/container/tag_contents.h"
#include "model/document/fitted_drawing.h"
#include "model/text/font_info.h"
#include "model/text/glyph_loading.h"
#include "model/text/group_text.h"
#include "ui/draw/draw_surface.h"

namespace {

// Pixels per user unit of the thumbnail: the display's 96 dots per inch.
constexpr double kFontThumbnailPixelsPerUnit = 96.0;
constexpr std::uint32_t kMaxFontThumbnailSide = 4096;

}  // namespace

bool digi::RenderFontThumbnail(const FONT_INFO& font, std::vector<std::uint8_t>& png,
                               std::uint16_t& width, std::uint16_t& height) {
    png.clear();
    CQZ_MivoObjectGroupText text;
    for (const char16_t code : std::u16string_view(u"abcdeABCDE")) {
        GLYPH_LOAD_REQUEST request;
        request.code = code;
        request.font = &font;
        request.size = 1.0;
        auto* glyph = new CQZ_MivoObjectGlyph;
        if (!LoadGlyphOutline(*glyph, request) || !text.InsertTypedGlyph(glyph, nullptr, 0))
            delete glyph;
    }
    if (text.children.size() == 0) return false;
    text.SetKeepAspectRatio(true);
    text.SetHeight(1.0);
    CQZ_Color black{};
    text.SetFillColor(black);
    const auto side = [](double units) {
        const double pixels = std::ceil(units * kFontThumbnailPixelsPerUnit);
        return static_cast<std::uint32_t>(std::clamp(pixels, 1.0, double(kMaxFontThumbnailSide)));
    };
    const std::uint32_t w = side(text.GetWidth()), h = side(text.GetHeight());
    DRAW_SURFACE surface;
    InitDrawSurface(&surface);
    bool done = false;
    if (SetupDrawSurface(&surface, static_cast<int32_t>(w), static_cast<int32_t>(h),
                         DRAW_SURFACE_IMAGE)) {
        FillDrawSurface(&surface, 0x00FFFFFF);
        DrawObjectsFitted({&text}, &surface,
                          platform::RECT{0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h)});
        done = EncodeSurfacePng(surface.surface, png);
    }
    FreeDrawSurface(&surface);
    width = static_cast<std::uint16_t>(w);
    height = static_cast<std::uint16_t>(h);
    return done;
}

CQZ_MivoDigiFile_TagContentFont::CQZ_MivoDigiFile_TagContentFont() = default;
CQZ_MivoDigiFile_TagContentFont::~CQZ_MivoDigiFile_TagContentFont() = default;

bool CQZ_MivoDigiFile_TagContentFont::SetFont(const CQZ_FilePath& path) {
    auto loaded = std::make_unique<FONT_INFO>();
    if (path.IsEmpty() || !loaded->LoadFromFile(path)) {
        fontFile.SetPath(nullptr);
        return false;
    }
    fontFile.Assign(path);
    fileName.Assign(std::u16string_view(path.GetFileName()));
    faceName.AssignString(loaded->name);
    thumbnail.clear();
    if (digi::RenderFontThumbnail(*loaded, thumbnail, thumbnailWidth, thumbnailHeight))
        thumbnailFormat = digi::kPicturePng;
    thumbnailLength = static_cast<std::uint32_t>(thumbnail.size());
    return true;
}

bool CQZ_MivoDigiFile_TagContentFont::Write(CQZ_BitStreamLittleEndian& stream, DIGI_CONTEXT&) {
    faceNameChecksum = digi::FaceNameChecksum(faceName);
    stream.WriteUInt32(fontValue);
    stream.WriteShortStringUtf8(faceName);
    stream.WriteShortStringUtf8(fileName);
    stream.WriteUInt32(faceNameChecksum);
    stream.WriteByte(fontByte);
    stream.WriteByte(thumbnailFormat);
    stream.WriteUInt16(thumbnailWidth);
    stream.WriteUInt16(thumbnailHeight);
    stream.WriteUInt32(static_cast<std::uint32_t>(thumbnail.size()));
    if (!thumbnail.empty())
        stream.WriteData(thumbnail.data(), static_cast<std::uint32_t>(thumbnail.size()));
    std::vector<std::uint8_t> bytes;
    if (fontFile.IsEmpty() || !fontFile.ReadDataVector(bytes)) bytes.clear();
    fontDataLength = digi::WritePaddedDataBlock(stream, bytes);
    return true;
}

bool CQZ_MivoDigiFile_TagContentFont::Read(CQZ_BitReaderLittleEndian& reader,
                                           DIGI_CONTEXT& context) {
    fontData.clear();
    font = std::make_unique<FONT_INFO>();
    fontValue = digi::ReadU32(reader);
    reader.ReadShortString(faceName);
    reader.ReadShortString(fileName);
    faceNameChecksum = digi::ReadU32(reader);
    if (faceNameChecksum != digi::FaceNameChecksum(faceName)) return false;
    font->SetContentFontPath(context.containerPath);
    font->name.AssignString(faceName);
    fontByte = reader.ReadByte();
    if (!digi::ReadThumbnailPlace(reader, thumbnailFormat, thumbnailWidth, thumbnailHeight,
                                  thumbnailLength, thumbnailPosition))
        return false;
    fontDataLength = digi::ReadU32(reader);
    fontDataPosition = reader.Position();
    loaded = 1;
    if (!context.loadObjects) {
        digi::SkipAhead(reader, fontDataLength);
        return true;
    }
    return digi::ReadBlock(reader, fontDataLength, digi::kMaxDataBlockBytes, fontData);
}

std::unique_ptr<CQZ_Image> CQZ_MivoDigiFile_TagContentFont::LoadThumbnail(
    const CQZ_FilePath& container) {
    return digi::ReadThumbnailAt(container, thumbnailPosition, thumbnailLength, thumbnailFormat);
}

std::unique_ptr<FONT_INFO> CQZ_MivoDigiFile_TagContentFont::TakeFont() {
    return std::move(font);
}
