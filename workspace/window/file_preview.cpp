// The previews of the main window's file choosers: an SVG file's drawing, a
// project's stored picture, or the first picture of any other file the
// media importers read, each fitted into the chooser's panel.
#include <memory>
#include <string_view>

#include "importexport/framework/import_job.h"
#include "model/document/fitted_drawing.h"
#include "model/kinds/picture.h"
#include "model/object/object.h"
#include "platform/text/utf.h"
#include "projectfile/choice/mesk_choice.h"
#include "ui/draw/draw_surface.h"
#include "ui/file_dialog/file_dialog.h"
#include "ui/file_dialog/media_importer.h"
#include "workspace/window/workspace_ui.h"

namespace {

// The project kinds whose stored picture is shown, newest first.
constexpr std::u16string_view kProjectExtensions[] = {
    u"mesk6", u"drvq6", u"fnp6", u"fns6", u"mesk5", u"drvq5", u"fnp5",
    u"fns5",  u"mesk4", u"drvq4", u"fnp4", u"fns4", u"mesk3", u"mesk2",
};

// Pixels kept clear round an SVG drawing.
constexpr int kDrawingInset = 2;

}  // namespace

bool CQZ_MivoWorkspaceUI::ReadProjectPreview(const CQZ_FilePath& path, CQZ_Image& image) {
    CQZ_MivoMeskReader reader;
    return reader.ReadPreview(path, image);
}

bool CQZ_MivoWorkspaceUI::DrawFilePreview(const CQZ_FilePath& path, DRAW_SURFACE* surface) {
    if (surface == nullptr) return false;
    const std::u16string extension = path.GetExtension();
    if (platform::WideCompareNoCase(extension, u"svg") == 0 || platform::WideCompareNoCase(extension, u"svgz") == 0) {
        IMPORT_JOB job;
        job.path = path;
        job.filterPattern = "*.svg";
        const std::unique_ptr<CQZ_MivoObject> drawing(::RunImportJob(job));
        if (!drawing) return false;
        const platform::RECT target{surface->left + kDrawingInset, surface->top + kDrawingInset,
                                    surface->right - kDrawingInset,
                                    surface->bottom - kDrawingInset};
        DrawObjectsFitted({drawing.get()}, surface, target);
        return true;
    }
    for (const std::u16string_view project : kProjectExtensions) {
        if (platform::WideCompareNoCase(extension, project) != 0) continue;
        CQZ_Image picture;
        return ReadProjectPreview(path, picture) && DrawPictureFitted(picture, surface, true);
    }
    const std::unique_ptr<CQZ_MediaImporter> importer = FindMediaImporterForFile(path);
    CQZ_Image picture;
    return importer && importer->Open(path) && importer->ReadPixels(0, picture, nullptr, 24) &&
           DrawPictureFitted(picture, surface, true);
}
