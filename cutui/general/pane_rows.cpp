#include "cutui/general/pane_rows.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/window_position.h"
#include "platform/winsys/window_styles.h"

using namespace platform;

namespace {

// Pixels a label may sit below the field of its row.
constexpr LONG kRowTolerance = 8;

std::uint32_t StyleOf(HWND window) {
    return static_cast<std::uint32_t>(GetWindowLongPtrW(window, GWL_STYLE));
}

bool IsGroupBox(HWND window) {
    char16_t name[64] = {};
    const int length = GetClassNameW(window, name, 64);
    std::u16string lower(name, name + length);
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return lower == u"button" && (StyleOf(window) & 0xF) == BS_GROUPBOX;
}

// The item's own flag: the pane may itself be a hidden tab page.
bool IsShown(HWND window) { return (StyleOf(window) & WS_VISIBLE) != 0; }

}  // namespace

void CQZ_PaneRowPacker::TakePlaces(HWND pane) {
    places.clear();
    packed = pane;
    for (HWND child = GetWindow(pane, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, pane, reinterpret_cast<POINT*>(&rect), 2);
        places.push_back({child, rect, IsGroupBox(child)});
    }
}

void CQZ_PaneRowPacker::Pack(HWND pane) {
    if (pane == nullptr) return;
    // Windows made or destroyed since the places were taken: take them again
    // (the pane is then laid out as it stands).
    bool current = pane == packed;
    for (const PLACE& place : places)
        current = current && IsWindow(place.window) && GetParent(place.window) == pane;
    if (!current) TakePlaces(pane);
    // Rows: items whose tops lie within a few pixels of the row's first top
    // (a label sits a little lower than the field beside it). A row is shown
    // when any of its items is.
    std::vector<const PLACE*> items;
    for (const PLACE& place : places)
        if (!place.groupBox) items.push_back(&place);
    std::sort(items.begin(), items.end(),
              [](const PLACE* a, const PLACE* b) { return a->rect.top < b->rect.top; });
    std::map<LONG, bool> rows;
    LONG rowTop = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i == 0 || items[i]->rect.top > rowTop + kRowTolerance) rowTop = items[i]->rect.top;
        rows[rowTop] |= IsShown(items[i]->window);
    }
    // The edges a hidden row's band can end at: the next row or a group box's
    // top or bottom edge.
    std::vector<LONG> edges;
    for (const auto& [top, shown] : rows) edges.push_back(top);
    for (const PLACE& place : places) {
        if (!place.groupBox) continue;
        edges.push_back(place.rect.top);
        edges.push_back(place.rect.bottom);
    }
    std::sort(edges.begin(), edges.end());
    std::vector<std::pair<LONG, LONG>> bands;
    for (const auto& [top, shown] : rows) {
        if (shown) continue;
        const auto next = std::upper_bound(edges.begin(), edges.end(), top);
        if (next != edges.end()) bands.emplace_back(top, *next);
    }
    // How far an edge moves up: the bands above it, and the part of a band
    // it lies in.
    const auto shift = [&](LONG y) {
        LONG moved = 0;
        for (const auto& [from, to] : bands) moved += std::clamp<LONG>(y - from, 0, to - from);
        return moved;
    };
    for (const PLACE& place : places) {
        const LONG top = place.rect.top - shift(place.rect.top);
        if (!place.groupBox) {
            // Items only move: a drop list keeps the room of its list.
            SetWindowPos(place.window, nullptr, place.rect.left, top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            continue;
        }
        const LONG height = std::max<LONG>(1, place.rect.bottom - shift(place.rect.bottom) - top);
        SetWindowPos(place.window, nullptr, place.rect.left, top, place.rect.right - place.rect.left,
                     height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
