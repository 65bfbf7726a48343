#pragma once
// CQZ_MivoToolUI_Zoom (id 6) and CQZ_MivoToolUI_ZoomOut (id 7): a click
// zooms in by 1.2 about the point (0.8 with Alt), a band zooms to fit it; the
// zoom-out tool zooms out by 0.8 per press, never below 0.2. Ctrl over the
// zoom tool pushes the selection tool, Shift or Alt the zoom-out tool.
#include "tools/base/tool_base.h"

// The zoom steps of the two tools.
inline constexpr double kZoomInStep = 1.2;
inline constexpr double kZoomOutStep = 0.8;
inline constexpr double kZoomOutFloor = 0.2;
// A zoom-tool press becomes a band once the pointer is this many pixels
// (exclusive) from the press in x or y.
inline constexpr double kZoomBandThreshold = 10;

class CQZ_MivoToolUI_Zoom : public CQZ_MivoTool {
public:
    using CQZ_MivoTool::CQZ_MivoTool;

    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseUp(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    void CancelDrag() override;
    bool OnModifierKeys(std::uint32_t mask) override;

    // The band to the pointer (view pixels x, y are not used: the pointer is
    // read anew); Space held over the base zoom tool moves the whole band.
    void DragZoomBand(std::int32_t x, std::int32_t y);
    // With apply: zoom to the band, or a click zoom; without: the band is
    // removed. The pointer position goes to the status bar either way.
    void FinishZoomBand(bool apply);
};

class CQZ_MivoToolUI_ZoomOut : public CQZ_MivoTool {
public:
    using CQZ_MivoTool::CQZ_MivoTool;

    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    // A click: the press, then a redraw.
    bool OnDoubleClick(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
};
