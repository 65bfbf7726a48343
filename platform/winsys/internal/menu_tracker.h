#pragma once
// Internal to the window system's core. Tracking a pop-up menu: the cascade of
// open pop-up windows, the highlighted item of each, and what the mouse and
// keyboard do to them while the tracker's modal loop runs. The menu bar uses it
// for its drop-downs.
#include <vector>

#include "platform/winsys/internal/menu_store.h"

namespace platform::winsys {

class MenuTracker {
public:
    MenuTracker(HWND owner, UINT flags);
    ~MenuTracker();
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    // Opens `menu` at the screen point (alignment from the flags) and runs
    // the modal loop until an item is chosen (its id) or the menu is
    // dismissed (0). `parentIndex` is passed in WM_INITMENUPOPUP.
    UINT Run(HMENU menu, POINT at, int parentIndex, bool selectFirst);
    // Ends the loop as if dismissed.
    void Cancel();
    // For a menu bar's drop-down: Left and Right on the first level end the
    // loop and ask for the neighbouring bar item instead.
    void SetFromMenuBar() { fromMenuBar_ = true; }
    // -1 or +1 when the loop ended asking for a neighbour, else 0.
    int BarStep() const { return barStep_; }
    // Paints the level shown in `window`.
    void Paint(HWND window);

    // The tracker running on the calling thread, if any.
    static MenuTracker* Current();

private:
    struct Level {
        HMENU menu = nullptr;
        HWND window = nullptr;
        std::vector<MenuItemData> items;
        std::vector<RECT> rects;  // client coordinates
        SIZE client;
        int selected = -1;
    };

    bool OpenLevel(HMENU menu, POINT at, int parentIndex, const RECT* parentItem);
    void CloseLevelsAbove(std::size_t keep);
    void Layout(Level& level);
    void Select(std::size_t level, int index);
    void OpenSelectedSubMenu(bool selectFirst);
    void Choose(std::size_t level, int index);
    void Finish(UINT id);
    bool Filter(MSG& message);
    bool OnKey(UINT key);
    bool OnChar(char16_t character);
    bool OnMouse(const MSG& message);
    void MoveSelection(int step);
    bool HitTest(POINT screen, std::size_t& level, int& index) const;
    void Notify(UINT message, WPARAM wParam, LPARAM lParam) const;
    void PaintItem(HDC dc, const Level& level, int index) const;

    HWND owner_;
    UINT flags_;
    std::vector<Level> levels_;
    UINT chosen_ = 0;
    bool done_ = false;
    MenuTracker* previous_ = nullptr;
    bool fromMenuBar_ = false;
    int barStep_ = 0;
};

}  // namespace platform::winsys
