#pragma once
// CQZ_CricutObjectSelectionBox: the frame and eight handles that every legacy
// glyph, group and shape carries; it follows its object's position, size and
// angle, and its handles stand 0.2 inch outside the frame.
#include <array>

#include "projectfile/v1/legacy/cricut_object.h"

class CQZ_CricutObjectSelectionBox : public CQZ_CricutObject {
public:
    CQZ_CricutObjectSelectionBox();
    ~CQZ_CricutObjectSelectionBox() override;

    void GetOutlineBounds(float& outXMin, float& outYMin, float& outXMax, float& outYMax) override;
    // Even-odd test against the frame's points.
    CQZ_CricutObject* HitTest(std::int32_t px, std::int32_t py) override;
    void UpdateGeometry() override;
    void ResetScale() override;

    // One frame path of w x h ems (1024 outline units each), clockwise from
    // the origin through the edge middles, and the nine handle points.
    void Build(double w, double h);
    void PlaceHandles(double pivotX, double pivotY);

    std::vector<CRICUT_POINT> handles;
    // Top left, top, top right, right, bottom right, bottom, bottom left, left.
    std::array<CRICUT_POINT*, 8> handlePoints{};
};
