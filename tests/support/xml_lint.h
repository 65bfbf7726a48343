#pragma once
// Checks a written XML file with xmllint, the reference parser of the tests.
#include <filesystem>

#include "support/run_command.h"

namespace testing_support {

inline bool XmlLintAccepts(const std::filesystem::path& file) {
    return runCommand("xmllint --noout " + shellQuote(file.string()) + " 2>&1").exitCode == 0;
}

}  // namespace testing_support
