#pragma once
// CQZ_MivoToolUI_EyeDropper, the eyedropper (id 13): while the button is
// down the fill and/or stroke (dropper_sample) of the object under the
// cursor's tip is previewed; at the release it goes to the selected objects
// as one undo step "Fill/Stroke" and to the style of new objects.
#include "tools/base/tool_base.h"

class CQZ_MivoObject;

class CQZ_MivoToolUI_EyeDropper : public CQZ_MivoTool {
public:
    using CQZ_MivoTool::CQZ_MivoTool;

    // The cursor's tip lies this far from the pointer (pixels).
    static constexpr std::int32_t kTipOffsetX = -16;
    static constexpr std::int32_t kTipOffsetY = 4;

    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseUp(std::int32_t x, std::int32_t y, std::uint32_t keys) override;

    // Previews (apply false) or applies the appearance of the object under
    // (x, y) inches.
    void Sample(double x, double y, bool apply);

    CQZ_MivoObject* sampled = nullptr;  // the object last found under the tip

private:
    void TipInches(double& x, double& y) const;
};
