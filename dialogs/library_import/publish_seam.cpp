/*
 * Holds the one installed set of publishing services for the process and turns an item's title and
 * kind into its library file name and path. Building a path cuts the title, checks the cut title
 * and only then joins folder, title and extension.
 */
#include "dialogs/library_import/publish_seam.h"

#include <utility>

namespace {

std::unique_ptr<CQZ_PublishServices>& Installed() {
    static std::unique_ptr<CQZ_PublishServices> services;
    return services;
}

// The longest title a library file name takes.
constexpr std::size_t kLongestFileTitle = 255;

const char16_t* ExtensionOf(std::int32_t kind) {
    switch (kind) {
    case PUBLISH_KIND_PATTERN: return u".mivopat";
    case PUBLISH_KIND_FONT: return u".mivofont";
    case PUBLISH_KIND_MAT: return u".mivomat";
    case PUBLISH_KIND_MGT: return u".mivomgt";
    case PUBLISH_KIND_MGF: return u".mivomgf";
    default: return u".mivo";
    }
}

}  // namespace

// Installing destroys the previous services, so a pointer got earlier from GetPublishServices must
// not be used after this call.
void SetPublishServices(std::unique_ptr<CQZ_PublishServices> services) {
    Installed() = std::move(services);
}

CQZ_PublishServices* GetPublishServices() {
    return Installed().get();
}

bool IsUsableLibraryTitle(std::u16string_view title) {
    if (title.empty() || title.find(u"..") != std::u16string_view::npos) return false;
    for (const char16_t c : title) {
        if (c == u'/' || c == u'\\' || c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

std::u16string LibraryFileName(std::int32_t kind, std::u16string_view title) {
    std::u16string name(title.substr(0, kLongestFileTitle));
    return name + ExtensionOf(kind);
}

CQZ_FilePath LibraryFilePath(const CQZ_FilePath& folder, std::int32_t kind,
                             std::u16string_view title) {
    // The check sees the same 255 characters that LibraryFileName keeps, so what is cut off cannot
    // make a title fail. Folder "lib", kind 2 and title "Star" give "lib/Star.mivopat".
    if (folder.IsEmpty() || !IsUsableLibraryTitle(title.substr(0, kLongestFileTitle)))
        return CQZ_FilePath();
    std::u16string path = folder.GetPath();
    if (path.back() != u'/') path += u'/';
    return CQZ_FilePath(path + LibraryFileName(kind, title));
}
