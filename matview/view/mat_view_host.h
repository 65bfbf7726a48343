#pragma once
// What the mat view needs of the main window that owns it: the open
// document, its zoom commands and its scroll bars.
#include <cstdint>

class CQZ_MivoControlMatUI;
struct PROJECT_DOCUMENT;

class CQZ_MatViewHost {
public:
    virtual ~CQZ_MatViewHost() = default;
    // The document the view shows, or null.
    virtual PROJECT_DOCUMENT* GetCurrentDocument() = 0;
    // The mat view the main window holds (its scroll view asks for it).
    virtual CQZ_MivoControlMatUI* GetMatView() = 0;
    // The main window's zoom in and zoom out commands (Alt + wheel).
    virtual void ZoomIn() = 0;
    virtual void ZoomOut() = 0;
    // Sets its scroll bars to positions 0 .. x and 0 .. y, each thumb as long
    // as the part of the content the view shows.
    virtual void SetScrollRanges(std::int32_t x, std::int32_t y) = 0;
    // Moves its scroll bars to the position (each kept within 0 .. its
    // range), stores where they went into the view's scrollX and scrollY and
    // calls its OnScroll.
    virtual void SetScrollPosition(std::int32_t x, std::int32_t y) = 0;
};
