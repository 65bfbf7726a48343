// The binary record of an image: its picture file's bytes, then the transform
// and the coded path section of every object.
#include <unistd.h>

#include <random>
#include <string>
#include <string_view>

#include "foundation/codecs/bit_reader.h"
#include "foundation/codecs/bit_stream.h"
#include "model/kinds/image.h"
#include "model/kinds/image_assets.h"
#include "model/object/binary_record.h"

namespace {

// Pictures in records are refused beyond this size.
constexpr std::uint32_t kMaxRecordPictureBytes = 1u << 30;

// The picture and thumbnail files that reading a record stores: when the
// record is refused they are removed again, and the image points at the
// files it had before.
class StoredFilesGuard {
public:
    explicit StoredFilesGuard(CQZ_MivoObjectImage& image)
        : image_(image), picture_(image.picturePath), display_(image.displayPath) {}
    ~StoredFilesGuard() {
        if (kept_) return;
        Restore(image_.picturePath, picture_);
        Restore(image_.displayPath, display_);
    }
    StoredFilesGuard(const StoredFilesGuard&) = delete;
    StoredFilesGuard& operator=(const StoredFilesGuard&) = delete;

    // The record is read: its files stay.
    bool Keep(bool read) {
        kept_ = read;
        return read;
    }

private:
    static void Restore(CQZ_FilePath& current, const CQZ_FilePath& before) {
        const std::string path = current.GetPathUtf8();
        if (path.empty() || path == before.GetPathUtf8()) return;
        ::unlink(path.c_str());
        current = before;
    }

    CQZ_MivoObjectImage& image_;
    const CQZ_FilePath picture_;
    const CQZ_FilePath display_;
    bool kept_ = false;
};

}  // namespace

// An image's record has its name and paths but no children.
std::string CQZ_MivoObjectImage::BinaryFormRefusal() {
    return binary_record::RecordFieldsRefusal(*this);
}

void CQZ_MivoObjectImage::WriteRecordBinary(CQZ_BitStreamLittleEndian& stream, uint32_t key) {
    const std::uint32_t wordA = binary_record::FreshCodingWord();
    const std::uint32_t wordB = binary_record::FreshCodingWord();
    std::vector<std::uint8_t> bytes;
    CQZ_Image picture;
    StorePendingPicture();
    const bool readable =
        ReadWholeFile(picturePath, bytes, kMaxRecordPictureBytes) && LoadImage(picture);
    stream.WriteUInt32(0);
    stream.WriteUInt32(wordA);
    stream.WriteStringUtf8(name);
    stream.WriteUInt32(wordB);
    stream.WriteUInt32(readable ? picture.width : 0);
    stream.WriteUInt32(readable ? picture.height : 0);
    stream.WriteByte(static_cast<std::uint8_t>(readable ? pictureFormat : PICTURE_FORMAT_NONE));
    stream.WriteUInt32(readable ? static_cast<std::uint32_t>(bytes.size()) : 0);
    if (readable) stream.WriteData(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    WriteTransformBinary(stream);
    WritePathsBinary(stream, key, wordA, wordB);
}

bool CQZ_MivoObjectImage::ReadBinary(CQZ_BitReaderLittleEndian& reader, uint32_t key) {
    binary_record::CheckedReader in(reader);
    CacheReferenceScope reference(*this);
    StoredFilesGuard stored(*this);  // ends first: its files go before the scope counts
    ++reloadCount;
    NewFileIds();
    in.U32();  // always zero
    const std::uint32_t wordA = in.U32();
    if (!binary_record::ReadName(in, name)) return false;
    const std::uint32_t wordB = in.U32();
    const std::uint32_t width = in.U32();
    const std::uint32_t height = in.U32();
    const std::uint8_t format = in.U8();
    const std::uint32_t size = in.U32();
    // The stated size must fit in what is left and below the limit.
    if (!in.Ok() || format > PICTURE_FORMAT_PNG || size > kMaxRecordPictureBytes ||
        !in.Fits(size, 1))
        return false;
    std::uint32_t got = 0;
    auto bytes = reader.ReadBytes(size, got, false);
    if (size != 0 && got != size) return false;
    const std::vector<std::uint8_t> picture(bytes.get(), bytes.get() + got);
    bool pictureOk = format == PICTURE_FORMAT_NONE;
    if (!pictureOk) {
        CQZ_Image decoded;
        pictureOk = StorePictureBytes(picture, format, false) && LoadImage(decoded);
        if (pictureOk) {
            pictureWidth = width;
            pictureHeight = height;
            resolutionX = decoded.resolutionX;
            resolutionY = decoded.resolutionY;
            pictureOk = MakeThumbnail(decoded);
        }
    }
    if (!pictureOk || !ReadTransformBinary(reader) || !ReadPathsBinary(reader, key, wordA, wordB))
        return false;
    imageMatrix = transform;
    ApplyIdentityPathTransform(TRANSFORM_NONE);
    // A record without a picture has nothing to show, which is no fault.
    return stored.Keep(format == PICTURE_FORMAT_NONE || EnsureDisplaySurface());
}
