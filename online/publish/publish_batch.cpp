#include "online/publish/publish_batch.h"

#include <algorithm>

PUBLISH_BATCH::PUBLISH_BATCH() { Init(); }

PUBLISH_BATCH::~PUBLISH_BATCH() { Destroy(); }

void PUBLISH_BATCH::Init() {
    items.clear();
    producedFiles.clear();
    artist.Assign(u"");
    uploadArchive.SetPath(nullptr);
    Clear();
    PublishWorkFolder();
}

void PUBLISH_BATCH::Destroy() {
    Clear();
    producedFiles.clear();
    uploadArchive.SetPath(nullptr);
    artist.Assign(u"");
    items.clear();
}

void PUBLISH_BATCH::Clear() {
    previewCounter = 1;
    mode = 0;
    bundle = 0;
    currentItem = nullptr;
    items.clear();
}

PUBLISH_ITEM* PUBLISH_BATCH::AddFile(const CQZ_FilePath& path) {
    auto item = std::make_unique<PUBLISH_ITEM>();
    item->Init(1, this);
    if (!item->LoadFile(path)) return nullptr;
    items.push_back(std::move(item));
    return items.back().get();
}

void PUBLISH_BATCH::RemoveItems(int count, const int* positions) {
    if (positions == nullptr) return;
    std::vector<bool> doomed(items.size(), false);
    for (int i = 0; i < count; ++i) {
        const int at = positions[i];
        if (at >= 0 && static_cast<std::size_t>(at) < items.size() &&
            items[at].get() != currentItem)
            doomed[at] = true;
    }
    std::size_t index = 0;
    std::erase_if(items, [&](const auto&) { return doomed[index++]; });
}

void PUBLISH_BATCH::RemoveAll() {
    currentItem = nullptr;
    mode = 0;
    items.clear();
}

void PUBLISH_BATCH::SetArtist(const CQZ_String& text) {
    artist = text;
    for (auto& item : items) item->artist = text;
}

void PUBLISH_BATCH::SetItemsArtist(const CQZ_String* text) {
    for (auto& item : items) item->artist.Assign(text != nullptr ? text->view() : u"");
}

void PUBLISH_BATCH::SetItemsCategory(const CQZ_String* text) {
    for (auto& item : items) item->category.Assign(text != nullptr ? text->view() : u"");
}

bool PUBLISH_BATCH::Validate() {
    for (auto& item : items) {
        if (!item->Check()) {
            resultCode = item->resultCode;
            return false;
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            if (items[i]->title.IsEqual(items[j]->title.c_str(), false)) {
                resultCode = PUBLISH_SAME_TITLE;
                return false;
            }
        }
    }
    return true;
}

int PUBLISH_BATCH::IndexOf(const PUBLISH_ITEM* item) const {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == item) return static_cast<int>(i);
    return -1;
}

namespace {

bool Differs(const PUBLISH_ITEM& a, const PUBLISH_ITEM& b, int field) {
    switch (field) {
        case PUBLISH_FIELD_CATEGORY: return a.category.view() != b.category.view();
        case PUBLISH_FIELD_SHORT_TEXT: return a.shortText.view() != b.shortText.view();
        case PUBLISH_FIELD_KEYWORD1: return a.keyword1.view() != b.keyword1.view();
        case PUBLISH_FIELD_KEYWORD2: return a.keyword2.view() != b.keyword2.view();
        case PUBLISH_FIELD_KEYWORD3: return a.keyword3.view() != b.keyword3.view();
        case PUBLISH_FIELD_KEYWORD4: return a.keyword4.view() != b.keyword4.view();
        case PUBLISH_FIELD_DESCRIPTION: return a.description.view() != b.description.view();
        case PUBLISH_FIELD_DEFAULT_FLAG: return a.defaultFlag != b.defaultFlag;
        case PUBLISH_FIELD_PRICE: return a.price != b.price;
    }
    return false;
}

}  // namespace

void PUBLISH_ITEM_SELECTION::Clear() {
    items.clear();
    std::fill(std::begin(differs), std::end(differs), 0);
}

void PUBLISH_ITEM_SELECTION::Add(PUBLISH_ITEM* item) {
    if (item == nullptr) return;
    if (!items.empty()) {
        for (int field = 0; field < PUBLISH_FIELD_COUNT; ++field)
            if (!differs[field] && Differs(*items.front(), *item, field)) differs[field] = 1;
    }
    items.push_back(item);
}

void PUBLISH_ITEM_SELECTION::SetCategory(const CQZ_String& text) {
    for (PUBLISH_ITEM* item : items) item->category = text;
    differs[PUBLISH_FIELD_CATEGORY] = 0;
}

void PUBLISH_ITEM_SELECTION::SetKeyword1(const CQZ_String& text) {
    for (PUBLISH_ITEM* item : items) item->keyword1 = text;
}

void PUBLISH_ITEM_SELECTION::SetKeyword2(const CQZ_String& text) {
    for (PUBLISH_ITEM* item : items) item->keyword2 = text;
}

void PUBLISH_ITEM_SELECTION::SetKeyword3(const CQZ_String& text) {
    for (PUBLISH_ITEM* item : items) item->keyword3 = text;
}

void PUBLISH_ITEM_SELECTION::SetKeyword4(const CQZ_String& text) {
    for (PUBLISH_ITEM* item : items) item->keyword4 = text;
}

void PUBLISH_ITEM_SELECTION::SetDescription(const CQZ_String& text) {
    for (PUBLISH_ITEM* item : items) item->description = text;
}

CQZ_FilePath PUBLISH_BATCH::WorkFolder() const {
    return workFolder.IsEmpty() ? PublishWorkFolder() : workFolder;
}
