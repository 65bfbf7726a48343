#pragma once
// A box showing one colour of the colour picker (old and new colour, the
// fixed swatches) that hands its colour to the dialog when clicked, and its
// custom-colour variant with a selection frame.
#include <array>
#include <cstddef>
#include <utility>

#include "ui/color/color_control_class.h"

inline constexpr char16_t kColorBoxClass[] = u"WNDCLASS_CONTROLCOLORPICKERCOLORBOX";

class CQZ_ControlColorPickerColorBox : public CQZ_ControlColorPickerSurface {
public:
    explicit CQZ_ControlColorPickerColorBox(COLOR_PICKER_HOST* host);

    virtual void SetColor(const CQZ_Color& color);
    // Hands the colour to the dialog; false.
    virtual bool OnClick(int x, int y, unsigned flags);
    virtual void Paint(platform::HDC dc);
    virtual void Draw();
    virtual void Resize(int width, int height);

    CQZ_Color color;

protected:
    // Fills the surface with the colour, sized to the window.
    void FillWithColor();
    // A frame: the colour over (0,0)-(w,0)-(w,h), the other over
    // (0,0)-(0,h)-(w,h).
    void Frame(double width, const double topRight[3], const double bottomLeft[3]);
};

class CQZ_ControlColorPickerColorBoxCustom : public CQZ_ControlColorPickerColorBox {
public:
    using CQZ_ControlColorPickerColorBox::CQZ_ControlColorPickerColorBox;

    // Hands the colour to the dialog and becomes its selected custom box.
    bool OnClick(int x, int y, unsigned flags) override;
    void Draw() override;
    virtual void SetSelected(bool flag);

    bool selected = false;
    int index = 1;  // 1..16, set by the dialog
};

// N boxes reporting to the same dialog (boxes cannot be copied, so the array
// is built in place).
template <class Box, std::size_t N>
std::array<Box, N> MakeColorBoxes(COLOR_PICKER_HOST* host) {
    return [host]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<Box, N>{{(static_cast<void>(I), Box(host))...}};
    }
    (std::make_index_sequence<N>());
}
