/*
 * Runs shell command lines, collecting their standard output and exit code, and quotes words for
 * use in them.
 */
#include "support/run_command.h"

#include <sys/wait.h>

#include <cstdio>

namespace testing_support {

CommandResult runCommand(const std::string& commandLine) {
    CommandResult result;
    std::FILE* pipe = popen(commandLine.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, got);
    const int status = pclose(pipe);
    // A command ended by a signal has no exit code and reports -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string shellQuote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'') {
            // Closes the quotes, adds an escaped quote and reopens them: it's becomes 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

}  // namespace testing_support
