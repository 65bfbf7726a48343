#pragma once
// CQZ_MivoControlLatticePreview: the lattice dialog's pane. It shows the
// dialog's strip objects at their natural size (one pixel per internal unit,
// never fitted), centred in the control, filled in a fixed colour on white or
// on dark blue. Objects larger than the control are clipped at its edges.
// It records the bounds and the translation of what it drew last.
#include <cstdint>
#include <vector>

#include "ui/controls/control.h"
#include "ui/draw/draw_surface.h"

class CQZ_MivoObject;

inline constexpr char16_t kLatticePreviewClassName[] = u"WNDCLASS_MIVO_LATTICE_PREVIEW";
// The dark background (0x00BBGGRR).
inline constexpr std::uint32_t kLatticePreviewDark = 0x880000;

class CQZ_MivoControlLatticePreview : public CQZ_Control {
public:
    explicit CQZ_MivoControlLatticePreview(void* ownerDialog = nullptr);
    ~CQZ_MivoControlLatticePreview() override;

    // The control in the window's user data, then OnResize.
    bool OnAttached() override;

    // A white surface of the client size.
    virtual bool OnResize();
    virtual bool PaintToWindow();
    // Draws the list (the caller's; kept, not copied) on dark blue or white
    // and presents. The surface grows with the client area, never shrinks.
    virtual bool SetObjects(std::vector<CQZ_MivoObject*>* list, bool dark);
    // Paints white and presents; the list stays.
    virtual bool Clear();
    virtual void Rebuild() {}
    virtual bool HasSurface() const { return surface.context != nullptr; }
    // At least 1 x 1; an unchanged size keeps the surface.
    virtual void ResizeSurface(int newWidth, int newHeight);
    virtual void Present();
    virtual void DrawOverlay() {}
    virtual void DrawObjects(bool dark);
    // In inches: one object's own size, the union of several; 1 x 1 without
    // a list.
    virtual void GetObjectsSize(double& objectsWidth, double& objectsHeight);
    // In inches: the smallest position; 0, 0 without a list.
    virtual void GetObjectsOrigin(double& left, double& top);

    // The client size; the off-screen size when there is no window.
    void ClientSize(int& clientWidth, int& clientHeight);

    DRAW_SURFACE surface{};
    int width = 0;
    int height = 0;
    platform::RECT drawRect{};
    std::vector<CQZ_MivoObject*>* objects = nullptr;
    // Union of the bounds drawn last: minimum x, maximum x, minimum y,
    // maximum y (internal units).
    double drawnBounds[4] = {0.0, 0.0, 0.0, 0.0};
    double scaleX = 0.0;
    double scaleY = 0.0;
    double translateX = 0.0;  // pixels
    double translateY = 0.0;
    void* owner = nullptr;
    // The client size of a pane without a window (tests).
    int offscreenWidth = 0;
    int offscreenHeight = 0;
};
