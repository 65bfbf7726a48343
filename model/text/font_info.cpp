/*
 * Gives a font record its source, copies it, measures it and finds its glyphs. Each change of
 * source goes through ResetSource, which cuts the ties to the old one before the setters fill in
 * the new. Installed fonts work from the log font and a GDI handle that is dropped when the log
 * font changes. Font files and content fonts get their FreeType face from the global face cache,
 * which owns it. A record is registered there by address, so it must detach before it changes
 * source or dies.
 */
#include "model/text/font_info.h"

#include <string>

#include "model/services/font_preview_service.h"
#include "model/services/model_services.h"
#include "model/text/font_face_cache.h"
#include "platform/fonts/font_names.h"
#include "platform/fonts/freetype_library.h"
#include "platform/fonts/system_fonts.h"
#include "platform/text/utf.h"

namespace {

// The log font height of a size in internal units on the measuring screen.
std::int32_t LogHeightOf(std::int32_t size, std::int32_t pixelsPerInch) {
    // Negative because a log font reads a negative height as character height, without internal
    // leading. At a resolution equal to SCREEN_PIXELS_PER_INCH, size 96 gives -96.
    return -platform::MulDiv(size, pixelsPerInch, platform::SCREEN_PIXELS_PER_INCH);
}

void FreeCharacterList(FONT_CHAR_LIST*& list) {
    delete list;
    list = nullptr;
}

}  // namespace

void FONT_INFO::Init() {
    // Also runs from the constructor, where the member initializers have already made the handles
    // null, so there is nothing to release.
    Free();
    characterList = nullptr;
    size = FONT_DEFAULT_SIZE;
    gdiFont = nullptr;
    logFont = platform::LOGFONTW{};
    xScale = yScale = 1.0;
    name.Assign(u"");
    postScriptName.Assign(u"");
    unitsPerEm = FONT_DEFAULT_SIZE;
    ascender = descender = lineHeight = 0;
    faceItem = nullptr;
    filePath.Destroy();
    kind = FONT_KIND_NONE;
    artist.Assign(u"");
    category.Assign(u"");
    bold = italic = singleLine = 0;
    previewSet = nullptr;
    holdsFreeType_ = platform::AcquireFreeType() != nullptr;
}

void FONT_INFO::Free() {
    DeleteGdiFont();
    DropPreview();
    // The cache entry writes to its users when it is destroyed, so this record's address must
    // leave its list before the record goes away.
    if (faceItem) faceItem->DetachUser(*this);
    // The flag pairs this release with the one acquire in Init; a second Free releases nothing.
    if (holdsFreeType_) platform::ReleaseFreeType();
    holdsFreeType_ = false;
    FreeCharacterList(characterList);
    name.Assign(u"");
    postScriptName.Assign(u"");
    artist.Assign(u"");
    category.Assign(u"");
    filePath.Destroy();
}

bool FONT_INFO::ResetSource() {
    DropPreview();
    // The face item belongs to the old source: metrics must not come from it.
    if (faceItem) faceItem->DetachUser(*this);
    filePath.Destroy();
    kind = FONT_KIND_NONE;
    // The table holds glyph numbers of the old file, which mean nothing in another font.
    glyphIndices.reset();
    return true;
}

bool FONT_INFO::DropPreview() {
    if (previewSet) {
        if (CQZ_FontPreviewService* service = ModelServices().fontPreviewService) {
            service->FreePreviewSet(previewSet);
        }
        previewSet = nullptr;
    }
    return true;
}

// An existing set is kept even if fullCharacterSet differs from the earlier call; DropPreview must
// come first to get another. The result is true without a service too, so test previewSet instead.
bool FONT_INFO::EnsurePreview(void* contentContext, bool fullCharacterSet) {
    CQZ_FontPreviewService* service = ModelServices().fontPreviewService;
    if (!previewSet && service) {
        previewSet = service->BuildPreviewSet(*this, contentContext, fullCharacterSet);
    }
    return true;
}

void FONT_INFO::DeleteGdiFont() {
    if (!gdiFont) return;
    if (CQZ_FontHandleService* service = ModelServices().fontHandleService) {
        service->DeleteFontHandle(gdiFont);
    }
    gdiFont = nullptr;
}

bool FONT_INFO::IsSameFont(const FONT_INFO& other) const {
    if (kind != other.kind) return false;
    if (IsFileOrContent()) return IsSamePath(filePath, other.filePath);
    if (platform::WideCompareNoCase(platform::LogFontFaceName(logFont),
                                    platform::LogFontFaceName(other.logFont)) == 0) {
        return true;
    }
    return name.view() == other.name.view();
}

// Steps 1 to 4 of a copy: the source, names and style of the other record.
// Installed fonts take the other's log font and size (`newSize` when it is
// above 0, which also sets the log font height).
void FONT_INFO::CopySource(const FONT_INFO& other, std::int32_t newSize, bool keepSize) {
    // Self-copies must be stopped by the caller: the branches below reset this record's source
    // while reading the other's.
    postScriptName.AssignString(other.postScriptName);
    if (other.kind == FONT_KIND_CONTENT) {
        SetContentFontPath(other.filePath);
        name.AssignString(other.name);
    } else if (other.kind == FONT_KIND_FILE) {
        // An open face was read whole from its file: a copy of a record of
        // it (every typed glyph takes one) does not look for the file on
        // disk again, which costs a keystroke more than laying it out.
        if (!TakeFile(other.filePath, false)) LoadFromFile(other.filePath);
    } else {
        ResetSource();
        logFont = other.logFont;
        size = keepSize && newSize >= 1 ? newSize : other.size;
        if (keepSize && newSize > 0) {
            logFont.lfHeight = LogHeightOf(newSize, MakeMeasureDC().pixelsPerInchY);
            // Width 0 lets the font mapper choose the width that fits the new height.
            logFont.lfWidth = 0;
        }
        name.Assign(std::u16string(platform::LogFontFaceName(logFont)));
    }
    artist.AssignString(other.artist);
    category.AssignString(other.category);
    bold = other.bold;
    italic = other.italic;
    // The style flags win over the copied log font: a weight of 300 with bold 0 becomes FW_NORMAL.
    // This also drops the GDI handle made for the former log font.
    if (!IsFileOrContent()) ApplyStyleToLogFont();
    const bool fileOrContent = other.kind == FONT_KIND_FILE || other.kind == FONT_KIND_CONTENT;
    // Must come after the branches, as each of them clears the table through ResetSource.
    glyphIndices = fileOrContent ? other.glyphIndices : nullptr;
}

FONT_INFO& FONT_INFO::CopyFrom(const FONT_INFO& other) {
    // Copying a record onto itself would empty its path before reading it.
    if (&other != this) CopySource(other, 0, false);
    ResetSize();
    // For an installed font CopySource leaves kind at 0, so it is set here.
    kind = other.kind;
    return *this;
}

bool FONT_INFO::CopyFromWithSize(const FONT_INFO& other, std::int32_t newSize) {
    if (&other == this) return true;
    CopySource(other, newSize, true);
    kind = other.kind;
    return true;
}

bool FONT_INFO::SetFromLogFont(const platform::LOGFONTW& font) {
    ResetSource();
    kind = FONT_KIND_SYSTEM;
    DeleteGdiFont();
    logFont = font;
    name.Assign(std::u16string(platform::LogFontFaceName(logFont)));
    return true;
}

bool FONT_INFO::CreateByName(const char16_t* faceName) {
    const std::u16string face = faceName ? faceName : u"";
    ResetSource();
    kind = FONT_KIND_SYSTEM;
    platform::SetLogFontFaceName(logFont, face);
    DeleteGdiFont();
    name.Assign(face);
    return true;
}

bool FONT_INFO::CreateSystemDefault() {
    SetFromLogFont(platform::StockSystemLogFont());
    return CreateByName(u"Arial");
}

bool FONT_INFO::LoadFromFile(const CQZ_FilePath& file) {
    return TakeFile(file, true);
}

// The path and kind are set before the cache is asked, since GetItem searches by them. The entry
// is only read here, not attached; AttachFaceWith registers the record when the face is needed.
bool FONT_INFO::TakeFile(const CQZ_FilePath& file, bool mayOpen) {
    // The path may be this record's own.
    const CQZ_FilePath path(file);
    ResetSource();
    if (path.IsEmpty() || (mayOpen && !path.Exists())) return false;
    kind = FONT_KIND_FILE;
    filePath.Assign(path);
    const std::uint8_t opf = platform::WideCompareNoCase(path.GetExtension(), u"opf") == 0 ? 1 : 0;
    if (mayOpen) singleLine = opf;
    const FACE_CACHE_FLAGS open = mayOpen ? FACE_CACHE_CREATE : FACE_CACHE_NONE;
    FONT_FACE_ITEM* item =
        GlobalFontFaceCache().GetItem(*this, FACE_CACHE_MOVE_TO_FRONT | open, nullptr);
    // After a failed open the record keeps its path and kind, so a later GetFace can try the file
    // again.
    if (!item) {
        // Not taken: the record keeps no source, as when its file is missing.
        if (!mayOpen) ResetSource();
        return false;
    }
    singleLine = opf;
    name.Assign(platform::FaceDisplayName(item->face));
    unitsPerEm = item->face->units_per_EM;
    ascender = item->face->ascender;
    descender = item->face->descender;
    lineHeight = item->face->height;
    return true;
}

// The container is not opened here, so name and metrics keep their values. The path is copied
// first because ResetSource would empty it if it is this record's own.
bool FONT_INFO::SetContentFontPath(const CQZ_FilePath& file) {
    const CQZ_FilePath path(file);
    ResetSource();
    if (path.IsEmpty() || !path.Exists()) return false;
    filePath.Assign(path);
    kind = FONT_KIND_CONTENT;
    return true;
}

MEASURE_DC FONT_INFO::MakeMeasureDC() {
    MEASURE_DC dc;
    // The cast keeps the fraction: a screen with twice the resolution gives 0.5, where integer
    // division would give 0.
    xScale = static_cast<double>(platform::SCREEN_PIXELS_PER_INCH) / dc.pixelsPerInchX;
    yScale = static_cast<double>(platform::SCREEN_PIXELS_PER_INCH) / dc.pixelsPerInchY;
    return dc;
}

std::int32_t FONT_INFO::GetPixelSize() const {
    if (IsFileOrContent()) return size;
    // Adding 0.5 before the cast rounds a negative height to the nearest pixel: -96 at equal
    // resolutions gives 96.5, then 96.
    const double pixels = 0.5 - static_cast<double>(logFont.lfHeight) *
                                    platform::SCREEN_PIXELS_PER_INCH / MEASURE_DC{}.pixelsPerInchY;
    return static_cast<std::int32_t>(pixels);
}

bool FONT_INFO::ResetSize() {
    if (IsFileOrContent()) {
        size = FONT_DEFAULT_SIZE;
    } else {
        // Only the log font height changes for an installed font; its size field stays as it was.
        logFont.lfHeight = LogHeightOf(FONT_DEFAULT_SIZE, MEASURE_DC{}.pixelsPerInchY);
        DeleteGdiFont();
    }
    return true;
}

bool FONT_INFO::ApplyStyleToLogFont() {
    if (IsFileOrContent()) return true;
    logFont.lfItalic = italic;
    logFont.lfWeight = bold ? platform::FW_BOLD : platform::FW_NORMAL;
    DeleteGdiFont();
    return true;
}

bool FONT_INFO::GetMetrics(FONT_METRICS& metrics, void* contentContext) {
    metrics = FONT_METRICS{FONT_DEFAULT_SIZE, 0, 0};
    if (!IsFileOrContent()) {
        // Called for its side effect: it refreshes the yScale used below.
        MakeMeasureDC();
        platform::TEXT_METRICS text;
        if (!platform::GetLogFontMetrics(logFont, text)) return false;
        metrics.ascent = text.tmAscent * yScale;
        metrics.descent = text.tmDescent * yScale;
        metrics.leading = text.tmExternalLeading * yScale;
        return true;
    }
    FONT_FACE_ITEM* item = faceItem;
    // Without FACE_CACHE_CREATE measuring never opens a file. A font whose face is not open yields
    // false and the defaults, so call GetFace first.
    if (!item)
        item = GlobalFontFaceCache().GetItem(*this, FACE_CACHE_MOVE_TO_FRONT, contentContext);
    if (!item || !item->face || item->face->units_per_EM == 0) return false;
    const FT_Face face = item->face;
    // Converts font units to the record's size: at size 96 with 1000 units per em, an ascender of
    // 800 becomes 76.8.
    const double k = static_cast<double>(size) / face->units_per_EM;
    metrics.ascent = face->ascender * k;
    metrics.descent = face->descender * k;
    metrics.leading = (face->max_advance_height - (face->ascender - face->descender)) * k;
    return true;
}

FT_Face FONT_INFO::GetFace(void* contentContext) {
    return IsFileOrContent() ? AttachFaceWith(contentContext) : nullptr;
}

FT_Face FONT_INFO::AttachFaceWith(void* contentContext) {
    // Asked even when a face is attached, so that use moves the entry to the front and it is
    // trimmed later. The returned face is borrowed and ends with its entry.
    FONT_FACE_ITEM* item = GlobalFontFaceCache().GetItem(
        *this, FACE_CACHE_MOVE_TO_FRONT | FACE_CACHE_CREATE, contentContext);
    if (!item) return nullptr;
    if (item != faceItem) {
        // AttachUser overwrites faceItem without telling the old entry, which would keep this
        // address among its users.
        if (faceItem) faceItem->DetachUser(*this);
        item->AttachUser(*this);
    }
    return item->face;
}

int BuildCharacterList(FONT_CHAR_LIST& list, const FONT_INFO& font) {
    list.fontName.AssignString(font.name);
    list.codes.clear();
    const std::vector<platform::UNICODE_RANGE> ranges =
        platform::GetLogFontUnicodeRanges(font.logFont);
    for (const platform::UNICODE_RANGE& range : ranges) {
        for (std::uint32_t i = 0; i < range.count; ++i) {
            // A range with low 32 and count 3 adds 32, 33 and 34.
            list.codes.push_back(static_cast<std::uint16_t>(range.low + i));
        }
    }
    if (ranges.empty()) {
        // No ranges reported: the first 255 codes.
        for (std::uint16_t code = 0; code < 255; ++code) list.codes.push_back(code);
    }
    return static_cast<int>(list.codes.size());
}

FT_UInt FontGlyphIndex(const FONT_INFO& font, FT_Face face, std::uint16_t character) {
    if (face == nullptr) return 0;
    if (font.glyphIndices) {
        // A table entry beyond the face's glyph count falls through to the character map: with 200
        // glyphs, 199 is used and 250 is not. An entry of 0 is returned as it is.
        const auto found = font.glyphIndices->find(character);
        if (found != font.glyphIndices->end() && found->second < FT_UInt(face->num_glyphs))
            return found->second;
    }
    return FT_Get_Char_Index(face, character);
}
