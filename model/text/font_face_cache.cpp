#include "model/text/font_face_cache.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "model/services/font_content_service.h"
#include "model/services/model_services.h"
#include "model/text/font_info.h"
#include "platform/fonts/freetype_library.h"

FONT_FACE_ITEM::~FONT_FACE_ITEM() {
    for (FONT_INFO* user : users) user->faceItem = nullptr;
    if (face) {
        const auto faces = platform::LockFreeTypeFaces();
        FT_Done_Face(face);
    }
    if (holdsFreeType_) platform::ReleaseFreeType();
}

// The entry keeps the library alive while its face is open, so releasing the
// last font record never frees a face that the cache still lists.
bool FONT_FACE_ITEM::OpenFace(std::vector<std::uint8_t> bytes) {
    FT_Library library = platform::AcquireFreeType();
    if (!library) {
        status = platform::FontFileStatus::NoFreeType;
        return false;
    }
    data = std::move(bytes);
    status = platform::OpenMemoryFace(library, data.data(), data.size(), 0, face);
    if (status != platform::FontFileStatus::Ok) {
        platform::ReleaseFreeType();
        data.clear();
        return false;
    }
    holdsFreeType_ = true;
    return true;
}

bool FONT_FACE_ITEM::InitFrom(const FONT_INFO& record, void* contentContext) {
    kind = static_cast<std::int32_t>(record.kind);
    std::vector<std::uint8_t> bytes;
    if (record.kind == FONT_KIND_FILE) {
        status = platform::ReadFontFile(record.filePath.GetPathUtf8(), bytes);
        if (status != platform::FontFileStatus::Ok) return false;
    } else if (record.kind == FONT_KIND_CONTENT) {
        CQZ_FontContentService* service = ModelServices().fontContentService;
        status = platform::FontFileStatus::Unreadable;
        if (!contentContext || !service ||
            !service->TakeFontData(record.filePath, contentContext, bytes)) {
            return false;
        }
    } else {
        status = platform::FontFileStatus::Missing;
        return false;
    }
    if (!OpenFace(std::move(bytes))) return false;
    filePath.Assign(record.filePath);
    return true;
}

void FONT_FACE_ITEM::AttachUser(FONT_INFO& record) {
    // A record is among the users exactly while its face item is this one.
    if (record.faceItem == this) return;
    record.faceItem = this;
    users.push_back(&record);
    ++holds;
}

void FONT_FACE_ITEM::DetachUser(FONT_INFO& record) {
    // From the newest user: a glyph typed and taken back at once is found
    // first, however many glyphs share the face.
    const auto found = std::find(users.rbegin(), users.rend(), &record);
    if (found == users.rend()) return;
    record.faceItem = nullptr;
    users.erase(std::next(found).base());
    --holds;
}

FONT_FACE_ITEM* FONT_FACE_CACHE::GetItem(const FONT_INFO& record, FACE_CACHE_FLAGS flags,
                                         void* contentContext) {
    if (record.kind != FONT_KIND_FILE && record.kind != FONT_KIND_CONTENT) return nullptr;
    const auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) {
        return item->filePath.GetPath() == record.filePath.GetPath();
    });
    if (found != items.end()) {
        if (flags & FACE_CACHE_MOVE_TO_FRONT) items.splice(items.begin(), items, found);
        return found->get();
    }
    if (!(flags & FACE_CACHE_CREATE)) return nullptr;
    auto item = std::make_unique<FONT_FACE_ITEM>();
    if (!item->InitFrom(record, contentContext)) {
        lastFailure = item->status;
        return nullptr;
    }
    item->cache = this;
    items.push_front(std::move(item));
    // Trim the least recently used (never the new entry); their users reopen
    // the file when needed.
    while (items.size() > static_cast<std::size_t>(std::max(limit, 1))) items.pop_back();
    return items.front().get();
}

void FONT_FACE_CACHE::Clear() {
    items.clear();
}

FONT_FACE_CACHE& GlobalFontFaceCache() {
    static FONT_FACE_CACHE cache;
    return cache;
}
