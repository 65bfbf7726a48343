/*
 * Turns a design container into a library entry and decodes the design itself only when asked.
 * LoadFromFile reads the container and hands it to SetContent, which goes through TakeContainer to
 * take ownership and copy the header's texts. LoadContent then fills design_ from the contents
 * tag, reading the file that the path names. The thumbnail depends on design_, while the preview
 * reads its picture through the container and works without a decoded design.
 */
#include "library/entries/design_entry.h"

#include "library/container/digi_file.h"
#include "library/container/tag_contents.h"
#include "library/container/tag_contents_extra.h"
#include "library/container/tag_header.h"
#include "library/container/tag_instructions.h"
#include "library/entries/entry_drawing.h"
#include "model/object/object.h"
#include "model/render/render_flags.h"

namespace {

constexpr RENDER_FLAGS kThumbnailRendering = RENDER_STROKE | RENDER_FILL | RENDER_CHILDREN |
                                             RENDER_HAIRLINE;
// The header and the contents' summary: the design itself loads on demand.
constexpr std::uint32_t kLibraryLoadFlags = 3;

}  // namespace

// A tag counts before anything is decoded: a null design with an objectDataLength of 500 gives
// true, and a null design with length 0 gives false.
bool ContentsTagHoldsDesign(const CQZ_MivoDigiFile_TagContents* tag) {
    return tag != nullptr && (tag->design != nullptr || tag->objectDataLength != 0);
}

CQZ_MivoFileEntryMivo::CQZ_MivoFileEntryMivo() { kind = MIVO_ENTRY_DESIGN; }

CQZ_MivoFileEntryMivo::~CQZ_MivoFileEntryMivo() = default;

CQZ_MivoDigiFile_TagContents* CQZ_MivoFileEntryMivo::ContentsTag() const {
    return container_ ? container_->GetContentsTag() : nullptr;
}

// A null container is refused before anything changes. Any other one replaces and destroys the
// container held so far, and the entry is locked even if the checks below then fail. The texts are
// copied only after both checks, so a refused container leaves the title and keywords as they
// were.
bool CQZ_MivoFileEntryMivo::TakeContainer(CQZ_MivoDigiFile* newContainer) {
    if (newContainer == nullptr) return false;
    container_.reset(newContainer);
    locked = 1;
    CQZ_MivoDigiFile_TagHeader* header = container_->HeaderTag();
    if (!ContentsTagHoldsDesign(ContentsTag()) || header == nullptr) return false;
    TakeHeaderTexts(header->title, header->artist, header->category, header->description,
                    header->keywords);
    return true;
}

bool CQZ_MivoFileEntryMivo::SetContent(CQZ_MivoDigiFile* newContainer, const CQZ_FilePath& file) {
    if (!TakeContainer(newContainer)) return false;
    extension.Assign(u"mivo");
    path = file;
    return true;
}

bool CQZ_MivoFileEntryMivo::LoadFromFile(const CQZ_FilePath& file, std::uint32_t /*flags*/,
                                         void* contentContext) {
    // The status is reset and the name, title and date are set from the file before the first
    // check, so an entry that fails to load still shows its file name. A successful load then
    // replaces that title with the header's.
    loadStatus = 0;
    SetPathBase(file);
    if (file.IsEmpty() || !file.Exists()) return false;
    // A single design, as a download files it; a bundle's magic is not a
    // container's, so bundles fail here and load as bundles.
    auto loaded = std::make_unique<CQZ_MivoDigiFile>();
    const bool read = loaded->LoadFromFile(file, kLibraryLoadFlags, contentContext);
    // Stored before the result is tested, because a failed read destroys the container on return
    // and its status with it.
    loadStatus = loaded->Status();
    if (!read) return false;
    return SetContent(loaded.release(), file);
}

// This moves rather than shares: the source gives up its container and is left without one. The
// base copies path and texts first, then TakeContainer puts the header's title over the copied
// one. Null or an entry of another class fails the cast and changes nothing.
bool CQZ_MivoFileEntryMivo::CopyFrom(CQZ_MivoFileEntry* other, void* contentContext) {
    auto* source = dynamic_cast<CQZ_MivoFileEntryMivo*>(other);
    if (source == nullptr || !CQZ_MivoFileEntry::CopyFrom(other, contentContext)) return false;
    if (!source->container_ || !TakeContainer(source->container_.release())) return false;
    // A design decoded from the former container must go first, since LoadContent returns at once
    // while design_ is set. If none was decoded, the new one waits for demand too.
    if (design_) {
        design_.reset();
        LoadContent(contentContext);
    }
    return true;
}

// The first success is kept in design_, so later calls cost nothing until UnloadContent. A bundle
// part passes its offset and length because its path names the whole bundle file.
bool CQZ_MivoFileEntryMivo::LoadContent(void* contentContext) {
    if (design_) return true;
    CQZ_MivoDigiFile_TagContents* tag = ContentsTag();
    if (tag == nullptr) return false;
    design_.reset(bundlePart ? tag->LoadDesignAt(path, partOffset, partLength, contentContext)
                             : tag->LoadDesign(path, contentContext));
    return design_ != nullptr;
}

// Only the decoded object is dropped. The container stays, so the id, the preview and a later
// LoadContent still have their source.
bool CQZ_MivoFileEntryMivo::UnloadContent() {
    design_.reset();
    return true;
}

CQZ_MivoObject* CQZ_MivoFileEntryMivo::GetContent(void* contentContext) {
    if (contentContext != nullptr) LoadContent(contentContext);
    return design_.get();
}

std::int32_t CQZ_MivoFileEntryMivo::GetContentId() {
    return container_ ? static_cast<std::int32_t>(container_->contentId) : 0;
}

// Adds up the items of the further sets: sets of 3 and 2 items give 5. The main design is not
// counted.
int CQZ_MivoFileEntryMivo::CountParts() const {
    if (!container_) return 0;
    int count = 0;
    for (const auto& set : container_->ExtraContentsTags()) {
        count += static_cast<int>(set->items.size());
    }
    return count;
}

// Asks for sets, not items, so a container whose only set is empty gives true here while
// CountParts gives 0.
bool CQZ_MivoFileEntryMivo::HasExtraContents() {
    return container_ && !container_->ExtraContentsTags().empty();
}

bool CQZ_MivoFileEntryMivo::HasInstructions() {
    return container_ && container_->GetInstructionsTag() != nullptr;
}

bool CQZ_MivoFileEntryMivo::ExtractInstructions(const CQZ_FilePath& targetFolder) {
    CQZ_MivoDigiFile_TagInstructions* tag =
        container_ ? container_->GetInstructionsTag() : nullptr;
    return tag != nullptr && tag->ExtractFiles(path, targetFolder);
}

bool CQZ_MivoFileEntryMivo::DrawThumbnail(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                                          std::uint32_t /*flags*/) {
    // Nothing is decoded here: without a loaded design the cell stays untouched and the answer is
    // still true. A caller that wants a picture has to call LoadContent first.
    if (design_ && surface != nullptr) {
        CQZ_EntryDrawingScope scope(surface);
        CQZ_Color black{};
        black.SetRgb(0, 0, 0);
        black.alpha = 1.0;
        design_->RenderThumbnail(surface, rectangle, kThumbnailRendering, &black, &black);
    }
    return true;
}

bool CQZ_MivoFileEntryMivo::DrawPreview(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                                        std::uint32_t /*flags*/) {
    CQZ_MivoDigiFile_TagContents* tag = ContentsTag();
    if (tag == nullptr || surface == nullptr) return false;
    std::unique_ptr<CQZ_Image> picture =
        bundlePart ? tag->LoadThumbnailAt(path, partOffset) : tag->LoadThumbnail(path);
    if (!picture) return false;
    CQZ_EntryDrawingScope scope(surface);
    DrawPictureAtCorner(surface, rectangle, std::move(*picture));
    return true;
}

platform::HBITMAP CQZ_MivoFileEntryMivo::GetPreviewBitmap(int width, int height) {
    // DrawPreview's answer is dropped, so an entry without a stored picture yields a plain white
    // bitmap rather than null.
    return MakeEntryBitmap(width, height, [this](DRAW_SURFACE* surface, const platform::RECT& rect) {
        DrawPreview(surface, rect, 0);
    });
}
