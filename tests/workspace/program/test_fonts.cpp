/*
 * Builds a private fontconfig set-up from links to two system fonts, and pulls font names out of a
 * saved project by plain text search.
 */
#include "test_fonts.h"

#include <fstream>
#include <iterator>

namespace program_driver {

std::string TwoFontsConfig(const std::filesystem::path& folder) {
    const std::filesystem::path fonts = folder / "fonts";
    std::filesystem::create_directories(fonts);
    // create_symlink throws if the link already exists, so a second call needs another folder.
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSerif.ttf"})
        std::filesystem::create_symlink(
            std::filesystem::path("/usr/share/fonts/truetype/dejavu") / file, fonts / file);
    const std::filesystem::path config = folder / "fonts.conf";
    // The temporary stream closes as this statement ends, so the file is written out before its
    // path is returned.
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << fonts.string()
                          << "</dir><cachedir>" << (folder / "font-cache").string()
                          << "</cachedir></fontconfig>\n";
    return config.string();
}

std::vector<std::string> SavedFontNames(const std::filesystem::path& file) {
    std::string xml;
    std::ifstream in(file, std::ios::binary);
    xml.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::vector<std::string> names;
    for (std::size_t at = xml.find("<font "); at != std::string::npos;
         at = xml.find("<font ", at + 1)) {
        const std::size_t end = xml.find('>', at);
        const std::size_t name = xml.find(" name=\"", at);
        // A name past this tag's closing bracket belongs to later text, so the tag adds nothing.
        if (name == std::string::npos || name > end) continue;
        const std::size_t start = name + 7;
        // Repeated names stay: three glyphs in one font give three entries.
        names.push_back(xml.substr(start, xml.find('"', start) - start));
    }
    return names;
}

}  // namespace program_driver
