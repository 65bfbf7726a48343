/*
 * Saves and reloads a text list of element numbers: a first line carrying the index fingerprint,
 * then one number per line in the order AskedFor gives. Reading accepts the list as a whole or
 * returns an empty one, so a caller never gets part of it.
 */
#include "platform/resources/startup_reading.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "platform/files/file_system.h"
#include "platform/files/known_folders.h"
#include "platform/resources/built_in_resources.h"

namespace platform {

namespace {

constexpr std::string_view kFirstLine = "built-in resources read at start-up, index ";
// Far more than the index has elements, each on a line of its own.
constexpr std::uint64_t kLargestList = 64 << 10;

// The number must fill the whole text: "12 " fails because parsing stops before the space, and a
// value too large for 64 bits fails with an error.
bool ParseNumber(std::string_view text, std::uint64_t& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::string FirstLine() {
    return std::string(kFirstLine) + std::to_string(BuiltInResources::IndexFingerprint());
}

}  // namespace

std::string StartupReadingFile() {
    return JoinPath(JoinPath(CacheHomeFolder(), "zevadezode"), "start-up-resources");
}

std::vector<std::size_t> ReadStartupReadingList(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (ReadWholeFile(path, bytes, kLargestList) != 0) return {};
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string first = FirstLine();
    // The line break is compared too, since fingerprint 12 would otherwise match a line ending in
    // 123. The first test also ensures that the text is long enough for the second substr, which
    // would throw past the end.
    if (text.substr(0, first.size()) != first || text.substr(first.size(), 1) != "\n") return {};
    std::vector<std::size_t> elements;
    std::size_t at = first.size() + 1;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // Only whole lines: a list cut short is not used.
        if (end == std::string_view::npos) return {};
        std::uint64_t element = 0;
        if (!ParseNumber(text.substr(at, end - at), element) ||
            element >= BuiltInResources::ElementCount())
            return {};
        elements.push_back(static_cast<std::size_t>(element));
        at = end + 1;
    }
    return elements;
}

bool WriteStartupReadingList(const std::string& path) {
    std::string text = FirstLine() + "\n";
    for (std::size_t element : ProgramBuiltInResources().AskedFor())
        text += std::to_string(element) + "\n";
    const std::string folder = ParentFolder(path);
    if (!folder.empty() && MakeDirectories(folder) != 0) return false;
    AtomicFile file;
    if (file.Open(path) != 0 || file.Write(text.data(), text.size()) != 0) return false;
    // Commit comes last, after the whole text has been written, and its result counts as well.
    return file.Commit() == 0;
}

void ReadProgramResourceElements(const std::vector<std::size_t>& elements) {
    ProgramBuiltInResources().ReadElements(elements);
}

}  // namespace platform
