#pragma once
// A strip of project cells (116 pixels square, left to right, wrapping onto
// rows): the recent projects on the welcome page and the recovered projects
// in their dialog. A click selects a cell, a double click opens its project,
// and the name under the mouse is passed to the page's information text.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/files/file_path.h"
#include "platform/winsys/winsys.h"

inline constexpr const char16_t* kWelcomeThumbsClass = u"WNDCLASS_CONTROLMIVOWELCOME";
inline constexpr const char16_t* kRecoveryThumbsClass = u"WNDCLASS_CONTROLMIVORECOVERY";
constexpr int kProjectCellSize = 116;

class CQZ_ProjectThumbs {
public:
    CQZ_ProjectThumbs();
    virtual ~CQZ_ProjectThumbs();
    CQZ_ProjectThumbs(const CQZ_ProjectThumbs&) = delete;
    CQZ_ProjectThumbs& operator=(const CQZ_ProjectThumbs&) = delete;

    // Takes over the dialog item's window (of one of the two classes).
    bool Attach(platform::HWND parent, int itemId);
    // Copies the paths (the strip owns its copies).
    void SetFiles(const CQZ_FilePathList& paths);
    void ClearFiles();
    // The cell at a client point, counting the scroll offset; -1 outside.
    int HitTest(int x, int y) const;
    // Lays the cells out for the window's width; the content height.
    int ContentHeight() const;
    void ScrollTo(int x, int y);
    // Draws the cells again and shows them.
    void Present();

    // The text shown for a file: its name without the folder.
    static std::u16string CellText(const CQZ_FilePath& file);

    platform::HWND window = nullptr;
    CQZ_FilePathList files;
    int selected = -1;
    int hovered = -1;
    int scrollX = 0;
    int scrollY = 0;
    // Called with the text of the cell under the mouse (empty: none).
    std::function<void(const std::u16string&)> onHover;
    // Called with the index of a double-clicked cell.
    std::function<void(int)> onOpen;

    void Paint(platform::HDC dc);
    platform::LRESULT HandleMessage(platform::UINT message, platform::WPARAM wParam,
                                    platform::LPARAM lParam);
};

// Registers both window classes (once); dialogs using them call it before
// they are created.
void RegisterProjectThumbsClasses();
