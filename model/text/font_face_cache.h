#pragma once
// The face cache: the FreeType faces of font files and content fonts, keyed
// by file path, most recently used first, at most 20 open at a time. A font
// file is read once per entry and kept in memory while its face is open;
// records of the same file share the entry and only borrow it. Trimming an
// entry clears the face item of each of its users, which open a new entry on
// their next use.
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "foundation/files/file_path.h"
#include "platform/core/flag_enum.h"
#include "platform/fonts/font_file.h"

struct FONT_INFO;
struct FONT_FACE_CACHE;

// Flags of FONT_FACE_CACHE::GetItem.
enum FACE_CACHE_FLAGS : std::uint32_t {
    FACE_CACHE_NONE = 0,
    FACE_CACHE_MOVE_TO_FRONT = 1,  // a found entry becomes the most recently used
    FACE_CACHE_CREATE = 2,         // a new entry is opened when none is found
};
template <>
inline constexpr bool kIsFlagEnum<FACE_CACHE_FLAGS> = true;

constexpr std::int32_t FACE_CACHE_LIMIT = 20;

struct FONT_FACE_ITEM {
    FONT_FACE_ITEM() = default;
    // Clears every user's face item, closes the face and frees the data.
    ~FONT_FACE_ITEM();
    FONT_FACE_ITEM(const FONT_FACE_ITEM&) = delete;
    FONT_FACE_ITEM& operator=(const FONT_FACE_ITEM&) = delete;

    // Opens the face of a font file (kind 2) or content font (kind 3).
    bool InitFrom(const FONT_INFO& record, void* contentContext);
    void AttachUser(FONT_INFO& record);
    void DetachUser(FONT_INFO& record);

    std::int32_t kind = 0;
    FT_Face face = nullptr;          // owned, face index 0
    std::vector<std::uint8_t> data;  // the whole font; FreeType reads the face from it
    CQZ_FilePath filePath;           // the key
    std::vector<FONT_INFO*> users;
    std::int32_t holds = 1;  // the cache's own hold plus one per user
    FONT_FACE_CACHE* cache = nullptr;
    // Why the last InitFrom failed.
    platform::FontFileStatus status = platform::FontFileStatus::Ok;

private:
    bool OpenFace(std::vector<std::uint8_t> bytes);
    bool holdsFreeType_ = false;
};

struct FONT_FACE_CACHE {
    FONT_FACE_CACHE() = default;
    ~FONT_FACE_CACHE() { Clear(); }
    FONT_FACE_CACHE(const FONT_FACE_CACHE&) = delete;
    FONT_FACE_CACHE& operator=(const FONT_FACE_CACHE&) = delete;

    // The entry of the record's file (path text compared exactly), as the
    // flags move or open it. Null for records that are neither files nor
    // content fonts.
    FONT_FACE_ITEM* GetItem(const FONT_INFO& record, FACE_CACHE_FLAGS flags, void* contentContext);
    void Clear();
    std::size_t Count() const { return items.size(); }

    std::list<std::unique_ptr<FONT_FACE_ITEM>> items;  // most recently used first
    std::int32_t limit = FACE_CACHE_LIMIT;
    // Why the last entry could not be opened, for messages.
    platform::FontFileStatus lastFailure = platform::FontFileStatus::Ok;
};

// The program's face cache.
FONT_FACE_CACHE& GlobalFontFaceCache();
