#pragma once
// Runs a shell command line for tests that check files with outside tools.
#include <string>

namespace testing_support {

struct CommandResult {
    int exitCode = -1;   // -1 when the command could not be started
    std::string output;  // standard output
};

CommandResult runCommand(const std::string& commandLine);

// Single-quotes a path or word for the shell.
std::string shellQuote(const std::string& word);

}  // namespace testing_support
