/*
 * Reads, draws and rewrites one SVG design of the library. SetPath starts the entry afresh: it
 * drops the imported drawing, takes the title from the file name and then, as the flags ask, lets
 * the metadata override that title and imports the drawing. The drawing lives in `design_`;
 * loading and drawing fill it through ImportPreview when it is null, and UnloadContent empties it,
 * after which the next draw imports again. Saving starts from the file's bytes on disk and does
 * not use `design_`.
 */
#include "library/entries/svg_entry.h"

#include <string>
#include <vector>

#include "foundation/files/safe_file_write.h"
#include "foundation/xml/xml_reader.h"
#include "importexport/svg/svg_importer.h"
#include "library/entries/entry_drawing.h"
#include "model/object/object.h"
#include "model/render/preview_fit.h"
#include "platform/files/file_system.h"
#include "ui/draw/draw_surface.h"

namespace {

// Far above any drawing the library holds; a bigger file is not rewritten.
constexpr std::uint64_t kMaxSvgBytes = 256u * 1024 * 1024;

// Looks at direct children only and stops at the first match; `found` keeps its old value when the
// result is false. A child that cannot be fetched is passed over and does not end the search.
bool FindChild(const CQZ_XmlElement& parent, const char16_t* wanted, CQZ_XmlElement& found) {
    XML_CHILD_LIST children;
    parent.GetChildList(children);
    CQZ_XmlElement child;
    for (std::uint32_t i = 0; i < children.count; ++i) {
        if (!children.GetChild(i, child)) continue;
        CQZ_String childName;
        child.GetName(childName);
        if (childName.view() == wanted) {
            found = child;
            return true;
        }
    }
    return false;
}

// An attribute the element lacks leaves the field alone, which is how a title taken from the file
// name survives a metadata element without one.
void ReadAttributeInto(const CQZ_XmlElement& element, const char* attribute, CQZ_String& field) {
    CQZ_XmlElement value;
    if (element.GetAttribute(attribute, value)) field.AssignString(value.text);
}

}  // namespace

CQZ_MivoFileEntrySvg::CQZ_MivoFileEntrySvg() { kind = MIVO_ENTRY_SVG; }

CQZ_MivoFileEntrySvg::~CQZ_MivoFileEntrySvg() = default;

bool CQZ_MivoFileEntrySvg::SetPath(const CQZ_FilePath& newPath, std::uint32_t flags) {
    CQZ_MivoFileEntry::SetPath(newPath, flags);
    // The drawing belongs to the old path; if it stayed, LoadContent would count the new file as
    // loaded and the thumbnail would show the old one.
    design_.reset();
    title.Assign(newPath.GetFileName(FILE_NAME_NO_EXTENSION));
    if (flags & SVG_ENTRY_READ_METADATA) ReadMetadata();
    if (flags & SVG_ENTRY_IMPORT_PREVIEW) ImportPreview();
    return true;
}

bool CQZ_MivoFileEntrySvg::ReadMetadata() {
    // The reader takes the file as hostile input: no network, no external
    // entities, bounded entity expansion.
    CQZ_XmlReader reader;
    CQZ_XmlElement root;
    if (!reader.OpenFile(path) || !reader.GetRootElement(root)) return false;
    CQZ_XmlElement meta;
    if (!FindChild(root, u"mivo_meta", meta)) return true;
    ReadAttributeInto(meta, "title", title);
    ReadAttributeInto(meta, "artist", artist);
    ReadAttributeInto(meta, "category", category);
    ReadAttributeInto(meta, "description", description);
    CQZ_XmlElement keywordList;
    if (!FindChild(meta, u"keywords", keywordList)) return true;
    XML_CHILD_LIST children;
    keywordList.GetChildList(children);
    CQZ_XmlElement child;
    for (std::uint32_t i = 0; i < children.count; ++i) {
        if (!children.GetChild(i, child)) continue;
        CQZ_String childName;
        child.GetName(childName);
        CQZ_XmlElement value;
        if (childName.view() == u"kw" && child.GetAttribute("val", value)) {
            AddKeyword(new CQZ_String(value.text));  // empty values are refused
        }
    }
    return true;
}

// Keywords go over in the entry's order, which becomes the order of the elements written.
SVG_METADATA CQZ_MivoFileEntrySvg::CurrentMetadata() const {
    SVG_METADATA metadata;
    metadata.title = title;
    metadata.artist = artist;
    metadata.category = category;
    metadata.description = description;
    for (const auto& keyword : keywords) metadata.keywords.push_back(*keyword);
    return metadata;
}

// Source and target may be the same file: the whole source is in memory before the writer begins.
bool CQZ_MivoFileEntrySvg::SaveMetadata(const CQZ_FilePath& target) {
    if (path.IsEmpty() || target.IsEmpty()) return false;
    std::vector<std::uint8_t> bytes;
    if (platform::ReadWholeFile(path.GetPathUtf8(), bytes, kMaxSvgBytes) != 0) return false;
    // Only a document the XML reader accepts is rewritten.
    CQZ_XmlReader reader;
    // The scanner used below counts how deep tags are nested but does not match the name of an end
    // tag to its start tag, so that check can only come from this parse.
    if (!reader.OpenMemory(bytes.data(), bytes.size())) return false;
    const std::string document(bytes.begin(), bytes.end());
    std::string rewritten;
    if (!ReplaceSvgMetadataElement(document, FormatSvgMetadataElement(CurrentMetadata()),
                                   rewritten)) {
        return false;
    }
    // Nothing before this point touches the target, so each earlier failure leaves it as it was.
    CQZ_SafeFileWrite writer;
    if (!writer.Begin(target, true) || !writer.Write(rewritten.data(), rewritten.size())) {
        writer.Discard();
        return false;
    }
    return writer.Commit();
}

bool CQZ_MivoFileEntrySvg::ImportPreview() {
    CQZ_MivoObjectImporterSvg importer;
    CQZ_MivoObject* imported = importer.ImportFile(path, 0);
    // Returning before the reset keeps a drawing that was already loaded when a new import fails.
    if (imported == nullptr) return false;
    design_.reset(imported);
    return true;
}

bool CQZ_MivoFileEntrySvg::LoadContent(void* /*contentContext*/) {
    return design_ != nullptr || ImportPreview();
}

bool CQZ_MivoFileEntrySvg::UnloadContent() {
    design_.reset();
    return true;
}

// A null context means look but do not load. The entry keeps ownership: the pointer ends with
// UnloadContent, SetPath or a fresh import.
CQZ_MivoObject* CQZ_MivoFileEntrySvg::GetContent(void* contentContext) {
    if (contentContext != nullptr) LoadContent(contentContext);
    return design_.get();
}

bool CQZ_MivoFileEntrySvg::DrawThumbnail(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                                         std::uint32_t /*flags*/) {
    if (design_ == nullptr) ImportPreview();
    // The result does not tell whether anything was drawn: a file that cannot be imported leaves
    // the cell blank and still gives true.
    if (design_ == nullptr || surface == nullptr) return true;
    CQZ_EntryDrawingScope scope(surface);
    // One factor both ways, centred in the rectangle.
    const PREVIEW_FIT fit = FitIntoRect(*design_, rectangle);
    if (!BeginFittedDrawing(surface, fit, rectangle)) return true;
    // Render must see the fit's factor. The surface's own value is saved after BeginFittedDrawing
    // and put back before EndFittedDrawing, so that the pair works on the same value.
    const double scale = surface->scale;
    surface->scale = fit.Scale();
    design_->Render(surface, RENDER_STROKE | RENDER_FILL | RENDER_CHILDREN, nullptr, nullptr);
    surface->scale = scale;
    EndFittedDrawing(surface);
    return true;
}

bool CQZ_MivoFileEntrySvg::DrawPreview(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                                       std::uint32_t flags) {
    return DrawThumbnail(surface, rectangle, flags);
}

platform::HBITMAP CQZ_MivoFileEntrySvg::GetPreviewBitmap(int width, int height) {
    return MakeEntryBitmap(width, height, [this](DRAW_SURFACE* surface, const platform::RECT& rect) {
        DrawThumbnail(surface, rect, 0);
    });
}
