#pragma once
// CQZ_MivoLayersButton: the 24-pixel owner-drawn icon buttons of the
// Layers section (new layer, new folder, delete) with a hover face. A click
// reaches the parent as an ordinary button command with the item id; the
// section's owner-draw message calls DrawLayersButton.
#include <cstdint>

#include "ui/controls/button.h"

class CQZ_MivoLayersUI;

enum LAYERS_BUTTON_KIND : std::int32_t {
    LAYERS_BUTTON_NEW_LAYER = 0,
    LAYERS_BUTTON_NEW_FOLDER = 1,
    LAYERS_BUTTON_DELETE = 2,
};

class CQZ_MivoLayersButton : public CQZ_ControlButton {
public:
    CQZ_MivoLayersButton(CQZ_MivoLayersUI* owner, std::int32_t kind);
    ~CQZ_MivoLayersButton() override;

    // Subclasses the window, clears the flags and loads the icons.
    bool OnAttached() override;
    // Background (the section's brush when given), hover face, kind icon.
    void DrawLayersButton(const platform::DRAWITEMSTRUCT& item, platform::HBRUSH background);

    static platform::LRESULT ButtonProc(platform::HWND window, platform::UINT message,
                                        platform::WPARAM wParam, platform::LPARAM lParam);

    CQZ_MivoLayersUI* owner;
    std::int32_t kind;
    platform::HICON kindIcon = nullptr;
    platform::HICON hoverIcon = nullptr;
    platform::HICON pressedIcon = nullptr;
    bool pressed = false;
    bool hover = false;
    platform::WNDPROC previousProc = nullptr;
};
