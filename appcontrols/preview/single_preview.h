#pragma once
// CQZ_MivoControlPreview: shows one ready-made picture (another drawing
// surface) scaled down to fit the client area, centred, over a light grey
// grid. The picture is only ever made smaller, never enlarged, and keeps its
// aspect ratio. It shares the object preview's window class procedure and
// surface; it draws no objects of its own.
#include "appcontrols/preview/object_preview.h"
#include "foundation/system/multicast_event.h"

inline constexpr char16_t kSinglePreviewClassName[] = u"WNDCLASS_MIVO_PREVIEW";

// Where a picture of sw x sh pixels lands in a W x H area.
struct SINGLE_PREVIEW_PLACE {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
SINGLE_PREVIEW_PLACE FitPictureIntoArea(int pictureWidth, int pictureHeight, int areaWidth,
                                        int areaHeight);

class CQZ_MivoControlPreview : public CQZ_MivoControlObjectPreview {
public:
    CQZ_MivoControlPreview();
    ~CQZ_MivoControlPreview() override;

    // Grey background, grid, then the source fitted in; presents. True.
    virtual bool ShowSurface(DRAW_SURFACE* source);
    // Plain white, without the grid; presents.
    bool Clear() override;
    // Re-measures, paints background and grid and raises RedrawEvent so that
    // the owner draws; does not present.
    void Refresh() override;
    // The picture has no objects of its own: a unit size at the origin.
    void GetObjectsSize(double& objectsWidth, double& objectsHeight) override;
    void GetObjectsOrigin(double& left, double& top) override;

    TQZ_Event<CQZ_MivoControlPreview*> RedrawEvent;
    // Where the last picture was placed (tests and owners).
    SINGLE_PREVIEW_PLACE lastPlace;

private:
    // Re-measures the client area, resizing the surface when it changed.
    void Measure();
    void PaintBackground();
};
