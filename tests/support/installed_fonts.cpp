/*
 * Reads a font file's properties through the ftdump program and makes a renamed copy of a font in
 * memory. Both work on plain strings: one parses the command's output into a map, the other edits
 * the file's bytes without parsing its tables.
 */
#include "support/installed_fonts.h"

#include <sstream>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace testing_support {

std::map<std::string, std::string> ftdumpFields(const std::string& fontFile) {
    std::map<std::string, std::string> fields;
    const CommandResult result = runCommand("ftdump " + shellQuote(fontFile) + " 2>/dev/null");
    if (result.exitCode != 0) return fields;
    std::istringstream lines(result.output);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        // Indentation before the key is dropped: "   family: DejaVu Sans" gives "family" and
        // "DejaVu Sans". A line with nothing before the colon, or only spaces after it, is
        // skipped.
        const std::size_t keyStart = line.find_first_not_of(' ');
        const std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
        if (keyStart >= colon || valueStart == std::string::npos) continue;
        // The first report of a key is face 0's.
        fields.emplace(line.substr(keyStart, colon - keyStart), line.substr(valueStart));
    }
    return fields;
}

std::string RenamedFontBytes(char first) {
    std::string bytes = readFile(kDejaVuSans);
    auto replaceAll = [&](const std::string& from, const std::string& to) {
        for (std::size_t at = bytes.find(from); at != std::string::npos;
             at = bytes.find(from, at + to.size()))
            bytes.replace(at, from.size(), to);
    };
    // One character replaces one, so the file's length and every table offset stay valid.
    replaceAll("DejaVu", first + std::string("ejaVu"));
    // The same name in big-endian UTF-16. The length 12 is given because the text starts with a
    // zero byte, at which a plain C string would end.
    std::string wide("\0D\0e\0j\0a\0V\0u", 12);
    const std::string from = wide;
    wide[1] = first;
    replaceAll(from, wide);
    return bytes;
}

}  // namespace testing_support
