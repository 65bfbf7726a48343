#pragma once
// Menus and accelerator tables among the program's resources:
//
//   <menu id="657">
//     <popup text="&amp;File">
//       <item id="32778" text="&amp;New&#9;Ctrl+N"/>
//       <separator/>
//       <item id="32779" text="Grid" state="checked grayed default" type="ownerdraw"/>
//       <popup text="More"> ... </popup>
//     </popup>
//   </menu>
//   <accelerators id="128">
//     <accel key="N" modifiers="ctrl" id="32778"/>
//     <accel key="F10" id="32800"/>          (names of keys, or 0x.. virtual keys)
//     <accel char="+" id="32801"/>           (a typed character)
//   </accelerators>
//
// Readers refuse rather than guess: unknown attributes words, nesting deeper
// than kMaxMenuNesting, more than kMaxMenuItems items or over-long texts fail
// the whole file.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;

namespace platform {

constexpr int kMaxMenuNesting = 16;
constexpr std::size_t kMaxMenuItems = 4096;
constexpr std::size_t kMaxMenuTextLength = 1024;
constexpr std::size_t kMaxAccelerators = 1024;

struct MenuTemplateItem {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    std::uint32_t id = 0;
    std::u16string text;
    std::uint32_t state = 0;  // MFS_GRAYED, MFS_CHECKED, MFS_DEFAULT bits
    std::uint32_t type = 0;   // MFT_OWNERDRAW, MFT_RIGHTJUSTIFY, MFT_MENUBREAK, MFT_RADIOCHECK bits
    std::vector<MenuTemplateItem> children;  // popups only
};

struct MenuTemplate {
    std::vector<MenuTemplateItem> items;
};

// Modifier bits of an accelerator entry, as the platform numbers them.
enum : std::uint8_t {
    FVIRTKEY = 0x01,
    FNOINVERT = 0x02,
    FSHIFT = 0x04,
    FCONTROL = 0x08,
    FALT = 0x10,
};

struct ACCEL {
    std::uint8_t fVirt = 0;  // FVIRTKEY: key is a virtual key; else a character
    std::uint16_t key = 0;
    std::uint16_t cmd = 0;
};

struct MenuResources {
    std::map<std::uint32_t, MenuTemplate> menus;
    std::map<std::uint32_t, std::vector<ACCEL>> accelerators;
};

// Reads one <menu> or <accelerators> element into `out` (ids must be new
// there); false with `error` set on anything malformed.
bool ReadMenuResource(const _xmlNode* element, MenuResources& out, std::string* error);
bool ReadAcceleratorResource(const _xmlNode* element, MenuResources& out, std::string* error);

// Virtual key of a key name ("A", "7", "F10", "Delete", "0x2E"); 0 when unknown.
std::uint16_t VirtualKeyFromName(std::string_view name);

}  // namespace platform
