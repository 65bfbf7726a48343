/*
 * Opens outline faces from disk or from memory and turns errno values and FreeType errors into one
 * set of statuses. A path is first checked with stat, then the library is held, then the face is
 * made, and bitmap-only faces are closed again at the end. The face lock is taken only around
 * making or closing a face, because the helpers take it themselves. A failed open leaves the
 * object closed, without face, bytes or hold.
 */
#include "platform/fonts/font_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "platform/files/file_system.h"
#include "platform/fonts/freetype_library.h"

namespace platform {

namespace {

FontFileStatus StatusOfErrno(int error) {
    switch (error) {
    case 0: return FontFileStatus::Ok;
    // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist either.
    case ENOENT:
    case ENOTDIR: return FontFileStatus::Missing;
    case EISDIR:
    case EINVAL: return FontFileStatus::NotAFile;
    case EFBIG: return FontFileStatus::TooLarge;
    default: return FontFileStatus::Unreadable;
    }
}

FontFileStatus StatusOfFreeType(FT_Error error) {
    switch (error) {
    case FT_Err_Ok: return FontFileStatus::Ok;
    case FT_Err_Cannot_Open_Resource: return FontFileStatus::Unreadable;
    case FT_Err_Out_Of_Memory: return FontFileStatus::TooLarge;
    // A face index beyond the font's faces also ends here, since FreeType reports it as a bad
    // argument.
    default: return FontFileStatus::NotAFont;
    }
}

// Only regular files within the cap: FreeType would wait forever on a pipe.
FontFileStatus CheckFontFile(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        // An empty path never reaches stat, so errno would hold some earlier error; ENOENT takes
        // its place.
        return StatusOfErrno(path.empty() ? ENOENT : errno);
    }
    if (!S_ISREG(st.st_mode)) return FontFileStatus::NotAFile;
    // The cap is inclusive: a file of exactly 134217728 bytes passes.
    if (static_cast<std::uint64_t>(st.st_size) > MAX_FONT_FILE_SIZE) {
        return FontFileStatus::TooLarge;
    }
    return FontFileStatus::Ok;
}

// Takes ownership of the face on refusal: it is closed and the caller's pointer nulled, so a later
// Close does not free it twice.
FontFileStatus KeepOutlineFace(FT_Face& face) {
    if (FT_IS_SCALABLE(face)) return FontFileStatus::Ok;
    const auto faces = LockFreeTypeFaces();
    FT_Done_Face(face);
    face = nullptr;
    return FontFileStatus::NoOutlines;
}

}  // namespace

const char* FontFileStatusText(FontFileStatus status) {
    switch (status) {
    case FontFileStatus::Ok: return "The font was opened.";
    case FontFileStatus::Missing: return "The font file does not exist.";
    case FontFileStatus::NotAFile: return "The font path is not a regular file.";
    case FontFileStatus::TooLarge: return "The font file is too large.";
    case FontFileStatus::Unreadable: return "The font file cannot be read.";
    case FontFileStatus::NotAFont: return "The file is not a font, or the font is damaged.";
    case FontFileStatus::NoOutlines:
        return "The font has no outlines (bitmap fonts are not supported).";
    case FontFileStatus::NoFreeType: return "The font engine could not be started.";
    }
    return "Unknown font error.";
}

FontFileStatus ReadFontFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    return StatusOfErrno(ReadWholeFile(path, bytes, MAX_FONT_FILE_SIZE));
}

FontFileStatus OpenMemoryFace(FT_Library library, const std::uint8_t* bytes, std::size_t size,
                              long index, FT_Face& face) {
    face = nullptr;
    if (!library) return FontFileStatus::NoFreeType;
    if (!bytes || size == 0) return FontFileStatus::NotAFont;
    if (size > MAX_FONT_FILE_SIZE) return FontFileStatus::TooLarge;
    FT_Error error;
    {
        // The lock must end with this block: KeepOutlineFace may lock the same non-recursive
        // mutex, which would deadlock.
        const auto faces = LockFreeTypeFaces();
        error = FT_New_Memory_Face(library, bytes, static_cast<FT_Long>(size), index, &face);
    }
    if (error != FT_Err_Ok) {
        face = nullptr;
        return StatusOfFreeType(error);
    }
    return KeepOutlineFace(face);
}

FontFileStatus FontFace::Open(const std::string& path, long index) {
    Close();
    const FontFileStatus checked = CheckFontFile(path);
    if (checked != FontFileStatus::Ok) return checked;
    FT_Library library = AcquireFreeType();
    if (!library) return FontFileStatus::NoFreeType;
    // Set as soon as the hold is taken, so that Close gives it back on the failure paths below.
    held_ = true;
    FT_Error error;
    {
        const auto faces = LockFreeTypeFaces();
        error = FT_New_Face(library, path.c_str(), index, &face_);
    }
    if (error != FT_Err_Ok) {
        face_ = nullptr;
        Close();
        return StatusOfFreeType(error);
    }
    const FontFileStatus status = KeepOutlineFace(face_);
    if (status != FontFileStatus::Ok) Close();
    return status;
}

FontFileStatus FontFace::OpenMemory(std::vector<std::uint8_t> bytes, long index) {
    Close();
    FT_Library library = AcquireFreeType();
    if (!library) return FontFileStatus::NoFreeType;
    held_ = true;
    // The bytes move into the object before the face is made, because FreeType reads from this
    // buffer for as long as the face is open and makes no copy.
    bytes_ = std::move(bytes);
    const FontFileStatus status =
        OpenMemoryFace(library, bytes_.data(), bytes_.size(), index, face_);
    if (status != FontFileStatus::Ok) Close();
    return status;
}

// The order matters: the face goes first, as it still uses both the bytes and the library. Calling
// it again does nothing, since the pointer and the hold flag are reset.
void FontFace::Close() {
    if (face_) {
        const auto faces = LockFreeTypeFaces();
        FT_Done_Face(face_);
    }
    face_ = nullptr;
    bytes_.clear();
    bytes_.shrink_to_fit();
    if (held_) ReleaseFreeType();
    held_ = false;
}

}  // namespace platform
