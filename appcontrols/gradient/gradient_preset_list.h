#pragma once
// CQZ_MivoControlGradientPresets: the scrollable column of named gradient
// presets (the kind-0 collection of the preset store), one 32-pixel row
// each: a swatch and the name, the picked preset highlighted. A click picks
// the row's preset and hands it to the owner.
#include <cstdint>
#include <functional>

#include "appcontrols/gradient/gradient_control_base.h"
#include "ui/controls/control_scroll_view.h"

class CQZ_MivoGradient;
struct GRADIENT_PRESETS;

inline constexpr char16_t kGradientPresetsClass[] = u"WNDCLASS_CONTROLMIVOGRADIENTPRESETS";
inline constexpr int kGradientPresetRowHeight = 32;

// The preset index a click at y means with `firstRow` scrolled off the top.
inline int GradientPresetRowAt(int firstRow, int y) {
    return firstRow + y / kGradientPresetRowHeight;
}

class CQZ_MivoControlGradientPresets : public CQZ_ControlScrollViewContent,
                                       public CQZ_MivoGradientSurface {
public:
    // `onPick` hears every pick (the gradient dialog copies the preset).
    explicit CQZ_MivoControlGradientPresets(std::function<void(CQZ_MivoGradient*)> onPick);
    ~CQZ_MivoControlGradientPresets() override;

    bool OnAttached() override;
    bool OnMouseMessage(platform::UINT message, int x, int y, platform::LRESULT& result) override;
    // Content width (the client width) and the number of presets.
    void GetContentSize(int& contentWidth, int& rows) override;
    void ScrollContentTo(int x, int y) override;
    // When true, renders and presents.
    void OnViewChanged(bool changed);
    void Render() override;
    void Redraw() override;

    // The rule of a click at y; always false (the click goes on to the
    // default procedure).
    bool Pick(int y);
    // The preset picked last, or null.
    CQZ_MivoGradient* Picked() const;
    // The first row the scroll view shows (0 without one).
    int FirstRow() const;

    // The kind-0 collection, or null.
    static GRADIENT_PRESETS* Store();

    std::function<void(CQZ_MivoGradient*)> onPick;
    int contentWidth = 0;
    std::int32_t pickedId = -1;  // the picked preset's serial number; -1: none
};
