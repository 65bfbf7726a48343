#pragma once
// The main window as the cut UI's host: it owns the cut UI and answers it
// with the current document, the jobs of the current page, the cut-error
// messages and the installed cut dialogs.
#include <string>

#include "cutui/cut/cut_host.h"
#include "cutui/cut/cut_ui.h"

class CQZ_MivoWorkspaceUI;

class CQZ_WorkspaceCutHost : public CQZ_MivoCutHost {
public:
    explicit CQZ_WorkspaceCutHost(CQZ_MivoWorkspaceUI& workspace) : workspace(workspace) {}

    platform::HWND GetMainWindowHandle() override;
    PROJECT_DOCUMENT* GetCurrentDocument() override;
    bool PrepareCutJobs(CQZ_MivoCutter& cutter, CQZ_MivoCutJobList& jobList) override;
    void ShowCutError(std::int32_t modelKind, std::int32_t errorCode) override;
    void OnCutRunEnded() override;
    bool BuildRegMarksForPage(CQZ_MivoRegMarks& marks, PROJECT_DOCUMENT& document) override;
    bool ShowCutSettingsDialog(CQZ_MivoCutUI& cutUI, PROJECT_DOCUMENT* document,
                               CQZ_MivoCutJobList& jobList, CQZ_MivoDevice& device) override;
    bool ShowCutterSettingsDialog(CQZ_MivoCutter& cutter, std::int32_t& endCode) override;
    bool ShowTestCutDialog(CQZ_MivoCutter& cutter, CQZ_MivoDevice& device,
                           std::int32_t& endCode) override;
    bool ShowSetOriginDialog(CQZ_MivoDevice& device) override;
    bool ShowReplaceToolDialog(CQZ_MivoDevice& device) override;
    bool RunJobDialog(PROJECT_DOCUMENT* document, CQZ_MivoDevice& device,
                      CQZ_MivoCutJobList& jobList, std::int32_t index,
                      CQZ_MivoCutterSettings& settings, std::int32_t& answer) override;

    CQZ_MivoCutUI& CutUI() { return cutUI; }

private:
    // The queue a print of the current page goes to; empty without one.
    std::string PrintQueueOfThePage();

    CQZ_MivoWorkspaceUI& workspace;
    CQZ_MivoCutUI cutUI{*this};
};
