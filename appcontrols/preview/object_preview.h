#pragma once
// CQZ_MivoControlObjectPreview: a self-drawn control that shows a list of
// design objects fitted into its client area over a light grey grid. It
// draws into an off-screen surface of its client size and copies that
// surface to the window on paint; the objects are the caller's and are
// never changed. Subclasses add an overlay (DrawOverlay) and mouse handling
// (OnMouseDown, OnMouseUp, OnMouseMove), and read the last fit from
// renderList to map a click to document pixels.
//
// This holds what the cut dialogs' tile preview needs: the objects, the
// grid, the fit, the surface and painting. The dialogs that preview an
// operation's outcome build on the same class.
#include <cstdint>
#include <vector>

#include "model/render/preview_content.h"
#include "ui/controls/control.h"
#include "ui/draw/draw_surface.h"

inline constexpr char16_t kObjectPreviewClassName[] = u"WNDCLASS_MIVO_OBJECT_PREVIEW";
inline constexpr char16_t kObjectPreviewEdgeClassName[] = u"WNDCLASS_MIVO_OBJECT_PREVIEW_EN";

// Bits of the draw mode.
enum : std::uint32_t {
    OBJECT_PREVIEW_NODES = 0x1,   // node markers
    OBJECT_PREVIEW_FILLED = 0x2,  // filled and stroked as styled, not outlines
};

class CQZ_MivoControlObjectPreview : public CQZ_Control {
public:
    CQZ_MivoControlObjectPreview();
    ~CQZ_MivoControlObjectPreview() override;

    // The object in the window's user data; a white surface of the client size.
    bool OnAttached() override;
    // Stores the flag only: the window stays enabled.
    bool Enable(bool flag) override;

    using CQZ_Control::Create;
    // A visible child window of the parent at the rectangle (parent client
    // coordinates), with a sunken edge; false when it cannot be made.
    virtual bool Create(platform::HWND parentWindow, std::uint32_t id, const platform::RECT& rect);
    virtual bool CreateEn(platform::HWND parentWindow, std::uint32_t id,
                          const platform::RECT& rect);
    // After the owner changed the control's size: a white surface of the new
    // client size.
    virtual bool OnResize();
    virtual bool PaintToWindow();
    virtual bool OnMouseDown(int x, int y, std::uint32_t keys);
    virtual bool OnMouseUp(int x, int y, std::uint32_t keys);
    virtual bool OnMouseMove(int x, int y, std::uint32_t keys);
    // Collects the list's drawable objects (null: none) and draws grid,
    // objects and overlay, then presents. The list is not copied: the
    // caller keeps it alive while the preview shows it.
    // The objects collected before are forgotten first: a caller may delete
    // its previous objects before handing the new list.
    virtual bool SetObjects(std::vector<CQZ_MivoObject*>* list, std::uint32_t mode);
    // Paints the surface white and presents it; the objects stay.
    virtual bool Clear();
    virtual void Rebuild() {}
    virtual bool HasSurface() const { return surface.context != nullptr; }
    // Lays out again and redraws grid and objects into the surface without
    // collecting again, drawing the overlay or presenting.
    virtual void Refresh();
    // At least 1 x 1; an unchanged size keeps the surface.
    virtual void ResizeSurface(int newWidth, int newHeight);
    virtual void Present();
    virtual void DrawGrid();
    virtual void DrawObjects(std::uint32_t mode);
    virtual void DrawOverlay() {}
    virtual void GetCursorPosInClient(platform::POINT& point);
    // In inches: one object's own size, the union of several; 1 x 1 without
    // a list.
    virtual void GetObjectsSize(double& objectsWidth, double& objectsHeight);
    // In inches: the smallest left and top of the objects' positions; 0, 0
    // without objects.
    virtual void GetObjectsOrigin(double& left, double& top);

    // The client size; the off-screen size when there is no window.
    void ClientSize(int& clientWidth, int& clientHeight);
    // The rectangle the objects are fitted into: 5 % of the width inside
    // every side.
    platform::RECT ObjectsRect() const;

    DRAW_SURFACE surface{};
    int width = 0;
    int height = 0;
    platform::RECT drawRect{};
    PREVIEW_CONTENT renderList;
    std::vector<CQZ_MivoObject*>* objects = nullptr;
    std::uint32_t drawMode = 0;
    bool enabled = true;
    // The client size of a preview without a window (tests).
    // The grid lines' grey (each channel, 0..1).
    double gridGrey = 238.0 / 255.0;
    int offscreenWidth = 0;
    int offscreenHeight = 0;
};

// Registers a window class with the object preview's window procedure once
// per name (the constructors do).
void RegisterObjectPreviewClass(const char16_t* className);
