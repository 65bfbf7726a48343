/*
 * Turns text such as "WS_CHILD|~WS_BORDER" into changes on a 32-bit style value. ApplyStyleWords
 * cuts the text at the bars, trims each piece, takes off a leading '~' and asks StyleWordValue for
 * the bits. That function reads a number when the piece starts with a digit and otherwise searches
 * the constant table by name. Bits to set and bits to clear are gathered apart and reach the
 * caller's value only after the last piece has been understood. No state is kept between calls,
 * and the pieces are views into the caller's text.
 */
#include "platform/resources/style_words.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace platform {

namespace {

using Word = std::pair<std::string_view, std::uint32_t>;

// Window, dialog and control styles. Kind values (BS_, SS_, CBS_...) are
// or-ed like the rest, so a template names one kind per item.
constexpr auto kWords = std::to_array<Word>({
    {"WS_OVERLAPPED", 0x00000000},
    {"WS_TABSTOP", 0x00010000},
    {"WS_GROUP", 0x00020000},
    {"WS_MAXIMIZEBOX", 0x00010000},
    {"WS_MINIMIZEBOX", 0x00020000},
    {"WS_THICKFRAME", 0x00040000},
    {"WS_SYSMENU", 0x00080000},
    {"WS_HSCROLL", 0x00100000},
    {"WS_VSCROLL", 0x00200000},
    {"WS_DLGFRAME", 0x00400000},
    {"WS_BORDER", 0x00800000},
    {"WS_CAPTION", 0x00C00000},
    {"WS_CLIPCHILDREN", 0x02000000},
    {"WS_CLIPSIBLINGS", 0x04000000},
    {"WS_DISABLED", 0x08000000},
    {"WS_VISIBLE", 0x10000000},
    {"WS_CHILD", 0x40000000},
    {"WS_POPUP", 0x80000000},
    {"WS_EX_DLGMODALFRAME", 0x00000001},
    {"WS_EX_NOPARENTNOTIFY", 0x00000004},
    {"WS_EX_TOPMOST", 0x00000008},
    {"WS_EX_ACCEPTFILES", 0x00000010},
    {"WS_EX_TRANSPARENT", 0x00000020},
    {"WS_EX_TOOLWINDOW", 0x00000080},
    {"WS_EX_WINDOWEDGE", 0x00000100},
    {"WS_EX_CLIENTEDGE", 0x00000200},
    {"WS_EX_CONTROLPARENT", 0x00010000},
    {"WS_EX_STATICEDGE", 0x00020000},
    {"WS_EX_APPWINDOW", 0x00040000},
    {"DS_ABSALIGN", 0x0001},
    {"DS_SYSMODAL", 0x0002},
    {"DS_3DLOOK", 0x0004},
    {"DS_FIXEDSYS", 0x0008},
    {"DS_NOFAILCREATE", 0x0010},
    {"DS_SETFONT", 0x0040},
    {"DS_MODALFRAME", 0x0080},
    {"DS_SETFOREGROUND", 0x0200},
    {"DS_CONTROL", 0x0400},
    {"DS_CENTER", 0x0800},
    {"DS_CENTERMOUSE", 0x1000},
    {"DS_SHELLFONT", 0x0048},
    {"BS_PUSHBUTTON", 0x0000},
    {"BS_DEFPUSHBUTTON", 0x0001},
    {"BS_CHECKBOX", 0x0002},
    {"BS_AUTOCHECKBOX", 0x0003},
    {"BS_RADIOBUTTON", 0x0004},
    {"BS_3STATE", 0x0005},
    {"BS_AUTO3STATE", 0x0006},
    {"BS_GROUPBOX", 0x0007},
    {"BS_AUTORADIOBUTTON", 0x0009},
    {"BS_OWNERDRAW", 0x000B},
    {"BS_LEFTTEXT", 0x0020},
    {"BS_ICON", 0x0040},
    {"BS_BITMAP", 0x0080},
    {"BS_LEFT", 0x0100},
    {"BS_RIGHT", 0x0200},
    {"BS_CENTER", 0x0300},
    {"BS_TOP", 0x0400},
    {"BS_BOTTOM", 0x0800},
    {"BS_VCENTER", 0x0C00},
    {"BS_PUSHLIKE", 0x1000},
    {"BS_MULTILINE", 0x2000},
    {"BS_NOTIFY", 0x4000},
    {"BS_FLAT", 0x8000},
    {"SS_LEFT", 0x0000},
    {"SS_CENTER", 0x0001},
    {"SS_RIGHT", 0x0002},
    {"SS_ICON", 0x0003},
    {"SS_BLACKRECT", 0x0004},
    {"SS_GRAYRECT", 0x0005},
    {"SS_WHITERECT", 0x0006},
    {"SS_BLACKFRAME", 0x0007},
    {"SS_GRAYFRAME", 0x0008},
    {"SS_WHITEFRAME", 0x0009},
    {"SS_SIMPLE", 0x000B},
    {"SS_LEFTNOWORDWRAP", 0x000C},
    {"SS_OWNERDRAW", 0x000D},
    {"SS_BITMAP", 0x000E},
    {"SS_ETCHEDHORZ", 0x0010},
    {"SS_ETCHEDVERT", 0x0011},
    {"SS_ETCHEDFRAME", 0x0012},
    {"SS_NOPREFIX", 0x0080},
    {"SS_NOTIFY", 0x0100},
    {"SS_CENTERIMAGE", 0x0200},
    {"SS_REALSIZEIMAGE", 0x0800},
    {"SS_SUNKEN", 0x1000},
    {"SS_ENDELLIPSIS", 0x4000},
    {"ES_LEFT", 0x0000},
    {"ES_CENTER", 0x0001},
    {"ES_RIGHT", 0x0002},
    {"ES_MULTILINE", 0x0004},
    {"ES_UPPERCASE", 0x0008},
    {"ES_LOWERCASE", 0x0010},
    {"ES_PASSWORD", 0x0020},
    {"ES_AUTOVSCROLL", 0x0040},
    {"ES_AUTOHSCROLL", 0x0080},
    {"ES_NOHIDESEL", 0x0100},
    {"ES_READONLY", 0x0800},
    {"ES_WANTRETURN", 0x1000},
    {"ES_NUMBER", 0x2000},
    {"CBS_SIMPLE", 0x0001},
    {"CBS_DROPDOWN", 0x0002},
    {"CBS_DROPDOWNLIST", 0x0003},
    {"CBS_OWNERDRAWFIXED", 0x0010},
    {"CBS_OWNERDRAWVARIABLE", 0x0020},
    {"CBS_AUTOHSCROLL", 0x0040},
    {"CBS_SORT", 0x0100},
    {"CBS_HASSTRINGS", 0x0200},
    {"CBS_NOINTEGRALHEIGHT", 0x0400},
    {"CBS_DISABLENOSCROLL", 0x0800},
    {"SBS_HORZ", 0x0000},
    {"SBS_VERT", 0x0001},
    {"TBS_AUTOTICKS", 0x0001},
    {"TBS_VERT", 0x0002},
    {"TBS_HORZ", 0x0000},
    {"TBS_TOP", 0x0004},
    {"TBS_LEFT", 0x0004},
    {"TBS_BOTH", 0x0008},
    {"TBS_NOTICKS", 0x0010},
    {"TBS_ENABLESELRANGE", 0x0020},
    {"TBS_FIXEDLENGTH", 0x0040},
    {"TBS_NOTHUMB", 0x0080},
    {"TBS_TOOLTIPS", 0x0100},
    {"UDS_WRAP", 0x0001},
    {"UDS_SETBUDDYINT", 0x0002},
    {"UDS_ALIGNRIGHT", 0x0004},
    {"UDS_ALIGNLEFT", 0x0008},
    {"UDS_AUTOBUDDY", 0x0010},
    {"UDS_ARROWKEYS", 0x0020},
    {"UDS_HORZ", 0x0040},
    {"UDS_NOTHOUSANDS", 0x0080},
    {"UDS_HOTTRACK", 0x0100},
    {"PBS_SMOOTH", 0x0001},
    {"PBS_VERTICAL", 0x0004},
    {"PBS_MARQUEE", 0x0008},
    {"LVS_ICON", 0x0000},
    {"LVS_REPORT", 0x0001},
    {"LVS_SMALLICON", 0x0002},
    {"LVS_LIST", 0x0003},
    {"LVS_SINGLESEL", 0x0004},
    {"LVS_SHOWSELALWAYS", 0x0008},
    {"LVS_SORTASCENDING", 0x0010},
    {"LVS_SORTDESCENDING", 0x0020},
    {"LVS_SHAREIMAGELISTS", 0x0040},
    {"LVS_NOLABELWRAP", 0x0080},
    {"LVS_AUTOARRANGE", 0x0100},
    {"LVS_EDITLABELS", 0x0200},
    {"LVS_OWNERDRAWFIXED", 0x0400},
    {"LVS_ALIGNLEFT", 0x0800},
    {"LVS_OWNERDATA", 0x1000},
    {"LVS_NOSCROLL", 0x2000},
    {"LVS_NOCOLUMNHEADER", 0x4000},
    {"LVS_NOSORTHEADER", 0x8000},
    {"TVS_HASBUTTONS", 0x0001},
    {"TVS_HASLINES", 0x0002},
    {"TVS_LINESATROOT", 0x0004},
    {"TVS_EDITLABELS", 0x0008},
    {"TVS_DISABLEDRAGDROP", 0x0010},
    {"TVS_SHOWSELALWAYS", 0x0020},
    {"TVS_CHECKBOXES", 0x0100},
    {"TVS_TRACKSELECT", 0x0200},
    {"TVS_SINGLEEXPAND", 0x0400},
    {"TVS_FULLROWSELECT", 0x1000},
    {"TCS_TABS", 0x0000},
    {"TCS_BUTTONS", 0x0100},
    {"TCS_MULTILINE", 0x0200},
    {"TCS_FIXEDWIDTH", 0x0400},
    {"TCS_OWNERDRAWFIXED", 0x2000},
    {"TCS_TOOLTIPS", 0x4000},
    {"TCS_FOCUSNEVER", 0x8000},
});

// The result is a view into the same characters, so it must not outlive the text it came from.
// Blanks inside stay: " A B " becomes "A B".
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Empty or all-blank text ends here. Past this point a non-blank character exists, so the
    // search from the back must find one too.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    // For "  WS_CHILD " first is 2 and last is 9, so 8 characters are kept.
    return text.substr(first, last - first + 1);
}

}  // namespace

// The first character alone decides between number and name, so "-1" is looked up as a name and
// fails. Names must match exactly, case included and with no blanks around them; ApplyStyleWords
// trims before it calls. Zero is a valid result ("WS_OVERLAPPED"), so a caller must test the
// optional itself, not the value in it.
std::optional<std::uint32_t> StyleWordValue(std::string_view word) {
    if (word.empty()) return std::nullopt;
    if (word[0] >= '0' && word[0] <= '9') {
        int base = 10;
        // "0x" alone is too short for this branch, stays decimal and fails below, because parsing
        // stops at the 'x'. A leading zero does not mean octal: "010" is ten.
        if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
            base = 16;
            // from_chars accepts no "0x" prefix even in base 16: left in place, it would read the
            // 0 and stop at the x.
            word.remove_prefix(2);
        }
        std::uint32_t value = 0;
        const auto [end, error] =
            std::from_chars(word.data(), word.data() + word.size(), value, base);
        // The whole word must be used up, so "12ab" fails instead of counting as 12. A number
        // beyond 32 bits, such as 4294967296, sets the error and fails as well.
        if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
        return value;
    }
    // Several names share one value (WS_TABSTOP and WS_MAXIMIZEBOX are both 0x00010000), so the
    // table can be searched from name to value but not back.
    const auto found = std::find_if(kWords.begin(), kWords.end(),
                                    [word](const Word& entry) { return entry.first == word; });
    if (found == kWords.end()) return std::nullopt;
    return found->second;
}

// Empty text succeeds and changes nothing. A single bar at the very end is accepted, since no text
// is left after it, but "A||B", "|A" and a lone "~" each produce an empty word and fail.
bool ApplyStyleWords(std::string_view text, std::uint32_t& bits) {
    std::uint32_t set = 0;
    std::uint32_t cleared = 0;
    while (!text.empty()) {
        const auto bar = text.find('|');
        std::string_view word = Trimmed(text.substr(0, bar));
        // The last word has no bar after it. Without this test npos + 1 would wrap to 0, and the
        // same word would be parsed again without end.
        text = bar == std::string_view::npos ? std::string_view() : text.substr(bar + 1);
        const bool clear = !word.empty() && word[0] == '~';
        // Trimmed a second time so that blanks after the sign are allowed, as in "~ WS_BORDER".
        if (clear) word = Trimmed(word.substr(1));
        const auto value = StyleWordValue(word);
        if (!value) return false;
        (clear ? cleared : set) |= *value;
    }
    // Clearing comes last, so a bit named both ways ends up clear whatever the order of the words.
    // With bits 0x50010000, "WS_GROUP|~WS_TABSTOP" first gives 0x50030000, then 0x50020000.
    bits = (bits | set) & ~cleared;
    return true;
}

}  // namespace platform
