#include "support/installed_fonts.h"

#include <sstream>

#include "support/run_command.h"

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
        const std::size_t keyStart = line.find_first_not_of(' ');
        const std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
        if (keyStart >= colon || valueStart == std::string::npos) continue;
        // The first report of a key is face 0's.
        fields.emplace(line.substr(keyStart, colon - keyStart), line.substr(valueStart));
    }
    return fields;
}

}  // namespace testing_support
