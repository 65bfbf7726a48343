#pragma once
// Opening font files with FreeType. Font files come from anywhere (the
// program's folders, the user, downloads): they are read as regular files
// only, within a size cap, and FreeType's own checks decide whether the bytes
// are a font. Every failure has a status that says what went wrong, so a
// damaged file is reported, never trusted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform {

enum class FontFileStatus {
    Ok,
    Missing,     // no such file
    NotAFile,    // a folder, pipe or device
    TooLarge,    // beyond MAX_FONT_FILE_SIZE
    Unreadable,  // the file system refused to read it
    NotAFont,    // FreeType does not recognise the data, or it is damaged
    NoOutlines,  // a bitmap-only font: nothing to cut or draw as curves
    NoFreeType,  // the FreeType library could not start
};

// A short English sentence for logs and messages.
const char* FontFileStatusText(FontFileStatus status);

// Larger than any real font collection; keeps a hostile file from filling memory.
constexpr std::uint64_t MAX_FONT_FILE_SIZE = 128u << 20;

// The whole file.
FontFileStatus ReadFontFile(const std::string& path, std::vector<std::uint8_t>& bytes);

// Face `index` of a font held in memory; the bytes must outlive the face.
// Faces without outlines are refused (and closed).
FontFileStatus OpenMemoryFace(FT_Library library, const std::uint8_t* bytes, std::size_t size,
                              long index, FT_Face& face);

// One open face with its own hold on the library, closed with the object.
class FontFace {
public:
    FontFace() = default;
    ~FontFace() { Close(); }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // An installed font file, read by FreeType as it needs it.
    FontFileStatus Open(const std::string& path, long index);
    // A font held in memory; the face keeps the bytes.
    FontFileStatus OpenMemory(std::vector<std::uint8_t> bytes, long index);
    void Close();

    FT_Face face() const { return face_; }

private:
    std::vector<std::uint8_t> bytes_;
    FT_Face face_ = nullptr;
    bool held_ = false;
};

}  // namespace platform
