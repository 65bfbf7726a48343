#include "platform/resources/built_in_resources.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <string>

#include "platform/resources/embedded_resources.h"
#include "platform/resources/resource_module.h"
#include "resources/resource_index.h"

namespace platform {

namespace {

bool SortsBefore(const res::IndexedResource& entry, res::Kind kind, std::uint32_t id) {
    if (entry.kind != kind) return static_cast<int>(entry.kind) < static_cast<int>(kind);
    return entry.id < id;
}

// Reads one element of a built-in file as a resource file of its own, with
// the pictures it names from beside the file. Whole or not at all.
bool ReadElement(const res::ResourceElement& element, ResourceModule& resources) {
    const EmbeddedResource* file = FindEmbeddedResource(res::kResourceFiles[element.file]);
    if (file == nullptr || element.offset > file->size ||
        element.size > file->size - element.offset)
        return false;
    static constexpr char kOpen[] = "<resources>";
    static constexpr char kClose[] = "</resources>";
    std::string text;
    text.reserve(sizeof kOpen + element.size + sizeof kClose);
    text.append(kOpen);
    text.append(reinterpret_cast<const char*>(file->bytes) + element.offset, element.size);
    text.append(kClose);
    const EmbeddedResource piece{file->name, reinterpret_cast<const unsigned char*>(text.data()),
                                 text.size()};
    return LoadEmbeddedFile(piece, resources);
}

}  // namespace

struct BuiltInResources::Element {
    std::once_flag once;
    std::unique_ptr<ResourceModule> resources;  // null when it cannot be read
    std::atomic<bool> asked{false};
};

BuiltInResources::BuiltInResources()
    : elements_(std::make_unique<Element[]>(std::size(res::kResourceElements))) {}

BuiltInResources::~BuiltInResources() = default;

const ResourceModule* BuiltInResources::Holding(res::Kind kind, std::uint32_t id) const {
    // The index is sorted by kind, then id.
    const auto end = std::end(res::kResourceIndex);
    const auto found = std::partition_point(
        std::begin(res::kResourceIndex), end,
        [kind, id](const res::IndexedResource& entry) { return SortsBefore(entry, kind, id); });
    if (found == end || found->kind != kind || found->id != id) return nullptr;
    if (!elements_[found->element].asked.exchange(true)) {
        const std::lock_guard<std::mutex> guard(askedLock_);
        asked_.push_back(found->element);
    }
    return Read(found->element);
}

std::vector<std::size_t> BuiltInResources::AskedFor() const {
    const std::lock_guard<std::mutex> guard(askedLock_);
    return asked_;
}

void BuiltInResources::ReadElements(const std::vector<std::size_t>& elements) const {
    for (std::size_t element : elements)
        if (element < ElementCount()) Read(element);
}

std::uint64_t BuiltInResources::IndexFingerprint() {
    // FNV-1a over the files' names and each element's place.
    std::uint64_t hash = 1469598103934665603ULL;
    auto mix = [&hash](std::uint64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            hash ^= (value >> (8 * byte)) & 0xFF;
            hash *= 1099511628211ULL;
        }
    };
    for (const char* name : res::kResourceFiles)
        for (const char* c = name; *c != '\0'; ++c) mix(static_cast<unsigned char>(*c));
    for (const res::ResourceElement& element : res::kResourceElements) {
        mix(element.file);
        mix(element.offset);
        mix(element.size);
    }
    return hash;
}

std::size_t BuiltInResources::ElementCount() {
    return std::size(res::kResourceElements);
}

void BuiltInResources::ForEach(const std::function<void(const ResourceModule&)>& visit) const {
    for (std::size_t element = 0; element < std::size(res::kResourceElements); ++element) {
        if (const ResourceModule* resources = Read(element)) visit(*resources);
    }
}

const ResourceModule* BuiltInResources::Read(std::size_t index) const {
    Element& element = elements_[index];
    std::call_once(element.once, [this, index, &element] {
        auto resources = std::make_unique<ResourceModule>();
        if (ReadElement(res::kResourceElements[index], *resources))
            element.resources = std::move(resources);
        read_.fetch_add(1);
    });
    return element.resources.get();
}

}  // namespace platform
