#include "online/upload/upload_protocol.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <vector>

#include "foundation/files/program_folders.h"

std::string BuildUploadCheckPayload(std::uint32_t userNumber, int packagingMode, std::size_t count,
                                    bool selectionMode) {
    std::string payload = "s1@" + std::to_string(std::uint64_t{userNumber} + UPLOAD_USER_NUMBER_OFFSET);
    payload += ":s2@" + std::to_string(packagingMode);
    payload += ":s5@" + std::to_string(count);
    payload += ":s6@";
    if (selectionMode) payload += "1";
    return payload;
}

std::string BuildProjectCheckPayload(std::uint32_t userNumber, std::string_view projectText,
                                     bool flag) {
    std::string payload = "s1@" + std::to_string(std::uint64_t{userNumber} + UPLOAD_USER_NUMBER_OFFSET);
    payload += ":s5@";
    payload += projectText;
    payload += ":s6@";
    if (flag) payload += "1";
    return payload;
}

std::optional<std::string> MakeUploadPassPhrase() {
    unsigned char bytes[16];
    std::size_t filled = 0;
    while (filled < sizeof bytes) {
        const ssize_t got = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        filled += static_cast<std::size_t>(got);
    }
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (const unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

bool MakePrivateUploadFile(CQZ_FilePath& file) {
    CQZ_FilePath folder;
    if (!GetTempFolder(folder)) return false;
    std::string pattern = folder.GetPathUtf8();
    if (pattern.empty()) return false;
    if (pattern.back() != '/') pattern += '/';
    pattern += "mivou-XXXXXX.mivoz";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemps makes the file with mode 0600 under a name nobody else holds.
    const int fd = mkstemps(name.data(), 6);
    if (fd < 0) return false;
    close(fd);
    file.SetPathUtf8(name.data());
    return true;
}

std::vector<std::int32_t> ParseReplyNumbers(std::string_view reply) {
    std::vector<std::int32_t> numbers;
    std::size_t start = 0;
    while (start <= reply.size()) {
        std::size_t end = reply.find(';', start);
        if (end == std::string_view::npos) end = reply.size();
        const std::string_view piece = reply.substr(start, end - start);
        std::int32_t value = 0;
        const auto [stop, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (!piece.empty() && error == std::errc() && stop == piece.data() + piece.size())
            numbers.push_back(value);
        start = end + 1;
    }
    return numbers;
}
