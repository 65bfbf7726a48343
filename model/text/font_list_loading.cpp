// Filling font lists from font folders and files, and putting them in order.
#include <string>

#include "model/services/font_content_service.h"
#include "model/services/model_services.h"
#include "model/text/font_cache.h"
#include "model/text/font_log.h"
#include "platform/text/utf.h"

namespace {

// The wanted text carries no dot; "TTF" and "ttf" both match.
bool HasExtension(const std::u16string& extension, const char16_t* wanted) {
    return platform::WideCompareNoCase(extension, wanted) == 0;
}

bool IsFontFileExtension(const std::u16string& extension) {
    return HasExtension(extension, u"ttf") || HasExtension(extension, u"otf") ||
           HasExtension(extension, u"opf");
}

// Leaves the list as it is when there is no content service or it yields no record.
void AppendContentFont(FONT_LIST& list, const CQZ_FilePath& container, void* contentContext) {
    CQZ_FontContentService* service = ModelServices().fontContentService;
    if (!service) return;
    if (std::unique_ptr<FONT_INFO> font = service->TakeFontRecord(container, contentContext)) {
        list.push_back(std::move(font));
    }
}

}  // namespace

bool FONT_CACHE::LoadFontFolder(FONT_LIST& list, const CQZ_FilePath& folder, void* contentContext) {
    CQZ_FilePathList entries;
    folder.ListFolder(entries);
    CQZ_FilePathList fontFiles;
    for (CQZ_FilePath* entry : entries) {
        const std::u16string extension = entry->GetExtension();
        if (IsFontFileExtension(extension)) {
            // A copy, so that each list has its own path objects when the two are cleared
            // separately below.
            fontFiles.push_back(new CQZ_FilePath(*entry));
        } else if (HasExtension(extension, u"mivofont")) {
            AppendContentFont(list, *entry, contentContext);
        }
    }
    // Called even when no font file was found, because it also sorts the content fonts appended
    // above and drops their duplicates.
    LoadFontFiles(list, fontFiles);
    ClearFilePathList(fontFiles);
    ClearFilePathList(entries);
    return true;
}

void FONT_CACHE::LoadFontFiles(FONT_LIST& list, const CQZ_FilePathList& paths) {
    for (const CQZ_FilePath* path : paths) {
        auto font = std::make_unique<FONT_INFO>();
        // A record that fails to load is freed at the end of its turn and never enters the list.
        if (path && font->LoadFromFile(*path)) list.push_back(std::move(font));
    }
    // Nothing to compare below two entries; this also keeps size() - 1 from wrapping round on an
    // empty list.
    if (list.size() < 2) return;
    SortFontList(list);
    // Runs backward so that an erase shifts only entries already compared. With A, A, B: i = 2
    // keeps B, i = 1 erases the second A, leaving A, B.
    for (std::size_t i = list.size() - 1; i > 0; --i) {
        if (list[i]->name.view() == list[i - 1]->name.view()) list.erase(list.begin() + i);
    }
}

bool FONT_CACHE::SortAndRemoveDuplicates(FONT_LIST& list) {
    LogFontLine("start sort");
    SortFontList(list);
    LogFontLine("remove");
    FONT_LIST kept;
    kept.reserve(list.size());
    for (auto& font : list) {
        // Comparing with the last kept record is enough because the sort made equal names
        // neighbours. The name is read before the record is moved from.
        if (!kept.empty() && kept.back()->name.view() == font->name.view()) {
            LogFontLine("Remove: %s", font->name.ToUtf8String().c_str());
            continue;  // freed with the old list
        }
        kept.push_back(std::move(font));
    }
    list = std::move(kept);
    LogFontLine("done");
    return true;
}
