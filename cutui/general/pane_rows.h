#pragma once
// Closes the gaps that hidden rows leave in a pane laid out in rows, so that
// a pane whose template holds every optional row still fits its tab page.
// A row (the items that share a top edge) whose items are all hidden gives
// up the band down to the next row, and everything below moves up; a group
// box shrinks by the bands inside it. The template's places are kept from
// the first call, and every call starts again from them, so a row shown
// again takes its place back.
#include <vector>

#include "platform/winsys/winsys.h"

class CQZ_PaneRowPacker {
public:
    void Pack(platform::HWND pane);

private:
    struct PLACE {
        platform::HWND window;
        platform::RECT rect;  // in the pane's client coordinates
        bool groupBox;
    };
    void TakePlaces(platform::HWND pane);

    platform::HWND packed = nullptr;
    std::vector<PLACE> places;
};
