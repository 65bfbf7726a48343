#pragma once
// The Pattern Fill window: the user picks a pattern from the patterns
// library ("My Patterns") or from a picture file ("Load Image"), sets where
// the tiles start, their size, rotation, skew, an optional row or column
// offset and mirroring. Preview gives the selected objects the fill at
// once; OK gives it and records one undo step; Cancel puts back what the
// objects had when the window opened.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "library/browser/library_tabs.h"
#include "library/patterns/pattern_fill.h"
#include "appcontrols/menu_button/menu_button.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_image.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/measure_box.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_FilePath;
class CQZ_MivoControlFillButton4;
class CQZ_MivoFileEntry;
class CQZ_MivoObject;
class CQZ_MivoMyPatternsViewUI;
class CQZ_MivoMyPatternsView_MyLibrary;
class CQZ_MivoMyPatternsView_Image;
class CQZ_MivoWorkspaceUI;
class CQZ_UndoAction_Mivo;
class SELECTION_SET;

// The window's results.
enum : int { PATTERN_FILL_OK = 1, PATTERN_FILL_CANCEL = 2 };
// The dialog number of the window's run.
inline constexpr std::uint32_t kPatternFillDialogNumber = 2923;
// The tab strip's height above the panes, and the gap above the settings.
inline constexpr int kPatternTabStripHeight = 28;
inline constexpr int kPatternPaneGap = 8;
inline constexpr int kPatternBasePaneHeight = 300;

class CQZ_MivoMyPatternsUI : public CQZ_Dialog {
public:
    // Without `givenAction` the window records the selection's appearance
    // into an action of its own; with one, it shares that action (whose
    // owner finishes it) and only undoes it on Cancel.
    CQZ_MivoMyPatternsUI(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection,
                         CQZ_MivoControlFillButton4* fillButton, CQZ_UndoAction_Mivo* givenAction);
    ~CQZ_MivoMyPatternsUI() override;

    // Starts the window's own action when none was given; the main window's
    // hooks below must answer by then (a subclass's overrides run).
    void BeginUndo();

    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;

    virtual void NotifyCurrentPane(int /*value*/) {}
    virtual bool AttachControls();
    virtual void SetUpControls();
    // The fill in the controls, its pattern chosen.
    virtual void RefreshControls();
    virtual void ShowPatternPreview(CQZ_MivoFileEntry* entry);
    virtual void EndWithResult(int result);
    // A finished download: "mivopat" goes to the My Patterns pane; false.
    virtual bool OnDownloadFinished(const CQZ_FilePath& path);
    virtual bool ReloadTestFolder();
    virtual CQZ_MivoMyPatternsViewUI* GetCurrentPane() { return currentPane; }
    virtual bool SelectPane(int index);
    // Every pane rebuilds (after a logout) or resets.
    virtual bool ReloadPanes();
    virtual bool ResetPanes();
    virtual bool ListPatternFileIds(std::vector<std::int32_t>& ids);
    virtual void ChoosePattern(CQZ_MivoFileEntry* entry);
    virtual int GetSettingsTop();
    virtual void ApplyToSelection();
    virtual void PreviewOnSelection();
    virtual void OnOffsetTypeChanged();
    virtual void UpdateUnitLabels();
    // Document unit kind: 0 inches, 1 millimetres, 2 centimetres.
    virtual void SetUnits(std::int32_t unitKind);

    // What the window asks of the main window; tests answer themselves.
    virtual std::unique_ptr<CQZ_UndoAction_Mivo> CreateUndoAction();
    virtual void AddUndoAction(std::unique_ptr<CQZ_UndoAction_Mivo> action);
    virtual std::int32_t DocumentUnit();
    virtual void RedrawMat();

    // Selected objects, a group counting its members.
    int CountSelected();
    CQZ_MivoFileEntry* ChosenEntry() const { return chosenEntry; }
    CQZ_UndoAction_Mivo* UndoActionInUse() const;
    const std::vector<CQZ_MivoMyPatternsViewUI*>& GetPanes() const { return panes; }

    std::vector<CQZ_MivoMyPatternsViewUI*> panes;
    CQZ_MivoMyPatternsViewUI* currentPane = nullptr;
    CQZ_MivoWorkspaceUI* workspace;
    SELECTION_SET* selection;
    CQZ_MivoControlFillButton4* fillButton;
    PATTERN_FILL fill;
    std::unique_ptr<CQZ_UndoAction_Mivo> ownAction;
    CQZ_UndoAction_Mivo* givenAction;
    CQZ_MivoMyPatternsView_MyLibrary* myPatternsPane = nullptr;
    CQZ_MivoMyPatternsView_Image* loadImagePane = nullptr;
    CQZ_MivoFileEntry* chosenEntry = nullptr;  // owned by its pane's folder
    // Each selected leaf's pattern fill (or none) when the window opened:
    // Cancel puts them back, as the appearance records alone leave a
    // previewed pattern on an object that had none.
    std::vector<std::pair<CQZ_MivoObject*, std::unique_ptr<CQZ_PatternFillRecord>>> openingFills;
    int basePaneHeight = kPatternBasePaneHeight;
    double unitFactor = 1.0;

    CQZ_ControlEditBoxMeasure xBox, yBox, widthBox, heightBox, offsetBox;
    CQZ_ControlEditBox rotateBox, skewBox;
    CQZ_ControlDropList offsetTypeList;
    CQZ_ControlStaticText xUnit, yUnit, widthUnit, heightUnit, offsetUnit;
    CQZ_ControlCheckBox mirrorHBox, mirrorVBox;
    CQZ_ControlImage imageControl;
    CQZ_ControlStaticText titleText, subtitleText;
    CQZ_ControlStaticText originGroup;

protected:
    // Each box's value in inches (lengths) or degrees; false without a number.
    bool ReadLength(CQZ_ControlEditBoxMeasure& box, double& inches);
    void ShowLength(CQZ_ControlEditBoxMeasure& box, double inches);
    // The image into the image control, fitted.
    void ShowImage(const CQZ_Image* image);
    // Step 4 of UpdateControls: the fill's picture in the Load Image pane.
    bool ChooseFillImage();
};

// The tab strip's view of the window.
class CQZ_MivoMyPatternsDialog;
class CQZ_MivoMyPatternsTabsOwner : public CQZ_MivoLibraryTabsOwner {
public:
    explicit CQZ_MivoMyPatternsTabsOwner(CQZ_MivoMyPatternsDialog* dialog) : dialog(dialog) {}
    int GetPaneCount() override;
    std::u16string GetPaneTitle(int index) override;
    int GetCurrentPane() override;
    void SelectPane(int index) override;

private:
    CQZ_MivoMyPatternsDialog* dialog;
};

class CQZ_MivoMyPatternsDialog : public CQZ_MivoMyPatternsUI {
public:
    CQZ_MivoMyPatternsDialog(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection,
                             CQZ_MivoControlFillButton4* fillButton,
                             CQZ_UndoAction_Mivo* givenAction);
    ~CQZ_MivoMyPatternsDialog() override;

    // Runs the window modally (template 501) over the owner.
    platform::INT_PTR Run(platform::HWND owner);

    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnInitDialog() override;
    bool OnSize(int width, int height) override;
    bool OnMouseMove(int x, int y, platform::WPARAM keys) override;
    bool CreateControls() override;
    bool InitControls() override;
    void EndWithResult(int result) override;
    bool SelectPane(int index) override;
    void ChoosePattern(CQZ_MivoFileEntry* entry) override;
    // Makes the My Patterns and Load Image panes and lists them.
    virtual bool CreatePanes();

    CQZ_MivoMyPatternsTabsOwner tabsOwner{this};
    CQZ_MivoControlMyPatternsTabs tabBar{&tabsOwner};
    CQZ_MivoMenuButton menuButton;
    CONTROL_LAYOUT layout;
    std::unique_ptr<CQZ_MivoMyPatternsView_MyLibrary> ownedMyPatterns;
    std::unique_ptr<CQZ_MivoMyPatternsView_Image> ownedLoadImage;
    platform::RECT initialClient{};

private:
    void ShowPaneMenu(CQZ_MivoMenuButton* button);
};
