#pragma once
// Recording fakes of the font services that font records use; each installs
// itself for its life.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/services/font_content_service.h"
#include "model/services/font_handle_service.h"
#include "model/services/font_preview_service.h"
#include "model/text/font_info.h"
#include "support/file_path_of.h"
#include "tests/model/services/scoped_model_services.h"

namespace service_fakes {

// Records the font handles it is asked to delete.
class RecordingHandleService : public CQZ_FontHandleService {
public:
    RecordingHandleService() : installed_(&MODEL_SERVICES::fontHandleService, this) {}
    void DeleteFontHandle(FONT_HANDLE handle) override { deleted.push_back(handle); }
    std::vector<FONT_HANDLE> deleted;

private:
    ScopedModelServices installed_;
};

// Preview sets are opaque to the font layer: the fake hands out tags.
class RecordingPreviewService : public CQZ_FontPreviewService {
public:
    RecordingPreviewService() : installed_(&MODEL_SERVICES::fontPreviewService, this) {}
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

private:
    ScopedModelServices installed_;
};

// Containers are named in `fonts`: the font file each holds, and the record
// the container carries.
class FakeContentService : public CQZ_FontContentService {
public:
    FakeContentService() : installed_(&MODEL_SERVICES::fontContentService, this) {}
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

private:
    ScopedModelServices installed_;
};

}  // namespace service_fakes
