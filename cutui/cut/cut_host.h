#pragma once
// What the cut UI needs of the main window that owns it: its window, the
// current document, the cut jobs of the current page, the cut-error
// messages, the end of a cut run, and the dialogs of the cut (shown by the
// main window's dialog host; a dialog that is not there answers false).
#include <cstdint>

#include "platform/winsys/winsys.h"

class CQZ_MivoCutJobList;
class CQZ_MivoCutter;
class CQZ_MivoCutterSettings;
class CQZ_MivoCutUI;
class CQZ_MivoDevice;
class CQZ_MivoRegMarks;
struct PROJECT_DOCUMENT;

// The answers of the job dialog.
enum : std::int32_t {
    CUT_JOB_ANSWER_CUT = 1490,
    CUT_JOB_ANSWER_STOP = 1491,
    CUT_JOB_ANSWER_SKIP = 1493,
};

class CQZ_MivoCutHost {
public:
    virtual ~CQZ_MivoCutHost() = default;

    virtual platform::HWND GetMainWindowHandle() = 0;
    virtual PROJECT_DOCUMENT* GetCurrentDocument() = 0;
    // Fills the job list from the current page for the cutter; true.
    virtual bool PrepareCutJobs(CQZ_MivoCutter& cutter, CQZ_MivoCutJobList& jobList) = 0;
    // The cut settings changed since the last cut (the main window then
    // refreshes); the flag is cleared by the call.
    virtual bool TakeCutSettingsChanged() { return false; }
    // The message of a failed cut's error code (the cutter-not-found
    // dialog for 18 and 19).
    virtual void ShowCutError(std::int32_t modelKind, std::int32_t errorCode) = 0;
    // A cut run has ended (the progress display is gone): the page refreshes.
    virtual void OnCutRunEnded() {}
    // Builds the cutter's registration marks around the document's current
    // page as a print of that page builds them (on the paper it prints on,
    // for marks placed by the paper); false when nothing was built. Without
    // a printer the marks keep the paper they have.
    virtual bool BuildRegMarksForPage(CQZ_MivoRegMarks& marks, PROJECT_DOCUMENT& document);

    // The dialogs of the cut. Each answers false when it has none to show.
    // The cut settings dialog hands its end code to the cut UI's
    // OnCutCommand itself.
    virtual bool ShowCutSettingsDialog(CQZ_MivoCutUI& cutUI, PROJECT_DOCUMENT* document,
                                       CQZ_MivoCutJobList& jobList, CQZ_MivoDevice& device) = 0;
    // The cutter settings and the test cut answer their end code through
    // `endCode`.
    virtual bool ShowCutterSettingsDialog(CQZ_MivoCutter& cutter, std::int32_t& endCode) = 0;
    virtual bool ShowTestCutDialog(CQZ_MivoCutter& cutter, CQZ_MivoDevice& device,
                                   std::int32_t& endCode) = 0;
    // The print-and-cut dialog before a cut with the registration marks: its
    // end code through `endCode` (1 or 1451, "Next", cuts the job list's
    // jobs with the marks). The program has none: the cut ends there.
    virtual bool ShowPrintAndCutDialog(CQZ_MivoCutJobList& /*jobList*/, std::int32_t& /*endCode*/) {
        return false;
    }
    virtual bool ShowSetOriginDialog(CQZ_MivoDevice& device) = 0;
    virtual bool ShowReplaceToolDialog(CQZ_MivoDevice& device) = 0;
    // The job dialog before job `index`: its answer (CUT_JOB_ANSWER_*), or
    // false when there is no job dialog.
    virtual bool RunJobDialog(PROJECT_DOCUMENT* document, CQZ_MivoDevice& device,
                              CQZ_MivoCutJobList& jobList, std::int32_t index,
                              CQZ_MivoCutterSettings& settings, std::int32_t& answer) = 0;
};
