// Dropped "text/uri-list" data from other programs: any bytes. Every path
// kept is an absolute local path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/winsys/gtk/gtk_uri_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view list(reinterpret_cast<const char*>(data), size);
    for (const std::u16string& path : platform::gtk::LocalPathsFromUriList(list)) {
        if (path.empty() || path[0] != u'/') std::abort();
    }
    return 0;
}
