#include "library/container/tag_content_pattern.h"

#include <algorithm>

#include "library/container/container_parameters.h"
#include "library/container/content_block.h"
#include "library/container/content_pictures.h"
#include "library/container/digi_kinds.h"
#include "library/container/tag_contents.h"
#include "model/kinds/picture_codec.h"
#include "ui/file_dialog/media_importer.h"

namespace {

constexpr std::uint32_t kPatternThumbnailSide = 80;
constexpr int kPatternThumbnailQuality = 80;

bool ExtensionIs(const CQZ_FilePath& path, std::u16string_view a, std::u16string_view b = {}) {
    std::u16string extension = path.GetExtension();
    for (char16_t& c : extension)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return extension == a || (!b.empty() && extension == b);
}

}  // namespace

bool CQZ_MivoDigiFile_TagContentPattern::SetImage(const CQZ_FilePath& picture) {
    bool opens = false;
    if (!picture.IsEmpty()) {
        if (std::unique_ptr<CQZ_MediaImporter> importer = FindMediaImporterForFile(picture))
            opens = importer->Open(picture);
        else {
            CQZ_Image probe;
            opens = digi::ReadPictureFile(picture, 32, probe);
        }
    }
    if (opens)
        source.Assign(picture);
    else
        source.SetPath(nullptr);
    return opens;
}

bool CQZ_MivoDigiFile_TagContentPattern::Write(CQZ_BitStreamLittleEndian& stream, DIGI_CONTEXT&) {
    stream.WriteUInt32(patternValue);
    CQZ_Image opaque;
    std::vector<std::uint8_t> thumb;
    if (digi::ReadPictureFile(source, 24, opaque) &&
        (opaque.width > kPatternThumbnailSide || opaque.height > kPatternThumbnailSide)) {
        const CQZ_Image small =
            digi::FitPicture(opaque, kPatternThumbnailSide, kPatternThumbnailSide);
        if (digi::EncodePictureJpeg(small, kPatternThumbnailQuality, thumb)) {
            thumbnailWidth = static_cast<std::uint16_t>(small.width);
            thumbnailHeight = static_cast<std::uint16_t>(small.height);
        }
    }
    thumbnailFormat = thumb.empty() ? digi::kPictureNone : digi::kPictureJpeg;
    if (thumb.empty()) thumbnailWidth = thumbnailHeight = 0;
    stream.WriteByte(thumbnailFormat);
    stream.WriteUInt16(thumbnailWidth);
    stream.WriteUInt16(thumbnailHeight);
    stream.WriteUInt32(static_cast<std::uint32_t>(thumb.size()));
    if (!thumb.empty()) stream.WriteData(thumb.data(), static_cast<std::uint32_t>(thumb.size()));

    CQZ_Image full;
    const bool readable = digi::ReadPictureFile(source, 32, full);
    imageWidth =
        readable ? static_cast<std::uint16_t>(std::min<std::uint32_t>(full.width, 0xFFFF)) : 0;
    imageHeight =
        readable ? static_cast<std::uint16_t>(std::min<std::uint32_t>(full.height, 0xFFFF)) : 0;
    bitsPerPixel = 32;
    resolutionX = static_cast<std::uint16_t>(readable && full.resolutionX > 0 ? full.resolutionX : 72);
    resolutionY = static_cast<std::uint16_t>(readable && full.resolutionY > 0 ? full.resolutionY : 72);
    stream.WriteUInt16(imageWidth);
    stream.WriteUInt16(imageHeight);
    stream.WriteByte(bitsPerPixel);
    stream.WriteUInt16(resolutionX);
    stream.WriteUInt16(resolutionY);

    std::vector<std::uint8_t> bytes;
    if (readable) {
        if (ExtensionIs(source, u"jpg", u"jpeg")) {
            imageFormat = digi::kPictureJpeg;
            source.ReadDataVector(bytes);
        } else if (ExtensionIs(source, u"png")) {
            imageFormat = digi::kPicturePng;
            source.ReadDataVector(bytes);
        } else {
            imageFormat = digi::kPicturePng;
            EncodePng(full, bytes);
        }
    }
    stream.WriteByte(imageFormat);
    imageLength = digi::WritePaddedDataBlock(stream, bytes);
    return true;
}

bool CQZ_MivoDigiFile_TagContentPattern::Read(CQZ_BitReaderLittleEndian& reader,
                                              DIGI_CONTEXT& context) {
    image.clear();
    patternValue = digi::ReadU32(reader);
    if (!digi::ReadThumbnailPlace(reader, thumbnailFormat, thumbnailWidth, thumbnailHeight,
                                  thumbnailLength, thumbnailPosition))
        return false;
    imageWidth = digi::ReadU16(reader);
    imageHeight = digi::ReadU16(reader);
    bitsPerPixel = reader.ReadByte();
    resolutionX = digi::ReadU16(reader);
    resolutionY = digi::ReadU16(reader);
    imageFormat = reader.ReadByte();
    imageLength = digi::ReadU32(reader);
    imagePosition = reader.Position();
    loaded = 1;
    if (!context.loadObjects) {
        digi::SkipAhead(reader, imageLength);
        return true;
    }
    return digi::ReadBlock(reader, imageLength, digi::kMaxDataBlockBytes, image);
}

std::unique_ptr<CQZ_Image> CQZ_MivoDigiFile_TagContentPattern::LoadThumbnail(
    const CQZ_FilePath& container) {
    return digi::ReadThumbnailAt(container, thumbnailPosition, thumbnailLength, thumbnailFormat);
}

std::unique_ptr<CQZ_Image> CQZ_MivoDigiFile_TagContentPattern::DecodeImage() const {
    return digi::DecodeThumbnail(imageFormat, image);
}

std::unique_ptr<CQZ_Image> LoadPatternImage(const CQZ_FilePath& container, void* contentContext) {
    CQZ_MivoDigiPattern pattern;
    if (!pattern.LoadFromFile(container, DIGI_LOAD_CONTENT_ONLY | DIGI_LOAD_OBJECTS,
                              contentContext))
        return nullptr;
    CQZ_MivoDigiFile_TagContentPattern* tag = pattern.GetContentPatternTag();
    return tag != nullptr ? tag->DecodeImage() : nullptr;
}
