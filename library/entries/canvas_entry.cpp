/*
 * Backs a library entry with one mat container, from taking the container over to loading its
 * object and drawing its thumbnail. LoadFromFile ends in SetContent, and the other methods reach
 * the contents through CanvasTag, which is null until a container is set. The container supplies
 * names and structure, while objects and thumbnails are fetched through the tag from the file at
 * `path`, at partOffset for a bundle part. matObject_ keeps the loaded object until UnloadContent.
 */
#include "library/entries/canvas_entry.h"

#include "library/container/digi_kinds.h"
#include "library/container/tag_contents.h"
#include "library/container/tag_contents_extra.h"
#include "library/container/tag_header.h"
#include "library/entries/design_entry.h"
#include "library/entries/entry_drawing.h"
#include "model/object/object.h"

namespace {

constexpr std::uint32_t kLibraryLoadFlags = 3;

}  // namespace

CQZ_MivoFileEntryMivoCanvas::CQZ_MivoFileEntryMivoCanvas() { kind = MIVO_ENTRY_MAT_TEMPLATE; }

CQZ_MivoFileEntryMivoCanvas::~CQZ_MivoFileEntryMivoCanvas() = default;

CQZ_MivoDigiFile_TagContents* CQZ_MivoFileEntryMivoCanvas::CanvasTag() const {
    return container_ ? container_->GetContentsCanvasTag() : nullptr;
}

bool CQZ_MivoFileEntryMivoCanvas::SetContent(CQZ_MivoDigiFile* newContainer,
                                             const CQZ_FilePath& file) {
    // Owned from the first line, so a container of the wrong kind is deleted on return and the
    // caller must not use its pointer again.
    std::unique_ptr<CQZ_MivoDigiFile> owned(newContainer);
    if (!owned || owned->contentType != DIGI_CONTENT_MAT_TEMPLATE) return false;
    // From here the entry keeps the container even when the answer is false. Bundle loading relies
    // on this: it asks a refused part for its container to take the folder title from the header.
    container_ = std::move(owned);
    CQZ_MivoDigiFile_TagHeader* header = container_->HeaderTag();
    if (!ContentsTagHoldsDesign(CanvasTag()) || header == nullptr) return false;
    TakeHeaderTexts(header->title, header->artist, header->category, header->description,
                    header->keywords);
    CQZ_MatTemplateEntry::name.AssignString(title);
    // Replaces whatever lock state the entry had before.
    locked = (container_->protectionFlags & DIGI_PROTECT_LOCKED) ? 1 : 0;
    extension.Assign(u"mivomat");
    // Later loads open this path, so it must name the file the container lies in, which for a
    // bundle part is the bundle file.
    path = file;
    return true;
}

bool CQZ_MivoFileEntryMivoCanvas::LoadFromFile(const CQZ_FilePath& file, std::uint32_t /*flags*/,
                                               void* contentContext) {
    // Set before the checks, so it happens for a missing file too.
    SetPathBase(file);
    if (file.IsEmpty() || !file.Exists()) return false;
    auto loaded = std::make_unique<CQZ_MivoDigiCanvas>();
    if (!loaded->LoadFromFile(file, kLibraryLoadFlags, contentContext)) return false;
    return SetContent(loaded.release(), file);
}

bool CQZ_MivoFileEntryMivoCanvas::LoadContent(void* contentContext) {
    // Loaded once; further calls keep the same object until UnloadContent.
    if (matObject_) return true;
    CQZ_MivoDigiFile_TagContents* tag = CanvasTag();
    if (tag == nullptr) return false;
    // A file of its own is loaded without an offset. A bundle part with sets takes item 0 from its
    // offset on, and one without sets needs both offset and length to find its design.
    if (!bundlePart) {
        matObject_.reset(tag->LoadDesign(path, contentContext));
    } else if (!container_->ExtraContentsTags().empty()) {
        matObject_.reset(tag->LoadItem(0, path, partOffset, contentContext));
    } else {
        matObject_.reset(tag->LoadDesignAt(path, partOffset, partLength, contentContext));
    }
    return matObject_ != nullptr;
}

bool CQZ_MivoFileEntryMivoCanvas::UnloadContent() {
    matObject_.reset();
    return true;
}

// A null context asks for what is already loaded, which may be nothing. A failed load shows as
// null, so its result is not tested. The entry keeps ownership.
CQZ_MivoObject* CQZ_MivoFileEntryMivoCanvas::GetContent(void* contentContext) {
    if (contentContext != nullptr) LoadContent(contentContext);
    return matObject_.get();
}

std::int32_t CQZ_MivoFileEntryMivoCanvas::GetContentId() {
    return container_ ? static_cast<std::int32_t>(container_->contentId) : 0;
}

// Unlike GetContent, this does not keep the object in matObject_; it passes to the caller, who has
// to delete it.
CQZ_MivoObject* CQZ_MivoFileEntryMivoCanvas::GetMatObject(int index, void* contentContext) {
    CQZ_MivoDigiFile_TagContents* tag = CanvasTag();
    if (tag == nullptr || container_->ExtraContentsTags().empty() || index < 0) return nullptr;
    const auto& first = container_->ExtraContentsTags().front();
    if (static_cast<std::size_t>(index) >= first->items.size()) return nullptr;
    // The item is read from the container's own bytes: at the part's offset
    // inside a bundle file.
    return tag->LoadItem(index, path, bundlePart ? partOffset : 0, contentContext);
}

bool CQZ_MivoFileEntryMivoCanvas::ListMats() {
    if (!container_) return true;
    const auto& sets = container_->ExtraContentsTags();
    // A container without sets counts as one mat, named after the contents tag.
    if (sets.empty()) {
        auto record = std::make_unique<MAT_RECORD>();
        if (CQZ_MivoDigiFile_TagContents* tag = CanvasTag()) record->name.AssignString(tag->name);
        mats.push_back(std::move(record));
        return true;
    }
    for (const auto& set : sets) {
        for (std::size_t i = 0; i < set->items.size(); ++i) {
            // An empty slot gives no record but still counts: with slot 1 of 3 empty, the records
            // carry 0 and 2, so an index stays the item's place in its set.
            if (!set->items[i]) continue;
            auto record = std::make_unique<MAT_RECORD>();
            record->name.AssignString(set->items[i]->name);
            record->index = static_cast<std::int32_t>(i);
            mats.push_back(std::move(record));
        }
    }
    return true;
}

// Takes ownership of the record; the list deletes it.
bool CQZ_MivoFileEntryMivoCanvas::AddMat(MAT_RECORD* record) {
    if (record == nullptr) return false;
    mats.emplace_back(record);
    return true;
}

bool CQZ_MivoFileEntryMivoCanvas::AddMatSize(MAT_SIZE* record) {
    if (record == nullptr) return false;
    // The list stores values, so the content is moved out and the record itself is deleted on
    // return. The caller's pointer is dead afterwards.
    std::unique_ptr<MAT_SIZE> owned(record);
    matSizes.push_back(std::move(*owned));
    return true;
}

// Falls back to the first mat when no name matches exactly: asking for "Oval" among "Round" and
// "Square" gives "Round". Null means that the list is empty.
MAT_RECORD* CQZ_MivoFileEntryMivoCanvas::FindMat(const CQZ_String& wanted) const {
    if (mats.empty()) return nullptr;
    for (const auto& record : mats) {
        if (record->name.view() == wanted.view()) return record.get();
    }
    return mats.front().get();
}

bool CQZ_MivoFileEntryMivoCanvas::DrawThumbnail(DRAW_SURFACE* surface,
                                                const platform::RECT& rectangle,
                                                std::uint32_t flags) {
    CQZ_MivoDigiFile_TagContents* tag = CanvasTag();
    // Having nothing to draw still counts as success here, whereas DrawPreview answers false in
    // the same case.
    if (tag == nullptr || surface == nullptr) return true;
    // A bundle part's thumbnail lies at the part's offset in the bundle file.
    std::unique_ptr<CQZ_Image> picture =
        tag->LoadThumbnailAt(path, bundlePart ? partOffset : 0);
    if (picture) {
        CQZ_EntryDrawingScope scope(surface);
        DrawPictureCentred(surface, rectangle, std::move(*picture), flags);
    }
    return true;
}

bool CQZ_MivoFileEntryMivoCanvas::DrawPreview(DRAW_SURFACE* surface,
                                              const platform::RECT& rectangle,
                                              std::uint32_t /*flags*/) {
    CQZ_MivoDigiFile_TagContents* tag = CanvasTag();
    if (tag == nullptr || surface == nullptr) return false;
    // As for the thumbnail, the offset is 0 unless the container lies inside a bundle file.
    std::unique_ptr<CQZ_Image> picture = tag->LoadThumbnailAt(path, bundlePart ? partOffset : 0);
    if (!picture) return false;
    CQZ_EntryDrawingScope scope(surface);
    DrawPictureAtCorner(surface, rectangle, std::move(*picture));
    return true;
}

platform::HBITMAP CQZ_MivoFileEntryMivoCanvas::GetPreviewBitmap(int width, int height) {
    // Draws through DrawThumbnail, so the bitmap shows the same centred picture; without a
    // thumbnail the callback draws nothing.
    return MakeEntryBitmap(width, height, [this](DRAW_SURFACE* surface, const platform::RECT& rect) {
        DrawThumbnail(surface, rect, 0);
    });
}
