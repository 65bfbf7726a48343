#pragma once
// The functions of a shared library opened at run time (dlopen), each found
// by its name into a pointer of its own type.
#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// True when the library has `name`; `entry` is null otherwise.
template <typename Function>
bool BindLibrarySymbol(void* handle, const char* name, Function& entry) {
    entry = reinterpret_cast<Function>(dlsym(handle, name));
    return entry != nullptr;
}

// A library of function pointers (LIBRARY) loaded from its file on first
// use, once: `bindAll(handle, library)` finds every function. A failure is
// kept (and printed once) as "The <what> library could not be loaded: ..."
// or "The <what> library <file> <lacks>". The functions handed out stay
// valid for the process's life, also after another file is chosen.
template <typename LIBRARY>
class LazyLibrary {
public:
    using BindAll = bool (*)(void* handle, LIBRARY& library);

    LazyLibrary(const char* fileName, const char* what, const char* lacks, BindAll bindAll)
        : defaultName_(fileName), name_(fileName), what_(what), lacks_(lacks), bindAll_(bindAll) {}

    // The bound functions, or null with the reason in `error` (if given).
    const LIBRARY* Get(std::string* error) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!tried_) Bind();
        if (!bound_ && error != nullptr) *error = error_;
        return bound_ ? library_.get() : nullptr;
    }

    // Loads another file (null: the default one) at the next use. The
    // earlier library stays loaded, and its functions with whoever holds
    // them (a session it started ends through them).
    void SetFileName(const char* fileName) {
        std::lock_guard<std::mutex> lock(mutex_);
        name_ = fileName ? fileName : defaultName_;
        if (bound_) retired_.push_back(std::move(library_));
        tried_ = bound_ = reported_ = false;
        error_.clear();
    }

private:
    void Bind() {
        tried_ = true;
        void* handle = dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            error_ = "The " + what_ +
                     " library could not be loaded: " + (why != nullptr ? std::string(why) : name_);
        } else {
            auto library = std::make_unique<LIBRARY>();
            if (bindAll_(handle, *library)) {
                library_ = std::move(library);
                bound_ = true;
                return;
            }
            error_ = "The " + what_ + " library " + name_ + " " + lacks_;
        }
        if (!reported_) {
            reported_ = true;
            std::fprintf(stderr, "%s\n", error_.c_str());
        }
    }

    std::mutex mutex_;
    const std::string defaultName_;
    std::string name_;
    const std::string what_;
    const std::string lacks_;
    const BindAll bindAll_;
    bool tried_ = false;
    bool bound_ = false;
    bool reported_ = false;
    std::string error_;
    std::unique_ptr<LIBRARY> library_;
    std::vector<std::unique_ptr<LIBRARY>> retired_;
};

// The binding of LIBRARY for the whole process: made on first use and never
// destroyed, so that what it handed out stays callable while the statics go
// at exit (databases, documents and parsers kept to the end close through
// it then). Each LIBRARY has one binding; its first call's arguments make it.
template <typename LIBRARY>
LazyLibrary<LIBRARY>& ProcessLibrary(const char* fileName, const char* what, const char* lacks,
                                     typename LazyLibrary<LIBRARY>::BindAll bindAll) {
    static LazyLibrary<LIBRARY>* const binding =
        new LazyLibrary<LIBRARY>(fileName, what, lacks, bindAll);
    return *binding;
}

}  // namespace platform
