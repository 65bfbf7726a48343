// The main window's worker-thread jobs: imports (kind 1), image loads
// (kind 2) and project saves (kind 8), each worked on the worker thread
// behind the progress display and finished on the main thread afterwards.
#include <memory>

#include "editing/undo/undo_manager.h"
#include "foundation/prefs/preferences.h"
#include "importexport/framework/import_job.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "model/kinds/image.h"
#include "projectfile/base/mesk_codes.h"
#include "projectfile/choice/mesk_choice.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "ui/progress/progress_hud.h"
#include "workspace/window/workspace_ui.h"

// The job record's fields: firstPayload the file (a CQZ_FilePath owned by the
// job), secondPayload the document (save) or the object made (import, image
// load), value1 the writer or import flags, value3 the status of the write
// (0 written, else the writer's error code) or why an import read only part
// of its file (IMPORT_STOP), firstText the import filter.
namespace {

constexpr std::uint32_t kSaveWithoutWriting = 0x4000;
// The cut/draw type of the printed part of print-and-cut.
constexpr int kPrintedPart = 4;
// Placement of an imported object: at the mat's quarter point, or (import
// flag 0x8) where the file put it.
constexpr std::uint32_t kPlaceAtQuarterPoint = 0x50;
constexpr std::uint32_t kKeepImportedPosition = 0x10;

CQZ_FilePath* JobPath(CQZ_DialogWorkerThreadParams* params) {
    return static_cast<CQZ_FilePath*>(params->firstPayload);
}

void FreeJobPath(CQZ_DialogWorkerThreadParams* params) {
    delete JobPath(params);
    params->firstPayload = nullptr;
}

// The writer flags of a save: 1, 7 with 0x200, 5 with 0x1000 alone; plus 8
// (pictures named, not embedded) when the preferences ask for it.
std::int32_t WriterFlagsFor(std::uint32_t saveFlags) {
    std::int32_t flags = 1;
    if ((saveFlags & 0x200) != 0) {
        flags = 7;
    } else if ((saveFlags & 0x1000) != 0) {
        flags = 5;
    }
    if (!CQZ_Preferences::Global().embed_image_mesk) flags += 8;
    return flags;
}

// The job record made afresh for a job of the kind on a copy of the file,
// with the progress display over the main window.
void PrepareJob(CQZ_MivoWorkspaceUI& workspace, JOB_KIND kind, const CQZ_FilePath& path) {
    CQZ_DialogWorkerThreadParams& job = workspace.workerParams;
    job.Reset();
    auto settings = std::make_unique<PROGRESS_HUD_SETTINGS>();
    settings->callingWindow = workspace.window;
    settings->ownerWindow = workspace.window;
    job.jobKind = kind;
    job.dialog = &workspace;
    job.firstPayload = new CQZ_FilePath(path);
    job.hud = new CQZ_ProgressHUD(std::move(settings));
}

}  // namespace

// No document is needed to load the picture; placing it needs a page.
void CQZ_MivoWorkspaceUI::ImportFileWithProgress(const CQZ_FilePath& file) {
    PrepareJob(*this, JOB_IMAGE_LOAD, file);
    RunWorkerThread(&workerParams);
}

bool CQZ_MivoWorkspaceUI::SaveProjectToFile(const CQZ_FilePath& path, std::uint32_t saveFlags) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return false;
    if ((saveFlags & kSaveWithoutWriting) != 0) return true;
    PrepareJob(*this, JOB_PROJECT_SAVE, path);
    workerParams.secondPayload = document;
    workerParams.value1 = static_cast<std::uint64_t>(WriterFlagsFor(saveFlags));
    workerParams.value3 = MESK_ERROR_WRITE_FAILED;  // until the worker says otherwise
    RunWorkerThread(&workerParams);
    // A write that failed leaves the document changed and is reported by
    // the finishing step; the callers then keep the document open.
    return workerParams.value3 == MESK_ERROR_NONE;
}

void CQZ_MivoWorkspaceUI::DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* params) {
    if (params == nullptr) return;
    switch (params->jobKind) {
    case JOB_IMPORT: RunImportJob(params); break;
    case JOB_IMAGE_LOAD: RunImageLoadJob(params); break;
    case JOB_PROJECT_SAVE: RunProjectSaveJob(params); break;
    default: break;
    }
}

std::intptr_t CQZ_MivoWorkspaceUI::OnWorkerThreadDone(CQZ_DialogWorkerThreadParams* params) {
    if (params == nullptr) return 0;
    switch (params->jobKind) {
    case JOB_IMPORT: FinishImportJob(params); break;
    case JOB_IMAGE_LOAD: FinishImageLoadJob(params); break;
    case JOB_PROJECT_SAVE: FinishProjectSaveJob(params); break;
    default: break;
    }
    return 0;
}

void CQZ_MivoWorkspaceUI::RunProjectSaveJob(CQZ_DialogWorkerThreadParams* params) {
    const CQZ_FilePath* path = JobPath(params);
    auto* document = static_cast<PROJECT_DOCUMENT*>(params->secondPayload);
    std::int32_t status = MESK_ERROR_NO_WRITER;
    if (path != nullptr && document != nullptr)
        status = SaveProjectFile(*path, document, static_cast<MESK_WRITE_FLAGS>(params->value1));
    params->value3 = static_cast<std::uint64_t>(status);
    if (params->hud != nullptr) params->hud->SetPos(100);
}

void CQZ_MivoWorkspaceUI::FinishProjectSaveJob(CQZ_DialogWorkerThreadParams* params) {
    const CQZ_FilePath* path = JobPath(params);
    auto* document = static_cast<PROJECT_DOCUMENT*>(params->secondPayload);
    if (params->value3 != MESK_ERROR_NONE || path == nullptr || document == nullptr) {
        // Nothing was saved: the document keeps its path and stays changed.
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_PROJECT_SAVE_FAILED);
        FreeJobPath(params);
        return;
    }
    if (auto* manager = dynamic_cast<CQZ_UndoManager*>(document->undoManager.get())) {
        manager->saved = true;
        manager->openedDirty = false;
    }
    document->SetFilePath(*path);
    SetDocumentPath(*path);
    CQZ_Preferences::Global().recentProjects.Assign(recentProjects);
    RedrawProjectBar();
    RedrawPageBar();
    FreeJobPath(params);
}

void CQZ_MivoWorkspaceUI::PrepareImportJob(const CQZ_FilePath& file, const CQZ_String& pattern,
                                           std::uint32_t flags) {
    PrepareJob(*this, JOB_IMPORT, file);
    workerParams.firstText = pattern;
    workerParams.value1 = flags;
}

// The job's filter pattern picks the importer the import library installed;
// a pattern without one yields nothing.
void CQZ_MivoWorkspaceUI::RunImportJob(CQZ_DialogWorkerThreadParams* params) {
    params->secondPayload = nullptr;
    params->value3 = IMPORT_STOP_NONE;
    if (const CQZ_FilePath* path = JobPath(params)) {
        IMPORT_JOB job;
        job.path = *path;
        job.filterPattern = params->firstText.ToUtf8String();
        job.flags = static_cast<std::uint32_t>(params->value1);
        IMPORT_STOP stoppedBy = IMPORT_STOP_NONE;
        params->secondPayload = ::RunImportJob(job, &stoppedBy);
        params->value3 = static_cast<std::uint64_t>(stoppedBy);
    }
    FreeJobPath(params);
}

void CQZ_MivoWorkspaceUI::RunImageLoadJob(CQZ_DialogWorkerThreadParams* params) {
    const CQZ_FilePath* path = JobPath(params);
    auto image = std::make_unique<CQZ_MivoObjectImage>();
    params->secondPayload =
        path != nullptr && image->LoadFromFile(*path, nullptr) ? image.release() : nullptr;
    FreeJobPath(params);
}

namespace {

// Puts the job's object on the page; the failure box when there is none or
// the page does not take it. False when nothing was placed.
bool PlaceJobObject(CQZ_MivoWorkspaceUI& workspace, CQZ_DialogWorkerThreadParams* params,
                    std::uint32_t placement) {
    auto* object = static_cast<CQZ_MivoObject*>(params->secondPayload);
    params->secondPayload = nullptr;
    if (object != nullptr && workspace.AddObjectToPage(object, placement, 0.0, 0.0)) return true;
    delete object;
    ShowErrorBoxById(workspace.window, res::IDS_ERROR, res::IDS_IMAGE_LOAD_FAILED);
    return false;
}

}  // namespace

void CQZ_MivoWorkspaceUI::FinishImportJob(CQZ_DialogWorkerThreadParams* params) {
    if (auto* group = static_cast<CQZ_MivoObject*>(params->secondPayload))
        group->SetCutDrawType(kPrintedPart);
    const bool placed = PlaceJobObject(
        *this, params, (params->value1 & 0x8) != 0 ? kKeepImportedPosition : kPlaceAtQuarterPoint);
    // What was read is on the page; the user learns that it is not all.
    if (placed && params->value3 == IMPORT_STOP_FAULT)
        ShowErrorBoxById(window, res::IDS_WARNING, res::IDS_IMPORT_STOPPED_AT_FAULT);
    else if (placed && params->value3 == IMPORT_STOP_LIMIT)
        ShowErrorBoxById(window, res::IDS_WARNING, res::IDS_IMPORT_STOPPED_AT_LIMIT);
}

void CQZ_MivoWorkspaceUI::FinishImageLoadJob(CQZ_DialogWorkerThreadParams* params) {
    PlaceJobObject(*this, params, kPlaceAtQuarterPoint);
}
