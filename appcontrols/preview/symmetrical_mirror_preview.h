#pragma once
// CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable: the input picture
// of the Symmetrical Mirror dialog. The selected objects at a fitted zoom
// with a dark shade over the side of the axis the mirror replaces. The user
// drags the axis (it stays inside the objects' bounds and its position is
// written into the owner's centre box as it moves) or types it into the
// owner's boxes; the owner asks for the mirror line when it mirrors.
#include <cstdint>
#include <memory>
#include <vector>

#include "appcontrols/preview/object_preview_scrollable.h"
#include "geometry/math/point_2d.h"

class CQZ_ControlEditBox;
class CQZ_MivoObjectShape;

inline constexpr char16_t kSymmetricalMirrorPreviewClassName[] =
    u"WNDCLASS_MIVO_SYMMETRICALOBJECT_PREVIEW_SCROLLABLE";

// What the preview needs of its dialog: the centre box of an axis and the
// factor of the unit the boxes show.
class CQZ_MivoSymmetricalMirrorAxisOwner {
public:
    virtual ~CQZ_MivoSymmetricalMirrorAxisOwner() = default;
    // Center X for the vertical axis, Center Y for the horizontal one.
    virtual CQZ_ControlEditBox* CenterBox(bool verticalAxis) = 0;
    virtual double AxisUnitFactor() = 0;
};

// The press, then a move of more than this many pixels starts a drag.
inline constexpr int kMirrorAxisDragSlop = 2;

class CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable
    : public CQZ_MivoControlObjectPreviewScrollable {
public:
    explicit CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable(
        CQZ_MivoSymmetricalMirrorAxisOwner* owner);
    ~CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable() override;

    bool OnMouseDown(int x, int y, std::uint32_t keys) override;
    bool OnMouseUp(int x, int y, std::uint32_t keys) override;
    bool OnMouseMove(int x, int y, std::uint32_t keys) override;
    // New shades ten times the objects' extent, both axes at the centre,
    // fitted; the mirror type stays.
    bool SetObjects(std::vector<CQZ_MivoObject*>* list, std::uint32_t newFlags) override;
    // The shade of the current type, under the zoom.
    void DrawOverlay() override;

    // Inches, from the owner's boxes; not clamped. An unchanged value does
    // nothing.
    void SetAxisX(double x);
    void SetAxisY(double y);
    // 0 to 3 as MIRROR_MODE: the shade moves to its side of the axis.
    void SetMirrorType(int type);
    // Inches: the axis ten inches past the objects on both ends.
    void GetMirrorLine(POINT_2D& start, POINT_2D& end) const;
    // The pointer's design position in inches.
    void DesignPoint(int x, int y, double& designX, double& designY);

    int dragState = 0;  // 0 idle, 1 pressed, 2 dragging the axis
    int lastX = 0, lastY = 0;
    double grabOffsetX = 0.0, grabOffsetY = 0.0;
    double axisX = 0.0, axisY = 0.0;  // inches
    int mirrorType = 0;
    std::unique_ptr<CQZ_MivoObjectShape> verticalShade;
    std::unique_ptr<CQZ_MivoObjectShape> horizontalShade;
    CQZ_MivoSymmetricalMirrorAxisOwner* dialog;

private:
    // The shade of a type placed against the axis (types 0 and 1 move the
    // vertical shade, 2 and 3 the horizontal one).
    void PlaceShade(int type);
    // The axis position shown in the owner's box.
    void ShowAxis(bool verticalAxis, double inches);
};
