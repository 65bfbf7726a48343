#include "library/patterns/pattern_fill.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "foundation/codecs/bit_reader.h"
#include "foundation/codecs/bit_stream.h"
#include "foundation/codecs/crypto.h"
#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "foundation/text/log_file.h"
#include "library/container/tag_content_pattern.h"
#include "model/kinds/picture.h"
#include "model/kinds/picture_codec.h"

namespace {

struct PatternCacheEntry {
    CQZ_FilePath cachePath;
    CQZ_FilePath thumbnailPath;
    int references = 1;
};

std::uint32_t g_patternCounter = 1;

std::map<std::u16string, PatternCacheEntry>& PatternCache() {
    static std::map<std::u16string, PatternCacheEntry> cache;
    return cache;
}

CQZ_FilePath& PatternCacheFolderOverride() {
    static CQZ_FilePath folder;
    return folder;
}

CQZ_FilePath PatternCacheFile(const char* format, std::uint32_t sequence, std::uint32_t random) {
    char name[96];
    std::snprintf(name, sizeof name, format, static_cast<int>(sequence), static_cast<int>(random));
    const CQZ_FilePath folder = PatternCacheFolder();
    folder.CreateFolder();
    CQZ_FilePath file;
    std::u16string wide(name, name + std::char_traits<char>::length(name));
    BuildFilePathInFolder(file, wide.c_str(), folder);
    return file;
}

// The key of the enciphered cache kinds: made once per process, never
// stored, so the cached pictures of one run are of no use outside it.
const std::uint8_t* PatternCipherKey() {
    static const std::array<std::uint8_t, AES_KEY_BYTES> key = [] {
        std::array<std::uint8_t, AES_KEY_BYTES> made{};
        std::random_device device;
        for (std::uint8_t& byte : made) byte = static_cast<std::uint8_t>(device());
        return made;
    }();
    return key.data();
}

bool EncipherPatternData(const std::vector<std::uint8_t>& plain, std::vector<std::uint8_t>& out) {
    CQZ_Bytes block;
    std::size_t length = 0;
    if (!EncryptAesCtr(PatternCipherKey(), plain.data(), plain.size(), &block, &length))
        return false;
    out.assign(block.get(), block.get() + length);
    return true;
}

// In place; false for data this process did not encipher, or altered.
bool DecipherPatternData(std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < CIPHER_OVERHEAD_BYTES) return false;
    CQZ_Bytes plain = DecryptAesCtr(bytes.data(), bytes.size(), PatternCipherKey(), false);
    if (plain == nullptr) return false;
    const std::size_t length = bytes.size() - CIPHER_OVERHEAD_BYTES;
    bytes.assign(plain.get(), plain.get() + length);
    return true;
}

bool SameDouble(double a, double b) {
    return a == b;
}  // a NaN is never equal

std::u16string LowerAscii(std::u16string text) {
    for (char16_t& c : text) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return text;
}

}  // namespace

void SetPatternCacheFolder(const CQZ_FilePath& folder) {
    PatternCacheFolderOverride() = folder;
}

CQZ_FilePath PatternCacheFolder() {
    if (!PatternCacheFolderOverride().IsEmpty()) return PatternCacheFolderOverride();
    return GetAppFolders().folders[APP_FOLDER_ASSETS];
}

int PatternCacheReferences(const CQZ_FilePath& cacheFile) {
    const auto found = PatternCache().find(cacheFile.GetFileName());
    return found == PatternCache().end() ? 0 : found->second.references;
}

PATTERN_FILL::PATTERN_FILL() : sequenceNumber(g_patternCounter) {}

PATTERN_FILL::PATTERN_FILL(const PATTERN_FILL& other)
    : CQZ_PatternFillRecord(other), sequenceNumber(0) {
    Assign(other);
}

void PATTERN_FILL::Assign(const PATTERN_FILL& other) {
    if (&other == this) return;
    const_cast<PATTERN_FILL&>(other).AddCacheRef();
    ReleaseCacheRef();
    const double keptLimit = thumbnailLimit, keptAlpha = lastFillAlpha;
    sourcePath = other.sourcePath;
    importCopyPath = other.importCopyPath;
    thumbnailPath = other.thumbnailPath;
    cachePath = other.cachePath;
    originX = other.originX;
    originY = other.originY;
    tileWidth = other.tileWidth;
    tileHeight = other.tileHeight;
    rotation = other.rotation;
    skew = other.skew;
    dataId3 = other.dataId3;
    dataId4 = other.dataId4;
    sourceType = other.sourceType;
    offsetType = other.offsetType;
    offset = other.offset;
    transformSync = other.transformSync;
    mirrorH = other.mirrorH;
    mirrorV = other.mirrorV;
    cacheDataKind = other.cacheDataKind;
    sourceDataKind = other.sourceDataKind;
    thumbnailResolution = other.thumbnailResolution;
    thumbnailWidth = other.thumbnailWidth;
    thumbnailHeight = other.thumbnailHeight;
    randomId = other.randomId;
    sequenceNumber = other.sequenceNumber;
    imageWidth = other.imageWidth;
    imageHeight = other.imageHeight;
    imageDpiX = other.imageDpiX;
    imageDpiY = other.imageDpiY;
    thumbnailLimit = keptLimit;
    lastFillAlpha = keptAlpha;
    ++changeCounter;
}

bool PATTERN_FILL::IsEqual(const PATTERN_FILL& o) const {
    return dataId3 == o.dataId3 && dataId4 == o.dataId4 && SameDouble(originX, o.originX) &&
           SameDouble(originY, o.originY) && SameDouble(tileWidth, o.tileWidth) &&
           SameDouble(tileHeight, o.tileHeight) && SameDouble(rotation, o.rotation) &&
           SameDouble(skew, o.skew) && offsetType == o.offsetType && sourceType == o.sourceType &&
           SameDouble(offset, o.offset) && transformSync == o.transformSync &&
           mirrorH == o.mirrorH && mirrorV == o.mirrorV;
}

bool PATTERN_FILL::IsDifferent(const CQZ_PatternFillRecord& other) const {
    const auto* fill = dynamic_cast<const PATTERN_FILL*>(&other);
    return fill == nullptr || !IsEqual(*fill);
}

void PATTERN_FILL::NewCacheNames() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    randomId = static_cast<std::uint32_t>(std::rand() % 32768) % 999999u + 1u;
    sequenceNumber = TakePatternNumber();
}

bool PATTERN_FILL::SetFromFile(const CQZ_FilePath& source) {
    if (LowerAscii(source.GetPath()) == LowerAscii(sourcePath.GetPath()) && !sourcePath.IsEmpty())
        return true;
    ++changeCounter;
    ReleaseCacheRef();
    NewCacheNames();
    CQZ_Image image;
    if (!LoadSourceImage(source, image, true)) {
        sourcePath.Destroy();
        importCopyPath.Destroy();
        thumbnailPath.Destroy();
        cachePath.Destroy();
        return false;
    }
    sourcePath = source;
    imageWidth = image.width;
    imageHeight = image.height;
    imageDpiX = image.resolutionX;
    imageDpiY = image.resolutionY;
    importCopyPath = source;
    WriteThumbnail(image);
    AddCacheRef();
    return true;
}

bool PATTERN_FILL::LoadSourceImage(const CQZ_FilePath& path, CQZ_Image& image, bool keepCopy) {
    if (path.IsEmpty() || !path.Exists()) return false;
    std::vector<std::uint8_t> bytes;
    if (!path.ReadDataVector(bytes)) return false;
    const std::u16string extension = LowerAscii(path.GetExtension());
    if (extension == u"mivopat") {
        // The picture of the container's pattern tag; the container's other
        // contents are not decoded.
        std::unique_ptr<CQZ_Image> picture = LoadPatternImage(path, nullptr);
        if (picture == nullptr || !picture->HasPixels()) return false;
        image = std::move(*picture);
        if (!keepCopy) return true;
        sourceDataKind = 2;
        std::vector<std::uint8_t> png;
        return EncodePng(image, png) && StorePngData(png, false);
    }
    if (extension == u"jpg" || extension == u"jpeg") {
        if (!DecodeJpeg(bytes, image)) return false;
        if (!keepCopy) return true;
        sourceDataKind = PATTERN_DATA_JPEG;
        return StoreJpegData(bytes, false);
    }
    if (!DecodePicture(bytes, image)) return false;
    if (!keepCopy) return true;
    sourceDataKind = 2;
    std::vector<std::uint8_t> png;
    return EncodePng(image, png) && StorePngData(png, false);
}

bool PATTERN_FILL::ReadCachedBytes(std::vector<std::uint8_t>& bytes, bool& jpeg) const {
    if (cachePath.IsEmpty() || !cachePath.Exists()) return false;
    if (!cachePath.ReadDataVector(bytes)) return false;
    const std::u16string extension = cachePath.GetExtension();
    jpeg = extension == u"jpg" || extension == u"jpgx";
    if (extension == u"jpg" || extension == u"png") return true;
    if (extension == u"jpgx" || extension == u"pngx") return DecipherPatternData(bytes);
    return false;
}

bool PATTERN_FILL::LoadCachedImage(CQZ_Image& image) const {
    std::vector<std::uint8_t> bytes;
    bool jpeg = false;
    if (!ReadCachedBytes(bytes, jpeg)) return false;
    return jpeg ? DecodeJpeg(bytes, image) : DecodePng(bytes, image);
}

bool PATTERN_FILL::GetCachedData(std::vector<std::uint8_t>& bytes) const {
    return cacheDataKind == PATTERN_DATA_JPEG && cachePath.ReadDataVector(bytes);
}

bool PATTERN_FILL::StoreData(const std::vector<std::uint8_t>& bytes, bool withImportCopy, bool jpeg,
                             bool enciphered) {
    std::vector<std::uint8_t> stored;
    if (enciphered && !EncipherPatternData(bytes, stored)) return false;
    const std::vector<std::uint8_t>& written = enciphered ? stored : bytes;
    const std::string extension = std::string(jpeg ? "jpg" : "png") + (enciphered ? "x" : "");
    const std::string plain = "pat_%d_%d." + extension;
    const std::string copy = "pat_import_%d_%d." + extension;
    cachePath = PatternCacheFile(plain.c_str(), sequenceNumber, randomId);
    const auto size = static_cast<std::uint32_t>(written.size());
    if (!cachePath.WriteData(written.data(), size, true)) return false;
    if (withImportCopy) {
        importCopyPath = PatternCacheFile(copy.c_str(), sequenceNumber, randomId);
        importCopyPath.WriteData(written.data(), size, true);
    }
    cacheDataKind = jpeg ? (enciphered ? PATTERN_DATA_JPEG_ENCIPHERED : PATTERN_DATA_JPEG)
                         : (enciphered ? PATTERN_DATA_PNG_ENCIPHERED : PATTERN_DATA_PNG);
    return true;
}

bool PATTERN_FILL::StoreJpegData(const std::vector<std::uint8_t>& bytes, bool withImportCopy) {
    return !bytes.empty() && StoreData(bytes, withImportCopy, true, dataId3 != 0);
}

bool PATTERN_FILL::StorePngData(const std::vector<std::uint8_t>& bytes, bool withImportCopy) {
    return !bytes.empty() && StoreData(bytes, withImportCopy, false, dataId3 != 0);
}

bool PATTERN_FILL::WriteThumbnail(CQZ_Image& image) {
    if (!image.HasPixels()) return false;
    const double dpiX = image.resolutionX > 0 ? image.resolutionX : 72.0,
                 dpiY = image.resolutionY > 0 ? image.resolutionY : 72.0;
    if (image.width / dpiX > thumbnailLimit || image.height / dpiY > thumbnailLimit) {
        const double side = thumbnailResolution * thumbnailLimit;
        const double factor = std::min(side / image.width, side / image.height);
        image =
            ResamplePicture(image, std::max(1u, static_cast<std::uint32_t>(image.width * factor)),
                            std::max(1u, static_cast<std::uint32_t>(image.height * factor)));
    }
    thumbnailWidth = image.width;
    thumbnailHeight = image.height;
    thumbnailPath = PatternCacheFile("pat_%d_%d_th.png", sequenceNumber, randomId);
    std::vector<std::uint8_t> png;
    return EncodePng(image, png) &&
           thumbnailPath.WriteData(png.data(), static_cast<std::uint32_t>(png.size()), true);
}

void AddPatternCacheRef(const CQZ_FilePath& cachePath, const CQZ_FilePath& thumbnailPath) {
    if (cachePath.IsEmpty() || !cachePath.Exists()) return;
    const std::u16string name = cachePath.GetFileName();
    auto found = PatternCache().find(name);
    if (found != PatternCache().end()) {
        ++found->second.references;
        TraceDebugMessage("add ref: %d -> %s\n", found->second.references,
                          cachePath.GetPathUtf8().c_str());
        return;
    }
    PatternCache().emplace(name, PatternCacheEntry{cachePath, thumbnailPath, 1});
    TraceDebugMessage("new entry: %s\n", cachePath.GetPathUtf8().c_str());
}

void ReleasePatternCacheRef(const CQZ_FilePath& cachePath) {
    auto found = PatternCache().find(cachePath.GetFileName());
    if (cachePath.IsEmpty() || found == PatternCache().end()) {
        TraceDebugMessage("no release: %s\n", cachePath.GetPathUtf8().c_str());
        return;
    }
    PatternCacheEntry& entry = found->second;
    if (--entry.references <= 0) {
        entry.references = 0;
        entry.cachePath.DeleteFile();
        entry.thumbnailPath.DeleteFile();
    }
    TraceDebugMessage("release: %d -> %s\n", entry.references, cachePath.GetPathUtf8().c_str());
    if (entry.references == 0) PatternCache().erase(found);
}

std::uint32_t TakePatternNumber() {
    return g_patternCounter++;
}

void FreePatternCache() {
    PatternCache().clear();
}

void PATTERN_FILL::AddCacheRef() {
    AddPatternCacheRef(cachePath, thumbnailPath);
}

void PATTERN_FILL::ReleaseCacheRef() {
    ReleasePatternCacheRef(cachePath);
}

bool PATTERN_FILL::ReadBinary(CQZ_BitReader& reader) {
    ++changeCounter;
    ReleaseCacheRef();
    NewCacheNames();
    reader.ReadInt32();  // reserved
    originX = reader.ReadFloat();
    originY = reader.ReadFloat();
    tileWidth = reader.ReadFloat();
    tileHeight = reader.ReadFloat();
    offsetType = reader.ReadByte();
    offset = reader.ReadFloat();
    rotation = reader.ReadFloat();
    skew = reader.ReadFloat();
    transformSync = reader.ReadByte() != 0;
    mirrorV = reader.ReadByte() != 0;
    mirrorH = reader.ReadByte() != 0;
    reader.ReadInt16();  // the picture's size, known again once it is decoded
    reader.ReadInt16();
    sourceDataKind = reader.ReadByte();
    const auto length = static_cast<std::uint32_t>(reader.ReadInt32());
    cachePath.Destroy();
    thumbnailPath.Destroy();
    // The length comes from the file: it may not claim more than is there.
    if (length > reader.BytesLeft()) {
        reader.Seek(reader.Position() + static_cast<std::uint32_t>(reader.BytesLeft()));
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (length > 0) {
        std::uint32_t got = 0;
        std::unique_ptr<std::uint8_t[]> data = reader.ReadBytes(length, got, false);
        if (data == nullptr || got != length) return false;
        bytes.assign(data.get(), data.get() + length);
    }
    // An enciphered picture stays enciphered; one that does not decipher
    // (another run's, or altered) is no picture.
    const bool enciphered = sourceDataKind == PATTERN_DATA_JPEG_ENCIPHERED ||
                            sourceDataKind == PATTERN_DATA_PNG_ENCIPHERED;
    if (enciphered && !DecipherPatternData(bytes)) bytes.clear();
    if (sourceDataKind != PATTERN_DATA_NONE && !bytes.empty()) {
        CQZ_Image image;
        const bool jpeg =
            sourceDataKind == PATTERN_DATA_JPEG || sourceDataKind == PATTERN_DATA_JPEG_ENCIPHERED;
        const bool stored = StoreData(bytes, false, jpeg, enciphered || dataId3 != 0);
        if (stored && (jpeg ? DecodeJpeg(bytes, image) : DecodePng(bytes, image)))
            WriteThumbnail(image);
    }
    AddCacheRef();
    return true;
}

void PATTERN_FILL::WriteBinary(CQZ_BitStream& stream) const {
    stream.WriteUInt32(0);
    stream.WriteFloat(static_cast<float>(originX));
    stream.WriteFloat(static_cast<float>(originY));
    stream.WriteFloat(static_cast<float>(tileWidth));
    stream.WriteFloat(static_cast<float>(tileHeight));
    stream.WriteByte(static_cast<std::uint8_t>(offsetType));
    stream.WriteFloat(static_cast<float>(offset));
    stream.WriteFloat(static_cast<float>(rotation));
    stream.WriteFloat(static_cast<float>(skew));
    stream.WriteByte(transformSync ? 1 : 0);
    stream.WriteByte(mirrorV ? 1 : 0);
    stream.WriteByte(mirrorH ? 1 : 0);
    CQZ_Image image;
    const bool decoded = LoadCachedImage(image);
    stream.WriteUInt16(static_cast<std::uint16_t>(decoded ? image.width : 0));
    stream.WriteUInt16(static_cast<std::uint16_t>(decoded ? image.height : 0));
    stream.WriteByte(static_cast<std::uint8_t>(cacheDataKind));
    std::vector<std::uint8_t> bytes;
    if (!cachePath.ReadDataVector(bytes)) bytes.clear();
    stream.WriteUInt32(static_cast<std::uint32_t>(bytes.size()));
    if (!bytes.empty()) stream.WriteData(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}
