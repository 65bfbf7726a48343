#pragma once
// The names of ZIP entries as text. An entry flagged as UTF-8 (general purpose
// bit 11) must be well-formed UTF-8; an unflagged one is taken as UTF-8 when it
// is well formed (this program and many tools write UTF-8 without the flag)
// and otherwise as code page 437, the archive format's original encoding.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The name as text; nullopt for a name flagged as UTF-8 that is not.
std::optional<std::u16string> DecodeZipEntryName(std::string_view raw, std::uint16_t flags);

// Code page 437: bytes below 0x80 as ASCII, the upper half as its letters,
// symbols and box drawing.
std::u16string Cp437ToUtf16(std::string_view bytes);
