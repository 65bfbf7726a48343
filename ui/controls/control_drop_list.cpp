/*
 * Drives a combo box by sending messages to the control's window, which holds the rows itself; no
 * copy is kept here. The methods that take a string id load the text and go on to their plain-text
 * counterparts. Adding, inserting and deleting pass through Remember, while the queries leave
 * lastError alone.
 */
#include "ui/controls/control_drop_list.h"

#include <string>

using namespace platform;

namespace {

constexpr const char16_t* kSeparator = u"------------------------------------------------------";
constexpr std::size_t kTextLimit = 256;  // with the terminator

// An empty text for a missing string.
CQZ_String LoadText(std::uint32_t stringId) {
    CQZ_String text;
    if (!text.LoadResource(stringId)) text.Assign(u"");
    return text;
}

}  // namespace

int CQZ_ControlDropList::Remember(LRESULT answer) {
    // Holds a row index or count rather than a system error code; a failure of -1 is stored as
    // 0xFFFFFFFF.
    lastError = static_cast<std::uint32_t>(answer);
    return static_cast<int>(answer);
}

int CQZ_ControlDropList::InsertStringById(std::uint32_t stringId, int index) {
    // The loaded string is a temporary that lives to the end of this statement, long enough
    // because SendMessageW returns only after the message is handled.
    return InsertString(LoadText(stringId).c_str(), index);
}

int CQZ_ControlDropList::InsertString(const char16_t* text, int index) {
    // An index of -1 appends the row. Unlike CB_ADDSTRING, this message does not sort, even in a
    // sorted list.
    return Remember(SendMessageW(window, CB_INSERTSTRING, static_cast<WPARAM>(index),
                                 reinterpret_cast<LPARAM>(text)));
}

int CQZ_ControlDropList::AddStringById(std::uint32_t stringId) {
    return AddString(LoadText(stringId).c_str());
}

int CQZ_ControlDropList::AddString(const char16_t* text) {
    return Remember(SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int CQZ_ControlDropList::ReservedListQuery() {
    return -1;
}

int CQZ_ControlDropList::AddSeparator() {
    // An ordinary row to the combo box: it counts, takes an index and can be selected.
    return AddString(kSeparator);
}

int CQZ_ControlDropList::DeleteString(int index) {
    return Remember(SendMessageW(window, CB_DELETESTRING, static_cast<WPARAM>(index), 0));
}

bool CQZ_ControlDropList::DeleteLast() {
    const int count = GetCount();
    // Rows count from 0, so with 4 rows this deletes row 3. An empty list, or a count of -1 on
    // failure, deletes nothing.
    if (count > 0) DeleteString(count - 1);
    return true;
}

bool CQZ_ControlDropList::ResetContent() {
    SendMessageW(window, CB_RESETCONTENT, 0, 0);
    return true;
}

int CQZ_ControlDropList::GetCount() {
    return static_cast<int>(SendMessageW(window, CB_GETCOUNT, 0, 0));
}

bool CQZ_ControlDropList::SetCurSel(int index) {
    // An index of -1 clears the selection. The parent gets no selection-change notification for a
    // change made this way.
    SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    return true;
}

int CQZ_ControlDropList::FindStringExact(const char16_t* text) {
    // Starting at -1 searches the whole list from its first row; the comparison ignores case, and
    // -1 means no match.
    return static_cast<int>(SendMessageW(window, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(text)));
}

int CQZ_ControlDropList::GetCurSel(CQZ_String* text) {
    const int index = static_cast<int>(SendMessageW(window, CB_GETCURSEL, 0, 0));
    if (index < 0) return -1;
    if (text != nullptr) {
        const LRESULT length = SendMessageW(window, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
        // The length excludes the terminator: 255 characters need 256 places and are copied, 256
        // characters leave `text` as it was. The index is returned either way.
        if (length >= 0 && static_cast<std::size_t>(length) + 1 <= kTextLimit) {
            std::u16string row(static_cast<std::size_t>(length) + 1, u'\0');
            SendMessageW(window, CB_GETLBTEXT, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(row.data()));
            // Drops the place that the message needed for its terminator.
            row.resize(static_cast<std::size_t>(length));
            text->Assign(std::u16string_view(row));
        }
    }
    return index;
}

bool CQZ_ControlDropList::SetDropHeight(int height) {
    SetHeight(height);
    return true;
}

bool CQZ_ControlDropList::ReservedListHook() {
    return false;
}
