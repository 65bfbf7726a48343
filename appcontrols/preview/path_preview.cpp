// The path preview of the Path Details dialog.
#include "appcontrols/preview/path_preview.h"

#include <algorithm>

#include "geometry/path/path_commands.h"

namespace {


// The command in the objects' fitted coordinates, one device pixel wide.
class CommandOverlay : public CQZ_PreviewOverlay {
public:
    // The pointer is borrowed. HighlightPath builds the overlay on its stack from a command it has
    // tested for null, so Draw uses it unchecked.
    explicit CommandOverlay(CQZ_MivoPathCommand* picked) : command(picked) {}
    void Draw(DRAW_SURFACE* surface) override {
        cairo_t* cr = surface->context;
        // Cairo measures line width in user units, so one device pixel is converted back through
        // the current scale: at 50 pixels per unit the width is 0.02. A mirrored axis gives a
        // negative distance, hence the absolute value.
        double lineWidth = 1.0, unused = 0.0;
        cairo_device_to_user_distance(cr, &lineWidth, &unused);
        cairo_set_line_width(cr, std::abs(lineWidth));
        command->Draw(surface);
    }
    CQZ_MivoPathCommand* command;
};

// Copies pixel for pixel from the top left corner. The identity matrix keeps a scale left on the
// target from resizing the picture, and the SOURCE operator replaces old pixels instead of
// blending with them. Save and restore hand the target back with its own matrix and operator.
void CopySurface(DRAW_SURFACE& from, DRAW_SURFACE& to) {
    if (from.surface == nullptr || to.context == nullptr) return;
    cairo_surface_flush(from.surface);
    cairo_save(to.context);
    cairo_identity_matrix(to.context);
    cairo_set_operator(to.context, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(to.context, from.surface, 0, 0);
    cairo_paint(to.context);
    cairo_restore(to.context);
    cairo_surface_flush(to.surface);
}

int SurfaceWidth(const DRAW_SURFACE& s) { return s.right - s.left; }
int SurfaceHeight(const DRAW_SURFACE& s) { return s.bottom - s.top; }

}  // namespace

CQZ_MivoControlObjectPathPreview::CQZ_MivoControlObjectPathPreview() {
    InitDrawSurface(&objectsLayer);
    RegisterObjectPreviewClass(kObjectPathPreviewClassName);
    drawMode = OBJECT_PREVIEW_NODES;
}

CQZ_MivoControlObjectPathPreview::~CQZ_MivoControlObjectPathPreview() {
    FreeDrawSurface(&objectsLayer);
}

bool CQZ_MivoControlObjectPathPreview::OnAttached() {
    const bool attached = CQZ_MivoControlObjectPreview::OnAttached();
    if (objectsLayer.context != nullptr) FillDrawSurface(&objectsLayer, 0xFFFFFF);
    return attached;
}

void CQZ_MivoControlObjectPathPreview::ResizeSurface(int newWidth, int newHeight) {
    // A collapsed client area can measure zero, so each side is kept at one pixel or more.
    newWidth = std::max(newWidth, 1);
    newHeight = std::max(newHeight, 1);
    // A smaller client area draws into the corner of the larger surfaces.
    if (surface.context != nullptr && objectsLayer.context != nullptr &&
        newWidth <= SurfaceWidth(surface) && newHeight <= SurfaceHeight(surface))
        return;
    // Both surfaces get the same size because CopySurface does not scale. One side too small is
    // enough to remake them: 400 x 300 asked for 300 x 350 becomes 300 x 350.
    SetupDrawSurface(&surface, newWidth, newHeight, DRAW_SURFACE_WINDOW);
    SetupDrawSurface(&objectsLayer, newWidth, newHeight, DRAW_SURFACE_WINDOW);
}

bool CQZ_MivoControlObjectPathPreview::SetObjects(std::vector<CQZ_MivoObject*>* list,
                                                  std::uint32_t) {
    return CQZ_MivoControlObjectPreview::SetObjects(list, OBJECT_PREVIEW_NODES);
}

void CQZ_MivoControlObjectPathPreview::DrawObjects(std::uint32_t) {
    CQZ_MivoControlObjectPreview::DrawObjects(OBJECT_PREVIEW_NODES);
    // The copy is taken before a command is marked, so the kept picture stays free of highlights.
    CopySurface(surface, objectsLayer);
}

void CQZ_MivoControlObjectPathPreview::RebuildLayers() {
    Refresh();
}

void CQZ_MivoControlObjectPathPreview::RebuildAndPresent() {
    RebuildLayers();
    PaintToWindow();
}

void CQZ_MivoControlObjectPathPreview::HighlightPath(CQZ_MivoPathCommand* command) {
    if (command == nullptr || surface.context == nullptr) return;
    // Putting the kept picture back first wipes the command marked before; without it, highlights
    // would pile up.
    CopySurface(objectsLayer, surface);
    CommandOverlay overlay(command);
    renderList.DrawOverlay(&overlay, &surface, ObjectsRect());
    PaintToWindow();
}
