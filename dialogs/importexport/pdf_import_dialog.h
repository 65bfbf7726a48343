#pragma once
// CQZ_MivoImportPdfDialog: "Import PDF": the page of a file of two or more
// pages, chosen with four navigation buttons or by number, with an outline
// preview of each page visited (kept until the dialog goes); OK imports the
// page afresh on the worker and puts it on the current page.
// CQZ_MivoImportMtcDialog: the same for the designs of a design container,
// titled "Import MTC".
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "appcontrols/preview/object_preview.h"
#include "foundation/files/file_path.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoObject;
class CQZ_MivoObjectImporter;
class CQZ_MivoWorkspaceUI;

// The log number the page dialogs run under.
inline constexpr std::uint32_t kPageImportLogNumber = 2216;

class CQZ_MivoImportPdfDialog : public CQZ_Dialog {
public:
    CQZ_MivoImportPdfDialog(CQZ_MivoWorkspaceUI* workspace, const CQZ_FilePath& path,
                            std::int32_t pageCount);
    ~CQZ_MivoImportPdfDialog() override;

    bool OnInitDialog() override;
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnClose() override;
    void DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* params) override;
    std::intptr_t OnWorkerThreadDone(CQZ_DialogWorkerThreadParams* params) override;

    virtual void Finish(std::intptr_t result);
    virtual void OnFirstPage();
    virtual void OnPreviousPage();
    virtual void OnNextPage();
    virtual void OnLastPage();
    virtual void OnPreviewToggled();
    virtual void BuildPreview();
    virtual bool RunImport();
    // The cached group of the current page, or the page imported now (null
    // when it cannot be read); the cache owns it.
    virtual CQZ_MivoObject* GetPageGroup(std::uint32_t flags);
    virtual std::unique_ptr<CQZ_MivoObjectImporter> CreateImporter();

    // Writes the number into the box and makes it the current page.
    void GoToPage(int page);

    CQZ_DialogWorkerThreadParams workerParams;
    CQZ_ControlButton firstButton;
    CQZ_ControlButton previousButton;
    CQZ_ControlButton nextButton;
    CQZ_ControlButton lastButton;
    CQZ_ControlEditBox pageBox;
    CQZ_ControlStaticText pageCountText;
    CQZ_MivoControlObjectPreview preview;
    bool previewOn = false;
    CQZ_MivoWorkspaceUI* workspace;
    const CQZ_FilePath& path;
    std::int32_t pageCount;
    std::int32_t currentPage = 1;
    std::map<int, std::unique_ptr<CQZ_MivoObject>> pageCache;
    std::vector<CQZ_MivoObject*> previewList;
};

class CQZ_MivoImportMtcDialog : public CQZ_MivoImportPdfDialog {
public:
    using CQZ_MivoImportPdfDialog::CQZ_MivoImportPdfDialog;
    bool InitControls() override;
    std::unique_ptr<CQZ_MivoObjectImporter> CreateImporter() override;
};
