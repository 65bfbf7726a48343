#pragma once
// Shared by the project file tests: a version class that writes the frame
// with a body of a chosen size and records what it was asked, and a way to
// run a step as an unprivileged user (so that folder permissions hold even
// when the tests run as root).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/xml/xml_writer.h"
#include "projectfile/base/mesk.h"

namespace mesk_test {

// Writes the file frame of a version 2 or 3 writer with `bodyBytes` bytes
// of data inside a "test_data" element.
class FramedMesk : public CQZ_MivoMesk {
public:
    FramedMesk() { generation = 1; }

    bool Write(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
               MESK_WRITE_FLAGS writeFlags) override {
        return WriteFramedFile(path, document, writeFlags, MESK_ROOT_TAG{}, withSpoolData);
    }
    void WriteProjectNotes(const PROJECT_NOTES&, CQZ_XmlWriter& writer) override {
        calls.push_back("notes");
        writer << "<project_notes />\n";
    }
    void WriteProjectHelp(const PROJECT_NOTES&, CQZ_XmlWriter& writer) override {
        calls.push_back("help");
        writer << "<project_help />\n";
    }
    void WriteData(PROJECT_DOCUMENT*, CQZ_XmlWriter& writer) override {
        calls.push_back("data");
        writer << "<test_data v=\"";
        writer.WriteDouble(0.1);
        writer << "\">" << std::string(bodyBytes, 'x').c_str() << "</test_data>\n";
    }

    std::size_t bodyBytes = 16;
    bool withSpoolData = false;
    std::vector<std::string> calls;
};

// Runs `step` in a child process, as the user "nobody" when the tests run
// as root, and answers its exit code (-1 when it did not exit normally).
inline int RunUnprivileged(const std::function<int()>& step) {
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        _exit(step());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace mesk_test
