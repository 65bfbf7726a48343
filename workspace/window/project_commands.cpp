// The project file commands of the main window: new, open, close, close
// all, save, save as and revert, with the save-changes question and the
// pending action that runs once it is settled.
#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "editing/autosave/auto_save.h"
#include "editing/undo/undo_manager.h"
#include "foundation/files/program_folders.h"
#include "foundation/prefs/preferences.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "model/services/cutter_list.h"
#include "model/text/font_cache.h"
#include "model/text/font_replacements.h"
#include "platform/winsys/window.h"
#include "projectfile/base/mesk.h"
#include "projectfile/choice/mesk_choice.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "ui/file_dialog/file_dialog.h"
#include "workspace/window/document_mat_settings.h"
#include "workspace/window/document_undo.h"
#include "workspace/window/image_missing_dialog.h"
#include "workspace/window/open_project_dialog.h"
#include "workspace/window/workspace_dialogs.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// Save writes these in place; any other extension asks for a name.
constexpr std::array<const char16_t*, 8> kInPlaceExtensions = {
    u"mesk5", u"drvq5", u"fnp5", u"fns5", u"tlvk", u"qndl", u"pelr", u"orvane"};

// Reader flag of a read into the current document, and of one that also
// uses the current document as the target.
constexpr MESK_READ_FLAGS kReadIntoCurrent = MESK_READ_IMPORT;
constexpr MESK_READ_FLAGS kReadIntoCurrentTarget = MESK_READ_IMPORT | MESK_READ_IMPORT_MARK;
// The reader's status when files the project needs are missing.
constexpr std::int32_t kReaderMissingFiles = 3;
// Save As proposes the current name only when it is shorter than this.
constexpr std::size_t kLongestProposedName = 62;

bool SameLetters(const std::u16string& a, const char16_t* b) {
    const std::u16string other = b;
    if (a.size() != other.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        if (lower(a[i]) != lower(other[i])) return false;
    }
    return true;
}

// Asks which installed font replaces each font the project names that the
// font list lacks, in name order; the chosen fonts replace the missing ones
// on every page.
void AskForMissingFonts(CQZ_MivoWorkspaceUI& window, PROJECT_DOCUMENT& document,
                        std::map<std::u16string, FONT_INFO*>& missing) {
    CQZ_WorkspaceDialogFactory* factory = WorkspaceDialogFactory();
    if (factory == nullptr || window.documents == nullptr) return;
    const FONT_LIST& fonts = window.FontCache().allFonts;
    FONT_REPLACEMENTS replacements;
    for (auto& [name, replacement] : missing) {
        if (name.empty() || IndexOfFontName(fonts, name) >= 0) continue;
        CQZ_String chosen;
        if (!factory->AskFontReplacement(window, CQZ_String(name), chosen)) continue;
        const int index = IndexOfFontName(fonts, chosen.view());
        if (index < 0) continue;
        replacement = fonts[static_cast<std::size_t>(index)].get();
        replacements.fonts[name] = replacement;
    }
    if (!replacements.fonts.empty()) document.ApplyTextSettingToAllPages(&replacements, nullptr);
}

bool IsInPlaceExtension(const CQZ_FilePath& path) {
    const std::u16string extension = path.GetExtension();
    return std::any_of(kInPlaceExtensions.begin(), kInPlaceExtensions.end(),
                       [&](const char16_t* known) { return SameLetters(extension, known); });
}


// A question from the string table; its answer (IDYES, IDNO, IDCANCEL).
// The box's second button is its default unless `firstDefault` says so.
int Ask(HWND owner, std::uint32_t style, std::uint32_t captionId, std::uint32_t textId,
        bool firstDefault = false) {
    int answer = IDCANCEL;
    MESSAGE_BOX* request = InitMessageBox(new MESSAGE_BOX, owner, style, nullptr, &answer);
    request->firstButtonDefault = firstDefault;
    ShowMessageBoxById(request, captionId, textId);
    return answer;
}

// The save request of Save and Save As: the name, "mesk5" and its filter.
std::unique_ptr<FILE_DIALOG_REQUEST> ProjectSaveRequest(const std::u16string& initialName) {
    auto request = std::make_unique<FILE_DIALOG_REQUEST>();
    request->flags = FDR_INITIAL_NAME | FDR_DEFAULT_EXTENSION | FDR_FILTERS;
    request->initialName.Assign(initialName);
    request->defaultExtension.Assign(u"mesk5");
    request->filters.AddGroup(u"*.mesk5", {u"*.mesk5"});
    return request;
}

}  // namespace

bool CQZ_MivoWorkspaceUI::IsDocumentUnsaved(const PROJECT_DOCUMENT* document) {
    if (document == nullptr || !document->undoManager) return false;
    const auto* manager = dynamic_cast<const CQZ_UndoManager*>(document->undoManager.get());
    if (manager == nullptr) return false;
    const bool hasSteps = manager->currentIndex > 0 &&
                          manager->currentIndex - 1 <= manager->GetActionCount();
    return (hasSteps || manager->openedDirty) && !manager->saved;
}

bool CQZ_MivoWorkspaceUI::NewProject() {
    if (documents == nullptr) return true;
    // The installed dialog asks for the name and mat and adds the document;
    // without one a new blank document opens.
    if (std::unique_ptr<CQZ_Dialog> dialog =
            CreateWorkspaceDialog(WORKSPACE_DIALOG_NEW_PROJECT, *this, nullptr)) {
        ShowWorkspaceDialog(*this, WORKSPACE_DIALOG_NEW_PROJECT, std::move(dialog));
        return true;
    }
    auto document = std::make_unique<PROJECT_DOCUMENT>();
    documents->NextUntitledName(document->name);
    SaveViewCentre();
    documents->AddDocument(std::move(document));
    OnDocumentActivated(1);
    return true;
}

bool CQZ_MivoWorkspaceUI::OpenProject() {
    RunOpenProjectDialog();
    pendingAction = PENDING_NONE;
    return true;
}

bool CQZ_MivoWorkspaceUI::CloseProject() {
    pendingAction = PENDING_CLOSE;
    AskSaveChanges(PENDING_CLOSE, nullptr, 0);
    return true;
}

bool CQZ_MivoWorkspaceUI::CloseAllProjects() {
    pendingAction = PENDING_CLOSE_ALL;
    AskSaveChanges(PENDING_CLOSE_ALL, nullptr, 0);
    return true;
}

bool CQZ_MivoWorkspaceUI::AskSaveChanges(std::int32_t action, const CQZ_FilePath* path,
                                         std::uint32_t flags) {
    actionOutcome = kActionUndecided;
    pendingAction = action;
    pendingOpenFlags = static_cast<std::int32_t>(flags);
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) {
        OnSaveChangesAnswer(IDNO);
        return false;
    }
    if (path != nullptr) pendingFilePath = *path;
    if (!IsDocumentUnsaved(document)) {
        OnSaveChangesAnswer(IDNO);
        return false;
    }
    if (window != nullptr) SetForegroundWindow(window);
    // Enter keeps the work: Yes, not No, is the default answer.
    OnSaveChangesAnswer(Ask(window, MB_YESNOCANCEL | MB_ICONWARNING | MB_SETFOREGROUND,
                            res::IDS_SAVE_CHANGES_TITLE, res::IDS_SAVE_CHANGES_PROMPT, true));
    return true;
}

void CQZ_MivoWorkspaceUI::OnSaveChangesAnswer(int answer) {
    // A close or quit the user called off is dropped: kept pending, the
    // next save of the project would carry it out unasked.
    if (answer == IDCANCEL) {
        actionOutcome = kActionCancelled;
        pendingAction = PENDING_NONE;
        return;
    }
    if (answer == IDYES) {
        // SaveProject runs the pending action itself once the file is written.
        if (!SaveProject() && actionOutcome.load() != kActionCancelled)
            actionOutcome = kActionUndecided;
        if (actionOutcome.load() != kActionProceed) pendingAction = PENDING_NONE;
        return;
    }
    actionOutcome = kActionProceed;
    RunPendingAction();
}

void CQZ_MivoWorkspaceUI::RunPendingAction() {
    const std::int32_t action = pendingAction;
    pendingAction = PENDING_NONE;
    switch (action) {
    case PENDING_OPEN_DIALOG: RunOpenProjectDialog(); break;
    case PENDING_OPEN_FILE: {
        const CQZ_FilePath path = pendingFilePath;
        OpenProjectFile(path, pendingOpenFlags);
        break;
    }
    case PENDING_QUIT:
        CloseCurrentDocument();
        if (actionOutcome.load() == kActionCancelled) break;
        if (GetCurrentDocument() == nullptr) {
            Shutdown(true);
        } else {
            AskSaveChanges(PENDING_QUIT, nullptr, 0);
        }
        break;
    case PENDING_RESET: ResetDocument(); break;
    case PENDING_CLOSE: CloseCurrentDocument(); break;
    case PENDING_CLOSE_ALL:
        CloseCurrentDocument();
        if (actionOutcome.load() != kActionCancelled && GetCurrentDocument() != nullptr)
            CloseAllProjects();
        break;
    default: break;
    }
}

bool CQZ_MivoWorkspaceUI::SaveProject() {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document != nullptr && !document->filePath.IsEmpty() && document->filePath.Exists() &&
        IsInPlaceExtension(document->filePath)) {
        CQZ_FilePath target = document->filePath;
        if (target.HasMemoryData()) {
            const std::u16string name = target.GetFileName();
            MakeTempFilePath(target, name.c_str(), false);
        }
        if (!SaveProjectToFile(target, 3)) {
            actionOutcome = kActionUndecided;
            return false;
        }
        actionOutcome = kActionProceed;
        RunPendingAction();
        CQZ_Preferences::Global().recentProjects.Assign(recentProjects);
        return true;
    }
    std::u16string name = document != nullptr ? document->name.c_str() : u"Untitled";
    name += u".mesk5";
    RunSaveDialog(ProjectSaveRequest(name));
    return true;
}

bool CQZ_MivoWorkspaceUI::SaveProjectAs() {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    std::u16string name = u"Untitled.mesk5";
    if (document != nullptr && !document->filePath.IsEmpty() && document->filePath.Exists()) {
        const std::u16string current = document->filePath.GetFileName(FILE_NAME_LOCAL_COPY);
        if (current.size() < kLongestProposedName) name = current;
    }
    RunSaveDialog(ProjectSaveRequest(name));
    return true;
}

bool CQZ_MivoWorkspaceUI::RunSaveDialog(std::unique_ptr<FILE_DIALOG_REQUEST> request) {
    auto* dialog = new CQZ_FileSaveDialog(FILE_DIALOG_SAVE);
    CQZ_FilePath chosen;
    if (dialog->Show(std::move(request), window, nullptr) && dialog->result)
        chosen = dialog->result->path;
    dialog->Release();
    if (chosen.IsEmpty()) {
        actionOutcome = kActionCancelled;
        return false;
    }
    if (!SaveProjectToFile(chosen, 0)) {
        actionOutcome = kActionUndecided;
        return false;
    }
    actionOutcome = kActionProceed;
    RunPendingAction();
    return true;
}

bool CQZ_MivoWorkspaceUI::RunOpenProjectDialog() {
    auto* dialog = new CQZ_MivoOpenMeskDialog(this);
    CQZ_FilePath chosen;
    if (dialog->Show(OpenProjectRequest(), window, nullptr) && dialog->result)
        chosen = dialog->result->path;
    dialog->Release();
    if (chosen.IsEmpty()) return false;
    return OpenFile(chosen, 0, 0);
}

bool CQZ_MivoWorkspaceUI::RevertProject() {
    if (window != nullptr) SetForegroundWindow(window);
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document != nullptr) {
        if (!document->filePath.IsEmpty() && document->filePath.Exists()) {
            const CQZ_FilePath path = document->filePath;
            OpenProjectFile(path, OPEN_REVERT);
        }
        return true;
    }
    OnRevertAnswer(Ask(window, MB_YESNO | MB_ICONWARNING | MB_SETFOREGROUND,
                       res::IDS_PROJECT_ALREADY_OPEN_TITLE, res::IDS_PROJECT_ALREADY_OPEN));
    return true;
}

void CQZ_MivoWorkspaceUI::OnRevertAnswer(int answer) {
    if (answer != IDYES) return;
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document != nullptr && (document->filePath.IsEmpty() || !document->filePath.Exists()))
        OnDocumentActivated(1);
}

bool CQZ_MivoWorkspaceUI::OpenProjectFile(const CQZ_FilePath& path, std::int32_t flags) {
    if ((flags & OPEN_INTO_CURRENT) == 0 && documents != nullptr && !path.IsEmpty()) {
        if (PROJECT_DOCUMENT* open = documents->FindDocumentByPath(path)) {
            const auto* manager = dynamic_cast<const CQZ_UndoManager*>(open->undoManager.get());
            const bool hasSteps = manager != nullptr && manager->currentIndex > 0 &&
                                  manager->currentIndex - 1 <= manager->GetActionCount();
            if (hasSteps) {
                alreadyOpenPath = path;
                OnAlreadyOpenAnswer(Ask(window, MB_YESNO | MB_ICONWARNING | MB_SETFOREGROUND,
                                        res::IDS_PROJECT_ALREADY_OPEN_TITLE,
                                        res::IDS_PROJECT_ALREADY_OPEN));
            } else {
                OnDocumentActivated(2);
            }
            return true;
        }
    }
    PROJECT_DOCUMENT* current = GetCurrentDocument();
    std::unique_ptr<PROJECT_DOCUMENT> created;
    PROJECT_DOCUMENT* target = current;
    if ((flags & (OPEN_INTO_CURRENT | OPEN_USE_CURRENT)) == 0 || current == nullptr) {
        created = std::make_unique<PROJECT_DOCUMENT>();
        target = created.get();
        if ((flags & OPEN_INTO_CURRENT) != 0 && documents != nullptr) {
            documents->AddDocument(std::move(created));
            OnDocumentActivated(1);
        }
    }
    if (path.IsEmpty() || !path.Exists()) {
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_PROJECT_FILE_INVALID);
        return false;
    }
    if ((flags & OPEN_INTO_CURRENT) == 0 && (flags & OPEN_TEMPORARY_COPY) == 0)
        target->SetFilePath(path);
    MESK_READ_FLAGS readFlags = MESK_READ_NONE;
    if ((flags & OPEN_INTO_CURRENT) != 0)
        readFlags = (flags & OPEN_USE_CURRENT) != 0 ? kReadIntoCurrentTarget : kReadIntoCurrent;
    // Score lines stay score lines only for a primary cutter that scores.
    const CQZ_CutterRecord* cutter = GetPrimaryCutter();
    if (cutter == nullptr || !cutter->CanScore()) readFlags |= MESK_READ_SCORE_TO_CUT;
    auto reader = std::make_unique<CQZ_MivoMeskReader>();
    if (reader->Read(path, target, readFlags)) {
        // From here on the open-document list owns a document this call made.
        if (created) pendingOpenDocument = std::move(created);
        openedFilePath = path;
        return FinishProjectOpen(std::move(reader), flags);
    }
    const CQZ_MivoMesk* version = reader->GetObject();
    if (version != nullptr && version->errorCode == kReaderMissingFiles) {
        const int answer = Ask(nullptr, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, res::IDS_ERROR,
                               res::IDS_MISSING_FILES_PROMPT);
        if (created) pendingOpenDocument = std::move(created);
        openedFilePath = path;
        OnRequiredFilesAnswer(answer, std::move(reader), flags);
        return true;
    }
    ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_PROJECT_UNREADABLE);
    return false;
}

bool CQZ_MivoWorkspaceUI::OnRequiredFilesAnswer(int answer,
                                                std::unique_ptr<CQZ_MivoMeskReader> reader,
                                                std::int32_t flags) {
    // The store's requirements page opens through the show-web-page
    // operation, which this window leaves empty.
    (void)answer;
    return FinishProjectOpen(std::move(reader), flags);
}

void CQZ_MivoWorkspaceUI::OnAlreadyOpenAnswer(int answer) {
    if (answer != IDYES || documents == nullptr) {
        OnDocumentActivated(2);
        return;
    }
    // The document found by its path is reloaded, whichever one is current now.
    const CQZ_FilePath path = alreadyOpenPath;
    PROJECT_DOCUMENT* found = documents->FindDocumentByPath(path);
    if (found == nullptr) return;
    if (CQZ_UndoManager_Mivo* manager = DocumentUndoManager(found)) manager->DeleteUndoFiles(true);
    documents->CloseDocument(found->number);
    OpenProjectFile(path, 0);
}

bool CQZ_MivoWorkspaceUI::FinishProjectOpen(std::unique_ptr<CQZ_MivoMeskReader> reader,
                                            std::int32_t flags) {
    std::unique_ptr<PROJECT_DOCUMENT> opened = std::move(pendingOpenDocument);
    if ((flags & OPEN_INTO_CURRENT) == 0 && opened && documents != nullptr) {
        SaveViewCentre();
        PROJECT_DOCUMENT* document = opened.get();
        documents->AddDocument(std::move(opened));
        document->UpdateCutArea();
        CQZ_CutterRecord* primary = GetPrimaryCutter();
        document->toolData.cutterModelCode = primary != nullptr ? primary->GetModelCode() : 0;
    }
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return false;
    // Pictures the project could not find: the user is asked where each went.
    if (reader != nullptr && reader->GetObject() != nullptr &&
        !reader->GetObject()->context.missingImages.empty())
        AskForMissingImages(window, reader->GetObject()->context.missingImages);
    if (reader != nullptr && reader->GetObject() != nullptr &&
        !reader->GetObject()->context.missingFonts.empty())
        AskForMissingFonts(*this, *document, reader->GetObject()->context.missingFonts);
    // A mat larger than the program takes was cut down or refused on
    // reading: the user learns that what lies beyond it stays but is not cut.
    if (reader != nullptr && reader->GetMatLimit().cut) {
        const MAT_LIMIT& limit = reader->GetMatLimit();
        ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, window, MB_OK | MB_ICONINFORMATION,
                                          nullptr, nullptr),
                           res::IDS_MAT_LIMITED_TITLE, res::IDS_MAT_LIMITED, limit.fileWidth,
                           limit.fileHeight, limit.width, limit.height);
    }
    CQZ_UndoManager_Mivo* manager = DocumentUndoManager(document);
    if ((flags & OPEN_INTO_CURRENT) == 0) {
        if ((flags & OPEN_TEMPORARY_COPY) != 0) {
            document->ResetFileName();
        } else {
            SetDocumentPath(document->filePath);
            CQZ_Preferences::Global().recentProjects.Assign(recentProjects);
        }
        if (manager != nullptr) manager->Clear();
        EnableUndoItems(false);
        EnableRedoItems(false);
        SetCurrentTool(0, 0);
    }
    RedrawProjectBar();
    RedrawPageBar();
    RebuildPageMenu();
    ApplyMatSize(document->matWidth / 1000.0, document->matHeight / 1000.0, 0);
    std::int32_t mediaWidth = document->materialWidth;
    std::int32_t mediaHeight = document->materialHeight;
    if (mediaWidth > document->matWidth || mediaHeight > document->matHeight) {
        const std::int32_t width = std::min(mediaWidth, document->matWidth);
        const std::int32_t height = std::min(mediaHeight, document->matHeight);
        if (width >= 1000 && height >= 1000) {
            mediaWidth = width;
            mediaHeight = height;
        }
    }
    const bool autoScale = CQZ_Preferences::Global().auto_scale_mat_to_fit_window;
    ApplyMaterialSize(mediaWidth / 1000.0, mediaHeight / 1000.0, !autoScale);
    UpdatePropertiesBar(false);
    if (manager != nullptr) {
        manager->DeleteUndoFiles(false);
        // Every page of what was read, at once: the auto-save record of a
        // new document is made here, and later edits write their page only.
        AutoSaveDocument(document, AUTO_SAVE_ALL_PAGES);
    }
    if ((flags & OPEN_TEMPORARY_COPY) != 0) {
        if (manager != nullptr) manager->openedDirty = true;
        openedFilePath.DeleteFile();
    }
    if (autoScale) {
        FitToWindow(0);
    } else {
        SetScrollPositions(0, 0);
    }
    ShowWelcomeScreen(false);
    return true;
}

bool CQZ_MivoWorkspaceUI::CloseCurrentDocument() {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document != nullptr && documents != nullptr) {
        StoreDocumentMatSettings(*document, CQZ_Preferences::Global());
        if (CQZ_UndoManager_Mivo* manager = DocumentUndoManager(document)) manager->DeleteUndoFiles(true);
        documents->CloseDocument(document->number);
    }
    OnDocumentActivated(2);
    return true;
}

bool CQZ_MivoWorkspaceUI::SetDocumentPath(const CQZ_FilePath& path) {
    if (!recentProjects.Add(path)) return false;
    RebuildRecentProjectsMenu();
    const CQZ_String& text = CQZ_Preferences::Global().display_full_settings_path
                                 ? CQZ_String(path.GetPath().c_str())
                                 : CQZ_String(path.GetFileName().c_str());
    SetTitleText(text.c_str());
    return true;
}
