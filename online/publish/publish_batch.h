#pragma once
// PUBLISH_BATCH: the files an import or publishing step turns into library
// content, checked as a whole before the packager (content_packager.h)
// writes them; PUBLISH_ITEM_SELECTION: the items an import dialog edits
// together.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "online/publish/publish_item.h"

struct PUBLISH_BATCH {
    int resultCode = PUBLISH_OK;
    int mode = 0;  // 0 every selected item alone, 1 a collection around the current item
    std::vector<std::unique_ptr<PUBLISH_ITEM>> items;
    CQZ_String artist;
    PUBLISH_ITEM* currentItem = nullptr;  // one of items, or none
    std::uint8_t bundle = 0;
    CQZ_FilePath uploadArchive;
    std::vector<CQZ_FilePath> producedFiles;
    int previewCounter = 1;
    // Where the items' previews and the packager's pieces go: a folder of the
    // caller's own, or when empty the shared work folder (PublishWorkFolder).
    CQZ_FilePath workFolder;

    PUBLISH_BATCH();  // Init
    ~PUBLISH_BATCH();  // Destroy
    PUBLISH_BATCH(const PUBLISH_BATCH&) = delete;
    PUBLISH_BATCH& operator=(const PUBLISH_BATCH&) = delete;

    void Init();
    void Destroy();
    // Deletes the items; result code and artist stay.
    void Clear();
    // The new item, or null when no loader accepts the file.
    PUBLISH_ITEM* AddFile(const CQZ_FilePath& path);
    // Positions past the end are ignored; the current item stays.
    void RemoveItems(int count, const int* positions);
    void RemoveAll();
    void SetArtist(const CQZ_String& text);
    void SetItemsArtist(const CQZ_String* text);
    void SetItemsCategory(const CQZ_String* text);
    // Every item checked, then titles compared ignoring case; false with the
    // result code of the first failure.
    bool Validate();
    int IndexOf(const PUBLISH_ITEM* item) const;
    CQZ_FilePath WorkFolder() const;
};

// Fields a selection compares.
enum PUBLISH_FIELD : int {
    PUBLISH_FIELD_CATEGORY,
    PUBLISH_FIELD_SHORT_TEXT,
    PUBLISH_FIELD_KEYWORD1,
    PUBLISH_FIELD_KEYWORD2,
    PUBLISH_FIELD_KEYWORD3,
    PUBLISH_FIELD_KEYWORD4,
    PUBLISH_FIELD_DESCRIPTION,
    PUBLISH_FIELD_DEFAULT_FLAG,
    PUBLISH_FIELD_PRICE,
    PUBLISH_FIELD_COUNT,
};

struct PUBLISH_ITEM_SELECTION {
    std::vector<PUBLISH_ITEM*> items;  // not owned
    // 1 where some selected item's value is not the first item's.
    std::uint8_t differs[PUBLISH_FIELD_COUNT] = {};

    void Clear();
    void Add(PUBLISH_ITEM* item);
    void SetCategory(const CQZ_String& text);
    void SetKeyword1(const CQZ_String& text);
    void SetKeyword2(const CQZ_String& text);
    void SetKeyword3(const CQZ_String& text);
    void SetKeyword4(const CQZ_String& text);
    void SetDescription(const CQZ_String& text);
};
