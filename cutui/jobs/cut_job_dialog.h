#pragma once
// The dialog the cut loop shows before each job of a cut of several jobs
// (template 975 "Job"): which job comes next, a zoomable preview of its
// paths, its colour swatch and name, the pen a drawing job uses, and the
// job's tool settings in the shared material controls, where the user may
// still change them for this job. The answer is the modal result: Cut (or
// Draw), Skip Job or Stop.
//
// CQZ_MivoCutColorJobDialog holds the job part (counter, name, swatch,
// preview and its view buttons, the answers); CQZ_MivoCutColorJobDialog4
// adds the editable tool settings and writes them back into the job. Only
// the second is ever made.
#include <cstdint>

#include "cutui/material/material_controls.h"
#include "cutui/preview/cut_preview.h"
#include "cutui/preview/cut_preview_data.h"
#include "ui/controls/button.h"
#include "ui/controls/control_image.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoCutJobList;
class CQZ_MivoCutter;
class CQZ_MivoCutterSettings;
class CQZ_MivoDevice;
struct CUT_JOB;
struct PROJECT_DOCUMENT;

// The answers (the modal result).
enum : std::int32_t {
    CUT_JOB_DIALOG_CUT = 1490,
    CUT_JOB_DIALOG_STOP = 1491,
    CUT_JOB_DIALOG_SKIP = 1493,
};

inline constexpr std::uint32_t kCutJobDialogTemplate = 975;
inline constexpr std::uint32_t kCutJobDialogNumber = 2918;

class CQZ_MivoCutColorJobDialog : public CQZ_Dialog {
public:
    CQZ_MivoCutColorJobDialog(PROJECT_DOCUMENT* document, CQZ_MivoDevice* device,
                              CQZ_MivoCutJobList* jobs, std::int32_t jobIndex,
                              CQZ_MivoCutterSettings* settings);

    // Modal on template 975: 1490, 1491, 1493, or IDCANCEL when the window
    // was closed.
    platform::INT_PTR RunModal(platform::HWND owner);

    virtual void EndWithResult(std::int32_t code) { EndModal(code); }
    virtual void AttachJobControls();
    // The job part alone: counter, swatch, "Preset: " and the name, the
    // preview of the job's paths, then the layout and the mat in view.
    virtual void ShowJob();
    virtual void LayoutJobControls();
    void EndOk() { EndWithResult(1); }
    void EndCancel() { EndWithResult(2); }

    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t id, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;

    // The view buttons.
    void ZoomIn();
    void ZoomOut();
    void ZoomToDesign();
    void ZoomToMat();

    // The job shown; null when the index lies outside the list.
    CUT_JOB* Job() const;
    CQZ_MivoCutter* Cutter() const;
    // The counter line: "Job (index + 1 of count):".
    void ShowCounter();

    CQZ_ControlImage swatch;
    CQZ_MivoControlCutPreview preview;
    CQZ_ControlScrollBar verticalBar;
    CQZ_ControlScrollBar horizontalBar;
    CQZ_MivoControlCutPreviewScrollView previewScroll;
    CQZ_MivoControlCutPreviewData previewData;
    CQZ_ControlStaticText nameText;
    CQZ_ControlStaticText counterText;
    CQZ_ControlButton cutButton;
    CQZ_ControlButton zoomInButton, zoomOutButton, zoomDesignButton, zoomMatButton;

    PROJECT_DOCUMENT* document;
    CQZ_MivoDevice* device;
    CQZ_MivoCutJobList* jobs;
    std::int32_t jobIndex;
    CQZ_MivoCutterSettings* settings;
    CONTROL_LAYOUT layout;
    platform::RECT layoutClient{};

protected:
    void ScrollPreviewTo(int x, int y);
    // The job's paths, the cut mode, the job list and the device.
    void FillPreviewData(CUT_JOB* job);
    // A picture of the swatch control's size painted by the job.
    void ShowSwatch(const CUT_JOB& job);
};

class CQZ_MivoCutColorJobDialog4 : public CQZ_MivoCutColorJobDialog,
                                   public CQZ_MivoCutSettingsMaterialControls4 {
public:
    CQZ_MivoCutColorJobDialog4(PROJECT_DOCUMENT* document, CQZ_MivoDevice* device,
                               CQZ_MivoCutJobList* jobs, std::int32_t jobIndex,
                               CQZ_MivoCutterSettings* settings);

    // The material controls' own message operations stay callable.
    using CQZ_MivoCutSettingsMaterialControls4::OnCommand;
    using CQZ_MivoCutSettingsMaterialControls4::OnNotify;

    bool OnInitDialog() override;
    void ShowJob() override { LayoutJobControls(); }
    bool OnCommand(std::uint32_t id, DIALOG_MESSAGE& message) override;
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool OnNotify(platform::WPARAM id, platform::NMHDR* header) override;
    bool OnValueStep(std::uint32_t id, double value) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    void UpdateControls() override;
    // Writes the edited tool data into the job unless the job's settings are
    // read-only (a preset job or one of the builder's fixed kinds); true.
    bool ApplyControls() override;
    // A preset job whose objects all carry a preset puts the cutter
    // settings back as they were when the job was shown.
    void EndWithResult(std::int32_t code) override;
    void AttachJobControls() override;

    CQZ_ControlStaticText cutColorText;
    CQZ_ControlImage penImage;
    CQZ_ControlStaticText penColorText;
    CQZ_ControlStaticText penNameText;
    std::int32_t objectsWithoutPreset = 0;
    std::int32_t presetCount = 0;

private:
    void ShowJobRows(CUT_JOB* job);
    void CountJobPresets(CUT_JOB& job);
};
