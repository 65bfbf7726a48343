/*
 * Runs the import chooser and paints its preview panel. Show swaps in the import filter rows, and
 * the base class's Show then runs the chooser, which PrepareChooser has wired to this object
 * through callbacks. PreviewPath sorts the pointed-at file by extension into project, vector file
 * or other, and paints the panel to match. An imported group stays in previewGroups until the next
 * one replaces it or the chooser closes, and importedFile remembers which file it came from. The
 * two check box states live outside the dialog, so a later chooser starts with them.
 */
#include "workspace/window/import_dialog.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "foundation/prefs/preferences.h"
#include "importexport/framework/import_job.h"
#include "model/object/object.h"
#include "platform/winsys/file_chooser.h"
#include "resources/resource_ids.h"
#include "workspace/window/chooser_panel.h"

namespace {

// Lower case and without the dot, to match what LowerExtensionOf gives PreviewPath.
constexpr std::array<std::u16string_view, 7> kProjectExtensions = {
    u"mesk2", u"mesk3", u"mesk4", u"mesk5", u"orvane", u"mesk6", u"mesk"};

// The importer's pattern of a vector file the panel previews; none for
// other extensions.
std::optional<std::string> PreviewPattern(const std::u16string& extension) {
    if (extension == u"svg" || extension == u"svgz") return "*.svg";
    if (extension == u"pdf") return "*.pdf";
    if (extension == u"gsd") return "*.gsd";
    if (extension == u"eps") return "*.eps";
    if (extension == u"ai") return "*.ai";
    if (extension == u"mtc") return "*.mtc";
    return std::nullopt;
}

bool IsProject(const std::u16string& extension) {
    for (std::u16string_view project : kProjectExtensions)
        if (extension == project) return true;
    return false;
}

// One decimal, whatever the user's locale.
std::u16string OneDecimal(double value) {
    char digits[64];
    // std::to_chars writes no closing zero, so the string is built from the end pointer it
    // returns. A value with too many digits for the buffer reports an error and gives empty text.
    const auto written = std::to_chars(digits, digits + sizeof digits, value,
                                       std::chars_format::fixed, 1);
    if (written.ec != std::errc()) return u"";
    return std::u16string(digits, written.ptr);
}

// "2.0 x 1.0 in."; empty unless both sides are greater than 0.
std::u16string SizeTextOf(double width, double height) {
    // Written as a negated test so that a NaN side is refused too; width <= 0 would let it
    // through.
    if (!(width > 0 && height > 0)) return u"";
    std::u16string text = OneDecimal(width) + u" x " + OneDecimal(height) + u" in.";
    // The label holds at most 255 characters.
    if (text.size() > 255) text.resize(255);
    return text;
}

CQZ_String ResourceText(std::uint32_t id) {
    CQZ_String text;
    if (!text.LoadResource(id)) text.Assign(u"");
    return text;
}

}  // namespace

// Hands out a reference to a static, so the same function both reads the state and, in
// OnChoiceChanged, sets it.
bool& ImportPreviewOn() {
    static bool on = false;
    return on;
}

bool& ImportOutlinesOn() {
    static bool on = false;
    return on;
}

void AddImportFilterRows(FILE_FILTER_LIST& filters) {
    struct ROW {
        const char16_t* description;
        std::vector<const char16_t*> patterns;
    };
    const ROW rows[] = {
        {u"Adobe Illustrator (*.ai)", {u"*.ai"}},
        {u"BMP (*.bmp)", {u"*.bmp"}},
        {u"EPS (*.eps)", {u"*.eps"}},
        {u"GIF (*.gif)", {u"*.gif"}},
        {u"JPG (*.jpg)", {u"*.jpg"}},
        {u"PDF (*.pdf)", {u"*.pdf"}},
        {u"PNG (*.png)", {u"*.png"}},
        {u"Scalable Vector Graphic (*.svg, *.svgz)", {u"*.svg", u"*.svgz"}},
        {u"TIFF (*.tiff)", {u"*.tiff"}},
    };
    for (const ROW& row : rows) {
        // A row is built in steps: the description, its patterns, then an empty pattern that
        // closes it. The SVG row adds two patterns before its one close, which keeps both in a
        // single row.
        filters.SetDescription(row.description);
        for (const char16_t* pattern : row.patterns) filters.AddPatternOrCommit(pattern);
        filters.AddPatternOrCommit(std::nullopt);
    }
    filters.AddAllReadableRow();
    filters.AddGroup(u"All Files", {u"*.*"});
}

CQZ_MivoImportDialog::CQZ_MivoImportDialog(CQZ_MivoWorkspaceUI* owner)
    : CQZ_FileOpenDialog(FILE_DIALOG_OPEN), workspace(owner) {}

CQZ_MivoImportDialog::~CQZ_MivoImportDialog() {
    // Runs while the preview member still exists, as it must let go of the groups before they are
    // deleted.
    ReleasePreviewGroups();
    if (shownPanel != nullptr) cairo_surface_destroy(shownPanel);
}

bool CQZ_MivoImportDialog::Show(std::unique_ptr<FILE_DIALOG_REQUEST> given, platform::HWND owner,
                                EVENT_HANDLER* handler) {
    // RunImportDialog passes null, so an empty request is made here to carry the filter rows.
    if (!given) given = std::make_unique<FILE_DIALOG_REQUEST>();
    given->flags |= FDR_FILTERS;
    given->filters = FILE_FILTER_LIST();
    AddImportFilterRows(given->filters);
    given->filterIndex = 0;
    const bool chosen = CQZ_FileOpenDialog::Show(std::move(given), owner, handler);
    // The panel's objects live only as long as the chooser.
    ReleasePreviewGroups();
    // Forgotten together with the groups. If the name stayed, pointing at the same file in a
    // second Show would skip the import and draw an empty list.
    importedFile.clear();
    sizeText.clear();
    return chosen;
}

// The callbacks set here capture this object, so the dialog must outlive the chooser's use of
// them. With the preview disabled by preference, the choices and the size text are not set either.
void CQZ_MivoImportDialog::PrepareChooser(platform::FILE_CHOOSER_REQUEST& chooser) {
    if (CQZ_Preferences::Global().disable_open_preview) {
        chooser.preview = nullptr;
        return;
    }
    chooser.preview = [this](const std::u16string& file, cairo_surface_t* target) {
        return PreviewPath(file, target);
    };
    // The order matters: OnChoiceChanged and choiceEnabled take index 0 as the preview box and 1
    // as the outlines box. The second can be used only while the first is on.
    chooser.choices = {
        {ResourceText(res::IDS_CHOOSER_PREVIEW).ToWString(), ImportPreviewOn(), true},
        {ResourceText(res::IDS_CHOOSER_SHOW_OUTLINES).ToWString(), ImportOutlinesOn(),
         ImportPreviewOn()},
    };
    chooser.choiceChanged = [this](size_t index, bool checked) { OnChoiceChanged(index, checked); };
    chooser.choiceEnabled = [](size_t index) { return index == 0 || ImportPreviewOn(); };
    chooser.previewText = [this] { return sizeText; };
}

void CQZ_MivoImportDialog::OnChoiceChanged(size_t index, bool checked) {
    if (index == 0) {
        ImportPreviewOn() = checked;
        if (!checked) sizeText.clear();
    } else if (index == 1) {
        ImportOutlinesOn() = checked;
    }
}

bool CQZ_MivoImportDialog::PreviewPath(const std::u16string& file, cairo_surface_t* target) {
    // The drawing code asks the target for its width and height, which cairo answers only for
    // image surfaces.
    if (target == nullptr || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    const std::u16string extension = LowerExtensionOf(file);
    if (IsProject(extension)) {
        CQZ_Image picture;
        // The test of the box comes first, so with the preview off the project file is not even
        // opened.
        const bool read = ImportPreviewOn() && ReadProjectPicture(CQZ_FilePath(file), picture);
        DrawPictureInPanel(target, read ? &picture : nullptr);
        sizeText.clear();
    } else if (const std::optional<std::string> pattern = PreviewPattern(extension)) {
        if (!ImportPreviewOn()) {
            FillPanel(target, 1.0);
            sizeText.clear();
        } else {
            // Importing can be slow, so a repaint of the same file, as after a change of the
            // outlines box, only draws the group already in memory.
            if (file != importedFile) {
                if (ImportPreview(file, extension))
                    importedFile = file;
                else
                    sizeText.clear();
            }
            DrawObjects(target);
        }
    } else {
        // Any other file, folders too, changes nothing.
        if (shownPanel == nullptr) {
            FillPanel(target, 1.0);
        } else {
            cairo_t* cr = cairo_create(target);
            cairo_set_source_surface(cr, shownPanel, 0, 0);
            // The source operator replaces the target's pixels, alpha included, where the default
            // one would blend with what was there.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            cairo_destroy(cr);
        }
        // Leaves before KeepPanel, since the panel shows the kept picture already, or just a blank
        // fill that need not be kept.
        return true;
    }
    KeepPanel(target);
    return true;
}

bool CQZ_MivoImportDialog::ImportPreview(const std::u16string& file,
                                         const std::u16string& extension) {
    IMPORT_JOB job;
    job.path = CQZ_FilePath(file);
    // Reads the optional without a test: the caller must have checked that PreviewPattern knows
    // this extension, as PreviewPath does.
    job.filterPattern = *PreviewPattern(extension);
    CQZ_MivoObject* group = RunImportJob(job);
    if (group == nullptr) return false;
    // The old group goes before the new one is added, so the list holds one group at most and
    // DrawObjects never paints two files at once.
    ReleasePreviewGroups();
    previewGroups.push_back(group);
    double width = 0, height = 0;
    group->GetSize(width, height);
    sizeText = SizeTextOf(width, height);
    return true;
}

void CQZ_MivoImportDialog::ReleasePreviewGroups() {
    preview.SetObjects(nullptr, preview.drawMode);
    for (CQZ_MivoObject* group : previewGroups) delete group;
    previewGroups.clear();
}

void CQZ_MivoImportDialog::DrawObjects(cairo_surface_t* target) {
    // The panel's size is set before the objects are handed over, and the off-screen picture is
    // read only after that.
    preview.offscreenWidth = cairo_image_surface_get_width(target);
    preview.offscreenHeight = cairo_image_surface_get_height(target);
    preview.SetObjects(&previewGroups, ImportOutlinesOn() ? 0u : OBJECT_PREVIEW_FILLED);
    cairo_t* cr = cairo_create(target);
    if (preview.surface.surface != nullptr) {
        // Completes pending drawing on the surface before it is read as a source.
        cairo_surface_flush(preview.surface.surface);
        cairo_set_source_surface(cr, preview.surface.surface, 0, 0);
    } else {
        // Without an off-screen picture the panel is painted plain white.
        cairo_set_source_rgb(cr, 1, 1, 1);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
}

void CQZ_MivoImportDialog::KeepPanel(cairo_surface_t* target) {
    // Drops the earlier copy first, so only one is held. The pixels are copied instead of keeping
    // a reference to the target, so later painting on it cannot change what was kept.
    if (shownPanel != nullptr) cairo_surface_destroy(shownPanel);
    const int width = cairo_image_surface_get_width(target);
    const int height = cairo_image_surface_get_height(target);
    shownPanel = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(shownPanel);
    cairo_surface_flush(target);
    cairo_set_source_surface(cr, target, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
}
