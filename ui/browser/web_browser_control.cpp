/*
 * Keeps the history of local pages behind a dialog's browser and, beside the drawn page, a
 * plain-text copy of what a reader would see. Opening a page or stepping back or forward first
 * settles `history` and `current`, then goes through ShowPage, which reads the file, turns it into
 * text with HtmlPageText and has the page view open the same path. A page may be opened before
 * AttachToDlgItem: `shownPage` remembers it, and attaching opens it in the new view.
 */
#include "ui/browser/web_browser_control.h"

#include "platform/text/c_locale.h"
#include "ui/browser/web_browser_host.h"

#include <cctype>
#include <cstring>
#include <string_view>

#include "platform/files/file_system.h"
#include "platform/text/utf.h"
#include "platform/winsys/controls/edit_messages.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "platform/winsys/window_styles.h"

using namespace platform;

namespace {

// A hint or help page is a few kilobytes; anything far larger is no page of ours.
constexpr std::uint64_t kLargestPage = 4u << 20;

// The one slot that SetWebBrowserFactory writes and CreateWebBrowserControl reads. As a local
// static returned by reference it is set up by its first use, even from another file's static
// initialiser.
WebBrowserFactory& InstalledFactory() {
    static WebBrowserFactory factory = nullptr;
    return factory;
}

// `word` must already be lower case, since only the text's side is folded. `at` must not lie past
// the end of the text: the subtraction is unsigned and would wrap to a huge length.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (platform::AsciiLower(text[at + i]) != word[i]) return false;
    return true;
}

// The tag's name in lower case, without a leading '/'.
std::string TagName(std::string_view tag) {
    // Reading stops at the first character that is no letter or digit, so attributes and a
    // self-closing slash fall away: "BR/" gives "br" and "/P" gives "p". "!DOCTYPE html" gives an
    // empty name, which matches no tag.
    std::size_t i = 0;
    if (i < tag.size() && tag[i] == '/') ++i;
    std::string name;
    while (i < tag.size() && std::isalnum(static_cast<unsigned char>(tag[i])))
        name += platform::AsciiLower(tag[i++]);
    return name;
}

bool EndsBlock(const std::string& name) {
    static const char* const kBlocks[] = {"p",  "br", "div", "li", "h1", "h2", "h3", "h4",
                                          "h5", "h6", "tr",  "ul", "ol", "table", "title"};
    for (const char* block : kBlocks)
        if (name == block) return true;
    return false;
}

// Appends the character reference at `at` (after '&'); the characters used.
std::size_t AppendReference(std::string_view html, std::size_t at, std::string& out) {
    const std::size_t end = html.find(';', at);
    // A semicolon must come within ten characters; otherwise the ampersand is plain text, as in "A
    // & B", and 0 tells the caller that nothing after it was used up.
    if (end == std::string_view::npos || end - at > 10) {
        out += '&';
        return 0;
    }
    const std::string_view name = html.substr(at, end - at);
    static const struct {
        const char* name;
        const char* text;
    } kNamed[] = {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"},
                  {"nbsp", " "}};
    for (const auto& named : kNamed) {
        if (name == named.name) {
            out += named.text;
            return name.size() + 1;
        }
    }
    if (name.size() >= 2 && name[0] == '#') {
        unsigned long code = 0;
        const bool hex = name[1] == 'x' || name[1] == 'X';
        for (std::size_t i = hex ? 2 : 1; i < name.size(); ++i) {
            const int digit = hex ? (std::isxdigit(static_cast<unsigned char>(name[i]))
                                         ? (std::isdigit(static_cast<unsigned char>(name[i]))
                                                ? name[i] - '0'
                                                : platform::AsciiLower(name[i]) - 'a' + 10)
                                         : -1)
                                  : (std::isdigit(static_cast<unsigned char>(name[i]))
                                         ? name[i] - '0'
                                         : -1);
            // Leaving the loop once the value has passed the last code point keeps a long run of
            // digits from overflowing. 0x110000 sends both this case and a bad digit to the
            // replacement below.
            if (digit < 0 || code > 0x10FFFF) {
                code = 0x110000;
                break;
            }
            code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
        }
        // Zero, surrogate halves and values past the end of Unicode become U+FFFD, so the bytes
        // below are valid UTF-8. For example "#xE9" gives 0xE9, written as C3 A9.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
        // UTF-8 of the code point.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        return name.size() + 1;
    }
    out += '&';
    return 0;
}

}  // namespace

// One pass over the bytes; blanks are only noted and written when a visible character follows.
// "<p>A  &amp;\nB</p><p>C" becomes "A & B", a line break and "C": the first <p> finds no text to
// break, and the last one finds a break already there.
std::u16string HtmlPageText(std::string_view html) {
    std::string text;
    bool pendingBlank = false;
    // Forgetting the pending blank and removing written ones keeps lines free of blanks at their
    // ends. Since breaks never double, two <br> in a row also give just one.
    auto lineBreak = [&text, &pendingBlank] {
        pendingBlank = false;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        // A block's end and the next one's start make one line break.
        if (text.empty() || (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0))
            return;
        text += "\r\n";
    };
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            if (html.compare(i, 4, "<!--") == 0) {
                const std::size_t end = html.find("-->", i + 4);
                i = end == std::string_view::npos ? html.size() : end + 3;
                continue;
            }
            const std::size_t close = html.find('>', i + 1);
            // A tag that is never closed ends the text here; what was gathered so far is kept.
            if (close == std::string_view::npos) break;
            const std::string name = TagName(html.substr(i + 1, close - i - 1));
            const bool closing = html[i + 1] == '/';
            i = close + 1;
            // Nothing inside these reaches the reader.
            if (!closing && (name == "head" || name == "script" || name == "style")) {
                const std::string end = "</" + name;
                std::size_t at = i;
                while (at < html.size() && !StartsWithNoCase(html, at, end)) ++at;
                const std::size_t after = html.find('>', at);
                i = after == std::string_view::npos ? html.size() : after + 1;
                continue;
            }
            if (EndsBlock(name)) lineBreak();
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            pendingBlank = true;
            ++i;
            continue;
        }
        if (pendingBlank && !text.empty() && text.back() != '\n') text += ' ';
        pendingBlank = false;
        if (c == '&') {
            const std::size_t used = AppendReference(html, i + 1, text);
            // The 1 is for the ampersand itself, so the scan moves on even when AppendReference
            // used nothing.
            i += used + 1;
            continue;
        }
        text += c;
        ++i;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return Utf8ToUtf16(text);
}

// Constructor and destructor are defined here because the header only declares the class `view`
// owns, and deleting it needs the full definition.
CQZ_WebBrowserControl::CQZ_WebBrowserControl() = default;
CQZ_WebBrowserControl::~CQZ_WebBrowserControl() = default;

bool CQZ_WebBrowserControl::AttachToDlgItem(std::uint32_t itemId, HWND parentWindow) {
    host = GetDlgItem(parentWindow, static_cast<int>(itemId));
    if (host == nullptr) return false;
    // The page view in the host's place; the host stays (hidden) for the
    // layouts that name it.
    const bool visible = (GetWindowLongW(host, GWL_STYLE) & WS_VISIBLE) != 0;
    // The style bit read above is the host's own, so it is right even while the dialog itself is
    // still hidden. If the view cannot be made, attaching still succeeds and GetWindow falls back
    // to the host.
    view = std::make_unique<CQZ_WtlWebBrowserControl>();
    if (!view->Create(parentWindow, itemId, 0, kBrowserHostStyle)) {
        view.reset();
        return true;
    }
    ShowWindow(host, SW_HIDE);
    ShowWindow(view->Window(), visible ? SW_SHOW : SW_HIDE);
    if (!shownPage.IsEmpty()) view->OpenLocalFile(shownPage.GetPathUtf8());
    return true;
}

HWND CQZ_WebBrowserControl::GetWindow() const {
    return view != nullptr ? view->Window() : host;
}

void CQZ_WebBrowserControl::OpenLocalFileInBrowser(const CQZ_FilePath& page) {
    // With pages A, B, C and `current` at B, opening D first cuts the list to A, B and then gives
    // A, B, D with `current` 2.
    if (!history.empty()) history.resize(current + 1);
    history.push_back(page);
    current = history.size() - 1;
    ShowPage(page);
}

bool CQZ_WebBrowserControl::GoBack() {
    if (history.empty() || current == 0) return false;
    --current;
    ShowPage(history[current]);
    return true;
}

bool CQZ_WebBrowserControl::GoForward() {
    if (history.empty() || current + 1 >= history.size()) return false;
    ++current;
    ShowPage(history[current]);
    return true;
}

void CQZ_WebBrowserControl::Show(bool visible) {
    if (HWND shown = GetWindow()) ShowWindow(shown, visible ? SW_SHOW : SW_HIDE);
}

// The text is cleared before reading, so a failed or oversized read cannot leave the previous
// page's text behind. The view is still given the path in that case; an empty path leaves it as it
// was.
void CQZ_WebBrowserControl::ShowPage(const CQZ_FilePath& page) {
    shownPage = page;
    shownText.clear();
    std::vector<std::uint8_t> bytes;
    if (!page.IsEmpty() && ReadWholeFile(page.GetPathUtf8(), bytes, kLargestPage) == 0)
        shownText = HtmlPageText(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (view != nullptr && !page.IsEmpty()) view->OpenLocalFile(page.GetPathUtf8());
}

void SetWebBrowserFactory(WebBrowserFactory factory) {
    InstalledFactory() = factory;
}

std::unique_ptr<CQZ_WebBrowserControl> CreateWebBrowserControl() {
    if (WebBrowserFactory factory = InstalledFactory()) return factory();
    return std::make_unique<CQZ_WebBrowserControl>();
}
