/*
 * Reads a project file either for its notes or for its stored preview, as the SetPath flags
 * choose. The notes give the title, help mark and content id; the preview is drawn onto preview_,
 * a surface the entry owns. DrawThumbnail scales that surface into the view and makes it first if
 * it is absent, so an entry set up for notes or unloaded can still be drawn.
 */
#include "library/entries/project_entry.h"

#include <cairo.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "foundation/xml/xml_sax_reader.h"
#include "library/entries/entry_drawing.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/notes/project_notes.h"
#include "raster/image/image_resize.h"

namespace {

constexpr int kEmptyPreviewSize = 32;

}  // namespace

CQZ_MivoFileEntryMesk::CQZ_MivoFileEntryMesk() {
    kind = MIVO_ENTRY_PROJECT;
    // Puts the surface in a defined state, since MakePreview, UnloadContent and the destructor all
    // free it without asking whether it was ever set up.
    InitDrawSurface(&preview_);
}

CQZ_MivoFileEntryMesk::~CQZ_MivoFileEntryMesk() { FreeDrawSurface(&preview_); }

bool CQZ_MivoFileEntryMesk::SetPath(const CQZ_FilePath& newPath, std::uint32_t flags) {
    // Cleared first, so that help found in an earlier file does not carry over when the new one is
    // missing or has no notes.
    hasHelp = 0;
    CQZ_MivoFileEntry::SetPath(newPath, flags);
    if (newPath.IsEmpty() || !newPath.Exists()) return false;
    if (flags & PROJECT_ENTRY_READ_NOTES) return ReadNotes();
    return MakePreview(nullptr);
}

bool CQZ_MivoFileEntryMesk::ReadNotes() {
    CQZ_XmlReaderSAX reader;
    if (!reader.OpenFile(path)) return false;
    while (XML_SAX_ELEMENT* element = reader.ReadNext()) {
        if (!element->IsNamed("project_notes")) continue;
        if (const char* text = element->FindAttribute("title"); text != nullptr && *text) {
            title = CQZ_String::FromUtf8(text);
        }
        if (const char* help = element->FindAttribute("help")) {
            // Any value other than "none" counts as help, even an empty one; without the attribute
            // hasHelp stays as SetPath left it.
            hasHelp = std::strcmp(help, "none") != 0 ? 1 : 0;
        }
        if (const char* id = element->FindAttribute("id")) {
            // The base follows the prefix: 0x hexadecimal, 0 octal.
            errno = 0;
            char* end = nullptr;
            const unsigned long value = std::strtoul(id, &end, 0);
            // "0x1F" gives 31, "010" gives 8 and "12" gives 12. Text with no leading number leaves
            // end at id, and an overflow sets errno; either way contentId is unchanged. errno is
            // zeroed beforehand because strtoul does not reset it on success.
            if (end != id && errno == 0) contentId = static_cast<std::int32_t>(value);
        }
        // Only the first project_notes element counts; the rest of the file is not read.
        return true;
    }
    return false;
}

bool CQZ_MivoFileEntryMesk::MakePreview(const platform::RECT* rectangle) {
    CQZ_MivoMeskReader reader;
    CQZ_Image picture;
    if (!path.IsEmpty() && reader.ReadPreview(path, picture) && picture.HasPixels()) {
        if (rectangle != nullptr) {
            const int width = rectangle->right - rectangle->left;
            const int height = rectangle->bottom - rectangle->top;
            // One side being too large is enough: for a 100 x 100 rectangle a 200 x 50 picture is
            // resized, while an 80 x 60 one keeps its size.
            if (width > 0 && height > 0 &&
                (picture.width > static_cast<std::uint32_t>(width) ||
                 picture.height > static_cast<std::uint32_t>(height))) {
                ResizeImage(picture, width, height, true);
            }
        }
        // The old surface is released before a new one is set up in the picture's size. If that
        // setup fails, control falls through to the empty picture.
        FreeDrawSurface(&preview_);
        InitDrawSurface(&preview_);
        if (SetupDrawSurface(&preview_, static_cast<int>(picture.width),
                             static_cast<int>(picture.height), DRAW_SURFACE_IMAGE)) {
            CQZ_EntryDrawingScope scope(&preview_);
            DrawPictureAtCorner(&preview_,
                                platform::RECT{0, 0, static_cast<int>(picture.width),
                                               static_cast<int>(picture.height)},
                                std::move(picture));
            return true;
        }
    }
    // An empty (transparent) picture; kept when it is already that size.
    SetupDrawSurface(&preview_, kEmptyPreviewSize, kEmptyPreviewSize, DRAW_SURFACE_IMAGE);
    return true;
}

bool CQZ_MivoFileEntryMesk::CopyFrom(CQZ_MivoFileEntry* other, void* contentContext) {
    if (other == nullptr || !CQZ_MivoFileEntry::CopyFrom(other, contentContext)) return false;
    // The preview is read again from this entry's own path, so the two entries never share a
    // surface.
    return MakePreview(nullptr);
}

bool CQZ_MivoFileEntryMesk::UnloadContent() {
    FreeDrawSurface(&preview_);
    InitDrawSurface(&preview_);
    return true;
}

bool CQZ_MivoFileEntryMesk::DrawThumbnail(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                                          std::uint32_t /*flags*/) {
    // A preview that already exists is reused whatever the rectangle's size.
    if (preview_.surface == nullptr) MakePreview(&rectangle);
    if (surface == nullptr || surface->context == nullptr || preview_.surface == nullptr) {
        return true;
    }
    const double pw = preview_.right - preview_.left, ph = preview_.bottom - preview_.top;
    const double rw = rectangle.right - rectangle.left, rh = rectangle.bottom - rectangle.top;
    // Also keeps the divisions by pw and ph below from dividing by zero.
    if (pw <= 0 || ph <= 0 || rw <= 0 || rh <= 0) return true;
    // The whole width, or the whole height when the picture is taller.
    double width = rw, height = ph * rw / pw;
    if (height > rh) {
        // In a 100 x 100 rectangle a 200 x 100 preview becomes 100 x 50. A 100 x 200 one would be
        // 200 high, so it is refitted to 50 x 100. Smaller previews are enlarged by the same rule.
        width = rh * pw / ph;
        height = rh;
    }
    CQZ_EntryDrawingScope scope(surface);
    cairo_t* cr = surface->context;
    // Moves before scaling so that the offset stays in surface units; the picture sits in the
    // rectangle's top left corner.
    cairo_translate(cr, rectangle.left, rectangle.top);
    cairo_scale(cr, width / pw, height / ph);
    // Cairo fixes a source to the transformation in force when it is set, so this follows the
    // scaling. The filter belongs to that source and has to be set after it.
    cairo_set_source_surface(cr, preview_.surface, 0, 0);
    // Smooth stretching in both directions.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, pw, ph);
    cairo_fill(cr);
    return true;
}

bool CQZ_MivoFileEntryMesk::DrawPreview(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                                        std::uint32_t flags) {
    return DrawThumbnail(surface, rectangle, flags);
}

bool CQZ_MivoFileEntryMesk::ExtractInstructions(const CQZ_FilePath& targetFolder) {
    // SetPath without PROJECT_ENTRY_READ_NOTES leaves hasHelp at 0, so the notes must have been
    // read before help can be extracted.
    if (!hasHelp) return false;
    PROJECT_NOTES notes;
    notes.title.AssignString(title);
    const std::unique_ptr<CQZ_MivoMesk> reader = SelectMeskReader(path);
    return reader->ReadHelpFromFile(path, targetFolder, notes);
}
