// Gradient preset names and files.
#include "dialogs/gradient/gradient_preset_names.h"

#include <filesystem>
#include <string>

#include "model/render/gradient.h"
#include "model/render/gradient_presets.h"
#include "platform/text/utf.h"

namespace {

// Counted in UTF-8 bytes over the whole file name, so a name of accented letters reaches it with
// fewer characters than a plain one.
constexpr std::size_t kLongestFileNameBytes = 255;
constexpr std::u16string_view kPresetExtension = u".grad";

// The name without whatever follows its last dot.
std::u16string_view Stem(std::u16string_view name) {
    // Just the last dot counts: "a.b.c" gives "a.b", and ".x" gives an empty stem.
    const std::size_t dot = name.rfind(u'.');
    return dot == std::u16string_view::npos ? name : name.substr(0, dot);
}

std::u16string FileNameOf(std::u16string_view name) {
    return std::u16string(Stem(name)) + std::u16string(kPresetExtension);
}

}  // namespace

bool IsUsableGradientPresetName(std::u16string_view name) {
    // Two dots in a row are refused anywhere in the name, so "a..b" fails as well as "..".
    if (name.empty() || name.find(u"..") != std::u16string_view::npos) return false;
    for (const char16_t c : name)
        if (c == u'/' || c == u'\\' || c < 0x20 || c == 0x7F) return false;
    if (Stem(name).empty()) return false;
    // Measured after the extension is swapped in: 250 ASCII letters plus ".grad" make exactly 255
    // and pass, 251 fail.
    return platform::Utf16ToUtf8(FileNameOf(name)).size() <= kLongestFileNameBytes;
}

CQZ_FilePath GradientPresetPath(const CQZ_FilePath& folder, std::u16string_view name) {
    CQZ_FilePath path;
    path.SetPathUtf8(
        (std::filesystem::path(folder.GetPathUtf8()) / platform::Utf16ToUtf8(FileNameOf(name))).string());
    return path;
}

GRADIENT_NAME_CHECK CheckGradientPresetName(const GRADIENT_PRESETS* store,
                                            const CQZ_FilePath& folder, std::u16string_view name) {
    if (!IsUsableGradientPresetName(name)) return GRADIENT_NAME_INVALID;
    // Without a store there is nothing to collide with, so a well-formed name is enough.
    if (store == nullptr) return GRADIENT_NAME_OK;
    // Built by the same function that makes the preset's path, so the comparison below follows the
    // same stem rule.
    const std::u16string fileName = GradientPresetPath(folder, name).GetFileName();
    for (const auto& preset : store->gradients) {
        if (preset->builtIn) continue;
        if (platform::WideCompareNoCase(preset->name.view(), name) == 0) return GRADIENT_NAME_TAKEN;
        // Another name whose file is the same one ("a.b" beside "a.c").
        if (!preset->file.IsEmpty() && platform::WideCompareNoCase(preset->file.GetFileName(), fileName) == 0)
            return GRADIENT_NAME_TAKEN;
    }
    return GRADIENT_NAME_OK;
}
