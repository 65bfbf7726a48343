#pragma once
// A grid of project cells: the recent projects on the welcome page and the
// recovered projects in their dialog. Cells of 100 x 100 pixels on a pitch
// of 116, the first one's corner at (16, 16), fill the rows; each shows the
// preview picture the project file carries, reduced to fit, at its corner.
// The cell under the pointer is outlined in blue and its project's path goes
// to the page's information text; a click opens that project. A window too
// narrow for one column shows no cell.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "model/kinds/picture.h"
#include "platform/winsys/winsys.h"

inline constexpr const char16_t* kWelcomeThumbsClass = u"WNDCLASS_CONTROLMIVOWELCOME";
inline constexpr const char16_t* kRecoveryThumbsClass = u"WNDCLASS_CONTROLMIVORECOVERY";
// The cell pitch; a cell and the gap after it count as that cell.
constexpr int kProjectCellSize = 116;
// The picture area of a cell; previews are reduced to fit.
constexpr int kProjectPreviewWidth = 100;
constexpr int kProjectPreviewHeight = 100;
// The first cell's corner.
constexpr int kProjectGridMargin = 16;

// Columns for a client width: 0 when not even one cell fits.
int ProjectGridColumns(int clientWidth);
// A preview's size in its cell: a picture wider or taller than the cell takes
// its full width, or its full height when that is still too tall.
void FitProjectPreview(std::uint32_t& width, std::uint32_t& height);
// The cell under a content point (the scroll offset added); -1 for none.
int ProjectGridCellAt(int x, int y, int columns, int count);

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
    // (never enlarged: a wider picture takes the full width, a taller one
    // the full height) and laid over white; false when the file has none.
    static bool LoadPreview(const CQZ_FilePath& file, CQZ_Image& preview);
    // The cell at a client point, counting the scroll offset; -1 outside.
    int HitTest(int x, int y) const;
    // The rows of cells times 100, and 16: the content height.
    int ContentHeight() const;
    void ScrollTo(int x, int y);
    // Draws the cells again and shows them.
    void Present();

    // The text shown for a file under the pointer: its path.
    static std::u16string CellText(const CQZ_FilePath& file);

    platform::HWND window = nullptr;
    CQZ_FilePathList files;
    // One per file, in the same order; a picture without pixels where the
    // file has no preview (the cell stays white).
    std::vector<CQZ_Image> previews;
    int selected = -1;
    int hovered = -1;
    // Set by the first pointer move: the outlines are drawn the hover way.
    bool tracking = false;
    int scrollX = 0;
    int scrollY = 0;
    // Called with the text of the cell under the mouse (empty: none).
    std::function<void(const std::u16string&)> onHover;
    // Called with the index of a clicked cell.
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
