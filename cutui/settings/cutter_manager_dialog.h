#pragma once
// CQZ_MivoCutterManagerDialog: "Manage My Cutters". The user picks a machine
// family and one of its models, adds it to the list of cutters, removes one
// or all; additions and removals change the user's list at once. Done saves
// and has the main window rebuild its cutter menu when something changed.
#include <cstdint>
#include <functional>

#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_list_view.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoCutter;
struct CUTTER_LIST;

// What the main window does after Done.
struct CUTTER_MANAGER_HOOKS {
    // Saves the preferences, rebuilds the cutter menu, applies the current
    // cutter; called only when the list changed.
    std::function<void()> listChanged;
    // The cutter family added last asks for a material size (thousandths).
    std::function<void(std::int32_t width, std::int32_t height)> materialSize;
};

class CQZ_MivoCutterManagerDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoCutterManagerDialog(CUTTER_MANAGER_HOOKS hooks);

    platform::INT_PTR RunModal(platform::HWND owner);

    bool CreateControls() override;
    bool InitControls() override;
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;
    bool OnClose() override;

    virtual void EndWithResult(platform::INT_PTR code);
    void FillList();
    void OnBrandChosen();
    void OnAdd();
    void OnRemove();
    void OnRemoveAll();
    void UpdateRemoveButton();

    CQZ_ControlListView cutterList;
    CQZ_ControlButton addButton;
    CQZ_ControlButton removeButton;
    CQZ_ControlButton removeAllButton;
    CQZ_ControlDropList brandBox;
    CQZ_ControlDropList modelBox;
    CUTTER_MANAGER_HOOKS hooks;
    bool modified = false;
    CQZ_MivoCutter* addedLast = nullptr;
};
