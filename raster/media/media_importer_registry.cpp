/*
 * Picks the importer that can read a given file. InstallMediaImporters fills a registry with one
 * prototype per format and hands the file dialog a finder that searches it. A lookup compares the
 * file's extension with the registered filters, lets the prototypes test the content and returns a
 * fresh importer made by the first that accepts. The registries live in one process-wide list
 * without locking, and the filters point to prototypes owned by their registry, so the two must
 * live and die together.
 */
#include "raster/media/media_importer_registry.h"

#include "raster/media/media_importers.h"

namespace {

// Built on first use. The list holds pointers, so a registry keeps its address when the list grows
// and the raw pointers given out stay valid.
std::vector<std::unique_ptr<MEDIA_IMPORTER_REGISTRY>>& Registries() {
    static std::vector<std::unique_ptr<MEDIA_IMPORTER_REGISTRY>> registries;
    return registries;
}

// Folds the ASCII letters only, so JPG matches jpg, and the result does not depend on the locale.
char16_t FoldCase(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

bool SameExtension(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

// One shared pattern is enough. An empty pattern list on either side matches nothing.
bool FilterMatches(const FILE_TYPE_FILTER& entry, const FILE_TYPE_FILTER& file) {
    for (const std::u16string& a : entry.patterns)
        for (const std::u16string& b : file.patterns)
            if (SameExtension(a, b)) return true;
    return false;
}

// Steps of the lookup up to the content pass over `importers`; `matched`
// tells whether the extension was registered.
std::unique_ptr<CQZ_MediaImporter> LookUpByExtension(MEDIA_IMPORTER_REGISTRY& registry,
                                                     const CQZ_FilePath& path) {
    FILE_TYPE_FILTER file;
    SetFileTypeFilterFromPath(file, path);
    bool matched = false;
    // Only the filters of kind 1 are searched; those of kind 0 play no part in a lookup.
    for (auto& [filter, importer] : registry.associations[1]) {
        if (!FilterMatches(filter, file)) continue;
        matched = true;
        // The prototype only tests the file. The caller gets a separate object, so an opened
        // picture never ends up in the registry.
        if (importer->CanOpen(path)) return importer->CreateInstance();
    }
    // A known extension on a file of another format.
    if (matched)
        for (auto& entry : registry.associations[1])
            if (entry.second->CanOpen(path)) return entry.second->CreateInstance();
    // An unregistered extension gets here without a content test. A PNG named photo.jpg does not:
    // the JPEG prototype refuses it, matched is set, and the second loop finds the PNG one.
    return nullptr;
}

}  // namespace

MEDIA_IMPORTER_REGISTRY* CreateMediaImporterRegistry() {
    // Busy registries do not count, so a new one can be made beside them.
    if (FindMediaImporterRegistry() != nullptr) return nullptr;
    Registries().push_back(std::make_unique<MEDIA_IMPORTER_REGISTRY>());
    return Registries().back().get();
}

MEDIA_IMPORTER_REGISTRY* FindMediaImporterRegistry() {
    for (auto& registry : Registries())
        if (registry->busy == 0) return registry.get();
    return nullptr;
}

bool RegisterMediaImporter(MEDIA_IMPORTER_REGISTRY* registry, const FILE_TYPE_FILTER& filter,
                           CQZ_MediaImporter* importer, int kind) {
    // Bad arguments are passed over silently, and the result is true for them as well.
    if (registry != nullptr && importer != nullptr && (kind == 0 || kind == 1)) {
        FILE_TYPE_FILTER copy;
        copy.name = filter.name;
        copy.value = filter.value;
        copy.CopyPatternsFrom(filter);
        // Stores a bare pointer, so the importer must outlive this entry.
        registry->associations[kind].emplace_back(std::move(copy), importer);
    }
    return true;
}

std::unique_ptr<CQZ_MediaImporter> FindMediaImporterByExtension(MEDIA_IMPORTER_REGISTRY* registry,
                                                                const CQZ_FilePath& path) {
    return registry != nullptr ? LookUpByExtension(*registry, path) : nullptr;
}

std::unique_ptr<CQZ_MediaImporter> FindMediaImporterForFile(MEDIA_IMPORTER_REGISTRY* registry,
                                                            const CQZ_FilePath& path) {
    if (registry == nullptr) return nullptr;
    if (auto found = LookUpByExtension(*registry, path)) return found;
    // Content alone decides here, in the order of installation, for files whose extension led
    // nowhere.
    for (auto& importer : registry->importers)
        if (importer->CanOpen(path)) return importer->CreateInstance();
    return nullptr;
}

// Ends every registry pointer obtained before. Importers already handed out belong to their
// callers and live on.
void DestroyMediaImporterRegistries() {
    Registries().clear();
}

bool InstallMediaImporters() {
    MEDIA_IMPORTER_REGISTRY* registry = CreateMediaImporterRegistry();
    if (registry == nullptr) return false;
    auto add = [registry](std::unique_ptr<CQZ_MediaImporter> importer,
                          std::initializer_list<const char16_t*> patterns) {
        FILE_TYPE_FILTER filter;
        for (const char16_t* pattern : patterns) AddFileTypeFilterPattern(filter, pattern);
        RegisterMediaImporter(registry, filter, importer.get(), 0);
        RegisterMediaImporter(registry, filter, importer.get(), 1);
        // Moving the unique_ptr leaves the prototype at the same address, so the two pointers
        // registered just above stay good.
        registry->importers.push_back(std::move(importer));
    };
    add(std::make_unique<CQZ_MediaImporterBmp>(), {u"bmp"});
    add(std::make_unique<CQZ_MediaImporterGif>(), {u"gif"});
    add(std::make_unique<CQZ_MediaImporterPng>(), {u"png"});
    add(std::make_unique<CQZ_MediaImporterJpg>(), {u"jpg", u"jpeg"});
    add(std::make_unique<CQZ_MediaImporterTiff>(), {u"tif", u"tiff"});
    // Looks the registry up on each call instead of keeping the pointer, so after
    // DestroyMediaImporterRegistries the finder returns null and does not touch freed memory.
    SetMediaImporterFinder([](const CQZ_FilePath& path) {
        return FindMediaImporterForFile(FindMediaImporterRegistry(), path);
    });
    return true;
}
