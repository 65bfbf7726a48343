// The "pattern_fill" and "gradient_fill" children of an object element, the
// same in versions 4, 5 and 6. A pattern fill carries its picture as Base64
// data, except in undo and auto-save snapshots, which name the pattern
// cache's files instead (a fill kept without a cache carries it there too).
// Those names are taken only from snapshot reads and only inside the
// program's temporary folder: the cache deletes its files when their last
// fill goes.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "model/kinds/image_assets.h"
#include "model/kinds/picture.h"
#include "model/kinds/picture_codec.h"
#include "model/object/object.h"
#include "model/render/gradient.h"
#include "platform/files/file_system.h"
#include "platform/text/utf.h"
#include "projectfile/context/mesk_context.h"
#include "projectfile/v456/attribute_elements.h"
#include "projectfile/v456/attribute_values.h"
#include "projectfile/v456/kept_attachments.h"
#include "projectfile/v456/v456_elements.h"

using namespace mesk_attr;

namespace {

// A JPEG pattern source read back from its import copy; larger files are
// not patterns.
constexpr std::uint64_t kMaxPatternFileBytes = 256ull << 20;

constexpr const char* kSourceWords[] = {"library", "file", "mivopat"};
// ReadPlacement stores the position of the matching word as the offset kind: "none" is 0, "row" 1
// and "column" 2.
constexpr const char* kOffsetWords[] = {"none", "row", "column"};
constexpr const char* kDataWords[] = {"jpg", "png"};
constexpr const char* kGradientWords[] = {"l", "r"};

constexpr WORD_LIST kSource{kSourceWords, 0};
constexpr WORD_LIST kOffset{kOffsetWords, 0};
constexpr WORD_LIST kDataKind{kDataWords, MESK_PATTERN_DATA_JPEG};
constexpr WORD_LIST kGradientType{kGradientWords, 0};

// The names follow the matrix row by row: name i belongs to row i / 3 and column i % 3. Entry 5,
// "f", is therefore row 1, column 2, and "gf" is the same cell of the second matrix.
constexpr const char* kMatrixNames[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
constexpr const char* kSecondMatrixNames[] = {"ga", "gb", "gc", "gd", "ge", "gf", "gg", "gh", "gi"};

// --- Where cache files may lie ---------------------------------------------------

// A file directly inside the program's temporary folder or its asset folder,
// where the pattern cache keeps its files, itself no link (it need not exist
// yet).
bool IsProgramTempFile(const CQZ_FilePath& file) {
    const std::string path = platform::Utf16ToUtf8(file.GetPath());
    const CQZ_FilePath& assets = GetAppFolders().folders[APP_FOLDER_ASSETS];
    // The asset folder is tried first, and only when it is set. A file that is not directly in it
    // may still pass through the temporary folder below.
    if (!assets.IsEmpty() && IsPlainFileDirectlyIn(assets.GetPathUtf8(), path, true)) return true;
    CQZ_FilePath probe;
    // The temporary folder is found by asking for a file path in it and cutting off the last part:
    // /tmp/app/probe would give /tmp/app. If no such path can be made, the file is refused.
    if (!MakeTempFilePath(probe, u"probe", true)) return false;
    const std::string probeText = platform::Utf16ToUtf8(probe.GetPath());
    return IsPlainFileDirectlyIn(probeText.substr(0, probeText.rfind('/')), path, true);
}

// A cache path of the element, when the read may take it.
void ReadCachePath(const MESK_CONTEXT& context, const CQZ_XmlElement& element, const char* name,
                   CQZ_FilePath& path) {
    CQZ_XmlElement value;
    // In each case that refuses the value, the path keeps what the fill already had. A missing
    // attribute therefore does not clear it.
    if (!element.GetAttribute(name, value) || value.text.IsEmpty()) return;
    if ((context.readFlags & MESK_CONTEXT_READ_SNAPSHOT) == 0) return;
    const CQZ_FilePath candidate(value.text.ToWString());
    if (IsProgramTempFile(candidate)) path = candidate;
}

// The source path doubles as the import copy, which a read without embedded
// data loads, only in the program's own snapshots: any other file names it as
// it pleases, and must not have a file of the user's read in as its picture.
void TakeSourceAsImportCopy(const MESK_CONTEXT& context, MESK_PATTERN_FILL& fill) {
    if ((context.readFlags & MESK_CONTEXT_READ_SNAPSHOT) != 0) fill.importCopy = fill.source;
}

void WritePathAttribute(CQZ_XmlWriter& writer, const char* name, const CQZ_FilePath& path) {
    writer << " " << name << "=\"";
    writer.WritePath(path);
    writer << "\"";
}

void ReadPlacement(MESK_PATTERN_FILL& fill, const CQZ_XmlElement& element) {
    ReadDouble(element, "origin_x", fill.originX);
    ReadDouble(element, "origin_y", fill.originY);
    ReadDouble(element, "width", fill.tileWidth);
    ReadDouble(element, "height", fill.tileHeight);
    ReadDouble(element, "rotate", fill.rotation);
    ReadDouble(element, "skew", fill.skew);
    CQZ_XmlElement value;
    if (element.GetAttribute("offset_type", value)) {
        // The bound has to match the number of words in kOffsetWords. Case is ignored here, so
        // "Row" gives 1, and an unknown word leaves the kind as it was.
        for (std::int32_t kind = 0; kind < 3; ++kind) {
            if (platform::WideCompareNoCase(value.text.view(),
                                            platform::Utf8ToUtf16(kOffsetWords[kind])) == 0) {
                fill.offsetKind = kind;
            }
        }
    }
    ReadDouble(element, "offset", fill.offset);
    ReadBool(element, "transform_sync", fill.transformSync);
    ReadBool(element, "mirror_h", fill.mirrorH);
    ReadBool(element, "mirror_v", fill.mirrorV);
}

bool DecodeBase64Attribute(const CQZ_XmlElement& element, const char* name,
                           std::vector<std::uint8_t>& bytes) {
    CQZ_XmlElement value;
    if (!element.GetAttribute(name, value)) return false;
    std::uint32_t size = 0;
    std::unique_ptr<std::uint8_t[]> data(value.GetBase64Data(size, false));
    if (data == nullptr) return false;
    // The bytes are replaced only after decoding has succeeded; on false the vector is as the
    // caller passed it.
    bytes.assign(data.get(), data.get() + size);
    return true;
}

// Stores the bytes as the fill's cache (and import copy) and makes its thumbnail.
bool StoreDecoded(CQZ_MeskAttributeServices& services, MESK_PATTERN_FILL& fill,
                  const std::vector<std::uint8_t>& bytes, std::int32_t kind, bool importCopy,
                  const CQZ_Image& image) {
    // The store comes first and decides the result, so no thumbnail is written for a picture that
    // the cache did not take. The bytes and the image have to show the same picture: one goes to
    // the cache, the other becomes the thumbnail.
    if (!services.StoreImageData(fill, bytes, kind, importCopy)) return false;
    services.WriteThumbnail(fill, image);
    return true;
}

// The picture of "img_data", its bytes and their kind: JPEG first when the
// file says so, then PNG. False when there is none that decodes.
bool DecodeEmbeddedImage(const CQZ_XmlElement& element, std::int32_t declaredKind,
                         std::vector<std::uint8_t>& bytes, std::int32_t& kind, CQZ_Image& image) {
    if (!DecodeBase64Attribute(element, "img_data", bytes)) return false;
    kind = MESK_PATTERN_DATA_JPEG;
    // Data declared as JPEG that does not decode as such gets a second try as PNG. The kind handed
    // back is the one that decoded, which can differ from the declared one. Data declared as PNG
    // is not tried as JPEG.
    if (declaredKind == MESK_PATTERN_DATA_JPEG && DecodeJpeg(bytes, image)) return true;
    kind = MESK_PATTERN_DATA_PNG;
    return DecodePng(bytes, image);
}

// A picture no pattern cache took stays with the fill as the file gave it.
void KeepPicture(MESK_PATTERN_FILL& fill, std::vector<std::uint8_t>&& bytes, std::int32_t kind) {
    // The bytes are moved into a shared, constant buffer, so copies of the fill, such as the one
    // WritePatternFill makes, point to the same picture instead of duplicating it.
    fill.keptPicture = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    fill.dataKind = kind;
}

// The picture bytes a fill is written with: a kept fill's own, else what the
// cache holds (JPEG while it keeps the JPEG bytes, else its picture as PNG).
// True for JPEG bytes.
bool PictureToWrite(CQZ_MeskAttributeServices* services, bool kept, const MESK_PATTERN_FILL& fill,
                    std::vector<std::uint8_t>& bytes) {
    // Kept fills are answered here without touching services, which may be null for them. For any
    // other fill the caller must pass a services object, and WritePatternFill has returned before
    // this point if there is none.
    if (kept) {
        if (fill.keptPicture != nullptr) bytes = *fill.keptPicture;
        return fill.dataKind == MESK_PATTERN_DATA_JPEG;
    }
    // Cached JPEG bytes go out unchanged, so repeated saving does not lose quality through a new
    // JPEG encoding. If they are missing or empty, the picture is written as PNG instead.
    if (fill.dataKind == MESK_PATTERN_DATA_JPEG && services->GetCachedData(fill, bytes) &&
        !bytes.empty()) {
        return true;
    }
    bytes.clear();
    CQZ_Image image;
    // A picture that cannot be loaded or encoded leaves the vector empty, and the caller then
    // writes no "img_data" at all.
    if (!services->LoadCachedImage(fill, image) || !EncodePng(image, bytes)) bytes.clear();
    return false;
}

// Without embedded data: the cache file while it exists, else the import copy.
void ReloadImage(CQZ_MeskAttributeServices& services, MESK_PATTERN_FILL& fill) {
    // A cache file that is still there is used as it is. The import copy is needed only when that
    // file has gone, and without either the fill stays without a reloaded picture.
    if (!fill.cache.GetPath().empty() && fill.cache.Exists()) return;
    if (fill.importCopy.GetPath().empty()) return;
    CQZ_Image image;
    if (fill.dataKind == MESK_PATTERN_DATA_JPEG) {
        std::vector<std::uint8_t> bytes;
        // ReadWholeFile reports success as 0. The JPEG bytes are stored as read, without encoding
        // them again, and importCopy is false because the import copy is where they came from.
        if (platform::ReadWholeFile(platform::Utf16ToUtf8(fill.importCopy.GetPath()), bytes,
                                    kMaxPatternFileBytes) == 0 &&
            DecodeJpeg(bytes, image) &&
            StoreDecoded(services, fill, bytes, MESK_PATTERN_DATA_JPEG, false, image)) {
            return;
        }
    }
    std::vector<std::uint8_t> png;
    // Reached for PNG fills, and for JPEG fills whose file could not be read, decoded or stored.
    // Whatever the services can load is converted, so the cache gets PNG data here.
    if (services.LoadSourceImage(fill.importCopy, image) && EncodePng(image, png)) {
        StoreDecoded(services, fill, png, MESK_PATTERN_DATA_PNG, false, image);
    }
}

// The flag records that this fill owes one ReleaseCacheRef. Without services no reference is taken
// and the flag is not set, so the two stay in step.
void TakeCacheRef(CQZ_MeskAttributeServices* services, MESK_PATTERN_FILL& fill) {
    if (services == nullptr) return;
    services->AddCacheRef(fill);
    fill.holdsCacheRef = true;
}

void WritePoint(CQZ_XmlWriter& writer, const char* xName, const char* yName, const POINT_2D& p) {
    WriteDouble(writer, xName, p.x);
    WriteDouble(writer, yName, p.y);
}

void ReadPoint(const CQZ_XmlElement& element, const char* xName, const char* yName, POINT_2D& p) {
    ReadDouble(element, xName, p.x);
    ReadDouble(element, yName, p.y);
}

// The attribute names of one point in the three sets (end, anchor, shown).
struct GRADIENT_POINT_NAMES {
    // Two neighbouring names make one x and y pair, and each pair belongs to one point set. The
    // member pointer picks the same point out of whichever set it is applied to, so one row serves
    // all three.
    std::array<const char*, 6> names;  // x, y, xa, ya, xd, yd
    POINT_2D GRADIENT_POINTS::*point;
};

// Both the writer and the reader walk this table, so a row added or renamed here changes the two
// together. The row for start puts "x1" in drawn, "x1a" in base and "x1d" in applied.
constexpr GRADIENT_POINT_NAMES kGradientPoints[] = {
    {{"x1", "y1", "x1a", "y1a", "x1d", "y1d"}, &GRADIENT_POINTS::start},
    {{"x2", "y2", "x2a", "y2a", "x2d", "y2d"}, &GRADIENT_POINTS::end},
    {{"rx1", "ry1", "rx1a", "ry1a", "rx1d", "ry1d"}, &GRADIENT_POINTS::radius1},
    {{"rx2", "ry2", "rx2a", "ry2a", "rx2d", "ry2d"}, &GRADIENT_POINTS::radius2},
};
// An elliptical gradient's second outer point: only its files have it, and
// older readers draw its circle through radius point 2.
constexpr GRADIENT_POINT_NAMES kEllipsePoint = {{"rx3", "ry3", "rx3a", "ry3a", "rx3d", "ry3d"},
                                                &GRADIENT_POINTS::radius2Across};

}  // namespace

// --- Pattern fills -------------------------------------------------------------------

bool MeskLegacyRawPicture(const std::vector<std::uint8_t>& data, std::int64_t width,
                          std::int64_t height, std::int64_t depth, CQZ_Image& image) {
    // False means that no picture can be made from these sizes. Data that merely does not fit
    // valid sizes is a different case and gives a blank picture with true.
    if (width <= 0 || height <= 0 || depth <= 0 || width > INT32_MAX || height > INT32_MAX) {
        return false;
    }
    // Both factors are widened before the multiplication. At most 2147483647 each, their product
    // fits in 64 bits, where a 32-bit product would wrap.
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    // The pixel limit is tested first, so the product with 4 is formed only for a count already
    // within it. Both tests have to come before the buffer is allocated below.
    if (pixels > kMaxPicturePixels || pixels * 4 > kMaxLegacyPatternBytes) return false;
    // Depth is in bits: 32 gives 4 bytes, 24 gives 3 and 8 gives 1. A depth below 8 gives 0, which
    // counts as unknown.
    const std::uint64_t bytesPerPixel = static_cast<std::uint64_t>(depth) / 8;
    image.width = static_cast<std::uint32_t>(width);
    image.height = static_cast<std::uint32_t>(height);
    image.bitsPerPixel = 32;
    image.pixels.assign(pixels * 4, 0);
    const bool known = bytesPerPixel == 4 || bytesPerPixel == 3 || bytesPerPixel == 1;
    // The length must match exactly, because the loop below reads without further checks. A 10 by
    // 10 picture of depth 24 needs 300 bytes; with 299 the result stays all zero, alpha included.
    if (!known || data.size() != pixels * bytesPerPixel) return true;  // blank
    for (std::uint64_t i = 0; i < pixels; ++i) {
        const std::uint8_t* from = &data[i * bytesPerPixel];
        std::uint8_t* to = &image.pixels[i * 4];
        if (bytesPerPixel == 1) {
            // A single byte is a grey level and is copied to all three colour channels. Only
            // four-byte pixels bring their own alpha; the others become opaque.
            to[0] = to[1] = to[2] = from[0];
            to[3] = 255;
        } else {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = bytesPerPixel == 4 ? from[3] : 255;
        }
    }
    return true;
}

MESK_PATTERN_FILL NewMeskPatternFill() {
    MESK_PATTERN_FILL fill;
    // Without services the number keeps the default of a new fill.
    if (CQZ_MeskAttributeServices* services = GetMeskAttributeServices()) {
        fill.sequenceNumber = services->NextPatternNumber();
    }
    return fill;
}

void WritePatternFill(const MESK_V456_FORM&, const MESK_CONTEXT& context, CQZ_MivoObject& object,
                      CQZ_XmlWriter& writer) {
    CQZ_PatternFillRecord* record = nullptr;
    object.QueryPatternFill(record);
    if (record == nullptr) return;
    CQZ_MeskAttributeServices* services = GetMeskAttributeServices();
    // A record is either one that GivePatternFillToObject made to hold the file's own values, or
    // one that only the services can describe. The first kind can be written without services.
    const auto* kept = dynamic_cast<const CQZ_MeskKeptPatternFill*>(record);
    MESK_PATTERN_FILL fill;
    if (kept != nullptr) {
        fill = kept->fill;
    } else if (services == nullptr || !services->DescribePatternFill(*record, fill)) {
        // Nothing has been written yet, so a fill that cannot be described leaves no half-finished
        // element behind.
        return;
    }
    // A kept picture has no cache files to name: snapshots carry it too.
    const bool snapshot =
        kept == nullptr && (context.writeFlags & MESK_CONTEXT_WRITE_REFERENCES) != 0;
    writer << "<pattern_fill";
    WritePathAttribute(writer, "img_src2", fill.source);
    // These three names go out only in snapshots, and ReadCachePath takes them back only from
    // snapshot reads.
    if (snapshot) {
        WritePathAttribute(writer, "img_srci", fill.importCopy);
        WritePathAttribute(writer, "thumb_src", fill.thumbnail);
        WritePathAttribute(writer, "img_src_tmp", fill.cache);
    }
    WriteWord(writer, "src_type", kSource, fill.sourceKind);
    WriteDouble(writer, "origin_x", fill.originX);
    WriteDouble(writer, "origin_y", fill.originY);
    WriteDouble(writer, "width", fill.tileWidth);
    WriteDouble(writer, "height", fill.tileHeight);
    WriteWord(writer, "offset_type", kOffset, fill.offsetKind);
    WriteDouble(writer, "offset", fill.offset);
    WriteDouble(writer, "rotate", fill.rotation);
    WriteDouble(writer, "skew", fill.skew);
    WriteBool(writer, "transform_sync", fill.transformSync);
    WriteBool(writer, "mirror_h", fill.mirrorH);
    WriteBool(writer, "mirror_v", fill.mirrorV);
    WriteDouble(writer, "img_w", fill.imageWidth);
    WriteDouble(writer, "img_h", fill.imageHeight);
    WriteInt(writer, "img_dpix", fill.dpiX);
    WriteInt(writer, "img_dpiy", fill.dpiY);
    WriteUInt(writer, "img_data_id", fill.sequenceNumber);
    WriteUInt(writer, "img_data_id2", fill.randomId);
    WriteInt(writer, "img_th_w", static_cast<std::int32_t>(fill.thumbWidth));
    WriteInt(writer, "img_th_h", static_cast<std::int32_t>(fill.thumbHeight));
    // The picture itself goes into files that are not snapshots, and into snapshots for kept
    // fills.
    if (!snapshot) {
        std::vector<std::uint8_t> bytes;
        const bool jpeg = PictureToWrite(services, kept != nullptr, fill, bytes);
        writer << " img_data_type=\"" << (jpeg ? "jpg" : "png") << "\"";
        // The type is written even when there is no picture. The size and data follow only when
        // there are bytes, so a reader finds either a whole picture or none.
        if (!bytes.empty()) {
            WriteUInt(writer, "img_data_sz", static_cast<std::uint32_t>(bytes.size()));
            writer << " img_data=\"";
            writer.WriteBase64(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
            writer << "\"";
        }
    }
    writer << " />\n";
}

bool ReadPatternFill(const MESK_V456_FORM& form, MESK_CONTEXT& context, MESK_PATTERN_FILL& fill,
                     const CQZ_XmlElement& element) {
    // Checked before anything else, so a failed read leaves the fill untouched, including its
    // cache reference.
    if (element.node == nullptr) {
        context.error = 1;
        return false;
    }
    CQZ_MeskAttributeServices* services = GetMeskAttributeServices();
    // The old reference is given back while the fill still describes the old cache; further down
    // its paths may be overwritten. The flag is cleared in any case, as TakeCacheRef sets it again
    // for the new state.
    if (fill.holdsCacheRef && services != nullptr) services->ReleaseCacheRef(fill);
    fill.holdsCacheRef = false;
    CQZ_XmlElement value;
    // The attribute "img_src" marks the older form of the element, whose data is raw pixels rather
    // than an encoded picture. It is handed over after the release above, because the legacy
    // reader does not release a reference itself.
    if (element.GetAttribute("img_src", value)) {
        return ReadLegacyPatternFill(form, context, fill, element);
    }
    if (element.GetAttribute("img_src2", value)) {
        fill.source = CQZ_FilePath(value.text.ToWString());
        TakeSourceAsImportCopy(context, fill);
    }
    // Comes after the source was taken as import copy, so that in a snapshot an accepted
    // "img_srci" replaces it.
    ReadCachePath(context, element, "img_srci", fill.importCopy);
    ReadCachePath(context, element, "thumb_src", fill.thumbnail);
    ReadCachePath(context, element, "img_src_tmp", fill.cache);
    ReadWord(element, "src_type", kSource, fill.sourceKind);
    std::int32_t whole = 0;
    // The value is read into a local, and the field changes only when ReadInt reports success.
    if (ReadInt(element, "img_w", whole)) fill.imageWidth = whole;
    if (ReadInt(element, "img_h", whole)) fill.imageHeight = whole;
    ReadInt(element, "img_dpix", fill.dpiX);
    ReadInt(element, "img_dpiy", fill.dpiY);
    // Set before the word is read, so a missing "img_data_type" means PNG and not whatever the
    // fill held before.
    fill.dataKind = MESK_PATTERN_DATA_PNG;
    ReadWord(element, "img_data_type", kDataKind, fill.dataKind);
    ReadUInt(element, "img_data_id", fill.sequenceNumber);
    ReadUInt(element, "img_data_id2", fill.randomId);
    ReadUInt(element, "img_th_w", fill.thumbWidth);
    ReadUInt(element, "img_th_h", fill.thumbHeight);
    std::vector<std::uint8_t> bytes;
    std::int32_t kind = fill.dataKind;
    CQZ_Image image;
    const bool embedded = DecodeEmbeddedImage(element, fill.dataKind, bytes, kind, image);
    bool cached = false;
    if (services != nullptr) {
        // Embedded data comes first. Only if there is none, or the cache does not take it, does
        // ReloadImage look at the cache file and the import copy.
        cached = embedded && StoreDecoded(*services, fill, bytes, kind, true, image);
        if (!cached) ReloadImage(*services, fill);
    }
    // Covers both a missing services object and a store that failed. Without this the decoded
    // picture would be lost when the file is saved again.
    if (embedded && !cached) KeepPicture(fill, std::move(bytes), kind);
    // Taken only after the picture has been stored or reloaded, so the reference is counted for
    // the cache the fill ends up with.
    TakeCacheRef(services, fill);
    ReadPlacement(fill, element);
    return true;
}

bool ReadLegacyPatternFill(const MESK_V456_FORM&, MESK_CONTEXT& context, MESK_PATTERN_FILL& fill,
                           const CQZ_XmlElement& element) {
    if (element.node == nullptr) {
        context.error = 1;
        return false;
    }
    CQZ_MeskAttributeServices* services = GetMeskAttributeServices();
    CQZ_XmlElement value;
    if (element.GetAttribute("img_src", value)) {
        fill.source = CQZ_FilePath(value.text.ToWString());
        TakeSourceAsImportCopy(context, fill);
    }
    ReadCachePath(context, element, "thumb_src", fill.thumbnail);
    ReadCachePath(context, element, "img_src_tmp", fill.cache);
    ReadWord(element, "src_type", kSource, fill.sourceKind);
    // These defaults describe one pixel of depth 1. Depth 1 gives 0 bytes per pixel, so with no
    // sizes in the element MeskLegacyRawPicture returns a blank picture of 1 by 1.
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::int32_t depth = 1;
    ReadInt(element, "img_w", width);
    ReadInt(element, "img_h", height);
    ReadInt(element, "img_d", depth);
    fill.imageWidth = width;
    fill.imageHeight = height;
    // The resolution is fixed at 72 and the data kind at PNG; this form of the element is not
    // asked for either.
    fill.dpiX = fill.dpiY = 72;
    fill.dataKind = MESK_PATTERN_DATA_PNG;
    std::vector<std::uint8_t> data;
    if (element.GetAttribute("img_data", value)) {
        static thread_local std::mt19937 generator;
        // Seeded from the clock for every fill that has data. The range starts at 1, so the id is
        // never 0. Each thread has its own generator, so parallel reads do not share its state.
        generator.seed(static_cast<std::uint32_t>(
            std::chrono::system_clock::now().time_since_epoch().count()));
        fill.randomId = std::uniform_int_distribution<std::uint32_t>(1, 999999)(generator);
        if (services != nullptr) fill.sequenceNumber = services->NextPatternNumber();
        // The result is not needed: if decoding fails, data stays empty, its length does not
        // match, and the fill gets a blank picture of the declared size.
        DecodeBase64Attribute(element, "img_data", data);
        CQZ_Image image;
        std::vector<std::uint8_t> png;
        // The raw pixels are turned into PNG first, as both the cache and a kept fill hold encoded
        // data. The order of the tests matters: the PNG is kept only when it exists and no cache
        // took it. If no picture or PNG could be made, nothing is stored or kept.
        if (MeskLegacyRawPicture(data, width, height, depth, image) && EncodePng(image, png) &&
            (services == nullptr ||
             !StoreDecoded(*services, fill, png, MESK_PATTERN_DATA_PNG, true, image))) {
            KeepPicture(fill, std::move(png), MESK_PATTERN_DATA_PNG);
        }
    }
    TakeCacheRef(services, fill);
    ReadPlacement(fill, element);
    return true;
}

bool GivePatternFillToObject(MESK_PATTERN_FILL& fill, CQZ_MivoObject& object) {
    CQZ_MeskAttributeServices* services = GetMeskAttributeServices();
    CQZ_PatternFillPtr record;
    if (services != nullptr) record = services->MakePatternFill(fill);
    // A null record has two causes, no services at all or services that made none for this fill,
    // and both end in the kept form. WritePatternFill recognises that form later by its type.
    if (record == nullptr) {
        // Nothing makes pattern fills: the object keeps what the file said.
        const CQZ_MeskKeptPatternFill kept(fill);
        // The record is a local that ends with this block.
        object.SetPatternFill(&kept);
        return true;
    }
    object.SetPatternFill(record.get());
    record.reset();
    // The reference taken while reading is given back last, when the object already has its
    // pattern. Given back earlier, it could be the last one, and the cache would delete the files
    // the object is about to use. Services cannot be null here, since only they can have made the
    // record.
    if (fill.holdsCacheRef) services->ReleaseCacheRef(fill);
    // Prevents a second release if the same fill is read into again, as ReadPatternFill releases
    // whenever this flag is set.
    fill.holdsCacheRef = false;
    return true;
}

// --- Gradient fills ----------------------------------------------------------------

void WriteGradientFill(const MESK_V456_FORM&, CQZ_MivoObject& object, CQZ_XmlWriter& writer) {
    const CQZ_MivoGradient* gradient = object.Rare().gradient.get();
    // An object without a gradient writes no element at all.
    if (gradient == nullptr) return;
    writer << "<gradient_fill";
    WriteWord(writer, "type", kGradientType, gradient->type);
    const GRADIENT_GEOMETRY& geometry = gradient->geometry;
    // Each table row is written three times, once from each point set, in the order that
    // GRADIENT_POINT_NAMES lists its names.
    const auto writePoint = [&](const GRADIENT_POINT_NAMES& point) {
        WritePoint(writer, point.names[0], point.names[1], geometry.drawn.*point.point);
        WritePoint(writer, point.names[2], point.names[3], geometry.base.*point.point);
        WritePoint(writer, point.names[4], point.names[5], geometry.applied.*point.point);
    };
    for (const GRADIENT_POINT_NAMES& point : kGradientPoints) writePoint(point);
    // The presence of this point is the only sign of an elliptical gradient in the file, because
    // ReadGradientFill sets its flag from "rx3". Writing it for other gradients would turn them
    // elliptical when read.
    if (gradient->elliptical) writePoint(kEllipsePoint);
    for (int i = 0; i < 9; ++i)
        WriteDouble(writer, kMatrixNames[i], gradient->transform.m[i / 3][i % 3]);
    for (int i = 0; i < 9; ++i) {
        WriteDouble(writer, kSecondMatrixNames[i], gradient->secondMatrix.m[i / 3][i % 3]);
    }
    writer << " >\n";
    // Stops are written in list order. The colour goes out as one unsigned decimal number, with
    // the opacity beside it in its own attribute.
    for (const auto& stop : gradient->stops) {
        writer << "<stop o=\"";
        writer.WriteFloat(stop->offset);
        writer << "\" c=\"";
        writer.AddUInt32(CQZ_Color(stop->color).ToColorRef()) << "\" a=\"";
        writer.WriteFloat(stop->opacity);
        writer << "\" />\n";
    }
    writer << "</gradient_fill>\n";
}

bool ReadGradientFill(const MESK_V456_FORM&, CQZ_MivoGradient& gradient,
                      const CQZ_XmlElement& element) {
    std::int32_t type = gradient.type;
    // Read through a local, so the type changes only when the word was found.
    if (ReadWord(element, "type", kGradientType, type)) gradient.type = type;
    GRADIENT_GEOMETRY& geometry = gradient.geometry;
    const auto readPoint = [&](const GRADIENT_POINT_NAMES& point) {
        ReadPoint(element, point.names[0], point.names[1], geometry.drawn.*point.point);
        ReadPoint(element, point.names[2], point.names[3], geometry.base.*point.point);
        ReadPoint(element, point.names[4], point.names[5], geometry.applied.*point.point);
    };
    for (const GRADIENT_POINT_NAMES& point : kGradientPoints) readPoint(point);
    // Set both ways, so a gradient object that was elliptical before does not stay so when the new
    // element lacks the point.
    gradient.elliptical = element.FindAttribute(kEllipsePoint.names[0]) != nullptr;
    if (gradient.elliptical) readPoint(kEllipsePoint);
    for (int i = 0; i < 9; ++i)
        ReadDouble(element, kMatrixNames[i], gradient.transform.m[i / 3][i % 3]);
    for (int i = 0; i < 9; ++i) {
        ReadDouble(element, kSecondMatrixNames[i], gradient.secondMatrix.m[i / 3][i % 3]);
    }
    // Stops are added one by one below; without clearing, those the gradient already had would
    // stay in front of the file's own.
    gradient.ClearStops();
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name != u"stop") return;
        // A stop that lacks attributes counts as offset 0, fully opaque and colour 0.
        double offset = 0.0;
        double opacity = 1.0;
        double colour = 0.0;
        ReadDouble(child, "o", offset);
        ReadDouble(child, "a", opacity);
        ReadDouble(child, "c", colour);
        // The colour is read as a number and truncated; anything outside the
        // 24 colour bits is dropped.
        const std::uint32_t packed =
            colour >= 0.0 && colour < 4294967296.0 ? static_cast<std::uint32_t>(colour) : 0u;
        // The range test above must come before the cast, because converting a double that does
        // not fit into 32 bits is undefined in C++. A negative or too large number gives colour 0,
        // and so does one that is not a number, as it fails both comparisons.
        gradient.AddStop(static_cast<float>(offset), ColorFromColorRef(packed),
                         static_cast<float>(opacity));
    });
    return true;
}
