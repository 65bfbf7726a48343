#pragma once
// A library the program loads on first use, named for the life of the guard
// as a file that does not exist: the code under test meets a missing library.
namespace testing_support {

inline constexpr const char* kMissingLibrary = "libdoesnotexist.so";

class MissingLibrary {
public:
    using SetName = void (*)(const char* fileName);
    explicit MissingLibrary(SetName setName) : setName_(setName) { setName_(kMissingLibrary); }

    // Another file in its place (one that is not the library, say).
    void Use(const char* fileName) { setName_(fileName); }
    ~MissingLibrary() { Restore(); }
    MissingLibrary(const MissingLibrary&) = delete;
    MissingLibrary& operator=(const MissingLibrary&) = delete;

    // The system's library again, from its next use.
    void Restore() { setName_(nullptr); }

private:
    SetName setName_;
};

}  // namespace testing_support
