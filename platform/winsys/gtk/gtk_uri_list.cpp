/*
 * Splits the list into lines, drops comments and blank lines, and converts each remaining URI to a
 * UTF-16 path, leaving out those that yield none. The order of the list is kept, and so are
 * duplicates.
 */
#include "platform/winsys/gtk/gtk_uri_list.h"

#include <glib.h>

#include "platform/text/utf.h"

namespace platform::gtk {

namespace {

std::u16string LocalPath(const std::string& uri) {
    gchar* hostname = nullptr;
    gchar* path = g_filename_from_uri(uri.c_str(), &hostname, nullptr);
    std::u16string result;
    const bool local = hostname == nullptr || std::string_view(hostname) == "localhost";
    if (path != nullptr && local) {
        gchar* utf8 = g_filename_to_utf8(path, -1, nullptr, nullptr, nullptr);
        if (utf8 != nullptr) result = Utf8ToUtf16(utf8);
        g_free(utf8);
    }
    // g_free accepts null, so failed conversions need no branch of their own.
    g_free(path);
    g_free(hostname);
    return result;
}

}  // namespace

std::vector<std::u16string> LocalPathsFromUriList(std::string_view uriList) {
    std::vector<std::u16string> paths;
    size_t start = 0;
    while (start < uriList.size()) {
        size_t end = uriList.find('\n', start);
        if (end == std::string_view::npos) end = uriList.size();
        std::string line(uriList.substr(start, end - start));
        // Without a final newline this goes one past the size, which also ends the loop.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;  // comments, as the format allows
        std::u16string path = LocalPath(line);
        if (!path.empty()) paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace platform::gtk
