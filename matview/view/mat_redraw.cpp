// The mat view's redraw: the layers of the page image over the cached mat
// background, the copies between the surfaces, the temporary object lists of
// the tools, and presenting the finished image to the window.
#include <cairo.h>

#include <algorithm>
#include <set>

#include "editing/selection/selection_set.h"
#include "foundation/prefs/preferences.h"
#include "matview/view/mat_view.h"
#include "matview/view/mat_view_host.h"
#include "matview/view/mat_view_internal.h"
#include "matview/view/mat_view_tool.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/render/render_flags.h"
#include "model/text/group_text.h"
#include "platform/winsys/painting.h"

namespace {

constexpr double kPixelsPerInch = 96.0;

// Compares the whole low byte, not single bits: 255 contains the bits of both 1 and 2, yet matches
// neither and lets every object through. The higher flags are masked off first.
bool PassesFilter(MAT_RENDER_FLAGS flags, bool selected) {
    const std::uint32_t filter = flags & MAT_RENDER_FILTER_MASK;
    if (filter == MAT_RENDER_SELECTED_ONLY) return selected;
    if (filter == MAT_RENDER_UNSELECTED_ONLY) return !selected;
    return true;
}

// The render flags of a page leaf: filled and stroked at the display
// opacity, or grey outlines only; a clip path leaves its outline, a mask
// draws its luminance as opacity.
RENDER_FLAGS LeafRenderFlags(MAT_RENDER_FLAGS flags) {
    RENDER_FLAGS leaf = CQZ_Preferences::Global().outlines_only
                            ? RENDER_STROKE | RENDER_GREY_STROKE
                            : RENDER_STROKE | RENDER_FILL | RENDER_DISPLAY_OPACITY;
    // The two additions are independent, because RenderObjectTree hands its flags down: a clip
    // group inside a mask reaches its clip leaf with both set.
    if ((flags & MAT_RENDER_CLIP_PATH) != 0) leaf |= RENDER_PATH_ONLY;
    if ((flags & MAT_RENDER_MASK) != 0) leaf |= RENDER_GREYSCALE;
    return leaf;
}

// RENDER_CHILDREN is needed here because RenderList makes one Render call per listed object, while
// the page's groups are walked by RenderObjectTree.
RENDER_FLAGS TemporaryRenderFlags() {
    return CQZ_Preferences::Global().outlines_only
               ? RENDER_STROKE | RENDER_CHILDREN
               : RENDER_STROKE | RENDER_FILL | RENDER_CHILDREN | RENDER_DISPLAY_OPACITY;
}

// Draws in list order, so later entries lie on top. The entries are used without a check;
// AddTemporaryObject keeps null out, and a listed object has to live until the lists are cleared.
void RenderList(const std::vector<CQZ_MivoObject*>& list, DRAW_SURFACE* surface) {
    const RENDER_FLAGS flags = TemporaryRenderFlags();
    for (CQZ_MivoObject* object : list) object->Render(surface, flags, nullptr, nullptr);
}

bool NodeToolCurrent(const PROJECT_DOCUMENT* document) {
    return document != nullptr && document->toolData.toolType == TOOL_TYPE_ARROW_NODE;
}

}  // namespace

// Must be matched by one RestoreSurfaceState, so that the cairo stack and saveDepth stay in step.
// The context is not tested here; callers do that first.
void SaveSurfaceState(DRAW_SURFACE* surface) {
    cairo_save(surface->context);
    ++surface->saveDepth;
}

void RestoreSurfaceState(DRAW_SURFACE* surface) {
    cairo_restore(surface->context);
    --surface->saveDepth;
}

// Copies pixel for pixel from the upper left corner, whatever transform the target carries. A
// missing image or context, or a copy onto itself, is passed over quietly, but both pointers must
// be valid. A clip set on the target still limits the copy.
void CopySurfaceImage(DRAW_SURFACE* source, DRAW_SURFACE* target, int width, int height) {
    if (source == target || source->surface == nullptr || target->context == nullptr) return;
    cairo_t* cr = target->context;
    cairo_save(cr);
    // Comes before the source is set, because cairo fixes the place of a source surface with the
    // transform in force at that moment.
    cairo_identity_matrix(cr);
    // Replaces the target's pixels, including their opacity; the default operator would blend and
    // let the old image show through translucent parts.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, source->surface, 0, 0);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The page keeps ownership, so the result is a borrowed pointer. It is null without a page,
// without a selection, or when the selection is of another type.
SELECTION_SET* SelectionOf(PAGE_DATA* page) {
    return page != nullptr ? dynamic_cast<SELECTION_SET*>(page->selection.get()) : nullptr;
}

PROJECT_DOCUMENT* CQZ_MivoControlMatUI::CurrentDocument() const {
    return workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
}

PAGE_DATA* CQZ_MivoControlMatUI::CurrentPage() const {
    PROJECT_DOCUMENT* document = CurrentDocument();
    return document != nullptr ? document->currentPage : nullptr;
}

// The mat is redrawn first because RenderObjects starts from a copy of it. In preview mode the
// rest is left to RenderCutPreview. Otherwise the edit surface receives the page before the
// overlay is drawn, so the selection frame is only on the screen image.
void CQZ_MivoControlMatUI::RedrawView(MAT_REDRAW_FLAGS flags) {
    if ((flags & MAT_REDRAW_BACKGROUND) != 0) DrawMatBackground(&matSurface);
    if (previewMode) {
        RenderCutPreview(previewObjects, previewCutObjects, previewFlags);
        return;
    }
    RenderObjects(&pageSurface, MAT_RENDER_ALL);
    CopySurfaceImage(&pageSurface, &editSurface, clientWidth, clientHeight);
    CopySurfaceImage(&pageSurface, &screenSurface, clientWidth, clientHeight);
    if ((flags & MAT_REDRAW_NO_OVERLAY) == 0) DrawOverlay(&screenSurface);
    DrawRulerMarks(false);
    Present();
}

// Builds the page image over the cached mat: back list, page, middle list, front list,
// registration marks, node marks, guidelines. It also copies the result to the screen surface, so
// an overlay drawn there earlier is lost and has to be drawn again afterwards.
void CQZ_MivoControlMatUI::RenderObjects(DRAW_SURFACE* surface, MAT_RENDER_FLAGS flags) {
    PROJECT_DOCUMENT* document = CurrentDocument();
    PAGE_DATA* page = CurrentPage();
    if (page == nullptr || surface == nullptr || surface->context == nullptr) return;
    CopySurfaceImage(&matSurface, surface, clientWidth, clientHeight);
    cairo_t* cr = surface->context;
    SaveSurfaceState(surface);
    cairo_scale(cr, zoom, zoom);
    // The shift is divided by the zoom because the scale is already in force. With zoom 2, origin
    // 20 and scroll 50, a point at 96 lands at 2 * (96 - 15) = 162, the same as 192 + 20 - 50.
    cairo_translate(cr, (matOriginX - scrollX) / zoom, (matOriginY - scrollY) / zoom);
    // While the middle list holds objects, they stand in for the selected
    // ones: the page shows only its unselected objects.
    const MAT_RENDER_FLAGS f = middleObjects.empty() ? flags : MAT_RENDER_UNSELECTED_ONLY;
    RenderBackObjects(surface);
    RenderPage(page, surface, f);
    RenderMiddleObjects(surface);
    RenderFrontObjects(surface);
    if (CQZ_Preferences::Global().doc_show_reg_marks) DrawRegMarks(document, surface);
    // Tests f and not the flags passed in, so the node marks also disappear while the middle list
    // stands in for the selection. MAT_RENDER_ALL does not contain this bit; a caller has to add
    // it.
    if (NodeToolCurrent(document) && (f & MAT_RENDER_NODE_MARKS) != 0) {
        if (SELECTION_SET* selection = SelectionOf(page)) selection->Render(surface, RENDER_NODES);
    }
    if (page->guides) DrawGuidelines(surface);
    RestoreSurfaceState(surface);
    CopySurfaceImage(surface, &screenSurface, clientWidth, clientHeight);
    DrawRulerMarks(false);
}

void CQZ_MivoControlMatUI::RenderPage(PAGE_DATA* page, DRAW_SURFACE* surface,
                                      MAT_RENDER_FLAGS flags) {
    if (page == nullptr || page->root == nullptr || surface == nullptr) return;
    const double scale = surface->scale;
    // The surface carries the zoom as its scale only while the tree is drawn; the old value is put
    // back because the surface is used for other layers too.
    surface->scale = zoom;
    RenderObjectTree(page->root.get(), surface, flags);
    surface->scale = scale;
}

// Walks the tree depth first and draws at the leaves. An invisible object hides everything below
// it. The flags travel down unchanged except for the clip or mask bit added for a group's last
// child.
void CQZ_MivoControlMatUI::RenderObjectTree(CQZ_MivoObject* object, DRAW_SURFACE* surface,
                                            MAT_RENDER_FLAGS flags) {
    if (object == nullptr || surface == nullptr || surface->context == nullptr ||
        !object->IsVisible()) {
        return;
    }
    // A group without children ends here as well, so the code below may rely on children.back().
    if (object->children.empty()) {
        if (PassesFilter(flags, object->IsSelected())) {
            object->Render(surface, LeafRenderFlags(flags), nullptr, nullptr);
        }
        return;
    }
    if (object->type == OBJECT_TYPE_TEXT) {
        if (auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(object)) {
            // Drawn before the children, so it lies beneath the letters, and before the filter
            // test, so a text that is filtered out still shows it.
            text->RenderSelection(surface);
        }
    }
    // A group's children are drawn only when the group itself passes the
    // filter. The root is the page, never selected: it passes always, or a
    // filter for the selected objects would draw nothing at all.
    if (object->type != OBJECT_TYPE_ROOT && !PassesFilter(flags, object->IsSelected())) return;
    int clipMode = CLIP_MODE_NONE;
    object->GetClipMode(clipMode);
    CHILD_LIST& children = object->children;
    cairo_t* cr = surface->context;
    if (clipMode == CLIP_MODE_PATH) {
        // The last child is the clip path.
        RenderObjectTree(children.back(), surface, flags | MAT_RENDER_CLIP_PATH);
        SaveSurfaceState(surface);
        // Cairo intersects a new clip with the current one, so a clip group inside another is
        // limited by both; the restore returns to the outer clip.
        cairo_clip(cr);
        cairo_new_path(cr);
        for (size_t i = 0; i + 1 < children.size(); ++i) {
            RenderObjectTree(children[i], surface, flags);
        }
        RestoreSurfaceState(surface);
    } else if (clipMode == CLIP_MODE_MASK) {
        // The last child is the mask; the others are painted through it.
        cairo_push_group(cr);
        RenderObjectTree(children.back(), surface, flags | MAT_RENDER_MASK);
        // The popped pattern belongs to this code and is released below once it has been used. It
        // has to be taken off before the second group starts, or the other children would be drawn
        // into the mask.
        cairo_pattern_t* mask = cairo_pop_group(cr);
        cairo_push_group(cr);
        for (size_t i = 0; i + 1 < children.size(); ++i) {
            RenderObjectTree(children[i], surface, flags);
        }
        cairo_pop_group_to_source(cr);
        // Cairo looks only at the opacity of a mask, which is why its leaves are drawn with their
        // luminance turned into opacity.
        cairo_mask(cr, mask);
        cairo_pattern_destroy(mask);
    } else {
        for (CQZ_MivoObject* child : children) RenderObjectTree(child, surface, flags);
    }
}

void CQZ_MivoControlMatUI::RenderFrontObjects(DRAW_SURFACE* surface) {
    RenderList(frontObjects, surface);
}

void CQZ_MivoControlMatUI::RenderBackObjects(DRAW_SURFACE* surface) {
    RenderList(backObjects, surface);
}

void CQZ_MivoControlMatUI::RenderMiddleObjects(DRAW_SURFACE* surface) {
    RenderList(middleObjects, surface);
}

// Appends without looking for duplicates; an unknown list value leaves the object unlisted. Adding
// to the middle list also changes the page, since RenderObjects then hides the selected objects
// until the list is empty again.
void CQZ_MivoControlMatUI::AddTemporaryObject(CQZ_MivoObject* object, MAT_OBJECT_LIST list) {
    if (object == nullptr) return;
    switch (list) {
        case MAT_LIST_FRONT: frontObjects.push_back(object); break;
        case MAT_LIST_BACK: backObjects.push_back(object); break;
        case MAT_LIST_MIDDLE: middleObjects.push_back(object); break;
        default: break;
    }
}

// Passing true deletes the listed objects, so it suits only objects that nothing else owns; false
// merely forgets them. The lists are emptied either way and keep no pointers to deleted objects.
void CQZ_MivoControlMatUI::ClearTemporaryObjects(bool deleteObjects) {
    if (deleteObjects) {
        // An object listed twice is deleted once.
        std::set<CQZ_MivoObject*> owned;
        for (auto* list : {&frontObjects, &backObjects, &middleObjects}) {
            owned.insert(list->begin(), list->end());
        }
        for (CQZ_MivoObject* object : owned) delete object;
    }
    frontObjects.clear();
    backObjects.clear();
    middleObjects.clear();
}

void CQZ_MivoControlMatUI::Present() {
    // Held surfaces are one pixel: there is nothing to show until the first
    // paint makes them, and blitting that pixel over the whole view cost the
    // start-up a pass over every pixel of the mat.
    if (window == nullptr || surfacesHeld) return;
    platform::HDC dc = platform::GetDC(window);
    if (dc == nullptr) return;
    BlitDrawSurface(&screenSurface, 0, 0, dc, 0, 0, clientWidth, clientHeight);
    platform::ReleaseDC(window, dc);
}

// Shows part of the screen image through dragDC and does nothing while that is null. A null
// rectangle stands for the whole client area.
void CQZ_MivoControlMatUI::PresentRect(const platform::RECT* rect) {
    if (dragDC == nullptr) return;
    const platform::RECT r = rect != nullptr ? *rect : platform::RECT{0, 0, clientWidth, clientHeight};
    BlitDrawSurface(&screenSurface, r.left, r.top, dragDC, r.left, r.top, r.right - r.left,
                    r.bottom - r.top);
}

// The rectangle is in inches, as DocumentRectToView expects, not in page units.
void CQZ_MivoControlMatUI::PresentDocumentRect(const double rect[4]) {
    platform::RECT r{};
    DocumentRectToView(rect, r);
    PresentRect(&r);
}

// Reuses matSurface and leaves editSurface as it is, so it suits changes to the objects. After a
// change of zoom or mat, RedrawView with MAT_REDRAW_BACKGROUND is needed.
void CQZ_MivoControlMatUI::RepaintPage() {
    RenderObjects(&pageSurface, MAT_RENDER_ALL);
    CopySurfaceImage(&pageSurface, &screenSurface, clientWidth, clientHeight);
    DrawOverlay(&screenSurface);
    DrawRulerMarks(false);
    Present();
}

void CQZ_MivoControlMatUI::Refresh() {
    if (window != nullptr) RepaintPage();
}

// Tells the tool only after the copy, so that it finds the new page image in the edit surface.
void CQZ_MivoControlMatUI::RefreshEditSurface() {
    CopySurfaceImage(&pageSurface, &editSurface, clientWidth, clientHeight);
    if (currentTool != nullptr) currentTool->OnViewRedrawn();
}

void CQZ_MivoControlMatUI::OnScroll() {
    // Only the lower limit is enforced here; negative positions become 0.
    scrollX = std::max(scrollX, 0);
    scrollY = std::max(scrollY, 0);
    if (previewMode) {
        RenderCutPreview(previewObjects, previewCutObjects, previewFlags);
        return;
    }
    if (penTool != nullptr) penTool->ForgetHoveredObject();
    DrawMatBackground(&matSurface);
    RenderObjects(&pageSurface, MAT_RENDER_ALL);
    DRAW_SURFACE* source = &pageSurface;
    PAGE_DATA* page = CurrentPage();
    SELECTION_SET* selection = SelectionOf(page);
    if (NodeToolCurrent(CurrentDocument()) && selection != nullptr &&
        editSurface.context != nullptr) {
        // The node marks go onto the edit surface so that pageSurface stays free of them.
        CopySurfaceImage(&pageSurface, &editSurface, clientWidth, clientHeight);
        SaveSurfaceState(&editSurface);
        ApplyViewTransform(&editSurface);
        selection->Render(&editSurface, RENDER_NODES);
        RestoreSurfaceState(&editSurface);
        source = &editSurface;
    }
    // Must come before RefreshEditSurface, which copies the page over the edit surface again and
    // would wipe out the node marks still to be shown.
    CopySurfaceImage(source, &screenSurface, clientWidth, clientHeight);
    DrawOverlay(&screenSurface);
    DrawRulerMarks(false);
    RefreshEditSurface();
    Present();
}

// False means there is no page. On a page without a selection set the box stays at zero and the
// document's origin is converted. The bounds are in page units, so 192 becomes 2 inches before the
// conversion.
bool CQZ_MivoControlMatUI::GetSelectionBoundsOnScreen(platform::RECT& out) {
    PAGE_DATA* page = CurrentPage();
    if (page == nullptr) return false;
    BOX_2D bounds{0.0, 0.0, 0.0, 0.0};
    if (SELECTION_SET* selection = SelectionOf(page)) {
        selection->GetBounds(bounds, SELECTION_BOUNDS_ALL);
    }
    const double inches[4] = {bounds.x0 / kPixelsPerInch, bounds.y0 / kPixelsPerInch,
                              bounds.x1 / kPixelsPerInch, bounds.y1 / kPixelsPerInch};
    DocumentRectToView(inches, out);
    return true;
}
