#pragma once
// The resource files built into the program, read one at a time: a request
// for a resource reads only the file that holds it (the build's index of the
// files says which), once, and keeps what it read. Requests may come from
// several threads.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "resources/resource_id_table.h"

namespace platform {

class ResourceModule;

class BuiltInResources {
public:
    BuiltInResources();
    ~BuiltInResources();
    BuiltInResources(const BuiltInResources&) = delete;
    BuiltInResources& operator=(const BuiltInResources&) = delete;

    // The resources of the file holding the resource of this kind and id;
    // null when no built-in file holds one, or that file cannot be read.
    const ResourceModule* FileHolding(res::Kind kind, std::uint32_t id) const;

    // Calls `visit` with every file that can be read, reading those not read yet.
    void ForEachFile(const std::function<void(const ResourceModule&)>& visit) const;

    // How many files have been read so far.
    std::size_t FilesRead() const { return read_.load(); }

private:
    struct File;
    const ResourceModule* Read(std::size_t file) const;

    std::unique_ptr<File[]> files_;
    mutable std::atomic<std::size_t> read_{0};
};

}  // namespace platform
