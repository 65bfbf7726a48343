#pragma once
// CQZ_MivoAutotrace4Dialog: the Trace Image dialog. It chooses the source
// picture (a file, the selected image object or the page's background
// picture), keeps the trace settings of the workspace's record in its
// boxes, shows the prepared bitmap and the traced outlines in its preview,
// and runs the preparations and traces on its worker thread behind the
// progress display; OK adds the outlines to the page, Save as SVG writes
// them to a file.
#include <cstdint>
#include <memory>

#include "dialogs/trace/trace_palette.h"
#include "dialogs/trace/trace_pipeline.h"
#include "dialogs/trace/trace_preview.h"
#include "ui/controls/control_image.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/control_scroll_view.h"
#include "ui/dialogs/dialog.h"
#include "ui/progress/dialog_worker.h"

class CQZ_MivoWorkspaceUI;

// The workspace's trace settings while the program runs, and the copy the
// dialog takes each time it opens (Restore Settings).
struct TRACE_SETTINGS_RECORDS {
    TRACE_PARAMS current;
    TRACE_PARAMS snapshot;
};
// The process's records; the mode starts from the main window's kept mode.
TRACE_SETTINGS_RECORDS& TraceSettingsRecords();
void CopyTraceParams(TRACE_PARAMS& target, const TRACE_PARAMS& source);

class CQZ_MivoAutotrace4Dialog : public CQZ_Dialog, public CQZ_TracePipeline {
public:
    CQZ_MivoAutotrace4Dialog(CQZ_MivoWorkspaceUI* workspace, TRACE_SETTINGS_RECORDS& records);
    ~CQZ_MivoAutotrace4Dialog() override;

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool OnSize(int width, int height) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnClose() override;
    void DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* params) override;
    std::intptr_t OnWorkerThreadDone(CQZ_DialogWorkerThreadParams* params) override;

    virtual CQZ_MivoControlAutotrace4Preview* GetPreview() { return &preview; }
    virtual CQZ_ControlImage* GetSourceThumbnail() { return &thumbnail; }
    // The picture fitted into the thumbnail control.
    virtual void ShowSourceThumbnail(const CQZ_Image& image);
    void ReportError(const char16_t* caption, const char16_t* text) override;
    void ShowHoverColor(uint32_t colorref) override;
    void CommitPickedColor(uint32_t colorref) override;
    bool OnDrawItem(platform::WPARAM controlId, platform::DRAWITEMSTRUCT* item) override;

    // The source.
    void OnSourceImageLoaded();
    void ChooseImageFile();
    // What a confirmed file choice does (also the tests' way in).
    void OnImageFileChosen(const CQZ_FilePath& path);
    void LoadSelectedImage();
    void TraceBackgroundImage();

    // Preparation and jobs.
    void RequestPreparation();
    void ShowPreparedImage();
    void StartFinalTrace();
    void StartPreviewTrace();
    void StartSvgExport(const CQZ_FilePath& path);
    void ChooseSvgFile();
    void OnSvgFileChosen(const CQZ_FilePath& path);
    void OnContinuePromptAnswered(int answer);
    void CloseWithResult(int result);

    // Controls.
    void EnableControls(bool enable);
    void ApplyModeLayout();
    void OnModeChanged();
    void OnResampleChanged();
    void OnEditModeChanged(bool force);
    void OnContrastChanged(int value);
    void Rebuild();
    void RestoreSettings();
    void StartColorPick();
    void OnSourceOpacityChanged();
    // Smooth, Detail or the single-line threshold changed.
    void OnSmoothOrDetailChanged();

    CQZ_MivoWorkspaceUI* workspace;
    TRACE_PARAMS* snapshot;
    CQZ_MivoControlAutotrace4Preview preview;
    CQZ_MivoControlAutotrace4Palette palette;
    CQZ_ControlScrollView previewHost;
    CQZ_ControlScrollView paletteHost;
    CQZ_ControlScrollBar previewVerticalBar;
    CQZ_ControlScrollBar previewHorizontalBar;
    CQZ_ControlScrollBar paletteBar;
    CQZ_ControlImage thumbnail;
    CQZ_ControlImage pickSwatch;  // the colour under the pointer during a pick
    CQZ_DialogWorkerThreadParams workerParams;
    // Run Update Preview once the dialog is up or a chosen file is loaded.
    bool updatePreviewPending = false;
    // The file dialogs and message boxes answer on the main thread; a test
    // sets the answer of "Continue Tracing?" here instead (-1: ask).
    int continueAnswer = -1;
    bool closing = false;
    CONTROL_LAYOUT layout;
    platform::RECT initialClient{};
    platform::HWND tooltipWindow = nullptr;
    // The zoom buttons' icons, in, out and fit.
    platform::HICON zoomIcons[3] = {nullptr, nullptr, nullptr};

private:
    void BuildLayout();
    void AddTooltips();
    void StartJob(int32_t kind, const CQZ_FilePath* path);
    void ShowPreparedInPreview();
    void StorePreferences();
    int BoxValue(int id, bool* valid = nullptr) const;
    bool Checked(int id) const;
    void ShowItem(int id, bool show);
    void EnableItem(int id, bool enable);
    void OnPreviewScrolled(long position);
    void OnPaletteScrolled(long position);
};
