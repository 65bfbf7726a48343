#pragma once
// The selected items of an import dialog and, per shared field, whether
// they differ in it; a setter gives one text to every selected item.
#include <array>
#include <vector>

#include "dialogs/library_import/publish_seam.h"

class CQZ_ImportItemSelection {
public:
    void Clear();
    // Adds the item and works the differences out again.
    void Add(CQZ_PublishItem* item);
    std::size_t Count() const { return items.size(); }
    bool Empty() const { return items.empty(); }
    CQZ_PublishItem* First() const { return items.empty() ? nullptr : items.front(); }

    void SetCategory(const CQZ_String& category);
    void SetKeyword(int index, const CQZ_String& keyword);
    void SetDescription(const CQZ_String& description);

    std::vector<CQZ_PublishItem*> items;  // not owned
    bool categoryDiffers = false;
    std::array<bool, kPublishKeywords> keywordDiffers{};
    bool descriptionDiffers = false;

private:
    void Compare();
};
