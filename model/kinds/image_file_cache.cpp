// The process-wide table of shared picture files.
#include "model/kinds/image_file_cache.h"

#include <map>
#include <mutex>

#include "foundation/text/log_file.h"
#include "model/kinds/image.h"

namespace {

// Counts the images that share a picture file, in one table guarded by one mutex. AddRef creates
// an entry with count 1 or raises it, and Release lowers it and drops the entry at zero. Release
// looks the entry up by the image's current picture file name, so it must run before that path
// changes. The files on disk are never altered here.
struct Entry {
    CQZ_FilePath picturePath;
    CQZ_FilePath displayPath;
    std::int32_t count = 1;
};

// Keyed by the picture file's name alone, in UTF-16 code unit order.
std::map<std::u16string, Entry>& Entries() {
    // Built on first use. The reference is handed out without locking, so callers take g_mutex
    // first.
    static std::map<std::u16string, Entry> entries;
    return entries;
}

std::mutex g_mutex;

}  // namespace

void IMAGE_FILE_CACHE::AddRef(const CQZ_MivoObjectImage* image) {
    if (!image || image->picturePath.IsEmpty() || !image->picturePath.Exists()) return;
    const std::u16string key = image->picturePath.GetFileName();
    const std::string name = image->picturePath.GetPathUtf8();
    std::lock_guard lock(g_mutex);
    auto found = Entries().find(key);
    // A known name keeps the paths of the image that came first.
    if (found != Entries().end()) {
        ++found->second.count;
        TraceDebugMessage("add ref: %d -> %s", found->second.count, name.c_str());
        return;
    }
    Entries().emplace(key, Entry{image->picturePath, image->displayPath, 1});
    TraceDebugMessage("new entry: %s", name.c_str());
}

void IMAGE_FILE_CACHE::Release(const CQZ_MivoObjectImage* image) {
    if (!image) return;
    const std::u16string key = image->picturePath.GetFileName();
    const std::string name = image->picturePath.GetPathUtf8();
    std::lock_guard lock(g_mutex);
    auto found = Entries().find(key);
    if (found == Entries().end()) {
        TraceDebugMessage("no release: %s", name.c_str());
        return;
    }
    Entry& entry = found->second;
    if (entry.count > 0) --entry.count;
    TraceDebugMessage("release: %d -> %s", entry.count, name.c_str());
    // A count of 2 drops to 1 and stays; 1 drops to 0 and is erased, which ends the entry
    // reference.
    if (entry.count == 0) Entries().erase(found);
}

std::int32_t IMAGE_FILE_CACHE::CountOf(const std::u16string& fileName) {
    std::lock_guard lock(g_mutex);
    auto found = Entries().find(fileName);
    return found == Entries().end() ? 0 : found->second.count;
}
