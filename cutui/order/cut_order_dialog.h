#pragma once
// CQZ_MivoCutPathSorterDialog: the "Cut Order" dialog. It shows the paths of
// one job of a built job list in the order the machine will cut them, in a
// list and in a picture that can play the cut step by step, and lets the
// user choose how they are ordered (closest to or farthest from the origin,
// or the layer order; compound paths kept together; inner paths first;
// roller movement kept small within a threshold). It changes no job: OK
// writes the order settings into the document, where the device reads them
// for the real cut; Cancel keeps nothing.
//
// A step position on the slider names a row and a phase: with "Show moves"
// each row has four steps (half the move, the whole move, the path, the
// path cut), without it two (the path, the path cut).
#include <cstdint>
#include <memory>
#include <vector>

#include "cutter/sort/cut_object_sorter.h"
#include "cutui/preview/cut_order_preview.h"
#include "model/document/cut_order_settings.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/control_list_view.h"
#include "ui/controls/measure_box.h"
#include "ui/controls/slider.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoCutJobList;
struct CUT_JOB;

// Play states.
enum CUT_ORDER_PLAY : std::int32_t {
    CUT_ORDER_STOPPED = 0,
    CUT_ORDER_PLAYING = 1,
    CUT_ORDER_PAUSED = 2,
};

// Play speeds (the speed box's rows).
enum CUT_ORDER_SPEED : std::int32_t {
    CUT_ORDER_SLOW = 0,
    CUT_ORDER_NORMAL = 1,
    CUT_ORDER_FAST = 2,
};

// The play timer.
inline constexpr std::uintptr_t kCutOrderTimerId = 11125;
// The smallest roller threshold, inches.
inline constexpr double kMinimumRollerThreshold = 0.01;

class CQZ_MivoCutPathSorterDialog : public CQZ_Dialog, public CQZ_MivoCutOrderPreviewHost {
public:
    // The jobs (at least one) must have been built; neither is owned.
    CQZ_MivoCutPathSorterDialog(PROJECT_DOCUMENT* document, CQZ_MivoCutJobList* jobs);
    ~CQZ_MivoCutPathSorterDialog() override;

    platform::INT_PTR RunModal(platform::HWND owner);

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnSize(int width, int height) override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;

    int GetAnimationState() override { return playState; }
    PROJECT_DOCUMENT* GetPreviewDocument() override { return document; }

    // 0 inches, 1 millimetres, 2 centimetres; another unit keeps the factor
    // and shows inches.
    void SetUnits(std::int32_t unit);
    // The job's cut paths into the sorter, sorted by the dialog's settings.
    void LoadSorter(CUT_JOB& job);
    // The rows from the sorter, the slider back to 0.
    void FillPathList();
    // The settings from the controls, sorted again.
    void Resort();
    // The step at a slider position over what the preview shows.
    void ShowStep(int position);
    void OnPlayPause();
    void OnStop();
    void OnTimerTick();
    void OnSliderMoved();
    void OnShowMoves();
    void OnRowClicked(int row);
    void OnJobChosen();
    int StepsPerRow() const { return showMoves != 0 ? 4 : 2; }
    int SliderPosition();
    int SliderMaximum();

    CQZ_ControlDropList jobBox;
    CQZ_ControlDropList orderBox;
    CQZ_ControlCheckBox keepCompoundBox;
    CQZ_ControlCheckBox innerFirstBox;
    CQZ_ControlCheckBox minimizeRollerBox;
    CQZ_ControlEditBoxMeasure thresholdBox;
    CQZ_ControlButton okButton;
    CQZ_MivoControlCutPathSorterPreview preview;
    CQZ_ControlListView pathList;
    CQZ_ControlButton playButton;
    CQZ_ControlButton stopButton;
    CQZ_ControlDropList speedBox;
    CQZ_ControlSlider slider;
    CQZ_ControlCheckBox showMovesBox;
    // Cancel moves with OK, so the two never overlap.
    CQZ_ControlPlaceholder cancelPlace;
    CONTROL_LAYOUT layout;
    platform::RECT createdClient{};

    PROJECT_DOCUMENT* document = nullptr;
    CUT_OBJECT_SORTER sorter;
    CQZ_MivoCutJobList* jobs = nullptr;
    int shownJob = 0;
    std::vector<CQZ_MivoCutObjectSorterEntry*> rows;
    CUT_ORDER_SETTINGS settings;
    std::vector<std::unique_ptr<CUT_JOB>> jobCopies;
    double unitFactor = 1.0;
    std::int32_t speed = CUT_ORDER_NORMAL;
    std::int32_t playState = CUT_ORDER_STOPPED;
    std::uint8_t showMoves = 0;

private:
    void SetSlider(int maximum, int position);
    void SelectRow(int row);
    void ShowThreshold();
    void SetPlayIcon(bool playing);
    void AddRows(CQZ_MivoCutObjectSorterEntry* entry);
    bool IsChecked(int id);
};
