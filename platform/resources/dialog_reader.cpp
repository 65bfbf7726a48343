/*
 * Turns one dialog element of parsed resource XML into a DialogTemplate whose items carry explicit
 * positions. ReadDialogElement parses the id, then has a DialogReader take the header before the
 * children, because the layout code needs to know whether a width and height were given. Children
 * are either items placed by their own attributes or rows blocks, where a Place serves as a cursor
 * that moves down as rows, pairs and groups are laid out. Items enter the template through
 * AddItem, which checks the limits, and the first failure ends the read.
 */
#include "platform/resources/dialog_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/resources/resource_xml.h"
#include "platform/resources/style_words.h"
#include "platform/text/utf.h"

namespace platform {

namespace {

using namespace resource_xml;

constexpr std::uint32_t kChildVisible = 0x40000000 | 0x10000000;  // WS_CHILD | WS_VISIBLE
constexpr std::uint32_t kTabStop = 0x00010000;
constexpr std::uint32_t kVScroll = 0x00200000;
constexpr std::uint32_t kClientEdge = 0x00000200;
constexpr std::uint32_t kDialogFont = 0x0040;  // DS_SETFONT

struct ItemKind {
    std::string_view element;
    std::u16string_view className;
    std::uint32_t style;
    std::uint32_t exStyle;
    int width;   // default width in a layout (0: share the row)
    int height;  // default height
};

// Names are matched exactly, case included. The low style bits are numbered per window class, so
// the same 0x0003 means different things for a STATIC, a BUTTON and a COMBOBOX. The control entry
// has no class, so ReadItem insists on a class attribute for it.
constexpr auto kKinds = std::to_array<ItemKind>({
    {"label", u"STATIC", 0x0000, 0, 0, 8},
    {"icon", u"STATIC", 0x0003, 0, 20, 20},
    {"button", u"BUTTON", 0x0000 | kTabStop, 0, 50, 14},
    {"defbutton", u"BUTTON", 0x0001 | kTabStop, 0, 50, 14},
    {"check", u"BUTTON", 0x0003 | kTabStop, 0, 0, 10},
    {"radio", u"BUTTON", 0x0009, 0, 0, 10},
    {"group", u"BUTTON", 0x0007, 0, 0, 40},
    {"edit", u"EDIT", 0x0080 | kTabStop, kClientEdge, 0, 12},
    {"combo", u"COMBOBOX", 0x0003 | kTabStop | kVScroll, 0, 0, 12},
    {"control", u"", 0, 0, 0, 12},
});

const ItemKind* KindOf(const xmlNode* node) {
    if (node->type != XML_ELEMENT_NODE) return nullptr;
    const std::string_view name = NameOf(node);
    const auto found = std::find_if(kKinds.begin(), kKinds.end(),
                                    [name](const ItemKind& kind) { return kind.element == name; });
    return found == kKinds.end() ? nullptr : &*found;
}

class DialogReader {
public:
    DialogReader(DialogTemplate& dialog, std::string* error) : dialog_(dialog), error_(error) {}

    bool Fail(const xmlNode* node, const std::string& message) {
        if (error_) *error_ = message + " (" + Where(node) + ")";
        return false;
    }

    bool ReadHeader(const xmlNode* node);
    bool ReadChildren(const xmlNode* node);

private:
    // The layout cursor: left and width bound the column being filled, y is the top of the next
    // row. After the last row y is one spacing too far down, which ReadRows and LayOutGroup take
    // off again.
    struct Place {
        int left;
        int width;
        int y;
        int labelWidth;
        int spacing;
    };

    bool ReadItem(const xmlNode* node, const ItemKind& kind, DialogItemTemplate& item);
    bool AddItem(const xmlNode* node, DialogItemTemplate item);
    bool ReadRows(const xmlNode* node);
    bool LayOut(const xmlNode* parent, Place& place, int depth);
    bool LayOutRow(const xmlNode* row, Place& place, bool alignRight);
    bool LayOutPair(const xmlNode* pair, Place& place);
    bool LayOutGroup(const xmlNode* group, Place& place, int depth);

    DialogTemplate& dialog_;
    std::string* error_;
    // Kept apart from the values because a missing width and an explicit 0 both end up as 0; only
    // a missing size is fitted to the rows.
    bool widthGiven_ = false;
    bool heightGiven_ = false;
};

bool DialogReader::ReadHeader(const xmlNode* node) {
    dialog_.caption = Utf8ToUtf16(Attribute(node, "caption").value_or(""));
    dialog_.className = Utf8ToUtf16(Attribute(node, "class").value_or(""));
    dialog_.style =
        0x80000000 | 0x00C00000 | 0x00080000 | 0x0080;  // popup, caption, menu, modal frame
    if (const auto words = Attribute(node, "style")) {
        // Given words replace the default style instead of adding to it, unlike in ReadItem, where
        // they adjust the kind's bits.
        dialog_.style = 0;
        if (!ApplyStyleWords(*words, dialog_.style)) return Fail(node, "unknown dialog style word");
    }
    if (const auto words = Attribute(node, "exstyle")) {
        if (!ApplyStyleWords(*words, dialog_.exStyle)) return Fail(node, "unknown extended style");
    }
    if (const auto face = Attribute(node, "font")) {
        dialog_.fontFace = Utf8ToUtf16(*face);
        // Must come after the style words, which start from 0 and would wipe this bit.
        dialog_.style |= kDialogFont;
    }
    widthGiven_ = Attribute(node, "width").has_value();
    heightGiven_ = Attribute(node, "height").has_value();
    if (!IntAttribute(node, "fontsize", 1, 72, 8, dialog_.fontPointSize) ||
        !IntAttribute(node, "x", -kMaxDialogUnits, kMaxDialogUnits, 0, dialog_.x) ||
        !IntAttribute(node, "y", -kMaxDialogUnits, kMaxDialogUnits, 0, dialog_.y) ||
        !IntAttribute(node, "width", 0, kMaxDialogUnits, 0, dialog_.width) ||
        !IntAttribute(node, "height", 0, kMaxDialogUnits, 0, dialog_.height))
        return Fail(node, "dialog font size or geometry out of range");
    return true;
}

bool DialogReader::ReadItem(const xmlNode* node, const ItemKind& kind, DialogItemTemplate& item) {
    item.className = kind.className;
    if (const auto name = Attribute(node, "class")) item.className = Utf8ToUtf16(*name);
    if (item.className.empty()) return Fail(node, "control without a class");
    if (const auto idText = Attribute(node, "id")) {
        if (!ParseId(idText->c_str(), item.id)) return Fail(node, "item id is not 0 to 65535");
    }
    item.text = Utf8ToUtf16(Attribute(node, "text").value_or(""));
    // The words are applied on top of the child, visible and kind bits, so "~WORD" can take off a
    // default, such as the tab stop of a button.
    item.style = kChildVisible | kind.style;
    item.exStyle = kind.exStyle;
    if (const auto words = Attribute(node, "style")) {
        if (!ApplyStyleWords(*words, item.style)) return Fail(node, "unknown item style word");
    }
    if (const auto words = Attribute(node, "exstyle")) {
        if (!ApplyStyleWords(*words, item.exStyle)) return Fail(node, "unknown extended style");
    }
    // A missing width or height takes the kind's default. Inside a rows block the x and y read
    // here are overwritten by the layout.
    if (!IntAttribute(node, "x", 0, kMaxDialogUnits, 0, item.x) ||
        !IntAttribute(node, "y", 0, kMaxDialogUnits, 0, item.y) ||
        !IntAttribute(node, "width", 0, kMaxDialogUnits, kind.width, item.width) ||
        !IntAttribute(node, "height", 0, kMaxDialogUnits, kind.height, item.height))
        return Fail(node, "item position or size out of range");
    return true;
}

constexpr const char* kTooLarge = "layout wider or taller than a dialog can be";

bool InDialogUnits(int value) {
    return value >= 0 && value <= kMaxDialogUnits;
}

bool DialogReader::AddItem(const xmlNode* node, DialogItemTemplate item) {
    if (dialog_.items.size() >= kMaxDialogItems) return Fail(node, "too many dialog items");
    // Layouts place items themselves: a long row can push one past the limits.
    if (!InDialogUnits(item.x) || !InDialogUnits(item.y) || !InDialogUnits(item.width) ||
        !InDialogUnits(item.height))
        return Fail(node, kTooLarge);
    dialog_.items.push_back(std::move(item));
    return true;
}

bool DialogReader::ReadChildren(const xmlNode* node) {
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_ENTITY_REF_NODE)
            return Fail(child, "entity references are not allowed");
        if (child->type != XML_ELEMENT_NODE) continue;
        if (IsElement(child, "rows")) {
            if (!ReadRows(child)) return false;
            continue;
        }
        const ItemKind* kind = KindOf(child);
        if (kind == nullptr)
            return Fail(child, std::string("unknown dialog item <") + NameOf(child) + ">");
        DialogItemTemplate item;
        if (!ReadItem(child, *kind, item) || !AddItem(child, std::move(item))) return false;
    }
    return true;
}

bool DialogReader::ReadRows(const xmlNode* node) {
    int margin = 7;
    Place place{};
    if (!IntAttribute(node, "margin", 0, 100, 7, margin) ||
        !IntAttribute(node, "spacing", 0, 100, 4, place.spacing) ||
        !IntAttribute(node, "labelwidth", 0, kMaxDialogUnits, 60, place.labelWidth))
        return Fail(node, "rows attributes out of range");
    // A given width of 220 with margin 7 leaves 206 for the rows. Without one the rows get 200 and
    // the dialog is later fitted to 214. The test is on widthGiven_, not on dialog_.width, since
    // an earlier rows block may already have fitted that.
    const int contentWidth = widthGiven_ ? std::max(dialog_.width - 2 * margin, 1) : 200;
    if (!IntAttribute(node, "width", 1, kMaxDialogUnits, contentWidth, place.width))
        return Fail(node, "rows width out of range");
    place.left = margin;
    if (!IntAttribute(node, "y", 0, kMaxDialogUnits, margin, place.y))
        return Fail(node, "rows position out of range");
    if (!LayOut(node, place, 0)) return false;
    if (!widthGiven_) dialog_.width = std::max(dialog_.width, place.width + 2 * margin);
    // With margin 7, spacing 4 and a single row 14 high, y ends at 25 and the height becomes 25 -
    // 4 + 7 = 28. The max keeps the size that an earlier rows block needed.
    if (!heightGiven_) dialog_.height = std::max(dialog_.height, place.y - place.spacing + margin);
    // Margins around the widest and tallest rows can still pass the limit.
    if (dialog_.width > kMaxDialogUnits || dialog_.height > kMaxDialogUnits)
        return Fail(node, kTooLarge);
    return true;
}

bool DialogReader::LayOut(const xmlNode* parent, Place& place, int depth) {
    // The rows block is depth 0 and each group adds one, so eight nested groups pass and a ninth
    // fails; this bounds the recursion with LayOutGroup.
    if (depth > kMaxLayoutDepth) return Fail(parent, "layout nested too deeply");
    for (const xmlNode* child = parent->children; child; child = child->next) {
        if (child->type == XML_ENTITY_REF_NODE)
            return Fail(child, "entity references are not allowed");
        if (child->type != XML_ELEMENT_NODE) continue;
        bool ok;
        if (IsElement(child, "row")) {
            ok = LayOutRow(child, place, false);
        } else if (IsElement(child, "buttons")) {
            ok = LayOutRow(child, place, true);
        } else if (IsElement(child, "pair")) {
            ok = LayOutPair(child, place);
        } else if (IsElement(child, "group") && child->children != nullptr) {
            ok = LayOutGroup(child, place, depth);
        } else if (KindOf(child) != nullptr) {
            // A single item takes a row of its own.
            ok = LayOutRow(child, place, false);
        } else {
            return Fail(child, std::string("unknown layout element <") + NameOf(child) + ">");
        }
        if (!ok) return false;
        if (place.y > kMaxDialogUnits) return Fail(child, "layout taller than a dialog can be");
    }
    return true;
}

// A drop-down list in a layout takes the field's height in its row; its
// template height also holds the room of the list that opens below it (the
// combo box keeps what lies beyond the field for its list).
constexpr int kComboListRoom = 88;

// Called after the row height and centring are worked out from the field's 12 units, so that the
// list room does not stretch the row; the template then gets 12 + 88 = 100. An explicit height is
// taken as the full height and left alone.
void AddComboListRoom(const xmlNode* node, DialogItemTemplate& item) {
    if (std::string_view(NameOf(node)) == "combo" && !Attribute(node, "height"))
        item.height += kComboListRoom;
}

// The items of a row, left to right (or packed to the right); items without
// a width share what the others leave.
bool DialogReader::LayOutRow(const xmlNode* row, Place& place, bool alignRight) {
    constexpr int kGap = 4;
    // Items are collected first because the shares and the row height depend on the whole row; the
    // node stays beside its item to tell a missing width from a given 0.
    std::vector<std::pair<const xmlNode*, DialogItemTemplate>> items;
    auto collect = [&](const xmlNode* node) {
        const ItemKind* kind = KindOf(node);
        if (kind == nullptr)
            return Fail(node, std::string("unknown row item <") + NameOf(node) + ">");
        DialogItemTemplate item;
        if (!ReadItem(node, *kind, item)) return false;
        items.emplace_back(node, std::move(item));
        return true;
    };
    if (KindOf(row) != nullptr) {
        if (!collect(row)) return false;
    } else {
        for (const xmlNode* child = row->children; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE && !collect(child)) return false;
        }
    }
    // An empty row takes no height or spacing, and size() - 1 below needs at least one item.
    if (items.empty()) return true;
    int fixed = kGap * static_cast<int>(items.size() - 1);
    int sharing = 0;
    int height = 0;
    for (const auto& [node, item] : items) {
        if (Attribute(node, "width") || item.width > 0) {
            fixed += item.width;
        } else {
            ++sharing;
        }
        height = std::max(height, item.height);
    }
    // With 206 units and two checks without widths, the gap takes 4 and each gets (206 - 4) / 2 =
    // 101. The floor of 1 keeps items from vanishing when the fixed widths use up the row, which
    // then runs past its right edge.
    const int share = sharing > 0 ? std::max((place.width - fixed) / sharing, 1) : 0;
    // Packed to the right unless that would push the row past its left edge.
    int x = alignRight && sharing == 0 ? std::max(place.left + place.width - fixed, place.left)
                                       : place.left;
    // OK and Cancel buttons at 50 each take 104 units with the gap, so in a column from 7 to 213
    // they start at 109 and 163.
    for (auto& [node, item] : items) {
        if (!Attribute(node, "width") && item.width == 0) item.width = share;
        item.x = x;
        // Shorter items sit in the middle of the row, as labels beside fields do.
        item.y = place.y + (height - item.height) / 2;
        AddComboListRoom(node, item);
        x += item.width + kGap;
        if (!AddItem(node, std::move(item))) return false;
    }
    place.y += height + place.spacing;
    return true;
}

bool DialogReader::LayOutPair(const xmlNode* pair, Place& place) {
    const xmlNode* field = pair->children;
    while (field != nullptr && field->type != XML_ELEMENT_NODE) field = field->next;
    if (field == nullptr || KindOf(field) == nullptr) return Fail(pair, "<pair> needs one field");
    DialogItemTemplate item;
    if (!ReadItem(field, *KindOf(field), item)) return false;
    const int gap = 4;
    const int labelWidth = std::min(place.labelWidth, place.width);
    const int height = std::max(item.height, 8);
    DialogItemTemplate label;
    label.className = u"STATIC";
    label.text = Utf8ToUtf16(Attribute(pair, "label").value_or(""));
    label.style = kChildVisible;
    label.id = 0xFFFF;  // IDC_STATIC
    if (const auto idText = Attribute(pair, "labelid")) {
        if (!ParseId(idText->c_str(), label.id)) return Fail(pair, "label id is not 0 to 65535");
    }
    label.x = place.left;
    label.y = place.y + (height - 8) / 2;
    label.width = labelWidth;
    label.height = 8;
    // The label goes in before its field because a STATIC's mnemonic moves the focus to the
    // control that follows it in the dialog.
    if (!AddItem(pair, std::move(label))) return false;
    item.x = place.left + labelWidth + gap;
    item.y = place.y + (height - item.height) / 2;
    // Unlike in a row, the kind's default width is not used here: a field without a width
    // attribute fills the rest, 206 - 60 - 4 = 142 units with the default label width.
    if (!Attribute(field, "width")) item.width = std::max(place.width - labelWidth - gap, 1);
    AddComboListRoom(field, item);
    if (!AddItem(field, std::move(item))) return false;
    place.y += height + place.spacing;
    return true;
}

bool DialogReader::LayOutGroup(const xmlNode* group, Place& place, int depth) {
    constexpr int kTop = 11;
    constexpr int kSide = 7;
    DialogItemTemplate box;
    if (!ReadItem(group, *KindOf(group), box)) return false;
    // The box is added before its contents, so it precedes them in the template, and its size is
    // filled in once they are laid out. An index is kept since a reference would dangle when the
    // items vector grows.
    const std::size_t boxIndex = dialog_.items.size();
    if (!AddItem(group, box)) return false;
    Place inner = place;
    inner.left += kSide;
    inner.width = std::max(place.width - 2 * kSide, 1);
    inner.y += kTop;
    if (!LayOut(group, inner, depth + 1)) return false;
    DialogItemTemplate& placed = dialog_.items[boxIndex];
    placed.x = place.left;
    placed.y = place.y;
    placed.width = place.width;
    // The spacing after the last row is not part of the box; a group without
    // rows has none to take off.
    const int bottom = inner.y > place.y + kTop ? inner.y - inner.spacing : inner.y;
    // With y at 7 and one radio row 10 high, inner.y goes from 18 to 32, bottom is 28 and the box
    // is 28 + 7 - 7 = 28 high; with spacing 4 the next row starts at 39.
    placed.height = bottom + kSide - place.y;
    place.y += placed.height + place.spacing;
    return true;
}

}  // namespace

// The id is written before the rest is read, so after a failure both outputs can hold partial
// values and should be dropped.
bool ReadDialogElement(const xmlNode* node, std::uint32_t& id, DialogTemplate& dialog,
                       std::string* error) {
    DialogReader reader(dialog, error);
    const auto idText = Attribute(node, "id");
    if (!idText || !ParseId(idText->c_str(), id))
        return reader.Fail(node, "dialog without a valid id");
    return reader.ReadHeader(node) && reader.ReadChildren(node);
}

}  // namespace platform
