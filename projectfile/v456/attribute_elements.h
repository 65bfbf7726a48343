#pragma once
// The attributes and child elements every object element of versions 4 to 6
// shares: the appearance set of the start tag (id, layer, fill, stroke, pen,
// cut/draw type, style, custom stroke, clip mode), the outline ("path_list"
// with its "pts" texts), the pattern and gradient fills, and the rhinestone,
// line-fill, pierce and cut material preset attachments. Each body is a free
// function told the version's form; the object element readers and writers
// call them.
//
// Records that belong to later libraries (the design library's pens, stones
// and pattern cache, the shape operations' line fill, the cutter model's
// presets) are reached through CQZ_MeskAttributeServices; the element
// readers fill the plain records below and hand them over through it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/system/color.h"
#include "foundation/text/wide_string.h"
#include "model/object/pattern_fill_record.h"
#include "projectfile/v456/mesk_v456.h"

class BEZIER_PATH;
class CQZ_CutMaterialPresetRecord;
class CQZ_LineFillSettingsRecord;
class CQZ_MivoGradient;
class CQZ_MivoObject;
class CQZ_PenRecord;
class CQZ_XmlWriter;
class CQZ_Image;
struct CQZ_XmlElement;
struct MESK_CONTEXT;
struct RHINESTONE_LIBRARY_ENTRY;
struct RHINESTONE_SETTINGS;

// --- Plain records of the attachments -----------------------------------------

// The line-fill settings a "linefill" element carries; the defaults of a new
// record (kind, origin and the last four values; the others come from the
// preferences through CQZ_MeskAttributeServices::InitLineFill).
struct MESK_LINE_FILL {
    std::int32_t kind = 3;          // "t": 0 "c", 1 "fl", 2 "fr", 3 "l", 4 "r"
    double spacing = 0.0;           // "s", internal units
    double angle = 0.0;             // "a", degrees
    std::int32_t crossHatch = 0;    // "h"
    bool keepOutline = false;       // "k"
    bool alternate = false;         // "d"
    std::int32_t originCorner = 1;  // "or": 1 "tl", 2 "tr", 3 "bl", 4 "br"
    double originX = 0.0;           // "orx"
    double originY = 0.0;           // "ory"
    double ra = 15.0;
    double fds = 0.05;
    double fda = 30.0;
    double fdl = 0.0;

    bool operator==(const MESK_LINE_FILL&) const = default;
};

// The cut material preset a "cmpreset" element carries.
struct MESK_CUT_PRESET {
    std::int32_t type = 0;  // "t": 0 "c" cut preset, 1 "d" draw preset
    CQZ_String name;        // "n"
    bool library = true;    // "l"
};

// Where a pattern fill's picture comes from ("src_type").
enum : std::int32_t {
    MESK_PATTERN_SOURCE_LIBRARY = 0,
    MESK_PATTERN_SOURCE_FILE = 1,
    MESK_PATTERN_SOURCE_PATTERN_FILE = 2,
};

// The form of a pattern fill's cached picture bytes ("img_data_type").
enum : std::int32_t {
    MESK_PATTERN_DATA_JPEG = 1,
    MESK_PATTERN_DATA_PNG = 2,
};

// The pattern-fill settings a "pattern_fill" element carries, with the files
// of the pattern cache that hold its picture.
struct MESK_PATTERN_FILL {
    CQZ_FilePath source;      // "img_src2" (older layout "img_src")
    CQZ_FilePath importCopy;  // "img_srci"
    CQZ_FilePath thumbnail;   // "thumb_src"
    CQZ_FilePath cache;       // "img_src_tmp"
    double originX = 0.0;
    double originY = 0.0;
    double tileWidth = 1.0;
    double tileHeight = 1.0;
    double rotation = 0.0;  // degrees
    double skew = 0.0;      // degrees
    std::int32_t sourceKind = MESK_PATTERN_SOURCE_LIBRARY;
    std::int32_t offsetKind = 0;  // 0 none, 1 row, 2 column
    double offset = 0.0;
    bool transformSync = false;
    bool mirrorH = false;
    bool mirrorV = false;
    std::int32_t dataKind = MESK_PATTERN_DATA_PNG;
    std::uint32_t thumbWidth = 1;
    std::uint32_t thumbHeight = 1;
    std::uint32_t randomId = 0;        // "img_data_id2"
    std::uint32_t sequenceNumber = 0;  // "img_data_id"
    double imageWidth = 1.0;           // whole pixels
    double imageHeight = 1.0;
    std::int32_t dpiX = 72;
    std::int32_t dpiY = 72;
    bool holdsCacheRef = false;  // the record holds a reference on its cache files
    // The picture's bytes as the file carried them (JPEG or PNG as dataKind
    // says) while no pattern cache holds them; shared by the copies.
    std::shared_ptr<const std::vector<std::uint8_t>> keptPicture;
};

// --- What later libraries provide -------------------------------------------

// The design library (pens, stones, pattern cache), the shape operations
// (line-fill records) and the cutter model (preset records) implement this.
// Without an installed one pens are dropped, a stone keeps the name the file
// gave (RHINESTONE_SETTINGS::stoneName), and line fills, presets and pattern
// fills (with their pictures) go to the objects as kept records
// (kept_attachments.h), which are written back as they were read. A record
// the installed services decline to make is kept in the same way.
class CQZ_MeskAttributeServices {
public:
    virtual ~CQZ_MeskAttributeServices() = default;

    // --- Pens of the default pen library
    // The pen's name and the name of the pen set it belongs to.
    virtual bool DescribePen(const CQZ_PenRecord& pen, CQZ_String& name, CQZ_String& setName) = 0;
    // The pen with that colour and name in the first set named setName
    // (exactly); null when there is no such set or pen.
    virtual const CQZ_PenRecord* FindPen(const CQZ_String& setName, const CQZ_Color& colour,
                                         const CQZ_String& name) = 0;

    // --- Stones of the default rhinestone library, in library order; null past the end
    virtual const RHINESTONE_LIBRARY_ENTRY* DefaultStoneAt(std::int32_t index) = 0;

    // --- Line-fill records
    // The preferences' spacing, angle, cross hatch, keep and alternate flags.
    virtual void InitLineFill(MESK_LINE_FILL& values) = 0;
    virtual bool DescribeLineFill(const CQZ_LineFillSettingsRecord& record,
                                  MESK_LINE_FILL& values) = 0;
    virtual std::unique_ptr<CQZ_LineFillSettingsRecord> MakeLineFill(
        const MESK_LINE_FILL& values) = 0;

    // --- Cut material preset records
    virtual bool DescribeCutPreset(const CQZ_CutMaterialPresetRecord& record,
                                   MESK_CUT_PRESET& values) = 0;
    virtual std::unique_ptr<CQZ_CutMaterialPresetRecord> MakeCutPreset(
        const MESK_CUT_PRESET& values) = 0;

    // --- Pattern fills and the pattern cache
    // The settings of the object's pattern-fill record.
    virtual bool DescribePatternFill(const CQZ_PatternFillRecord& record,
                                     MESK_PATTERN_FILL& fill) = 0;
    // A record for the object; it takes its own cache reference.
    virtual CQZ_PatternFillPtr MakePatternFill(const MESK_PATTERN_FILL& fill) = 0;
    // The global pattern counter's next value (it counts up).
    virtual std::uint32_t NextPatternNumber() = 0;
    virtual void AddCacheRef(MESK_PATTERN_FILL& fill) = 0;
    // At zero references the cache deletes the fill's cache and thumbnail files.
    virtual void ReleaseCacheRef(MESK_PATTERN_FILL& fill) = 0;
    // Writes the bytes as the fill's cache file (and, with importCopy, its
    // import copy) in the program's temporary folder and sets the data kind.
    virtual bool StoreImageData(MESK_PATTERN_FILL& fill, const std::vector<std::uint8_t>& bytes,
                                std::int32_t dataKind, bool importCopy) = 0;
    virtual bool WriteThumbnail(MESK_PATTERN_FILL& fill, const CQZ_Image& image) = 0;
    // The cache file's bytes when the data kind is JPEG.
    virtual bool GetCachedData(const MESK_PATTERN_FILL& fill, std::vector<std::uint8_t>& out) = 0;
    virtual bool LoadCachedImage(const MESK_PATTERN_FILL& fill, CQZ_Image& image) = 0;
    // A pattern source (JPEG, PNG or pattern file).
    virtual bool LoadSourceImage(const CQZ_FilePath& path, CQZ_Image& image) = 0;
};

// The caller keeps the object; null removes it.
void SetMeskAttributeServices(CQZ_MeskAttributeServices* services);
CQZ_MeskAttributeServices* GetMeskAttributeServices();

// --- Appearance and layer attributes (start tag of every object element) ----

// From " id=\"" to the value of the last attribute; the caller writes the
// closing quote and the rest of the start tag. Version 5 drops a custom
// stroke with no lengths from the object before writing.
void WriteAppearance(const MESK_V456_FORM& form, CQZ_MivoObject& object, CQZ_XmlWriter& writer);
// Every attribute of the set that is present; always true.
bool ReadAppearance(const MESK_V456_FORM& form, MESK_CONTEXT& context, CQZ_MivoObject& object,
                    const CQZ_XmlElement& element);
// "name", "library", "layer_color", "visible", "locked", "expanded".
void WriteLayerAttributes(CQZ_MivoObject& object, CQZ_XmlWriter& writer);
bool ReadLayerAttributes(CQZ_MivoObject& object, const CQZ_XmlElement& element);

// The word of a cut/draw type in the version; null for one it does not know.
const char* MeskCutDrawWord(const MESK_V456_FORM& form, std::int32_t type);

// --- Path list -----------------------------------------------------------------

// The seeds of one path element: the list's "emx", the path's "s" and its
// index "i". The coordinate offsets of the path and its points follow from them.
struct MESK_PATH_SEEDS {
    std::uint32_t list = 0;
    std::uint32_t path = 0;
    std::uint32_t index = 0;
};

// The whole-number offsets (0 to 4095 each) added to every x and y of a path
// and of its point number `point`; the same in writer and reader of a version.
void MeskPathBaseOffset(const MESK_V456_FORM& form, const MESK_PATH_SEEDS& seeds, double& dx,
                        double& dy);
void MeskPointOffset(const MESK_V456_FORM& form, const MESK_PATH_SEEDS& seeds, std::uint32_t point,
                     double& dx, double& dy);

// The tokenizer of one "pts" text. A failure sets the context's error flag.
class MESK_PTS_TOKENIZER {
public:
    MESK_PTS_TOKENIZER(MESK_CONTEXT& context, const std::u16string& text);
    bool AtEnd() const { return position_ >= text_.size(); }
    // The next character, consumed; 0 at the end.
    char16_t Next();
    void SkipWhiteSpace();
    // A type letter ("p" 0, "c" 1, "s" 2, "y" 3), then up to and past ":".
    bool ReadNodeKindToken(std::int32_t& nodeType);
    // The offsets ReadPointPair takes off the next pair (whole numbers).
    void SetOffsets(std::uint32_t dx, std::uint32_t dy) {
        offsetX_ = dx;
        offsetY_ = dy;
    }
    // Two numbers, each ended by a comma or white space, less the offsets.
    bool ReadPointPair(double& x, double& y);
    void Fail();

private:
    // A run of digits, "-" and "." ended by a comma or white space.
    bool ReadNumber(std::string& digits);

    MESK_CONTEXT& context_;
    const std::u16string& text_;
    std::size_t position_ = 0;
    std::uint32_t offsetX_ = 0;
    std::uint32_t offsetY_ = 0;
};

// "<path_list>" with one "path" (version 4) or "pth" element per path of the
// object's own outline.
void WritePathList(const MESK_V456_FORM& form, CQZ_MivoObject& object, CQZ_XmlWriter& writer);
// Versions 5 and 6 replace the outline, version 4 adds to it. Always true.
bool ReadPathList(const MESK_V456_FORM& form, MESK_CONTEXT& context, CQZ_MivoObject& object,
                  const CQZ_XmlElement& element);
// One "path" or "pth" element; the path its "pts" started, or null.
BEZIER_PATH* ReadPathElement(const MESK_V456_FORM& form, MESK_CONTEXT& context,
                             CQZ_MivoObject& object, const CQZ_XmlElement& element,
                             std::uint32_t listSeed);
// Builds the object's own outline from a "pts" text; the last path started,
// or null (a malformed text sets the context's error flag).
BEZIER_PATH* ParsePathPoints(const MESK_V456_FORM& form, MESK_CONTEXT& context,
                             CQZ_MivoObject& object, const std::u16string& pts,
                             const MESK_PATH_SEEDS& seeds);

// --- Pattern and gradient fills -------------------------------------------------

// "pattern_fill" when the object has a pattern fill; with
// MESK_CONTEXT_WRITE_REFERENCES the cache files are named instead of the
// picture being carried.
void WritePatternFill(const MESK_V456_FORM& form, const MESK_CONTEXT& context,
                      CQZ_MivoObject& object, CQZ_XmlWriter& writer);
// A "pattern_fill" element (an older one, with "img_src", goes to
// ReadLegacyPatternFill). Cache paths are taken only in snapshot reads and
// only inside the program's temporary folder. False, with the error flag,
// for a missing element.
bool ReadPatternFill(const MESK_V456_FORM& form, MESK_CONTEXT& context, MESK_PATTERN_FILL& fill,
                     const CQZ_XmlElement& element);
bool ReadLegacyPatternFill(const MESK_V456_FORM& form, MESK_CONTEXT& context,
                           MESK_PATTERN_FILL& fill, const CQZ_XmlElement& element);
// A new record: the defaults above and the next number of the global
// pattern counter as its sequence number.
MESK_PATTERN_FILL NewMeskPatternFill();
// The object takes a pattern-fill record made from the fill (and the fill
// drops its own cache reference), or a kept one when the services make
// none. True.
bool GivePatternFillToObject(MESK_PATTERN_FILL& fill, CQZ_MivoObject& object);

// The largest raw picture an older element may declare (bytes at 32 bits).
inline constexpr std::uint64_t kMaxLegacyPatternBytes = 256ull << 20;
// The raw pixels of an older pattern or image element ("img_data" with
// "img_w", "img_h", "img_d"): 32 bits B, G, R, A; 24 bits B, G, R; 8 bits
// grey, row after row. Data of another length gives a blank picture of the
// declared size. False, with no picture, for a size that is not positive or
// beyond kMaxLegacyPatternBytes (sizes are checked in 64 bits).
bool MeskLegacyRawPicture(const std::vector<std::uint8_t>& data, std::int64_t width,
                          std::int64_t height, std::int64_t depth, CQZ_Image& image);

// "gradient_fill" with its stops when the object has a gradient.
void WriteGradientFill(const MESK_V456_FORM& form, CQZ_MivoObject& object, CQZ_XmlWriter& writer);
// Always true; the stops come back sorted by offset.
bool ReadGradientFill(const MESK_V456_FORM& form, CQZ_MivoGradient& gradient,
                      const CQZ_XmlElement& element);

// --- Rhinestone, line fill, pierce and cut material preset ------------------

// Each writer writes nothing when the object has no such settings.
void WriteRhinestone(const MESK_V456_FORM& form, CQZ_MivoObject& object, CQZ_XmlWriter& writer);
// The "rhinestone" element of the version for the settings (version 6 also
// writes the stone settings of its "shape_rhinestone" element with it).
void WriteRhinestoneSettings(const MESK_V456_FORM& form, const RHINESTONE_SETTINGS& settings,
                             CQZ_XmlWriter& writer);
// The readers start from the record as the caller prepared it; always true.
bool ReadRhinestone(const MESK_V456_FORM& form, RHINESTONE_SETTINGS& settings,
                    const CQZ_XmlElement& element);
void WriteLineFill(const MESK_V456_FORM& form, CQZ_MivoObject& object, CQZ_XmlWriter& writer);
bool ReadLineFill(const MESK_V456_FORM& form, MESK_LINE_FILL& settings,
                  const CQZ_XmlElement& element);
void WritePierce(const MESK_V456_FORM& form, CQZ_MivoObject& object, CQZ_XmlWriter& writer);
bool ReadPierce(const MESK_V456_FORM& form, double& spacing, const CQZ_XmlElement& element);
// Versions 5 and 6 only: version 4 writes nothing and reads nothing (false).
void WriteCutMaterialPreset(const MESK_V456_FORM& form, CQZ_MivoObject& object,
                            CQZ_XmlWriter& writer);
bool ReadCutMaterialPreset(const MESK_V456_FORM& form, MESK_CUT_PRESET& preset,
                           const CQZ_XmlElement& element);

// A line-fill record with the preferences' values (CQZ_MeskAttributeServices::InitLineFill).
MESK_LINE_FILL NewMeskLineFill();
// Hand a read record to the object through the services, or as a kept
// record when they make none. True.
bool GiveLineFillToObject(const MESK_LINE_FILL& settings, CQZ_MivoObject& object);
bool GiveCutPresetToObject(const MESK_CUT_PRESET& preset, CQZ_MivoObject& object);
