/*
 * Holds a pattern's content container and draws its thumbnail, content id and texts from it.
 * LoadFromFile reads a container and passes it to SetContent, which takes ownership and copies the
 * header's texts into the entry. Those copies outlast UnloadContent, while the picture and the id
 * need the container and come back as null and 0 without it.
 */
#include "library/entries/pattern_container_entry.h"

#include "library/container/digi_kinds.h"
#include "library/container/tag_content_pattern.h"
#include "library/container/tag_header.h"
#include "library/entries/entry_drawing.h"

namespace {

constexpr std::uint32_t kLibraryLoadFlags = 3;

}  // namespace

CQZ_MivoFileEntryMivoPattern::CQZ_MivoFileEntryMivoPattern() {
    kind = MIVO_ENTRY_PATTERN_CONTAINER;
}

// Defined here because the unique_ptr member needs the complete container type to delete it, and
// the header only forward-declares that type.
CQZ_MivoFileEntryMivoPattern::~CQZ_MivoFileEntryMivoPattern() = default;

CQZ_MivoDigiFile_TagContentPattern* CQZ_MivoFileEntryMivoPattern::PatternTag() const {
    return container_ ? container_->GetContentPatternTag() : nullptr;
}

bool CQZ_MivoFileEntryMivoPattern::SetContent(CQZ_MivoDigiFile* newContainer,
                                              const CQZ_FilePath& file) {
    // Null leaves the present container in place.
    if (newContainer == nullptr) return false;
    container_.reset(newContainer);
    CQZ_MivoDigiFile_TagHeader* header = container_->HeaderTag();
    // By now the old container is gone and the new one is held, but on failure the texts, lock,
    // extension and path keep their former values.
    if (PatternTag() == nullptr || header == nullptr) return false;
    TakeHeaderTexts(header->title, header->artist, header->category, header->description,
                    header->keywords);
    locked = (container_->protectionFlags & DIGI_PROTECT_LOCKED) ? 1 : 0;
    extension.Assign(u"pattern");
    path = file;
    return true;
}

bool CQZ_MivoFileEntryMivoPattern::LoadFromFile(const CQZ_FilePath& file,
                                                std::uint32_t /*flags*/, void* contentContext) {
    // Runs before the checks, so the entry is given the new path even when loading fails. A failed
    // read leaves the earlier container untouched.
    SetPathBase(file);
    if (file.IsEmpty() || !file.Exists()) return false;
    auto loaded = std::make_unique<CQZ_MivoDigiPattern>();
    if (!loaded->LoadFromFile(file, kLibraryLoadFlags, contentContext)) return false;
    // Ownership moves with release(); nothing here may delete the container afterwards, even if
    // SetContent returns false.
    return SetContent(loaded.release(), file);
}

bool CQZ_MivoFileEntryMivoPattern::UnloadContent() {
    container_.reset();
    return true;
}

std::int32_t CQZ_MivoFileEntryMivoPattern::GetContentId() {
    return container_ ? static_cast<std::int32_t>(container_->contentId) : 0;
}

std::unique_ptr<CQZ_Image> CQZ_MivoFileEntryMivoPattern::TakeImage() {
    CQZ_MivoDigiFile_TagContentPattern* tag = PatternTag();
    return tag != nullptr ? tag->LoadThumbnail(path) : nullptr;
}

bool CQZ_MivoFileEntryMivoPattern::DrawThumbnail(DRAW_SURFACE* surface,
                                                 const platform::RECT& rectangle,
                                                 std::uint32_t flags) {
    if (std::unique_ptr<CQZ_Image> picture = TakeImage()) {
        CQZ_EntryDrawingScope scope(surface);
        DrawPictureCentred(surface, rectangle, std::move(*picture), flags);
    }
    // True even when there was no picture and nothing was drawn.
    return true;
}

platform::HBITMAP CQZ_MivoFileEntryMivoPattern::GetPreviewBitmap(int width, int height) {
    return MakeEntryBitmap(width, height, [this](DRAW_SURFACE* surface, const platform::RECT& rect) {
        DrawThumbnail(surface, rect, 0);
    });
}
