// The "EDIT" control: one line of text (or read-only wrapped lines with
// ES_MULTILINE) with a caret it draws itself, mouse and keyboard selection,
// the clipboard keys and single-level undo.
#include <algorithm>
#include <utility>

#include "platform/text/utf.h"
#include "platform/winsys/clipboard.h"
#include "platform/winsys/controls/control_paint.h"
#include "platform/winsys/controls/control_state.h"
#include "platform/winsys/controls/edit_layout.h"
#include "platform/winsys/controls/edit_messages.h"
#include "platform/winsys/controls/standard_controls.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/winsys.h"

namespace platform::winsys {

namespace {

constexpr UINT_PTR kCaretTimer = 1;
constexpr UINT kCaretBlinkMs = 530;
// Blank pixels kept at the left and right of the text.
constexpr int kMargin = 2;
constexpr int kWheelLines = 3;

// Decides where words begin and end for Ctrl+arrow and for a double click.
bool IsWordChar(char16_t c) {
    return c == u'_' || (c >= u'0' && c <= u'9') || IsWideLetter(c);
}

// The text and the two selection indexes are the real state; the layout is derived from them and
// the font and rebuilt on demand. A change of text drops the layout, copies the text to the window
// record, scrolls to the caret and repaints, and the parent hears EN_UPDATE before and EN_CHANGE
// after the repaint request. New code that changes text_ should go through Replace or keep this
// order.
class Edit {
public:
    // Runs at WM_NCCREATE; the initial text follows at WM_CREATE.
    Edit(HWND window, const CREATESTRUCTW& create) : hwnd_(window) {
        if (create.style & ES_PASSWORD) password_ = u'*';
        font_ = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);

private:
    HWND hwnd_;
    std::u16string text_;
    // The end of the selection that stays put while caret_ moves. Both are indexes in UTF-16 units
    // from 0 to the text's length, in either order; equal means no selection.
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    // Pixels of text hidden at the left.
    int scrollX_ = 0;
    std::size_t firstLine_ = 0;
    HFONT font_ = nullptr;
    // Counted in UTF-16 units. It bounds what Replace inserts, not what SetText sets.
    UINT limit_ = EDIT_DEFAULT_LIMIT;
    // The character shown in place of each one typed; 0 shows the text itself.
    char16_t password_ = 0;
    bool focused_ = false;
    // The blink phase, turned over by the timer while the control has the focus.
    bool caretOn_ = false;
    bool dragging_ = false;
    bool modified_ = false;
    // Single-level undo: the text and selection before the last change.
    std::u16string undoText_;
    std::size_t undoAnchor_ = 0, undoCaret_ = 0;
    bool canUndo_ = false;
    bool typing_ = false;  // the last change was typing at the caret
    // Read through Layout(), which rebuilds it when layoutValid_ is false. Whatever changes the
    // text, font, width, style or password character has to clear that flag.
    EditLayout layout_;
    bool layoutValid_ = false;

    DWORD Style() const { return static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)); }
    bool Multiline() const { return Style() & ES_MULTILINE; }
    bool ReadOnly() const { return Style() & ES_READONLY; }
    std::size_t SelStart() const { return std::min(anchor_, caret_); }
    std::size_t SelEnd() const { return std::max(anchor_, caret_); }

    RECT TextRect() const;
    const EditLayout& Layout();
    void Invalidate();
    void Relayout();
    int LineX(const EditLine& line) const;
    POINT PointOf(std::size_t index);
    std::size_t IndexAt(POINT point);
    std::size_t VisibleLines();
    void ScrollToCaret();
    void ClampScroll();
    void Notify(WORD code) { NotifyParentCommand(hwnd_, code); }

    void Select(std::size_t anchor, std::size_t caret);
    void MoveCaret(std::size_t index, bool extend);
    void Replace(std::size_t from, std::size_t to, std::u16string inserted, bool undoable);
    void SetText(const char16_t* text);
    void SyncWindowText();
    void RememberUndo();
    void Undo();
    bool Copy();
    void Paste();
    void DeleteSelectionOr(std::size_t from, std::size_t to);
    std::size_t WordStart(std::size_t index) const;
    std::size_t WordEnd(std::size_t index) const;
    std::size_t LineMove(int lines);

    void OnChar(char16_t c);
    void OnKeyDown(UINT key);
    void OnButtonDown(LPARAM lParam, WPARAM keys);
    void OnScroll(WORD request, int position);
    void ScrollLines(int lines);
    void SetFocusState(bool focused);
    void PaintLine(HDC dc, const EditLine& line, int y, const RECT& clip, COLORREF text,
                   bool active);
};

RECT Edit::TextRect() const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    // A window narrower than its margins gives an empty rectangle, not a negative width: 3 pixels
    // wide gives left 2 and right 2.
    return RECT{client.left + kMargin, client.top + 1,
                std::max(client.left + kMargin, client.right - kMargin), client.bottom};
}

const EditLayout& Edit::Layout() {
    if (layoutValid_) return layout_;
    std::u16string shown = text_;
    // Each character is masked by exactly one, so indexes into the layout are also indexes into
    // text_.
    if (password_ != 0 && !Multiline()) std::fill(shown.begin(), shown.end(), password_);
    // Measuring is also needed outside WM_PAINT, so a temporary context is made for it.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font_);
    const RECT area = TextRect();
    // Lines wrap at the text width unless the control can scroll sideways; without wrapping the
    // width passed is 0.
    const bool wrap = Multiline() && !(Style() & (static_cast<DWORD>(ES_AUTOHSCROLL) | WS_HSCROLL));
    layout_ = LayoutEditText(dc, shown, Multiline(), wrap ? area.right - area.left : 0);
    SelectObject(dc, old);
    DeleteDC(dc);
    layoutValid_ = true;
    // The reference is to the cache itself, so lines taken from it must not be used after the text
    // changes.
    return layout_;
}

void Edit::Invalidate() {
    InvalidateRect(hwnd_, nullptr, true);
}

void Edit::Relayout() {
    layoutValid_ = false;
    // Needs the flag cleared first, since it measures through Layout() and would otherwise clamp
    // to the old lines.
    ClampScroll();
    Invalidate();
}

// Where the line's text starts in client coordinates, alignment and
// horizontal scrolling applied.
int Edit::LineX(const EditLine& line) const {
    const RECT area = TextRect();
    const int room = area.right - area.left;
    int x = area.left - scrollX_;
    // Alignment applies while the line fits and nothing is scrolled away. With 100 pixels of room,
    // a line of 40 moves by 30 when centred and by 60 when set right.
    if (line.Width() < room && scrollX_ == 0) {
        if (Style() & ES_CENTER)
            x += (room - line.Width()) / 2;
        else if (Style() & ES_RIGHT)
            x += room - line.Width();
    }
    return x;
}

POINT Edit::PointOf(std::size_t index) {
    const EditLayout& layout = Layout();
    const std::size_t line = layout.LineOf(index);
    const EditLine& l = layout.lines[line];
    // The inner min keeps the unsigned subtraction from wrapping when the index lies before the
    // line; an index past the line's end, as within its line break, gives the end.
    const std::size_t column = std::min(index - std::min(index, l.start), l.length);
    // Computed with signed numbers, as a line scrolled out above has a negative distance.
    const int y = TextRect().top +
                  (static_cast<int>(line) - static_cast<int>(firstLine_)) * layout.lineHeight;
    return POINT{LineX(l) + l.offsets[column], y};
}

std::size_t Edit::IndexAt(POINT point) {
    const EditLayout& layout = Layout();
    const RECT area = TextRect();
    // A point above the text means the line before the first one shown, so that dragging upwards
    // scrolls. This needs its own case: dividing a small negative distance would round to 0.
    int line = static_cast<int>(firstLine_) +
               (point.y < area.top ? -1 : (point.y - area.top) / layout.lineHeight);
    line = std::clamp(line, 0, static_cast<int>(layout.lines.size()) - 1);
    const EditLine& l = layout.lines[static_cast<std::size_t>(line)];
    return layout.IndexNear(static_cast<std::size_t>(line), point.x - LineX(l));
}

std::size_t Edit::VisibleLines() {
    const RECT area = TextRect();
    // Counts whole lines, so 50 pixels at 16 a line give 3, and at least 1 so that paging moves.
    return static_cast<std::size_t>(std::max(1, (area.bottom - area.top) / Layout().lineHeight));
}

void Edit::ClampScroll() {
    const EditLayout& layout = Layout();
    if (Multiline()) {
        const std::size_t visible = VisibleLines();
        // The last page stays full: 10 lines with 4 visible let the first line be 6 at most.
        const std::size_t last = layout.lines.size() > visible ? layout.lines.size() - visible : 0;
        firstLine_ = std::min(firstLine_, last);
        return;
    }
    // One pixel beyond the text is allowed so that the caret shows after the last character: a
    // line of 150 in 100 pixels of room scrolls by up to 51.
    const RECT area = TextRect();
    const int room = area.right - area.left;
    // No empty room at the right while text is hidden at the left.
    scrollX_ = std::clamp(scrollX_, 0, std::max(0, layout.lines[0].Width() - room + 1));
}

// Past an edge the view jumps a quarter of its width further, so that it doesn't scroll again with
// each character. With room 100, scroll 0 and the caret at 120, the scroll becomes 45 and the
// caret shows at 75. Vertically it moves just far enough.
void Edit::ScrollToCaret() {
    const EditLayout& layout = Layout();
    const RECT area = TextRect();
    const int room = area.right - area.left;
    const std::size_t line = layout.LineOf(caret_);
    const EditLine& l = layout.lines[line];
    const int x = l.offsets[std::min(caret_ - std::min(caret_, l.start), l.length)];
    const int before = scrollX_;
    if (x < scrollX_)
        scrollX_ = std::max(0, x - room / 4);
    else if (x >= scrollX_ + room)
        scrollX_ = x - room + room / 4;
    if (Multiline()) {
        if (line < firstLine_)
            firstLine_ = line;
        else if (line >= firstLine_ + VisibleLines())
            firstLine_ = line - VisibleLines() + 1;
    }
    ClampScroll();
    if (scrollX_ != before) Invalidate();
}

// Takes the indexes in either order and cuts them to the text's length. It ends a run of typing,
// so the next character starts a new undo step, and shows the caret at once instead of leaving it
// in the dark half of a blink.
void Edit::Select(std::size_t anchor, std::size_t caret) {
    anchor_ = std::min(anchor, text_.size());
    caret_ = std::min(caret, text_.size());
    typing_ = false;
    caretOn_ = focused_;
    ScrollToCaret();
    Invalidate();
}

// With `extend` the anchor stays and the selection grows or shrinks; without it the selection
// collapses to the index.
void Edit::MoveCaret(std::size_t index, bool extend) {
    Select(extend ? anchor_ : index, index);
}

// Goes straight to the default procedure: a WM_SETTEXT sent to the window would come back to
// SetText and reset caret, scrolling and undo.
void Edit::SyncWindowText() {
    // The window record answers other threads and GetWindowTextW.
    DefWindowProcW(hwnd_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text_.c_str()));
}

// Must be called before the text changes. There is one slot, so the step kept earlier is lost.
void Edit::RememberUndo() {
    undoText_ = text_;
    undoAnchor_ = anchor_;
    undoCaret_ = caret_;
    canUndo_ = true;
}

// Replaces [from, to) with the text, within the limit; a single-line control
// keeps only the first line of what is inserted.
void Edit::Replace(std::size_t from, std::size_t to, std::u16string inserted, bool undoable) {
    // `from` must not exceed `to`, nor `to` the text's length; the size computed below relies on
    // it.
    if (!Multiline()) {
        const std::size_t brk = inserted.find_first_of(u"\r\n");
        if (brk != std::u16string::npos) inserted.resize(brk);
    }
    const DWORD style = Style();
    if (style & (ES_UPPERCASE | ES_LOWERCASE)) {
        for (char16_t& c : inserted) {
            c = (style & ES_UPPERCASE) ? WideToUpper(c) : WideToLower(c);
        }
    }
    // What is replaced makes room first. With limit 10, 8 characters and 3 of them selected, 5 are
    // kept and 5 fit, so a paste of 7 loses its last 2. Text already over the limit, which SetText
    // allows, gives room 0 instead of wrapping.
    const std::size_t kept = text_.size() - (to - from);
    const std::size_t room = limit_ > kept ? limit_ - kept : 0;
    if (inserted.size() > room) {
        inserted.resize(room);
        Notify(EN_MAXTEXT);
    }
    // Nothing goes in and nothing comes out, so the undo step stays and the parent is not told of
    // a change.
    if (inserted.empty() && from == to) return;
    if (undoable) RememberUndo();
    text_.replace(from, to - from, inserted);
    // The selection collapses behind the inserted text.
    anchor_ = caret_ = from + inserted.size();
    modified_ = true;
    layoutValid_ = false;
    // Before the notifications, so that a parent reading the window text in its handler gets the
    // new text.
    SyncWindowText();
    ScrollToCaret();
    caretOn_ = focused_;
    Notify(EN_UPDATE);
    Invalidate();
    Notify(EN_CHANGE);
}

// Text set by the program starts afresh: caret at the start, no undo, not modified. The limit and
// the case styles are not applied, and a multi-line control sends no notifications.
void Edit::SetText(const char16_t* text) {
    text_ = text != nullptr ? text : u"";
    anchor_ = caret_ = 0;
    scrollX_ = 0;
    firstLine_ = 0;
    canUndo_ = false;
    modified_ = false;
    layoutValid_ = false;
    SyncWindowText();
    Invalidate();
    if (!Multiline()) {
        Notify(EN_UPDATE);
        Notify(EN_CHANGE);
    }
}

void Edit::Undo() {
    if (!canUndo_) return;
    // Undoing twice brings the change back.
    std::swap(text_, undoText_);
    std::swap(anchor_, undoAnchor_);
    std::swap(caret_, undoCaret_);
    anchor_ = std::min(anchor_, text_.size());
    caret_ = std::min(caret_, text_.size());
    // Typing after an undo has to start a step of its own.
    typing_ = false;
    layoutValid_ = false;
    SyncWindowText();
    ScrollToCaret();
    Notify(EN_UPDATE);
    Invalidate();
    Notify(EN_CHANGE);
}

// Passwords never leave the control.
bool Edit::Copy() {
    // The answer matters to cutting, which deletes the selection only after a successful copy.
    if (password_ != 0 || SelStart() == SelEnd()) return false;
    if (!OpenClipboard(hwnd_)) return false;
    EmptyClipboard();
    const std::u16string part = text_.substr(SelStart(), SelEnd() - SelStart());
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (part.size() + 1) * sizeof(char16_t));
    auto* chars = static_cast<char16_t*>(GlobalLock(block));
    std::copy(part.begin(), part.end(), chars);
    chars[part.size()] = 0;
    GlobalUnlock(block);
    // From here on the clipboard owns the block, so it is not freed.
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
    return true;
}

void Edit::Paste() {
    if (!OpenClipboard(hwnd_)) return;
    std::u16string pasted;
    if (HGLOBAL block = GetClipboardData(CF_UNICODETEXT)) {
        const auto* chars = static_cast<const char16_t*>(GlobalLock(block));
        // Counted from the block's size, which can be larger than the text in it; the search below
        // stops at the first terminator within it.
        const std::size_t count = GlobalSize(block) / sizeof(char16_t);
        // The block need not be terminated: never read past its end.
        pasted.assign(chars, std::find(chars, chars + count, u'\0'));
        GlobalUnlock(block);
    }
    // Closed before Replace, whose notifications run the parent's code, and that may want the
    // clipboard itself.
    CloseClipboard();
    Replace(SelStart(), SelEnd(), std::move(pasted), true);
}

// A selection takes precedence over the given range. An empty range does nothing, as for Backspace
// at the start or Delete at the end.
void Edit::DeleteSelectionOr(std::size_t from, std::size_t to) {
    if (SelStart() != SelEnd())
        Replace(SelStart(), SelEnd(), u"", true);
    else if (from < to)
        Replace(from, to, u"", true);
}

// Steps back over separators, then over the word before them: in "foo bar" index 7 gives 4, and
// index 4 gives 0.
std::size_t Edit::WordStart(std::size_t index) const {
    while (index > 0 && !IsWordChar(text_[index - 1])) --index;
    while (index > 0 && IsWordChar(text_[index - 1])) --index;
    return index;
}

// Goes past the separators behind the word, to where the next one starts: in "foo bar" index 0
// gives 4.
std::size_t Edit::WordEnd(std::size_t index) const {
    while (index < text_.size() && IsWordChar(text_[index])) ++index;
    while (index < text_.size() && !IsWordChar(text_[index])) ++index;
    return index;
}

// The caret index the given number of lines up or down, at the same x.
std::size_t Edit::LineMove(int lines) {
    const EditLayout& layout = Layout();
    const int line = static_cast<int>(layout.LineOf(caret_));
    const int target = std::clamp(line + lines, 0, static_cast<int>(layout.lines.size()) - 1);
    const EditLine& from = layout.lines[static_cast<std::size_t>(line)];
    // The distance is taken from the caret's present place each time, so after passing a short
    // line the caret continues from that line's end.
    const int x = from.offsets[std::min(caret_ - std::min(caret_, from.start), from.length)];
    return layout.IndexNear(static_cast<std::size_t>(target), x);
}

// Ctrl with a letter arrives as a control code, A as 1 up to Z as 26. Selecting all and copying
// also work in a read-only control; what changes the text is tested for that case by case.
void Edit::OnChar(char16_t c) {
    switch (c) {
    case 0x01: Select(0, text_.size()); return;  // Ctrl+A
    case 0x03: Copy(); return;                   // Ctrl+C
    case 0x16:                                   // Ctrl+V
        if (!ReadOnly()) Paste();
        return;
    case 0x18:  // Ctrl+X
        if (!ReadOnly() && Copy()) Replace(SelStart(), SelEnd(), u"", true);
        return;
    case 0x1A:  // Ctrl+Z
        if (!ReadOnly()) Undo();
        return;
    case u'\b':
        if (ReadOnly()) return;
        DeleteSelectionOr(caret_ > 0 ? caret_ - 1 : 0, caret_);
        return;
    default: break;
    }
    if (ReadOnly()) return;
    // Enter is taken as text just in a multi-line control that asks for it, and goes in as the
    // pair CR LF.
    if (c == u'\r' || c == u'\n') {
        if (Multiline() && (Style() & ES_WANTRETURN)) Replace(SelStart(), SelEnd(), u"\r\n", true);
        return;
    }
    // Drops the remaining control codes, such as Tab and Escape.
    if (c < 0x20 || c == 0x7F) return;
    if ((Style() & ES_NUMBER) && !(c >= u'0' && c <= u'9')) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    // A run of typing is one undo step: the state is kept before its first character, so undoing
    // after "abc" removes all three. Replace is told not to record, as that would overwrite the
    // start of the run.
    const bool continuing = typing_ && SelStart() == SelEnd();
    if (!continuing) RememberUndo();
    Replace(SelStart(), SelEnd(), std::u16string(1, c), false);
    typing_ = true;
}

void Edit::OnKeyDown(UINT key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const EditLayout& layout = Layout();
    const EditLine& line = layout.lines[layout.LineOf(caret_)];
    switch (key) {
    case VK_LEFT:
        // Without Shift an arrow first collapses the selection to its end on that side, instead of
        // moving on from the caret.
        if (!shift && SelStart() != SelEnd())
            MoveCaret(SelStart(), false);
        else
            MoveCaret(control ? WordStart(caret_) : (caret_ > 0 ? caret_ - 1 : 0), shift);
        break;
    case VK_RIGHT:
        if (!shift && SelStart() != SelEnd())
            MoveCaret(SelEnd(), false);
        else
            MoveCaret(control ? WordEnd(caret_) : std::min(caret_ + 1, text_.size()), shift);
        break;
    // Goes to the start of the caret's line; with Ctrl, or in a single-line control, to the start
    // of the text.
    case VK_HOME: MoveCaret(control || !Multiline() ? 0 : line.start, shift); break;
    case VK_END: MoveCaret(control || !Multiline() ? text_.size() : line.End(), shift); break;
    case VK_UP:
        if (Multiline()) MoveCaret(LineMove(-1), shift);
        break;
    case VK_DOWN:
        if (Multiline()) MoveCaret(LineMove(1), shift);
        break;
    case VK_PRIOR:
        if (Multiline()) MoveCaret(LineMove(-static_cast<int>(VisibleLines())), shift);
        break;
    case VK_NEXT:
        if (Multiline()) MoveCaret(LineMove(static_cast<int>(VisibleLines())), shift);
        break;
    case VK_DELETE:
        // Tested before Shift is looked at, so it holds for deleting and for cutting.
        if (ReadOnly()) break;
        if (shift)
            OnChar(0x18);  // Shift+Delete cuts
        else
            DeleteSelectionOr(caret_, std::min(caret_ + 1, text_.size()));
        break;
    case VK_INSERT:
        // Ctrl+Insert copies and Shift+Insert pastes; the latter goes through OnChar for its
        // read-only test.
        if (control)
            Copy();
        else if (shift)
            OnChar(0x16);
        break;
    default: break;
    }
}

void Edit::OnButtonDown(LPARAM lParam, WPARAM keys) {
    // Has to come before dragging_ is set, since gaining the focus runs SetFocusState, which
    // clears it.
    if (GetFocus() != hwnd_) SetFocus(hwnd_);
    const std::size_t index = IndexAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    MoveCaret(index, (keys & MK_SHIFT) != 0);
    dragging_ = true;
    // Keeps the moves coming while the mouse is outside the window, so a drag can go on past the
    // edge.
    SetCapture(hwnd_);
}

void Edit::ScrollLines(int lines) {
    if (!Multiline()) return;
    // Signed until the lower bound is applied, as a negative line would turn into a huge unsigned
    // one. ClampScroll sees to the upper bound.
    const int first = std::max(0, static_cast<int>(firstLine_) + lines);
    firstLine_ = static_cast<std::size_t>(first);
    ClampScroll();
    Invalidate();
}

void Edit::OnScroll(WORD request, int position) {
    const int page = static_cast<int>(VisibleLines());
    switch (request) {
    case SB_LINEUP: ScrollLines(-1); break;
    case SB_LINEDOWN: ScrollLines(1); break;
    case SB_PAGEUP: ScrollLines(-page); break;
    case SB_PAGEDOWN: ScrollLines(page); break;
    case SB_TOP: ScrollLines(-static_cast<int>(firstLine_)); break;
    case SB_BOTTOM: ScrollLines(static_cast<int>(Layout().lines.size())); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: ScrollLines(position - static_cast<int>(firstLine_)); break;
    default: break;
    }
}

void Edit::SetFocusState(bool focused) {
    focused_ = focused;
    caretOn_ = focused;
    if (focused)
        SetTimer(hwnd_, kCaretTimer, kCaretBlinkMs, nullptr);
    else
        KillTimer(hwnd_, kCaretTimer);
    // A drag or a run of typing does not carry over a change of focus.
    dragging_ = false;
    typing_ = false;
    Invalidate();
    Notify(focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

void Edit::PaintLine(HDC dc, const EditLine& line, int y, const RECT& clip, COLORREF text,
                     bool active) {
    std::u16string shown = text_.substr(line.start, line.length);
    // Masked just as in Layout(), or the offsets would not match what is drawn.
    if (password_ != 0 && !Multiline()) std::fill(shown.begin(), shown.end(), password_);
    const int x = LineX(line);
    // The part of the selection within this line, counted from its start: for a line from 10 to 18
    // and a selection from 4 to 15 it is 0 to 5. A selection wholly outside gives two equal ends
    // and no band.
    const std::size_t selFrom = std::clamp(SelStart(), line.start, line.End()) - line.start;
    const std::size_t selTo = std::clamp(SelEnd(), line.start, line.End()) - line.start;
    const bool showSelection = active && selFrom < selTo;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text);
    ExtTextOutW(dc, x, y, ETO_CLIPPED, &clip, shown.c_str(), static_cast<UINT>(shown.size()),
                nullptr);
    if (!showSelection) return;
    // The line is already drawn in the normal colour; the band covers its selected part, and the
    // same characters are drawn again over it, clipped to the band.
    RECT band{x + line.offsets[selFrom], y, x + line.offsets[selTo], y + Layout().lineHeight};
    IntersectRect(&band, &band, &clip);
    FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    ExtTextOutW(dc, x + line.offsets[selFrom], y, ETO_CLIPPED, &band, shown.c_str() + selFrom,
                static_cast<UINT>(selTo - selFrom), nullptr);
}

void Edit::Paint(HDC dc) {
    const bool enabled = IsWindowEnabled(hwnd_);
    // A disabled or read-only field asks its parent for colours as a static text does.
    const UINT colourMessage = enabled && !ReadOnly() ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    HBRUSH brush = ParentBackgroundBrush(hwnd_, dc, colourMessage);
    // Read after the parent was asked, because its handler may have set the colour in the device
    // context.
    const COLORREF text = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    RECT client{};
    GetClientRect(hwnd_, &client);
    // ControlProc leaves erasing to Paint, so the whole client area is filled, margins included.
    FillRect(dc, &client, brush);
    HGDIOBJ old = SelectObject(dc, font_);
    const EditLayout& layout = Layout();
    const RECT area = TextRect();
    const RECT clip{area.left, area.top, area.right, client.bottom};
    const bool active = focused_ || (Style() & ES_NOHIDESEL);
    for (std::size_t i = firstLine_; i < layout.lines.size(); ++i) {
        const int y = area.top + static_cast<int>(i - firstLine_) * layout.lineHeight;
        // Stops at the first line below the window, so a line cut off at the bottom is still
        // drawn.
        if (y >= client.bottom) break;
        PaintLine(dc, layout.lines[i], y, clip, text, active);
    }
    if (focused_ && caretOn_) {
        const POINT at = PointOf(caret_);
        RECT bar{at.x, at.y, at.x + 1, at.y + layout.lineHeight};
        // The caret may stand one pixel outside the text area on the left and at its right edge,
        // so that it shows at both ends of a full line; scrolled further out it is left away.
        if (bar.left >= area.left - 1 && bar.left <= area.right && bar.top < client.bottom) {
            HBRUSH caretBrush = CreateSolidBrush(text);
            FillRect(dc, &bar, caretBrush);
            DeleteObject(caretBrush);
        }
    }
    SelectObject(dc, old);
}

LRESULT Edit::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // Set directly, not through SetText, so the parent gets no change notifications while the
        // control is being made.
        text_ = create->lpszName != nullptr ? create->lpszName : u"";
        SyncWindowText();
        return 0;
    }
    case WM_SETTEXT: SetText(reinterpret_cast<const char16_t*>(lParam)); return 1;
    case WM_SETFONT:
        // The font stays the sender's; it must live as long as the control uses it. Null goes back
        // to the system font.
        font_ = wParam != 0 ? reinterpret_cast<HFONT>(wParam)
                            : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
        layoutValid_ = false;
        if (lParam != 0) Invalidate();
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        // Claims the Enter key, which a dialog would otherwise use for its default button.
        if (Multiline() && (Style() & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
        return code;
    }
    // Size and style decide where lines wrap and how far the text may be scrolled.
    case WM_SIZE:
    case WM_STYLECHANGED:
    case WM_ENABLE: Relayout(); return 0;
    case WM_SETFOCUS: SetFocusState(true); return 0;
    case WM_KILLFOCUS: SetFocusState(false); return 0;
    case WM_TIMER:
        if (wParam == kCaretTimer && focused_) {
            caretOn_ = !caretOn_;
            Invalidate();
        }
        return 0;
    case WM_CHAR: OnChar(static_cast<char16_t>(wParam)); return 0;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam)); return 0;
    case WM_LBUTTONDOWN: OnButtonDown(lParam, wParam); return 0;
    case WM_LBUTTONDBLCLK: {
        const std::size_t index = IndexAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // Selects the word around the index without the separators behind it, which WordEnd would
        // include. Between two separators the selection is empty.
        std::size_t from = index, to = index;
        while (from > 0 && IsWordChar(text_[from - 1])) --from;
        while (to < text_.size() && IsWordChar(text_[to])) ++to;
        Select(from, to);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (dragging_) MoveCaret(IndexAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), true);
        return 0;
    case WM_LBUTTONUP:
        if (dragging_) ReleaseCapture();
        dragging_ = false;
        return 0;
    case WM_CAPTURECHANGED: dragging_ = false; return 0;
    case WM_MOUSEWHEEL:
        // One notch forward (120) gives -3, three lines up. The division comes first, so part of a
        // notch scrolls nothing.
        ScrollLines(-GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kWheelLines);
        return 0;
    case WM_VSCROLL: OnScroll(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_CUT:
        if (!ReadOnly() && Copy()) Replace(SelStart(), SelEnd(), u"", true);
        return 0;
    case WM_COPY: Copy(); return 0;
    case WM_PASTE:
        if (!ReadOnly()) Paste();
        return 0;
    case WM_CLEAR:
        if (!ReadOnly()) Replace(SelStart(), SelEnd(), u"", true);
        return 0;
    case WM_UNDO:
    case EM_UNDO: {
        const bool could = canUndo_;
        Undo();
        return could;
    }
    case EM_CANUNDO: return canUndo_;
    case EM_EMPTYUNDOBUFFER: canUndo_ = false; return 0;
    case EM_GETMODIFY: return modified_;
    case EM_SETMODIFY: modified_ = wParam != 0; return 0;
    case EM_GETSEL: {
        if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(SelStart());
        if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(SelEnd());
        // The packed answer has 16 bits for each end and stops at 65535; the full values go
        // through the two pointers, either of which may be null.
        return MAKELRESULT(static_cast<WORD>(std::min<std::size_t>(SelStart(), 0xFFFF)),
                           static_cast<WORD>(std::min<std::size_t>(SelEnd(), 0xFFFF)));
    }
    case EM_SETSEL: {
        const auto start = static_cast<INT_PTR>(wParam);
        const auto end = static_cast<INT_PTR>(lParam);
        if (start == -1) {  // no selection, the caret stays
            Select(caret_, caret_);
            return 1;
        }
        const std::size_t size = text_.size();
        const auto clampIndex = [size](INT_PTR v) {
            // A negative end means the end of the text, so 0 and -1 select everything. A start of
            // -1 is handled above and drops the selection.
            return v < 0 ? size : std::min(static_cast<std::size_t>(v), size);
        };
        Select(clampIndex(start), clampIndex(end));
        return 1;
    }
    case EM_REPLACESEL: {
        const auto* inserted = reinterpret_cast<const char16_t*>(lParam);
        // The program decides with wParam whether this can be undone, and the read-only style does
        // not stop it.
        Replace(SelStart(), SelEnd(), inserted != nullptr ? inserted : u"", wParam != 0);
        return 0;
    }
    case EM_LIMITTEXT:
        limit_ = wParam == 0 ? EDIT_DEFAULT_LIMIT : static_cast<UINT>(wParam);
        return 0;
    case EM_GETLIMITTEXT: return limit_;
    case EM_SETREADONLY: {
        const DWORD style = Style();
        // The style bit is the sole record of the read-only state, and ReadOnly() reads it afresh
        // each time.
        SetWindowLongW(hwnd_, GWL_STYLE,
                       static_cast<LONG>(wParam != 0 ? style | ES_READONLY : style & ~ES_READONLY));
        Invalidate();
        return 1;
    }
    case EM_SETPASSWORDCHAR:
        password_ = static_cast<char16_t>(wParam);
        // The mask changes the width of the characters, so the lines must be measured again.
        Relayout();
        return 0;
    case EM_GETPASSWORDCHAR: return password_;
    case EM_GETLINECOUNT: return static_cast<LRESULT>(Layout().lines.size());
    case EM_GETFIRSTVISIBLELINE: return static_cast<LRESULT>(firstLine_);
    case EM_LINEFROMCHAR: {
        // A negative index asks for the caret's line.
        const auto index = static_cast<INT_PTR>(wParam);
        return static_cast<LRESULT>(
            Layout().LineOf(index < 0 ? caret_ : static_cast<std::size_t>(index)));
    }
    case EM_LINEINDEX: {
        const auto line = static_cast<INT_PTR>(wParam);
        const EditLayout& layout = Layout();
        const std::size_t which = line < 0 ? layout.LineOf(caret_) : static_cast<std::size_t>(line);
        // A negative line means the caret's; one past the last answers -1.
        return which < layout.lines.size() ? static_cast<LRESULT>(layout.lines[which].start) : -1;
    }
    case EM_LINELENGTH: {
        const EditLayout& layout = Layout();
        return static_cast<LRESULT>(layout.lines[layout.LineOf(wParam)].length);
    }
    case EM_LINESCROLL: ScrollLines(static_cast<int>(lParam)); return Multiline();
    case EM_SCROLLCARET: ScrollToCaret(); return 1;
    case EM_POSFROMCHAR: {
        // An index equal to the length is valid and gives the place behind the last character.
        if (wParam > text_.size()) return -1;
        const POINT at = PointOf(wParam);
        return MAKELRESULT(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
    }
    case EM_CHARFROMPOS: {
        const std::size_t index = IndexAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return MAKELRESULT(static_cast<WORD>(index), static_cast<WORD>(Layout().LineOf(index)));
    }
    default: return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

}  // namespace

void RegisterEditClass() {
    // Without CS_DBLCLKS the second press would arrive as a plain WM_LBUTTONDOWN and no word would
    // be selected.
    RegisterControlClass<Edit>(u"EDIT", CS_DBLCLKS,
                               LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_IBEAM)));
}

}  // namespace platform::winsys
