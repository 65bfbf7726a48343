#pragma once
// Recording fakes of the services that the font records use, and helpers to
// make font records for the tests of model/text.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/services/font_content_service.h"
#include "model/services/font_handle_service.h"
#include "model/services/font_preview_service.h"
#include "model/text/font_info.h"
#include "support/file_path_of.h"

namespace font_tests {

// Installs itself for its life.
class RecordingHandleService : public CQZ_FontHandleService {
public:
    RecordingHandleService() { SetFontHandleService(this); }
    ~RecordingHandleService() override { SetFontHandleService(nullptr); }
    void DeleteFontHandle(FONT_HANDLE handle) override { deleted.push_back(handle); }
    std::vector<FONT_HANDLE> deleted;
};

// Preview sets are opaque to the font layer: the fake hands out tags.
class RecordingPreviewService : public CQZ_FontPreviewService {
public:
    RecordingPreviewService() { SetFontPreviewService(this); }
    ~RecordingPreviewService() override { SetFontPreviewService(nullptr); }
    FONT_GLYPH_SET* BuildPreviewSet(const FONT_INFO& font, void* context, bool full) override {
        built.push_back({font.name.ToUtf8String(), context, full});
        return reinterpret_cast<FONT_GLYPH_SET*>(&tags[built.size() % 4]);
    }
    void FreePreviewSet(FONT_GLYPH_SET* set) override { freed.push_back(set); }

    struct Build {
        std::string font;
        void* context;
        bool full;
    };
    std::vector<Build> built;
    std::vector<FONT_GLYPH_SET*> freed;
    int tags[4] = {};
};

// Containers are named in `fonts`: the font file each holds, and the record
// the container carries.
class FakeContentService : public CQZ_FontContentService {
public:
    FakeContentService() { SetFontContentService(this); }
    ~FakeContentService() override { SetFontContentService(nullptr); }
    bool TakeFontData(const CQZ_FilePath& container, void* context,
                      std::vector<std::uint8_t>& data) override {
        contexts.push_back(context);
        const auto found = fonts.find(container.GetPathUtf8());
        if (found == fonts.end() || !container.Exists()) return false;
        return testing_support::PathOf(found->second).ReadDataVector(data);
    }
    std::unique_ptr<FONT_INFO> TakeFontRecord(const CQZ_FilePath& container,
                                              void* context) override {
        contexts.push_back(context);
        if (!fonts.count(container.GetPathUtf8())) return nullptr;
        auto font = std::make_unique<FONT_INFO>();
        font->SetContentFontPath(container);
        font->name.Assign(u"Content Font");
        font->artist.Assign(u"Artist");
        font->category.Assign(u"Script");
        return font;
    }

    std::map<std::string, std::string> fonts;  // container path -> font file
    std::vector<void*> contexts;
};

// An installed font record with a PostScript name.
inline std::unique_ptr<FONT_INFO> SystemFont(const char16_t* name,
                                             const char16_t* postScriptName = u"") {
    auto font = std::make_unique<FONT_INFO>();
    font->CreateByName(name);
    font->postScriptName.Assign(postScriptName);
    return font;
}

inline std::unique_ptr<FONT_INFO> FileFont(const std::filesystem::path& file) {
    auto font = std::make_unique<FONT_INFO>();
    font->LoadFromFile(testing_support::PathOf(file));
    return font;
}

}  // namespace font_tests
