// The Import command: the file chooser, and the road each chosen file takes
// by its extension into the current document.
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/app_folders.h"
#include "importexport/framework/import_job.h"
#include "importexport/importers/mtc_importer.h"
#include "importexport/importers/pdf_importer.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "ui/file_dialog/file_dialog.h"
#include "workspace/window/design_archive.h"
#include "workspace/window/import_export_dialogs.h"
#include "workspace/window/import_dialog.h"
#include "workspace/window/import_routing.h"
#include "workspace/window/workspace_ui.h"

namespace {

// Placement of a plot file's group: where the file put it.
constexpr std::uint32_t kPlotPlacement = 16;

}  // namespace

// The answer tells whether the dialog ended with a choice, not whether the import worked: what
// ImportByExtension returns is dropped.
bool CQZ_MivoWorkspaceUI::RunImportDialog() {
    // The hints section explains importing while the dialog is open.
    if (panels) panels->ShowToolHint(10);
    EndToolOperation();
    auto* dialog = new CQZ_MivoImportDialog(this);
    CQZ_FilePath chosen;
    const bool shown = dialog->Show(nullptr, window, nullptr);
    // Copied into a local path because the result is reached through the dialog, which is released
    // on the next line. The import then starts with the chooser already gone.
    if (shown && dialog->result && dialog->result->chosen) chosen = dialog->result->path;
    dialog->Release();
    if (!chosen.IsEmpty()) ImportByExtension(chosen);
    return shown;
}

// For most kinds true means only that the file was handed on, not that anything was imported. The
// plot route passes on its real outcome, and the SVG route answers false when there is no page to
// import to.
bool CQZ_MivoWorkspaceUI::ImportByExtension(const CQZ_FilePath& file) {
    const IMPORT_ROUTE route = ImportRouteFor(file.GetExtension());
    const CQZ_String pattern = CQZ_String::FromUtf8(route.pattern);
    switch (route.kind) {
    case IMPORT_ROUTE_PROJECT: return OpenOrImportProject(file, true);
    case IMPORT_ROUTE_SVG: return ImportFile(file, 0);
    case IMPORT_ROUTE_PICTURE: ImportFileWithProgress(file); return true;
    case IMPORT_ROUTE_CONTENT: OpenContentFile(file); return true;
    case IMPORT_ROUTE_PLOT: return ImportPlotFile(file);
    case IMPORT_ROUTE_PDF: ImportPdfFile(file); return true;
    case IMPORT_ROUTE_MTC: ImportMtcFile(file); return true;
    case IMPORT_ROUTE_DXF: ImportDxfFile(file); return true;
    // The one kind here that uses the route's own pattern; the other branches call methods that
    // bring their own.
    case IMPORT_ROUTE_WORKER: StartImportJob(file, pattern, 0); return true;
    // Only OpenFileByType acts on the outline kind. Here it is refused like an extension that has
    // no route.
    case IMPORT_ROUTE_OUTLINE:
    case IMPORT_ROUTE_NONE: break;
    }
    return false;
}

// Without the dialogs installed the first page (or design) is read with the
// stored settings.
void CQZ_MivoWorkspaceUI::ImportPdfFile(const CQZ_FilePath& file) {
    const std::int32_t pages = CountPdfPages(file);
    // With one page, or a count below that, there is nothing to choose and the job starts at once.
    // From two pages on the dialog is tried first, and its false answer falls through to the same
    // job.
    if (pages >= 2 && GetImportExportDialogs().RunPageImport(*this, file, pages, false)) return;
    StartImportJob(file, CQZ_String(u"*.pdf"), 0);
}

void CQZ_MivoWorkspaceUI::ImportMtcFile(const CQZ_FilePath& file) {
    // This importer serves only to count the designs; the job below is given just the path and the
    // pattern.
    CQZ_MivoObjectImporterMtc counter;
    const std::int32_t designs = counter.GetDesignCount(file);
    // The last argument tells the shared page dialog that it is choosing among designs, not PDF
    // pages.
    if (designs >= 2 && GetImportExportDialogs().RunPageImport(*this, file, designs, true)) return;
    StartImportJob(file, CQZ_String(u"*.mtc"), 0);
}

void CQZ_MivoWorkspaceUI::ImportDxfFile(const CQZ_FilePath& file) {
    // A true answer must end the command here: the dialog places its objects itself, so starting
    // the job as well would import the file a second time.
    if (GetImportExportDialogs().RunDxfImport(*this, file)) return;
    StartImportJob(file, CQZ_String(u"*.dxf"), 0);
}

// This method and the similar ones below fix the importer by their pattern and never look at the
// file's extension. They ask nothing and, like StartImportJob, do nothing without a current page.
void CQZ_MivoWorkspaceUI::ImportPesFile(const CQZ_FilePath& file) {
    StartImportJob(file, CQZ_String(u"*.pes"), 0);
}
void CQZ_MivoWorkspaceUI::ImportJefFile(const CQZ_FilePath& file) {
    StartImportJob(file, CQZ_String(u"*.jef"), 0);
}
void CQZ_MivoWorkspaceUI::ImportDstFile(const CQZ_FilePath& file) {
    StartImportJob(file, CQZ_String(u"*.dst"), 0);
}
void CQZ_MivoWorkspaceUI::ImportExpFile(const CQZ_FilePath& file) {
    StartImportJob(file, CQZ_String(u"*.exp"), 0);
}
void CQZ_MivoWorkspaceUI::ImportSewFile(const CQZ_FilePath& file) {
    StartImportJob(file, CQZ_String(u"*.sew"), 0);
}
void CQZ_MivoWorkspaceUI::ImportVipFile(const CQZ_FilePath& file) {
    StartImportJob(file, CQZ_String(u"*.vip"), 0);
}
void CQZ_MivoWorkspaceUI::ImportHusFile(const CQZ_FilePath& file) {
    StartImportJob(file, CQZ_String(u"*.hus"), 0);
}
void CQZ_MivoWorkspaceUI::ImportXxxFile(const CQZ_FilePath& file) {
    StartImportJob(file, CQZ_String(u"*.xxx"), 0);
}

// False does not mean failure here: the PDF, worker and SVG branches answer false even after
// starting an import. Callers can read true as success only for the outline and content kinds,
// since the project branch answers true whatever happens.
bool CQZ_MivoWorkspaceUI::OpenFileByType(const CQZ_FilePath& file) {
    const IMPORT_ROUTE route = OpenByTypeRouteFor(file.GetExtension());
    switch (route.kind) {
    case IMPORT_ROUTE_PROJECT: return OpenOrImportProject(file, true);
    case IMPORT_ROUTE_PDF: ImportPdfFile(file); return false;
    case IMPORT_ROUTE_WORKER: StartImportJob(file, CQZ_String::FromUtf8(route.pattern), 0); return false;
    case IMPORT_ROUTE_SVG: ImportFile(file, 0); return false;
    // With true the picture is kept and grouped with its cut outline, instead of the outline being
    // added alone.
    case IMPORT_ROUTE_OUTLINE: return ImportImageAsOutline(file, true);
    case IMPORT_ROUTE_CONTENT: return OpenContentFile(file) != nullptr;
    // Picture, plot, MTC and DXF kinds end here too and do nothing, although ImportByExtension
    // handles them.
    default: return false;
    }
}

bool CQZ_MivoWorkspaceUI::RunPlaceImageDialog() {
    auto request = std::make_unique<FILE_DIALOG_REQUEST>();
    request->flags = FDR_FILTERS | FDR_TITLE;
    CQZ_String title;
    // A missing title resource falls back to fixed English text, so the chooser always has a
    // title.
    if (!title.LoadResource(600)) title = CQZ_String(u"Choose an image");
    request->title = title;
    const std::vector<std::u16string> images = {u"*.bmp", u"*.gif", u"*.jpg", u"*.png", u"*.tiff"};
    request->filters.AddGroup(u"All Images", images);
    for (const std::u16string& pattern : images) request->filters.AddPattern(pattern);
    request->filters.AddAllFiles();
    auto* dialog = new CQZ_FileOpenDialog(FILE_DIALOG_OPEN);
    CQZ_FilePath chosen;
    const bool shown = dialog->Show(std::move(request), window, nullptr);
    if (shown && dialog->result && dialog->result->chosen) chosen = dialog->result->path;
    dialog->Release();
    // The file goes straight to the picture import without a look at its extension, also when it
    // was picked through the row for all files.
    if (!chosen.IsEmpty()) ImportFileWithProgress(chosen);
    return shown;
}

bool CQZ_MivoWorkspaceUI::RunLoadFontDialog() {
    auto request = std::make_unique<FILE_DIALOG_REQUEST>();
    // The title flag is left out because this request sets no title.
    request->flags = FDR_FILTERS;
    request->filters.AddGroup(u"Font Files (*.ttf, *.otf, *.opf)", {u"*.ttf", u"*.otf", u"*.opf"});
    request->filters.AddPattern(u"*.ttf");
    request->filters.AddPattern(u"*.otf");
    request->filters.AddAllFiles();
    auto* dialog = new CQZ_FileOpenDialog(FILE_DIALOG_OPEN);
    CQZ_FilePath chosen;
    const bool shown = dialog->Show(std::move(request), window, nullptr);
    if (shown && dialog->result && dialog->result->chosen) chosen = dialog->result->path;
    dialog->Release();
    if (!chosen.IsEmpty()) InstallFontFile(chosen);
    return shown;
}

void CQZ_MivoWorkspaceUI::StartImportJob(const CQZ_FilePath& file, const CQZ_String& pattern,
                                         std::uint32_t flags) {
    // Returns without a word when there is no page, so callers that must report this, such as
    // ImportFile, check for the page themselves first.
    if (CurrentEditPage() == nullptr) return;
    // The thread is given nothing but the address of workerParams, so the job has to be prepared
    // before it starts.
    PrepareImportJob(file, pattern, flags);
    RunWorkerThread(&workerParams);
}

bool CQZ_MivoWorkspaceUI::ImportFile(const CQZ_FilePath& file, std::uint32_t flags) {
    // With no document open, an SVG import first makes an untitled one to receive the drawing. The
    // other imports in this class do not do this and need a page to be there already.
    if (GetCurrentDocument() == nullptr && documents != nullptr) {
        auto document = std::make_unique<PROJECT_DOCUMENT>();
        // The name is set while the document is still held here; AddDocument takes it over and
        // leaves the local pointer null.
        documents->NextUntitledName(document->name);
        SaveViewCentre();
        documents->AddDocument(std::move(document));
        OnDocumentActivated(1);
    }
    // Asked again after the possible new document, since StartImportJob could not tell the caller
    // that there was no page.
    if (CurrentEditPage() == nullptr) return false;
    StartImportJob(file, CQZ_String(u"*.svg"), flags);
    return true;
}

bool CQZ_MivoWorkspaceUI::ImportPlotFile(const CQZ_FilePath& file) {
    if (CurrentEditPage() == nullptr) return false;
    IMPORT_JOB job;
    job.path = file;
    job.filterPattern = "*.plt";
    // Runs the importer directly and waits for its group, unlike the formats that go through the
    // worker thread. This is why the method can answer whether the plot really reached the page.
    CQZ_MivoObject* group = ::RunImportJob(job);
    if (group == nullptr) return false;
    if (AddObjectToPage(group, kPlotPlacement, 0.0, 0.0)) return true;
    // The page did not take the group, so it still belongs to this method and has to be deleted
    // here.
    delete group;
    return false;
}

// Always answers true, as the outcome of OpenFile is not looked at. Both flags are set together
// for a file going into the current document, and neither is set otherwise.
bool CQZ_MivoWorkspaceUI::OpenOrImportProject(const CQZ_FilePath& file, bool intoCurrent) {
    OpenFile(file, intoCurrent ? (OPEN_INTO_CURRENT | OPEN_USE_CURRENT) : 0, 0);
    return true;
}

bool CQZ_MivoWorkspaceUI::ImportDesignArchive(const CQZ_FilePath& archive) {
    const APP_FOLDERS& folders = GetAppFolders();
    // The second folder is found by adding 1 to the first index, so the two partner folders must
    // stay neighbours in the folder table.
    const CQZ_FilePath sellers[2] = {folders.folders[APP_FOLDER_PARTNER_CONTENT_FIRST],
                                     folders.folders[APP_FOLDER_PARTNER_CONTENT_FIRST + 1]};
    CQZ_FilePath result;
    int seller = -1;
    // The library window shows the result folder once it is built.
    return UnpackDesignArchive(archive, sellers, result, seller);
}
