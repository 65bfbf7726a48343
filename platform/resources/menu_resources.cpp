/*
 * Reads menu and accelerator table elements of a resource file into the maps of a MenuResources.
 * Both readers take the id first, refuse one already present, build the result in a local object
 * and add it to the output as the last step, so a failed element leaves the maps unchanged. Menus
 * are read by a MenuReader whose two methods call each other for nested popups, while accelerators
 * go through VirtualKeyFromName for their named keys. Error texts are written only when the caller
 * passed somewhere to put them.
 */
#include "platform/resources/menu_resources.h"

#include <libxml/tree.h>

#include <cstring>
#include <optional>

#include "platform/resources/resource_xml.h"
#include "platform/text/utf.h"

namespace platform {

namespace {

using namespace resource_xml;

// Menu item bits as the window system numbers them.
constexpr std::uint32_t kStateGrayed = 0x0001, kStateChecked = 0x0008, kStateDefault = 0x1000;
constexpr std::uint32_t kTypeOwnerDraw = 0x0100, kTypeRightJustify = 0x4000,
                        kTypeMenuBreak = 0x0040, kTypeRadioCheck = 0x0200;

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// " (line N)" after an error message.
std::string At(const xmlNode* node) {
    return " (" + resource_xml::Where(node) + ")";
}

// Space-separated words, each of which must be known.
bool ReadFlagWords(const std::string& words,
                   std::initializer_list<std::pair<const char*, std::uint32_t>> known,
                   std::uint32_t& bits) {
    std::size_t at = 0;
    while (at < words.size()) {
        // Without another space, find gives npos and the min turns that into the end of the text;
        // at then passes the size and the loop stops. For "checked grayed" the words are cut at 0
        // to 7 and 8 to 14. Repeated spaces give empty words, which are skipped.
        const std::size_t end = std::min(words.find(' ', at), words.size());
        const std::string word = words.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        bool found = false;
        for (const auto& [name, value] : known) {
            if (word == name) {
                bits |= value;
                found = true;
            }
        }
        if (!found) return false;
    }
    return true;
}

// "\t" written out in a text stands for the tab before a key text.
std::u16string MenuText(const std::string& utf8) {
    std::u16string text = Utf8ToUtf16(utf8);
    // The search resumes at the tab just put in, which cannot match again, so the loop ends.
    for (std::size_t at = text.find(u"\\t"); at != std::u16string::npos; at = text.find(u"\\t", at))
        text.replace(at, 2, u"\t");
    return text;
}

// One reader serves one menu: itemCount runs across the nested popups, so kMaxMenuItems limits the
// menu as a whole, separators included, and not each level.
struct MenuReader {
    std::string* error;
    std::size_t itemCount = 0;

    bool ReadItems(const xmlNode* parent, std::vector<MenuTemplateItem>& items, int depth) {
        // The menu's own items are depth 0 and each popup adds one, which bounds the recursion
        // through ReadItem.
        if (depth > kMaxMenuNesting) return Fail(error, "menus nested too deeply" + At(parent));
        for (const xmlNode* node = parent->children; node; node = node->next) {
            if (node->type == XML_ENTITY_REF_NODE)
                return Fail(error, "entity references are not allowed");
            if (node->type != XML_ELEMENT_NODE) continue;
            if (++itemCount > kMaxMenuItems) return Fail(error, "too many menu items");
            MenuTemplateItem item;
            if (!ReadItem(node, item, depth)) return false;
            items.push_back(std::move(item));
        }
        return true;
    }

    bool ReadItem(const xmlNode* node, MenuTemplateItem& item, int depth) {
        if (IsElement(node, "separator")) {
            item.kind = MenuTemplateItem::Kind::Separator;
            return true;
        }
        const bool popup = IsElement(node, "popup");
        if (!popup && !IsElement(node, "item"))
            return Fail(error, std::string("unexpected element <") +
                                   reinterpret_cast<const char*>(node->name) + "> in a menu" +
                                   At(node));
        item.kind = popup ? MenuTemplateItem::Kind::Popup : MenuTemplateItem::Kind::Command;
        const std::optional<std::string> id = Attribute(node, "id");
        // A popup may leave out its id and then keeps 0, but an id that is given has to parse for
        // both kinds; a command without one is refused.
        if (id ? !ParseId(id->c_str(), item.id) : !popup)
            return Fail(error, "menu item without a valid id" + At(node));
        const std::string text = Attribute(node, "text").value_or("");
        // Counts UTF-8 bytes, before conversion, so text outside ASCII reaches the limit with
        // fewer characters.
        if (text.size() > kMaxMenuTextLength) return Fail(error, "menu text too long" + At(node));
        item.text = MenuText(text);
        if (!ReadFlagWords(
                Attribute(node, "state").value_or(""),
                {{"grayed", kStateGrayed}, {"checked", kStateChecked}, {"default", kStateDefault}},
                item.state) ||
            !ReadFlagWords(Attribute(node, "type").value_or(""),
                           {{"ownerdraw", kTypeOwnerDraw},
                            {"rightjustify", kTypeRightJustify},
                            {"menubreak", kTypeMenuBreak},
                            {"radiocheck", kTypeRadioCheck}},
                           item.type))
            return Fail(error, "unknown menu item state or type" + At(node));
        return popup ? ReadItems(node, item.children, depth + 1) : true;
    }
};

bool ReadElementId(const xmlNode* element, const char* kind, std::uint32_t& id,
                   std::string* error) {
    const std::optional<std::string> text = Attribute(element, "id");
    if (!text || !ParseId(text->c_str(), id))
        return Fail(error, std::string(kind) + " without a valid id" + At(element));
    return true;
}

struct NamedKey {
    const char* name;
    std::uint16_t key;
};

// Matched exactly, case included; several names may share a key, as Return and Enter do.
constexpr NamedKey kKeyNames[] = {
    {"Back", 0x08},     {"Tab", 0x09},      {"Return", 0x0D}, {"Enter", 0x0D},  {"Pause", 0x13},
    {"Escape", 0x1B},   {"Esc", 0x1B},      {"Space", 0x20},  {"PageUp", 0x21}, {"PageDown", 0x22},
    {"End", 0x23},      {"Home", 0x24},     {"Left", 0x25},   {"Up", 0x26},     {"Right", 0x27},
    {"Down", 0x28},     {"Insert", 0x2D},   {"Delete", 0x2E}, {"Del", 0x2E},    {"Add", 0x6B},
    {"Subtract", 0x6D}, {"Multiply", 0x6A}, {"Divide", 0x6F}, {"Plus", 0xBB},   {"Minus", 0xBD},
    {"Comma", 0xBC},    {"Period", 0xBE},
};

}  // namespace

std::uint16_t VirtualKeyFromName(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        // Virtual keys for letters and digits equal their upper-case ASCII codes. Lower case has
        // to be folded, since 'k' is 0x6B, which is the key of Add.
        if (c >= 'a' && c <= 'z') return static_cast<std::uint16_t>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<std::uint16_t>(c);
        return 0;
    }
    // Function keys run on from 0x70, so F10 gives 0x70 + 10 - 1 = 0x79. A two or three character
    // name starting with F never gets past this block, so a table entry of that shape would not be
    // found.
    if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f')) {
        int number = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return 0;
            number = number * 10 + (c - '0');
        }
        return number >= 1 && number <= 24 ? static_cast<std::uint16_t>(0x70 + number - 1) : 0;
    }
    if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
        std::uint32_t value = 0;
        // ParseId is given a terminated string, which a string_view does not promise.
        const std::string text(name);
        return ParseId(text.c_str(), value) && value > 0 && value < 0xFF
                   ? static_cast<std::uint16_t>(value)
                   : 0;
    }
    for (const NamedKey& entry : kKeyNames) {
        if (name == entry.name) return entry.key;
    }
    return 0;
}

bool ReadMenuResource(const _xmlNode* element, MenuResources& out, std::string* error) {
    std::uint32_t id = 0;
    if (!ReadElementId(element, "menu", id, error)) return false;
    if (out.menus.count(id)) return Fail(error, "menu " + std::to_string(id) + " given twice");
    MenuTemplate menu;
    MenuReader reader{error};
    if (!reader.ReadItems(element, menu.items, 0)) return false;
    out.menus.emplace(id, std::move(menu));
    return true;
}

bool ReadAcceleratorResource(const _xmlNode* element, MenuResources& out, std::string* error) {
    std::uint32_t id = 0;
    if (!ReadElementId(element, "accelerator table", id, error)) return false;
    if (out.accelerators.count(id))
        return Fail(error, "accelerator table " + std::to_string(id) + " given twice");
    std::vector<ACCEL> table;
    for (const xmlNode* node = element->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        // The size is tested before the entry is added, so a table holds at most kMaxAccelerators.
        if (!IsElement(node, "accel") || table.size() >= kMaxAccelerators)
            return Fail(error, "unexpected entry in an accelerator table" + At(node));
        ACCEL entry;
        std::uint32_t command = 0;
        const std::optional<std::string> commandText = Attribute(node, "id");
        if (!commandText || !ParseId(commandText->c_str(), command))
            return Fail(error, "accelerator without a valid id" + At(node));
        entry.cmd = static_cast<std::uint16_t>(command);
        const std::optional<std::string> key = Attribute(node, "key");
        const std::optional<std::string> character = Attribute(node, "char");
        std::uint32_t modifiers = 0;
        if (!ReadFlagWords(Attribute(node, "modifiers").value_or(""),
                           {{"shift", FSHIFT}, {"ctrl", FCONTROL}, {"alt", FALT}}, modifiers))
            return Fail(error, "unknown accelerator modifier" + At(node));
        // Exactly one of key and char may be given, and char takes no modifiers; other
        // combinations leave entry.key at 0 and are refused below. Ctrl+N becomes fVirt 0x01 |
        // 0x08 = 0x09 with key 0x4E.
        if (key && !character) {
            entry.key = VirtualKeyFromName(*key);
            entry.fVirt = static_cast<std::uint8_t>(FVIRTKEY | modifiers);
        } else if (character && !key && modifiers == 0) {
            const std::u16string text = Utf8ToUtf16(*character);
            // The key holds one UTF-16 unit, so a character that needs a surrogate pair is refused
            // like an empty or longer text.
            entry.key = text.size() == 1 ? text[0] : 0;
        }
        if (entry.key == 0) return Fail(error, "accelerator without a valid key" + At(node));
        table.push_back(entry);
    }
    out.accelerators.emplace(id, std::move(table));
    return true;
}

}  // namespace platform
