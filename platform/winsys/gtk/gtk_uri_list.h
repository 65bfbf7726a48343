#pragma once
// Dropped "text/uri-list" data turned into local file paths. Only file: URIs
// naming a local path are kept; others (remote, malformed) are skipped.
#include <string>
#include <string_view>
#include <vector>

namespace platform::gtk {

std::vector<std::u16string> LocalPathsFromUriList(std::string_view uriList);

}  // namespace platform::gtk
