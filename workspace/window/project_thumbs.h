#pragma once
// A strip of project cells (116 pixels square, left to right, wrapping onto
// rows): the recent projects on the welcome page and the recovered projects
// in their dialog. Each cell shows the preview picture the project file
// carries above the file's name. A click selects a cell, a double click opens
// its project, and the name under the mouse is passed to the page's
// information text.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "model/kinds/picture.h"
#include "platform/winsys/winsys.h"

inline constexpr const char16_t* kWelcomeThumbsClass = u"WNDCLASS_CONTROLMIVOWELCOME";
inline constexpr const char16_t* kRecoveryThumbsClass = u"WNDCLASS_CONTROLMIVORECOVERY";
constexpr int kProjectCellSize = 116;
// The picture area of a cell, above the name; previews are reduced to fit.
constexpr int kProjectPreviewWidth = 100;
constexpr int kProjectPreviewHeight = 80;
constexpr int kProjectPreviewLeft = 8;  // from the cell's corner
constexpr int kProjectPreviewTop = 8;

class CQZ_ProjectThumbs {
public:
    CQZ_ProjectThumbs();
    virtual ~CQZ_ProjectThumbs();
    CQZ_ProjectThumbs(const CQZ_ProjectThumbs&) = delete;
    CQZ_ProjectThumbs& operator=(const CQZ_ProjectThumbs&) = delete;

    // Takes over the dialog item's window (of one of the two classes), then
    // OnAttached.
    bool Attach(platform::HWND parent, int itemId);
    // Copies the paths (the strip owns its copies) and reads their previews.
    void SetFiles(const CQZ_FilePathList& paths);
    void ClearFiles();
    // Reads every file's preview again.
    void LoadPreviews();
    // The preview picture of a project file, reduced to fit the picture area
    // (never enlarged) and laid over white; false when the file has none.
    static bool LoadPreview(const CQZ_FilePath& file, CQZ_Image& preview);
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
    // One per file, in the same order; a picture without pixels where the
    // file has no preview (the cell stays white).
    std::vector<CQZ_Image> previews;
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

protected:
    // Called once the window is taken over.
    virtual void OnAttached() {}
};

// Registers both window classes (once); dialogs using them call it before
// they are created.
void RegisterProjectThumbsClasses();
