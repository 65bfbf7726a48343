/*
 * Sets up a chooser for project files and draws the picture stored in the file pointed at.
 * PrepareChooser installs callbacks that lead to PreviewPath, while DrawPreview paints the same
 * stored picture straight onto a given surface. The checkbox state lives in one static behind
 * OpenPreviewOn, so it carries over from one dialog to the next.
 */
#include "workspace/window/open_project_dialog.h"

#include "foundation/prefs/preferences.h"
#include "platform/winsys/file_chooser.h"
#include "resources/resource_ids.h"
#include "ui/draw/draw_surface.h"
#include "workspace/window/chooser_panel.h"

bool& OpenPreviewOn() {
    static bool on = false;
    return on;
}

std::unique_ptr<FILE_DIALOG_REQUEST> OpenProjectRequest() {
    auto request = std::make_unique<FILE_DIALOG_REQUEST>();
    request->flags = FDR_FILTERS;
    request->filters.AddGroup(u"All Lumeza Projects (*.mesk5)", {u"*.mesk5"});
    request->filters.AddPattern(u"*.mesk5");
    return request;
}

CQZ_MivoOpenMeskDialog::CQZ_MivoOpenMeskDialog(CQZ_MivoWorkspaceUI* owner)
    : CQZ_FileOpenDialog(FILE_DIALOG_OPEN), workspace(owner) {}

void CQZ_MivoOpenMeskDialog::PrepareChooser(platform::FILE_CHOOSER_REQUEST& chooser) {
    if (CQZ_Preferences::Global().disable_open_preview) {
        chooser.preview = nullptr;
        return;
    }
    CQZ_String label;
    if (!label.LoadResource(res::IDS_CHOOSER_PREVIEW)) label.Assign(u"");
    // The callback captures this dialog, so the dialog must outlive the chooser's use of it.
    chooser.preview = [this](const std::u16string& file, cairo_surface_t* target) {
        return PreviewPath(file, target);
    };
    chooser.choices = {{label.ToWString(), OpenPreviewOn(), true}};
    // The index is ignored because the chooser has a single choice.
    chooser.choiceChanged = [](size_t, bool checked) { OpenPreviewOn() = checked; };
    // The line under the picture stays empty.
    chooser.previewText = [] { return std::u16string(); };
}

bool CQZ_MivoOpenMeskDialog::PreviewPath(const std::u16string& file, cairo_surface_t* target) {
    if (target == nullptr || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    CQZ_Image picture;
    // With the box unchecked the file is not even opened, and the panel is drawn without a
    // picture.
    const bool read = OpenPreviewOn() && ReadProjectPicture(CQZ_FilePath(file), picture);
    DrawPictureInPanel(target, read ? &picture : nullptr);
    return true;
}

bool CQZ_MivoOpenMeskDialog::DrawPreview(const CQZ_FilePath* file, DRAW_SURFACE* surface) {
    if (file == nullptr || surface == nullptr || surface->context == nullptr) return true;
    CQZ_Image picture;
    if (!ReadProjectPicture(*file, picture)) return true;
    cairo_surface_t* source = PictureSurface(picture);
    if (source == nullptr) return true;
    const int width = surface->right - surface->left;
    const int height = surface->bottom - surface->top;
    cairo_t* cr = surface->context;
    cairo_save(cr);
    // Scales both axes separately: a 200 x 100 picture on a 100 x 100 surface gets factors 0.5 and
    // 1. This must precede cairo_set_source_surface, which ties the picture to the scale in force
    // at that moment.
    if (width > 0 && height > 0)
        cairo_scale(cr, static_cast<double>(width) / picture.width,
                    static_cast<double>(height) / picture.height);
    cairo_set_source_surface(cr, source, 0, 0);
    // SOURCE replaces what was on the surface, transparent pixels included, instead of blending
    // with it.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
    // The context holds its own reference to its source, so this one is released separately.
    cairo_surface_destroy(source);
    return true;
}
