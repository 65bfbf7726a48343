#pragma once
// CQZ_MivoControlObjectPathPreview: the objects of the Path Details dialog
// fitted into the control with their node markers, and the drawing command
// the user picked in the dialog's list marked in red. The picture of grid
// and objects is kept in a second surface, so that picking another command
// repaints that copy and one command only. Shrinking the control keeps the
// larger surfaces; growing it makes both anew.
#include <cstdint>
#include <vector>

#include "appcontrols/preview/object_preview.h"

class CQZ_MivoPathCommand;

inline constexpr char16_t kObjectPathPreviewClassName[] = u"WNDCLASS_MIVO_OBJECT_PATH_PREVIEW";

class CQZ_MivoControlObjectPathPreview : public CQZ_MivoControlObjectPreview {
public:
    CQZ_MivoControlObjectPathPreview();
    ~CQZ_MivoControlObjectPathPreview() override;

    bool OnAttached() override;
    // Collects the objects, draws them with their nodes and presents; the
    // mode is always outlines with nodes.
    bool SetObjects(std::vector<CQZ_MivoObject*>* list, std::uint32_t mode) override;
    // Grows both surfaces when the client area grew, never shrinks them.
    void ResizeSurface(int newWidth, int newHeight) override;
    // Draws as the object preview does, then keeps a copy of the picture.
    void DrawObjects(std::uint32_t mode) override;

    // Grid and objects drawn again at the client size (not presented).
    void RebuildLayers();
    // After the owner resized the control.
    void RebuildAndPresent();
    // The kept picture with the command drawn over it in red, presented;
    // a null command leaves the picture as it is.
    void HighlightPath(CQZ_MivoPathCommand* command);

    DRAW_SURFACE objectsLayer{};
};
