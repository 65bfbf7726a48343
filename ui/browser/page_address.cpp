/*
 * Turns addresses and link texts into local paths or desktop addresses, and paths back into file:
 * addresses. ResolveLink trims a link, sorts it by its scheme and joins relative ones to the
 * folder of the page, using LocalPathOfAddress for file: links. These steps work on text alone;
 * IsInsideFolder is the one that consults the file system. Queries and fragments are cut before
 * percent decoding, so that encoded '?' and '#' characters stay part of a file name.
 */
#include "ui/browser/page_address.h"
#include "platform/text/c_locale.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace browser {

namespace {

// Only the text is folded to lower case, so the prefix must be given in lower case.
bool AddressStartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (platform::AsciiLower(text[i]) != prefix[i]) return false;
    }
    return true;
}

int AddressHexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecoded(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must be present: "%41" gives 4 * 16 + 1 = 65, the letter A, while "100%" and
        // "%zz" pass through unchanged. Decoding happens once, so "%2541" becomes "%41" and no
        // more.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = AddressHexValue(text[i + 1]);
            const int low = AddressHexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// The scheme of an address ("http", "file"...), lower case; empty when the
// text is relative.
std::string SchemeOf(const std::string& href) {
    std::size_t i = 0;
    while (i < href.size() && (std::isalnum(static_cast<unsigned char>(href[i])) ||
                               href[i] == '+' || href[i] == '-' || href[i] == '.'))
        ++i;
    // A scheme needs a leading letter and a colon right after its characters. "a/b:c" stops at the
    // slash and so counts as relative.
    if (i == 0 || i >= href.size() || href[i] != ':' ||
        !std::isalpha(static_cast<unsigned char>(href[0])))
        return {};
    std::string scheme = href.substr(0, i);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), platform::AsciiLower);
    return scheme;
}

// Works on the text only: "/a/b/../c" becomes "/a/c" without looking at the disk or following
// symbolic links.
std::string NormalisedPath(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
}

}  // namespace

std::string FileAddressOf(const std::string& absolutePath) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "file://";
    // The unsigned type keeps bytes from 0x80 up positive for isalnum and the table index. Those
    // bytes stay as they are, so UTF-8 names remain readable.
    for (unsigned char c : absolutePath) {
        const bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' ||
                           c == '~' || c >= 0x80;
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            // A space, 0x20, becomes "%20". The percent sign is encoded as well, which lets
            // LocalPathOfAddress give back the same path.
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string LocalPathOfAddress(const std::string& address) {
    // A plain path is taken literally: "%20" in it is not decoded and '#' does not end it.
    if (!address.empty() && address[0] == '/') return address;
    if (!AddressStartsWithNoCase(address, "file:")) return {};
    std::string rest = address.substr(5);
    if (rest.rfind("\\\\", 0) == 0) {
        // The older form: the path follows as it is, never encoded.
        rest = rest.substr(2);
        return !rest.empty() && rest[0] == '/' ? rest : std::string();
    }
    if (rest.rfind("//", 0) == 0) {
        rest = rest.substr(2);
        // Only this machine: an empty host or "localhost".
        if (AddressStartsWithNoCase(rest, "localhost/")) rest = rest.substr(9);
        if (rest.empty() || rest[0] != '/') return {};
    }
    const std::size_t end = rest.find_first_of("?#");
    if (end != std::string::npos) rest.resize(end);
    rest = PercentDecoded(rest);
    // Checked after decoding, since "%00" only now turns into a NUL, which would cut the path
    // short in C calls.
    if (rest.empty() || rest[0] != '/' || rest.find('\0') != std::string::npos) return {};
    return rest;
}

std::string FolderOfPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    // A file in the root keeps "/" as its folder; cutting at the slash would leave an empty
    // string.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

ResolvedLink ResolveLink(const std::string& pagePath, const std::string& href) {
    ResolvedLink link;
    std::string text = href;
    // Spaces around an attribute value are not part of it.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    std::size_t first = 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    text.erase(0, first);
    if (text.empty()) return link;
    if (text[0] == '#') {
        link.kind = LinkKind::SamePage;
        return link;
    }
    const std::string scheme = SchemeOf(text);
    // The address goes out as written, still percent-encoded.
    if (scheme == "http" || scheme == "https" || scheme == "mailto") {
        link.kind = LinkKind::Desktop;
        link.target = text;
        return link;
    }
    if (scheme == "file") {
        link.target = LocalPathOfAddress(text);
        link.kind = link.target.empty() ? LinkKind::Refused : LinkKind::Local;
        if (!link.target.empty()) link.target = NormalisedPath(link.target);
        return link;
    }
    // Any other scheme, such as ftp, leaves the result at its defaults, without a target.
    if (!scheme.empty()) return link;
    if (text.rfind("//", 0) == 0) return link;  // another host, without a scheme
    const std::size_t end = text.find_first_of("?#");
    if (end != std::string::npos) text.resize(end);
    text = PercentDecoded(text);
    // A link such as "?x=1" has nothing left after the cut and names no file.
    if (text.empty() || text.find('\0') != std::string::npos) return link;
    // On page "/docs/a.html", "img/../b.html" joins to "/docs/img/../b.html" and becomes
    // "/docs/b.html". A link with enough ".." parts can leave the page's folder; nothing here
    // prevents that.
    const std::string joined = text[0] == '/' ? text : FolderOfPath(pagePath) + "/" + text;
    link.kind = LinkKind::Local;
    link.target = NormalisedPath(joined);
    return link;
}

bool IsInsideFolder(const std::string& path, const std::string& folder) {
    std::error_code error;
    // Symbolic links in the existing part of the path are resolved, so the real locations are
    // compared; a file that does not exist is no error. If either path cannot be resolved, the
    // answer is false.
    const auto canonicalPath = std::filesystem::weakly_canonical(path, error);
    if (error) return false;
    const auto canonicalFolder =
        std::filesystem::weakly_canonical(folder, error).lexically_normal();
    if (error) return false;
    // The comparison goes by whole components: "/docs2/a" against "/docs" gives "../docs2/a" and
    // is outside, which a plain prefix test would miss. The folder itself gives "." and does not
    // count as inside.
    const auto relative = canonicalPath.lexically_relative(canonicalFolder);
    if (relative.empty() || relative == ".") return false;
    return *relative.begin() != "..";
}

}  // namespace browser
