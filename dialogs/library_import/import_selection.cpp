/*
 * Holds borrowed pointers to the selected batch items and keeps the difference flags in step with
 * them. The setters write straight through to every item, so an edit is in the batch at once. Each
 * change made through these methods ends in Compare, which works all flags out anew; code that
 * alters the public item list directly leaves them stale.
 */
#include "dialogs/library_import/import_selection.h"

namespace {

bool Same(const CQZ_String& a, const CQZ_String& b) {
    return a.view() == b.view();
}

}  // namespace

void CQZ_ImportItemSelection::Clear() {
    items.clear();
    Compare();
}

void CQZ_ImportItemSelection::Add(CQZ_PublishItem* item) {
    if (item == nullptr) return;
    items.push_back(item);
    Compare();
}

void CQZ_ImportItemSelection::SetCategory(const CQZ_String& category) {
    for (CQZ_PublishItem* item : items) item->SetCategory(category);
    Compare();
}

void CQZ_ImportItemSelection::SetKeyword(int index, const CQZ_String& keyword) {
    if (index < 0 || index >= kPublishKeywords) return;
    for (CQZ_PublishItem* item : items) item->SetKeyword(index, keyword);
    Compare();
}

void CQZ_ImportItemSelection::SetDescription(const CQZ_String& description) {
    for (CQZ_PublishItem* item : items) item->SetDescription(description);
    Compare();
}

// Comparing each item with the first is enough, because equality carries over: for categories A,
// A, B only the third sets the flag, and |= keeps it set. With no item or one, every flag stays
// false.
void CQZ_ImportItemSelection::Compare() {
    categoryDiffers = false;
    keywordDiffers.fill(false);
    descriptionDiffers = false;
    const CQZ_PublishItem* first = First();
    if (first == nullptr) return;
    for (std::size_t i = 1; i < items.size(); ++i) {
        const CQZ_PublishItem* item = items[i];
        categoryDiffers |= !Same(item->GetCategory(), first->GetCategory());
        for (int k = 0; k < kPublishKeywords; ++k)
            keywordDiffers[static_cast<std::size_t>(k)] |=
                !Same(item->GetKeyword(k), first->GetKeyword(k));
        descriptionDiffers |= !Same(item->GetDescription(), first->GetDescription());
    }
}
