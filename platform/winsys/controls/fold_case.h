#pragma once
// Case-blind comparison of item texts (internal), as list searches use it.
#include <string>
#include <string_view>

#include "platform/text/utf.h"

namespace platform::winsys {

inline std::u16string FoldCase(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& c : folded) c = WideToLower(c);
    return folded;
}

}  // namespace platform::winsys
