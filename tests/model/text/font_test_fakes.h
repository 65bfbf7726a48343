#pragma once
// Helpers that make font records for the tests of model/text (the fakes of
// the font services are in tests/model/services/font_service_fakes.h).
#include <filesystem>
#include <memory>

#include "model/text/font_info.h"
#include "support/file_path_of.h"

namespace font_tests {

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
