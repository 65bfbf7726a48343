#pragma once
// A table of objects behind opaque handles, as the window system keeps its
// graphic objects, menus and memory blocks: handles are never reused, so a
// stale one finds nothing; objects are held by shared pointers, so what a
// caller found stays alive while it uses it.
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform {

template <class T>
class HandleTable {
public:
    explicit HandleTable(std::uintptr_t firstHandle) : next_(firstHandle) {}

    // Gives the object its handle (its `handle` member) and answers it.
    auto Add(std::shared_ptr<T> object) -> decltype(object->handle) {
        std::lock_guard<std::mutex> guard(lock_);
        const std::uintptr_t value = next_;
        next_ += 4;
        const auto handle = reinterpret_cast<decltype(object->handle)>(value);
        object->handle = handle;
        objects_.emplace(value, std::move(object));
        return handle;
    }

    std::shared_ptr<T> Find(const void* handle) {
        std::lock_guard<std::mutex> guard(lock_);
        auto found = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
        return found != objects_.end() ? found->second : nullptr;
    }

    // The object taken out (destroyed by the caller, outside the lock), or
    // null when the handle is unknown or `keep` answers true for it.
    template <class Keep>
    std::shared_ptr<T> Remove(const void* handle, Keep&& keep) {
        std::lock_guard<std::mutex> guard(lock_);
        auto found = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
        if (found == objects_.end() || keep(*found->second)) return nullptr;
        std::shared_ptr<T> object = std::move(found->second);
        objects_.erase(found);
        return object;
    }

    // Puts `object` behind a handle that is in the table, keeping the handle;
    // answers the object it replaced (destroyed by the caller, outside the
    // lock), or null when the handle is unknown.
    std::shared_ptr<T> Replace(const void* handle, std::shared_ptr<T> object) {
        std::lock_guard<std::mutex> guard(lock_);
        auto found = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
        if (found == objects_.end()) return nullptr;
        object->handle = found->second->handle;
        std::swap(found->second, object);
        return object;
    }

    bool Contains(const void* handle) { return Find(handle) != nullptr; }

private:
    std::mutex lock_;
    std::unordered_map<std::uintptr_t, std::shared_ptr<T>> objects_;
    std::uintptr_t next_;
};

}  // namespace platform
