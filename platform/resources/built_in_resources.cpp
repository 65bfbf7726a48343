#include "platform/resources/built_in_resources.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>

#include "platform/resources/embedded_resources.h"
#include "platform/resources/resource_module.h"
#include "resources/resource_index.h"

namespace platform {

namespace {

const EmbeddedResource* EmbeddedFile(const char* name) {
    for (const EmbeddedResource& resource : EmbeddedResources()) {
        if (std::strcmp(resource.name, name) == 0) return &resource;
    }
    return nullptr;
}

bool SortsBefore(const res::IndexedResource& entry, res::Kind kind, std::uint32_t id) {
    if (entry.kind != kind) return static_cast<int>(entry.kind) < static_cast<int>(kind);
    return entry.id < id;
}

}  // namespace

struct BuiltInResources::File {
    std::once_flag once;
    std::unique_ptr<ResourceModule> resources;  // null when the file cannot be read
};

BuiltInResources::BuiltInResources()
    : files_(std::make_unique<File[]>(std::size(res::kResourceFiles))) {}

BuiltInResources::~BuiltInResources() = default;

const ResourceModule* BuiltInResources::FileHolding(res::Kind kind, std::uint32_t id) const {
    // The index is sorted by kind, then id.
    const auto end = std::end(res::kResourceIndex);
    const auto found = std::partition_point(
        std::begin(res::kResourceIndex), end,
        [kind, id](const res::IndexedResource& entry) { return SortsBefore(entry, kind, id); });
    if (found == end || found->kind != kind || found->id != id) return nullptr;
    return Read(found->file);
}

void BuiltInResources::ForEachFile(
    const std::function<void(const ResourceModule&)>& visit) const {
    for (std::size_t file = 0; file < std::size(res::kResourceFiles); ++file) {
        if (const ResourceModule* resources = Read(file)) visit(*resources);
    }
}

const ResourceModule* BuiltInResources::Read(std::size_t index) const {
    File& file = files_[index];
    std::call_once(file.once, [this, index, &file] {
        // Whole or not at all: a file that fails to read adds nothing, as it
        // would have when every file was read at start.
        auto resources = std::make_unique<ResourceModule>();
        const EmbeddedResource* embedded = EmbeddedFile(res::kResourceFiles[index]);
        if (embedded != nullptr && LoadEmbeddedFile(*embedded, *resources))
            file.resources = std::move(resources);
        read_.fetch_add(1);
    });
    return file.resources.get();
}

}  // namespace platform
