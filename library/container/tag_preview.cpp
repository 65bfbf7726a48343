/*
 * Renders preview entries to PNG while writing them, and on reading remembers where the PNG bytes
 * lie instead of decoding them. WriteStandalone has MakePreviewPicture produce each picture, which
 * for a video goes on to DrawPlayButton. Read has to mirror the layout written, where the link
 * text and video size are present for video entries alone.
 */
#include "library/container/tag_preview.h"

#include <algorithm>
#include <cmath>

#include "library/container/container_parameters.h"
#include "library/container/content_block.h"
#include "library/container/content_pictures.h"
#include "model/kinds/picture_codec.h"
#include "model/kinds/picture_surface.h"
#include "resources/resource_ids.h"
#include "workspace/window/about_splash.h"

namespace {

constexpr std::uint32_t kPreviewSide = 480;
constexpr int kVideoBrightness = -90;
constexpr int kVideoBrightnessLevel = 255;
constexpr double kPlayButtonShare = 0.7;

bool DrawPlayButton(CQZ_Image& picture, std::vector<std::uint8_t>& png) {
    CQZ_Image button;
    // Checked before any cairo object exists, so this return has nothing to release.
    if (!LoadProgramPicture(res::IDB_PLAY_BUTTON, button) || !button.HasPixels()) return false;
    // The smaller ratio keeps the button within 70 % both ways: a 100 x 100 button on a 480 x 270
    // picture gets min(3.36, 1.89) and becomes 189 x 189.
    const double scale = std::min(picture.width * kPlayButtonShare / button.width,
                                  picture.height * kPlayButtonShare / button.height);
    const double width = button.width * scale, height = button.height * scale;
    cairo_surface_t* target = NewPictureSurface(picture);
    cairo_surface_t* source = NewPictureSurface(button);
    cairo_t* cr = cairo_create(target);
    // Rounded down to whole pixels: the 189 wide button on a 480 wide picture starts at 145, not
    // 145.5.
    cairo_translate(cr, std::floor((picture.width - width) / 2),
                    std::floor((picture.height - height) / 2));
    cairo_scale(cr, scale, scale);
    // Cairo ties the source to the transform in force at this call. Set before the translate and
    // scale, the button would land unscaled in the corner.
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    const bool encoded = digi::EncodeSurfacePng(target, png);
    cairo_surface_destroy(source);
    cairo_surface_destroy(target);
    return encoded;
}

}  // namespace

bool MakePreviewPicture(const CQZ_FilePath& source, const DIGI_PREVIEW_ITEM& item,
                        std::vector<std::uint8_t>& png) {
    png.clear();
    CQZ_Image picture;
    if (!digi::ReadPictureFile(source, 24, picture)) return false;
    picture = digi::FitPicture(picture, kPreviewSide, kPreviewSide);
    // A kind other than video, even an unknown one, is encoded as a plain picture.
    if (item.kind != DIGI_PREVIEW_VIDEO) return EncodePng(picture, png) && !png.empty();
    // Darkened before the button is drawn, so the button keeps its own brightness.
    digi::AdjustPictureBrightness(picture, kVideoBrightness, kVideoBrightnessLevel);
    return DrawPlayButton(picture, png);
}

bool CQZ_MivoDigiFile_TagPreview::WriteStandalone(CQZ_BitStreamLittleEndian& stream) {
    stream.WriteUInt16(static_cast<std::uint16_t>(std::min<std::size_t>(items.size(), 0xFFFF)));
    std::size_t written = 0;
    for (const auto& item : items) {
        // Lets 65535 entries through and stops at the next, in step with the count written above.
        if (written++ == 0xFFFF) break;
        stream.WriteByte(item->reserved);
        stream.WriteByte(item->kind);
        stream.WriteUInt32(item->flags);
        if (item->kind == DIGI_PREVIEW_VIDEO) {
            stream.WriteShortStringUtf8(item->mediaText);
            stream.WriteUInt16(item->videoWidth);
            stream.WriteUInt16(item->videoHeight);
        }
        std::vector<std::uint8_t> png;
        // A picture that cannot be made is stored with length 0, and its entry stays so that the
        // count holds.
        if (!MakePreviewPicture(item->picture, *item, png)) png.clear();
        stream.WriteUInt32(static_cast<std::uint32_t>(png.size()));
        if (!png.empty()) stream.WriteData(png.data(), static_cast<std::uint32_t>(png.size()));
    }
    return true;
}

bool CQZ_MivoDigiFile_TagPreview::Read(CQZ_BitReaderLittleEndian& reader, DIGI_CONTEXT&) {
    Clear();
    const std::uint16_t count = digi::ReadU16(reader);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each entry takes at least six bytes: a count beyond the data ends here.
        if (reader.BytesLeft() < 6) break;
        auto item = std::make_unique<DIGI_PREVIEW_ITEM>();
        item->reserved = reader.ReadByte();
        item->kind = reader.ReadByte();
        item->flags = digi::ReadU32(reader);
        if (item->kind == DIGI_PREVIEW_VIDEO) {
            reader.ReadShortString(item->mediaText);
            item->videoWidth = digi::ReadU16(reader);
            item->videoHeight = digi::ReadU16(reader);
        }
        const std::uint32_t length = digi::ReadU32(reader);
        item->picturePosition = reader.Position();
        const bool present = digi::SkipAhead(reader, length);
        // A length that runs past the data becomes 0. The entry is kept, but reading stops, as the
        // start of the next one is unknown; the result is still true.
        item->pictureLength = present ? length : 0;
        items.push_back(std::move(item));
        if (!present) break;
    }
    loaded = 1;
    return true;
}
