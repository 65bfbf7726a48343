#pragma once
// CQZ_MivoControlWeedPreview: the Weeding dialog's picture of the selected
// design as grey outlines inside its weeding box, with the box's weed lines
// in red, fitted into the control. A press picks up a weed line near the
// pointer; the release places a line of the dialog's weed mode where the
// button went up, so a picked-up line is placed again as the current kind.
#include <cstdint>
#include <vector>

#include "model/render/preview_content.h"
#include "ui/controls/control.h"
#include "ui/draw/draw_surface.h"

class CQZ_MivoObjectWeedBox;
class CQZ_MivoWeedDialog;

inline constexpr char16_t kWeedPreviewClassName[] = u"WNDCLASS_MIVO_WEED_PREVIEW";

// Weed lines within this many pixels of the pointer are under it.
inline constexpr double kWeedLineHitPixels = 6.0;

enum WEED_PREVIEW_DRAG : int {
    WEED_DRAG_NONE = 0,
    WEED_DRAG_PLACING = 1,
    WEED_HOVER_HORIZONTAL = 3,
    WEED_HOVER_VERTICAL = 4,
};

// The weed modes of the dialog's tool buttons: horizontal lines, then
// vertical ones, each with the four line kinds.
enum WEED_MODE : int {
    WEED_MODE_HORIZONTAL_BETWEEN = 0,
    WEED_MODE_HORIZONTAL_INSIDE = 1,
    WEED_MODE_HORIZONTAL_OUTSIDE = 2,
    WEED_MODE_HORIZONTAL_AROUND = 3,
    WEED_MODE_VERTICAL_BETWEEN = 4,
    WEED_MODE_VERTICAL_INSIDE = 5,
    WEED_MODE_VERTICAL_OUTSIDE = 6,
    WEED_MODE_VERTICAL_AROUND = 7,
};

// The direction and line kind of a weed mode (0..3 horizontal, 4..7
// vertical; kinds 0, 1, 3, 2 in each half).
struct WEED_MODE_LINE {
    bool vertical;
    int kind;
};
WEED_MODE_LINE WeedModeLine(int weedMode);

class CQZ_MivoControlWeedPreview : public CQZ_Control {
public:
    explicit CQZ_MivoControlWeedPreview(CQZ_MivoWeedDialog* owner);
    ~CQZ_MivoControlWeedPreview() override;

    // A white surface of the client size; the resize cursors.
    bool OnAttached() override;
    // Measures again, paints the design and box anew and presents; the
    // objects are not collected again.
    void Redraw() override;

    virtual bool PaintToWindow();
    // The design (null: none) with the weed box (null: none) drawn again.
    virtual bool SetObjects(std::vector<CQZ_MivoObject*>* list, CQZ_MivoObjectWeedBox* box,
                            std::uint32_t mode);
    virtual void DrawGrid() {}
    virtual void DrawObjects(std::uint32_t mode);

    bool OnMouseDown(int x, int y);
    bool OnMouseUp(int x, int y);
    bool OnMouseMove(int x, int y);

    // The design position of a client point, in inches.
    void ClientToDesign(int px, int py, double& x, double& y) const;
    // The weed line within the hit distance of a client point, or null.
    struct WEED_LINE* LineAt(int px, int py);
    // The client size (the off-screen size without a window).
    void ClientSize(int& clientWidth, int& clientHeight);

    int dragState = WEED_DRAG_NONE;
    DRAW_SURFACE surface{};
    int width = 0;
    int height = 0;
    platform::RECT drawRect{};
    PREVIEW_CONTENT renderList;
    CQZ_MivoObjectWeedBox* weedBox = nullptr;
    std::vector<CQZ_MivoObject*>* objects = nullptr;
    int pointerX = 0;
    int pointerY = 0;
    platform::HCURSOR sizeWeCursor = nullptr;
    platform::HCURSOR sizeNsCursor = nullptr;
    CQZ_MivoWeedDialog* dialog = nullptr;
    // The client size of a preview without a window (tests).
    int offscreenWidth = 0;
    int offscreenHeight = 0;

private:
    void Measure();
};
