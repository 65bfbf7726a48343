#pragma once
// CQZ_MivoImageFxDialog: the modal dialog of an image effect. It owns the
// effect and one undo step "FX" begun with a snapshot of the page; previews
// filter the selection's pictures into the dialog's own zoomable preview,
// OK puts the filtered pictures into their image objects and hands the step
// over, Cancel (and the close box) restores the page from the snapshot.
//
// CQZ_MivoImageFxDialog_DitherBase is the dither part of the black-and-white
// and grayscale dialogs: the dither, matrix and pattern lists, with the
// matrix and pattern shown only for ordered dithering.
#include <cstdint>
#include <memory>
#include <vector>

#include "appcontrols/preview/image_fx_preview.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoImageFx;
class CQZ_MivoImageFxDitherBaseSettings;
class CQZ_MivoImageFxSettings;
class CQZ_MivoWorkspaceUI;
class CQZ_UndoAction_Mivo;
class SELECTION_SET;

// The image-effect dialogs by kind (the workspace maps each to its template).
enum IMAGE_FX_DIALOG_KIND : std::int32_t {
    IMAGE_FX_DIALOG_NONE = 0,
    IMAGE_FX_DIALOG_BLACK_WHITE = 1,
    IMAGE_FX_DIALOG_BRIGHTNESS = 2,
    IMAGE_FX_DIALOG_GRAYSCALE = 3,
    IMAGE_FX_DIALOG_HALFTONE = 4,
};

// The rows of the matrix lists and the sizes they name.
inline constexpr int kImageFxMatrixSizes[] = {2, 4, 8};
// The row of a matrix size; -1 for a size without one.
int ImageFxMatrixRow(int size);

// An edit box and slider pair bound to one whole-number setting. A typed
// value outside the range is not taken: the slider moves to it (and stops at
// its end), or with `restoreRefused` the box shows the setting again.
struct IMAGE_FX_NUMBER {
    CQZ_ControlEditBox* box = nullptr;
    std::uint32_t slider = 0;
    int minimum = 0;
    int maximum = 0;
    int* value = nullptr;
    bool restoreRefused = false;
};

class CQZ_MivoImageFxDialog : public CQZ_Dialog {
public:
    CQZ_MivoImageFxDialog(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    ~CQZ_MivoImageFxDialog() override;

    bool CreateControls() override;
    bool InitControls() override;
    bool OnInitDialog() override;
    void UpdateControls() override;
    bool OnSize(int width, int height) override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnHScroll(platform::WPARAM code, platform::HWND control) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;

    // The dialog's edit box and slider pairs (none here).
    virtual std::vector<IMAGE_FX_NUMBER> Numbers() { return {}; }
    // Shows every pair's setting in its box and slider.
    void ShowNumbers();
    // OK hands the step to the workspace; anything else undoes it.
    virtual void Finish(std::int32_t result);
    virtual void OnAutoPreviewClicked();
    // False keeps the dialog open; nothing changes then.
    virtual bool OnOK();
    virtual bool OnCancel();
    virtual void OnPreviewClicked();
    virtual void Preview();

    // The one flag of every effect dialog, kept in the preferences.
    static bool AutoPreview();
    void PreviewIfAuto();
    // The effect takes the selection, the owners' transforms are baked as
    // the step records, and the preview shows its results.
    void AdoptEffect(std::unique_ptr<CQZ_MivoImageFx> made);
    CQZ_MivoImageFxSettings* Settings();
    // The number kind, owner notification, value handler and spin arrows.
    void SetUpBox(CQZ_ControlEditBox& box, EDIT_FILTER kind, int minimum, int maximum);
    void SetSliderRange(std::uint32_t sliderId, int minimum, int maximum);
    void MoveSlider(std::uint32_t sliderId, int position);
    int SliderPosition(std::uint32_t sliderId);
    // Selects the row in the list (none for -1).
    void SelectRow(CQZ_ControlDropList& list, int row);
    void ShowItem(std::uint32_t id, bool shown);

    CQZ_MivoControlImageFxPreview preview;
    CQZ_ControlScrollBar verticalScroll;
    CQZ_ControlScrollBar horizontalScroll;
    CQZ_ControlButton zoomInButton;
    CQZ_ControlButton zoomOutButton;
    CQZ_ControlButton zoomFitButton;
    CQZ_ControlCheckBox autoPreviewCheck;
    CQZ_ControlButton updatePreviewButton;
    CONTROL_LAYOUT layout;
    double unitFactor = 1.0;
    platform::RECT initialClientRect{};
    SELECTION_SET* selection;
    std::unique_ptr<CQZ_MivoImageFx> effect;
    std::unique_ptr<CQZ_UndoAction_Mivo> undoAction;
    CQZ_MivoWorkspaceUI* workspace;
    std::int32_t kind = IMAGE_FX_DIALOG_NONE;

private:
    void OnVerticalScroll(long position);
    void OnHorizontalScroll(long position);
    void RestorePage();
};

// The dither lists; the dialog calls these from its own operations.
class CQZ_MivoImageFxDialog_DitherBase {
public:
    explicit CQZ_MivoImageFxDialog_DitherBase(CQZ_MivoImageFxDialog* dialog) : owner(dialog) {}
    virtual ~CQZ_MivoImageFxDialog_DitherBase() = default;

    // Attached only where the template has the items.
    virtual bool CreateControls();
    virtual bool InitControls();
    // True when the command was one of the lists' changes.
    virtual bool OnCommand(std::uint32_t id, std::uint32_t notification);
    virtual void UpdateControls();
    virtual bool ApplyControls() { return true; }
    virtual void OnDitherChanged();
    virtual void OnMatrixChanged();
    virtual void OnPatternChanged();

    CQZ_ControlDropList ditherList;
    CQZ_ControlDropList matrixList;
    CQZ_ControlDropList patternList;
    CQZ_ControlStaticText matrixLabel;
    CQZ_ControlStaticText patternLabel;
    CQZ_MivoImageFxDialog* owner;

private:
    CQZ_MivoImageFxDitherBaseSettings* DitherSettings();
    void ShowOrderedLists();
};
