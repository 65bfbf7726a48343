#pragma once
// Addresses of the pages the browser shows: local pages are file: addresses,
// links are resolved against the page that holds them, and only web and mail
// addresses ever leave the program (to the desktop's browser).
#include <string>

namespace browser {

// "file://" and the path, percent-encoded where a URI needs it.
std::string FileAddressOf(const std::string& absolutePath);

// The local path an address names: a file: address (with two slashes, or the
// two backslashes of the older "file:\\" form) or a plain absolute path.
// Empty for anything else.
std::string LocalPathOfAddress(const std::string& address);

enum class LinkKind {
    Local,     // a file on this machine, shown in the control
    Desktop,   // http, https or mailto: handed to the desktop
    Refused,   // any other scheme (javascript:, ftp:, data:...) or nothing
    SamePage,  // only a fragment (#part): the page stays
};

struct ResolvedLink {
    LinkKind kind = LinkKind::Refused;
    std::string target;  // the local path, or the address for the desktop
};

// Resolves a link written in the page at `pagePath` (an absolute local path).
ResolvedLink ResolveLink(const std::string& pagePath, const std::string& href);

// The folder part of an absolute path, without its last slash ("/" for a
// file at the root).
std::string FolderOfPath(const std::string& path);

// True when `path` lies inside `folder` (or below it) once both are made
// absolute and "." and ".." and symbolic links are resolved.
bool IsInsideFolder(const std::string& path, const std::string& folder);

}  // namespace browser
