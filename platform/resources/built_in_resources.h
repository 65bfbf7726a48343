#pragma once
// The resources built into the program, read a piece at a time: a request for
// a resource reads only the element of its file that holds it (a string
// table, a dialog, a menu, ...; the build's index of the files says where),
// once, and keeps what it read. Requests may come from several threads.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "resources/resource_id_table.h"

namespace platform {

class ResourceModule;

class BuiltInResources {
public:
    BuiltInResources();
    ~BuiltInResources();
    BuiltInResources(const BuiltInResources&) = delete;
    BuiltInResources& operator=(const BuiltInResources&) = delete;

    // The resources read from the element holding the resource of this kind
    // and id; null when no built-in file holds one, or it cannot be read.
    const ResourceModule* Holding(res::Kind kind, std::uint32_t id) const;

    // Calls `visit` with the resources of every element that can be read,
    // reading those not read yet.
    void ForEach(const std::function<void(const ResourceModule&)>& visit) const;

    // How many elements have been read so far.
    std::size_t ElementsRead() const { return read_.load(); }

    // The elements asked for through Holding so far, in the order of their
    // first request (reading ahead does not count).
    std::vector<std::size_t> AskedFor() const;
    // Reads these elements now (those in range and not read yet).
    void ReadElements(const std::vector<std::size_t>& elements) const;
    // A number that differs between builds whose index of the built-in
    // files differs, so that a list of elements kept by one build is not
    // taken by another.
    static std::uint64_t IndexFingerprint();
    static std::size_t ElementCount();

private:
    struct Element;
    const ResourceModule* Read(std::size_t element) const;

    std::unique_ptr<Element[]> elements_;
    mutable std::atomic<std::size_t> read_{0};
    mutable std::mutex askedLock_;
    mutable std::vector<std::size_t> asked_;
};

// The program's own built-in resources, which its module reads from.
const BuiltInResources& ProgramBuiltInResources();

}  // namespace platform
