#pragma once
// The program's one FreeType library. Everything that opens faces takes a
// hold on it first and drops the hold once its faces are closed; the library
// is created by the first hold and released with the last, so no face ever
// outlives it.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace platform {

// Takes a hold, creating the library when there is none. Null, and no hold
// taken, when FreeType cannot start.
FT_Library AcquireFreeType();
// Drops one hold; the last one releases the library.
void ReleaseFreeType();
// The library while it is held, else null (no hold is taken).
FT_Library CurrentFreeType();
int FreeTypeHoldCount();
// Held while a face of the library is made or done: the library keeps its
// faces in lists of its own, which threads opening faces at once would tear.
std::unique_lock<std::mutex> LockFreeTypeFaces();

// A hold for the life of a scope.
class FreeTypeHold {
public:
    FreeTypeHold() : library_(AcquireFreeType()) {}
    ~FreeTypeHold() {
        if (library_) ReleaseFreeType();
    }
    FreeTypeHold(const FreeTypeHold&) = delete;
    FreeTypeHold& operator=(const FreeTypeHold&) = delete;

    FT_Library library() const { return library_; }

private:
    FT_Library library_;
};

}  // namespace platform
