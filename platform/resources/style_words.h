#pragma once
// The style words that resource files may use in place of numbers
// ("WS_TABSTOP|BS_AUTOCHECKBOX"), with their platform values.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The value of one word, or of a decimal or "0x" hexadecimal number.
std::optional<std::uint32_t> StyleWordValue(std::string_view word);

// Parses "A|B|~C": the words are or-ed into `bits`; a word after '~' is
// cleared from it. False (and `bits` unchanged) on an unknown word.
bool ApplyStyleWords(std::string_view text, std::uint32_t& bits);

}  // namespace platform
