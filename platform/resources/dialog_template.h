#pragma once
// Dialog templates as the resource files describe them: the dialog's
// caption, styles, font and size in dialog units, and its items with class,
// id, text, styles and position. Row-and-column layouts are resolved to
// positions when the file is read, so a template in memory always carries
// explicit positions.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct DialogItemTemplate {
    std::u16string className;  // "BUTTON", "STATIC", "EDIT", a registered class...
    std::uint32_t id = 0;
    std::u16string text;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0, y = 0, width = 0, height = 0;  // dialog units
};

struct DialogTemplate {
    std::u16string caption;
    std::u16string className;  // empty: the dialog class
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::u16string fontFace;  // empty: the default GUI font
    int fontPointSize = 0;
    int x = 0, y = 0, width = 0, height = 0;  // dialog units
    std::vector<DialogItemTemplate> items;
};

}  // namespace platform
