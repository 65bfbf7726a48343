#pragma once
// The fixed words of the cutter settings file and of the per-model
// preference values, each with the code it stands for.
#include <cstddef>
#include <cstdint>
#include <string_view>

struct SETTINGS_WORD {
    std::int32_t code;
    const char* word;
};

extern const SETTINGS_WORD kCutModeWords[3];   // "wysiwyg", "origin", "center"
extern const SETTINGS_WORD kAfterCutWords[3];  // "rewind", "advance", "nothing"
extern const SETTINGS_WORD kCommandLanguageWords[4];
extern const SETTINGS_WORD kCommSpeedWords[3];             // "s", "m", "f"
extern const SETTINGS_WORD kCurveResolutionWords[3];       // "l", "n", "h"
extern const SETTINGS_WORD kCommSpeedPrefsWords[3];        // "slow", "medium", "fast"
extern const SETTINGS_WORD kCurveResolutionPrefsWords[3];  // "low", "normal", "high"
extern const SETTINGS_WORD kRegMarkLayoutWords[12];
extern const SETTINGS_WORD kRegMarkOffsetTypeWords[3];  // "o", "p", "m"

// The word of a code; null when it has none.
template <std::size_t N>
const char* WordOfCode(const SETTINGS_WORD (&words)[N], std::int32_t code) {
    for (const SETTINGS_WORD& entry : words) {
        if (entry.code == code) return entry.word;
    }
    return nullptr;
}

// The code of an exact word; false (code untouched) for another word.
template <std::size_t N>
bool CodeOfWord(const SETTINGS_WORD (&words)[N], std::string_view word, std::int32_t& code) {
    for (const SETTINGS_WORD& entry : words) {
        if (word == entry.word) {
            code = entry.code;
            return true;
        }
    }
    return false;
}
