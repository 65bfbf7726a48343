/*
 * Translates between the plain value structs that the project files read and write and the library
 * objects behind them. The Describe methods copy a live record into a struct, and the Make methods
 * build a new record from one. Picture work goes through a temporary PATTERN_FILL: FillOf builds
 * it from the struct, it stores, loads or scales the picture, and changed paths, sizes and kinds
 * are copied back. StoreImageData and NextPatternNumber draw from the same number counter. One
 * static object does all this once InstallProjectFileServices has registered it.
 */
#include "library/resources/project_file_services.h"

#include <cstdio>
#include <memory>
#include <string>

#include "cutter/presets/cut_material_preset.h"
#include "library/patterns/pattern_fill.h"
#include "library/resources/pen_sets.h"
#include "library/resources/rhinestones.h"
#include "model/kinds/picture.h"
#include "model/object/cut_material_preset_record.h"
#include "model/object/line_fill_settings_record.h"
#include "shapeops/line_fill_settings.h"

namespace {

// A fill with the file's settings and paths, holding no cache reference
// (a plain delete drops it without touching the cache).
std::unique_ptr<PATTERN_FILL> FillOf(const MESK_PATTERN_FILL& from) {
    // The field list mirrors Describe below. A setting added to only one of them is lost in one
    // direction, either on reading or on writing.
    auto fill = std::make_unique<PATTERN_FILL>();
    fill->sourcePath = from.source;
    fill->importCopyPath = from.importCopy;
    fill->thumbnailPath = from.thumbnail;
    fill->cachePath = from.cache;
    fill->originX = from.originX;
    fill->originY = from.originY;
    fill->tileWidth = from.tileWidth;
    fill->tileHeight = from.tileHeight;
    fill->rotation = from.rotation;
    fill->skew = from.skew;
    fill->sourceType = from.sourceKind;
    fill->offsetType = from.offsetKind;
    fill->offset = from.offset;
    fill->transformSync = from.transformSync;
    fill->mirrorH = from.mirrorH;
    fill->mirrorV = from.mirrorV;
    fill->cacheDataKind = from.dataKind;
    fill->thumbnailWidth = from.thumbWidth;
    fill->thumbnailHeight = from.thumbHeight;
    fill->randomId = from.randomId;
    fill->sequenceNumber = from.sequenceNumber;
    fill->imageWidth = from.imageWidth;
    fill->imageHeight = from.imageHeight;
    fill->imageDpiX = from.dpiX;
    fill->imageDpiY = from.dpiY;
    return fill;
}

// The reverse of FillOf, except for the data kind: FillOf passes it through as it is, while here
// it becomes either JPEG or PNG.
void Describe(const PATTERN_FILL& from, MESK_PATTERN_FILL& fill) {
    fill.source = from.sourcePath;
    fill.importCopy = from.importCopyPath;
    fill.thumbnail = from.thumbnailPath;
    fill.cache = from.cachePath;
    fill.originX = from.originX;
    fill.originY = from.originY;
    fill.tileWidth = from.tileWidth;
    fill.tileHeight = from.tileHeight;
    fill.rotation = from.rotation;
    fill.skew = from.skew;
    fill.sourceKind = from.sourceType;
    fill.offsetKind = from.offsetType;
    fill.offset = from.offset;
    fill.transformSync = from.transformSync;
    fill.mirrorH = from.mirrorH;
    fill.mirrorV = from.mirrorV;
    // An enciphered picture is written out as PNG.
    fill.dataKind =
        from.cacheDataKind == PATTERN_DATA_JPEG ? MESK_PATTERN_DATA_JPEG : MESK_PATTERN_DATA_PNG;
    fill.thumbWidth = from.thumbnailWidth;
    fill.thumbHeight = from.thumbnailHeight;
    fill.randomId = from.randomId;
    fill.sequenceNumber = from.sequenceNumber;
    fill.imageWidth = from.imageWidth;
    fill.imageHeight = from.imageHeight;
    fill.dpiX = from.imageDpiX;
    fill.dpiY = from.imageDpiY;
    // The struct starts without a reference or a kept picture, whatever it held before. Only the
    // flag is cleared; no cache reference is released here.
    fill.holdsCacheRef = false;
    fill.keptPicture.reset();
}

// The name a fill's picture would have in the cache. Sequence number 7 and random id 1234 give
// "pat_7_1234.jpg" for JPEG data and "pat_7_1234.png" for any other kind. StoreImageData uses it
// to ask whether that picture is already in use.
CQZ_FilePath CacheFileName(const MESK_PATTERN_FILL& fill, std::int32_t dataKind) {
    char name[96];
    std::snprintf(name, sizeof name,
                  dataKind == MESK_PATTERN_DATA_JPEG ? "pat_%d_%d.jpg" : "pat_%d_%d.png",
                  static_cast<int>(fill.sequenceNumber), static_cast<int>(fill.randomId));
    // Widening char by char works because the name holds nothing but ASCII.
    return CQZ_FilePath(std::u16string(name, name + std::char_traits<char>::length(name)));
}

}  // namespace

// Gives two of the three keys that FindPen searches by; the colour is the third and is not
// returned here.
bool CQZ_LibraryMeskAttributeServices::DescribePen(const CQZ_PenRecord& pen, CQZ_String& name,
                                                   CQZ_String& setName) {
    name.Assign(std::u16string_view(pen.GetName()));
    setName.Assign(std::u16string_view(pen.GetSetName()));
    return true;
}

const CQZ_PenRecord* CQZ_LibraryMeskAttributeServices::FindPen(const CQZ_String& setName,
                                                               const CQZ_Color& colour,
                                                               const CQZ_String& name) {
    // There is no default library until the pens are loaded, so a lookup before that ends in null.
    PEN_LIBRARY* library = GetDefaultPenLibrary();
    if (library == nullptr) return nullptr;
    return library->FindPen(setName.ToWString(), colour, name.ToWString());
}

// The index is a position in the library's list. With three stones, 0 to 2 give a stone, while -1
// and 3 give null. The stone stays the library's and lasts until the library is cleared or freed.
const RHINESTONE_LIBRARY_ENTRY* CQZ_LibraryMeskAttributeServices::DefaultStoneAt(
    std::int32_t index) {
    RHINESTONE_LIBRARY* library = FindDefaultRhinestoneLibrary();
    if (library == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= library->stones.size())
        return nullptr;
    return library->stones[static_cast<std::size_t>(index)].get();
}

// A new line fill starts from the user's line-fill preferences.
void CQZ_LibraryMeskAttributeServices::InitLineFill(MESK_LINE_FILL& values) {
    // Uses the same conversion as DescribeLineFill, so a new fill and a described one set their
    // values in the same way.
    LineFillSettingsToFile(LINE_FILL_SETTINGS(), values);
}

bool CQZ_LibraryMeskAttributeServices::DescribeLineFill(const CQZ_LineFillSettingsRecord& record,
                                                        MESK_LINE_FILL& values) {
    // The record type is a base class, so the cast checks that this is the library's own kind. On
    // false, values is left untouched.
    const auto* settings = dynamic_cast<const LINE_FILL_SETTINGS*>(&record);
    if (settings == nullptr) return false;
    LineFillSettingsToFile(*settings, values);
    return true;
}

std::unique_ptr<CQZ_LineFillSettingsRecord> CQZ_LibraryMeskAttributeServices::MakeLineFill(
    const MESK_LINE_FILL& values) {
    auto settings = std::make_unique<LINE_FILL_SETTINGS>();
    LineFillSettingsFromFile(values, *settings);
    return settings;
}

// A preset names the cutter's preset of its kind; the cut jobs find that
// one again by type and name.
bool CQZ_LibraryMeskAttributeServices::DescribeCutPreset(const CQZ_CutMaterialPresetRecord& record,
                                                         MESK_CUT_PRESET& values) {
    const auto* preset = dynamic_cast<const CQZ_MivoCutMaterialPreset*>(&record);
    if (preset == nullptr) return false;
    values.type = preset->type;
    values.name = preset->name;
    // The file's library flag is the preset's locked flag under another name; MakeCutPreset maps
    // it back.
    values.library = preset->locked;
    return true;
}

// Sets just the type, name and lock; the preset's other members keep what its constructor gave
// them.
std::unique_ptr<CQZ_CutMaterialPresetRecord> CQZ_LibraryMeskAttributeServices::MakeCutPreset(
    const MESK_CUT_PRESET& values) {
    auto preset = std::make_unique<CQZ_MivoCutMaterialPreset>();
    preset->type = values.type;
    preset->name = values.name;
    preset->locked = values.library;
    return preset;
}

bool CQZ_LibraryMeskAttributeServices::DescribePatternFill(const CQZ_PatternFillRecord& record,
                                                           MESK_PATTERN_FILL& fill) {
    // A record of another class returns false and leaves fill as it was.
    const auto* pattern = dynamic_cast<const PATTERN_FILL*>(&record);
    if (pattern == nullptr) return false;
    Describe(*pattern, fill);
    return true;
}

// Unlike the temporary fills in the picture methods below, this one is handed out to live on, so
// it takes a cache reference of its own.
CQZ_PatternFillPtr CQZ_LibraryMeskAttributeServices::MakePatternFill(
    const MESK_PATTERN_FILL& fill) {
    CQZ_PatternFillPtr record(FillOf(fill).release());
    // The cast needs no check, since FillOf has just made the object as a PATTERN_FILL.
    static_cast<PATTERN_FILL*>(record.get())->AddCacheRef();
    return record;
}

std::uint32_t CQZ_LibraryMeskAttributeServices::NextPatternNumber() {
    return TakePatternNumber();
}

// Works on the paths alone. The struct's holdsCacheRef flag is not changed here or in
// ReleaseCacheRef, so keeping it in step is up to the caller.
void CQZ_LibraryMeskAttributeServices::AddCacheRef(MESK_PATTERN_FILL& fill) {
    AddPatternCacheRef(fill.cache, fill.thumbnail);
}

void CQZ_LibraryMeskAttributeServices::ReleaseCacheRef(MESK_PATTERN_FILL& fill) {
    ReleasePatternCacheRef(fill.cache);
}

// Stores picture bytes in the cache and records in fill where they went. On failure the paths and
// data kind stay as they were, but the sequence number may already have changed.
bool CQZ_LibraryMeskAttributeServices::StoreImageData(MESK_PATTERN_FILL& fill,
                                                      const std::vector<std::uint8_t>& bytes,
                                                      std::int32_t dataKind, bool importCopy) {
    // Numbers come from the file: those of a picture this run holds already
    // (another project, or the same one opened twice) are taken afresh.
    while (PatternCacheReferences(CacheFileName(fill, dataKind)) > 0)
        fill.sequenceNumber = TakePatternNumber();
    // Built after the loop because it copies the number. If pat_7_1234.png is in use and the
    // counter gives 12, the fill goes on as pat_12_1234.png; the random id stays the same.
    std::unique_ptr<PATTERN_FILL> pattern = FillOf(fill);
    const bool stored = dataKind == MESK_PATTERN_DATA_JPEG
                            ? pattern->StoreJpegData(bytes, importCopy)
                            : pattern->StorePngData(bytes, importCopy);
    if (!stored) return false;
    fill.cache = pattern->cachePath;
    if (importCopy) fill.importCopy = pattern->importCopyPath;
    // Read back from the pattern instead of taken from the parameter, so fill carries the kind
    // that the store step recorded.
    fill.dataKind = pattern->cacheDataKind;
    return true;
}

bool CQZ_LibraryMeskAttributeServices::WriteThumbnail(MESK_PATTERN_FILL& fill,
                                                      const CQZ_Image& image) {
    std::unique_ptr<PATTERN_FILL> pattern = FillOf(fill);
    // The caller's image is const, so the pattern is given a local copy to work with.
    CQZ_Image thumbnail = image;
    const bool written = pattern->WriteThumbnail(thumbnail);
    // Path and sizes are copied back even when writing failed, so the return value has to be
    // checked before they are used.
    fill.thumbnail = pattern->thumbnailPath;
    fill.thumbWidth = pattern->thumbnailWidth;
    fill.thumbHeight = pattern->thumbnailHeight;
    return written;
}

bool CQZ_LibraryMeskAttributeServices::GetCachedData(const MESK_PATTERN_FILL& fill,
                                                     std::vector<std::uint8_t>& out) {
    // The temporary fill lives until the call returns and holds no reference, so reading leaves
    // the cache counts alone.
    return FillOf(fill)->GetCachedData(out);
}

bool CQZ_LibraryMeskAttributeServices::LoadCachedImage(const MESK_PATTERN_FILL& fill,
                                                       CQZ_Image& image) {
    return FillOf(fill)->LoadCachedImage(image);
}

bool CQZ_LibraryMeskAttributeServices::LoadSourceImage(const CQZ_FilePath& path, CQZ_Image& image) {
    // An empty fill is enough here: the path comes in as an argument and no setting of a pattern
    // is involved.
    PATTERN_FILL reader;
    return reader.LoadSourceImage(path, image, false);
}

void InstallProjectFileServices() {
    // Static, because the registered pointer must stay valid after this function returns. A second
    // call registers the same object again.
    static CQZ_LibraryMeskAttributeServices services;
    SetMeskAttributeServices(&services);
}
