#pragma once
// The property sections of the side bar: the section base (a child dialog
// that the side bar moves between group containers and its own floating
// window), the floating window, and the broadcast object that owns the
// seven sections and relays the main window's events to them.
#include <array>
#include <cstdint>
#include <memory>

#include "panels/sidebar/prop_view.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoPropertiesUI4;
class CQZ_MivoPropertiesSectionUI4;
class CQZ_MivoPropSideBarUI;
class CQZ_MivoWorkspaceUI;
struct PROP_GROUP_COLUMN;

// A section taken out of the side bar: a tool window owned by the main
// window, showing the section's floating column in its own view.
class CQZ_MivoPropertiesSectionWindow4 : public CQZ_Dialog {
public:
    CQZ_MivoPropertiesSectionWindow4(CQZ_MivoPropertiesUI4* owner, PROP_GROUP_COLUMN* column);
    ~CQZ_MivoPropertiesSectionWindow4() override;

    // Modeless from its template, owned by `ownerWindow`, hidden.
    bool Create(platform::HWND ownerWindow);
    bool OnInitDialog() override;
    // Hides the window; the entry stays floating.
    bool OnClose() override;
    bool OnSize(int width, int height) override;
    virtual int GetPreferredHeight() { return preferredHeight; }
    virtual bool CreateWindowControls();

    std::int32_t preferredHeight = 0;
    bool enabledFlag = true;
    platform::HWND focusedControl = nullptr;
    CQZ_MivoPropertiesParentView view;
    CQZ_MivoPropertiesUI4* broadcast = nullptr;
};

class CQZ_MivoPropertiesSectionUI4 : public CQZ_Dialog {
public:
    explicit CQZ_MivoPropertiesSectionUI4(CQZ_MivoPropertiesUI4* owner, std::int32_t entryType);
    ~CQZ_MivoPropertiesSectionUI4() override;

    bool OnInitDialog() override;
    virtual bool ShowContent() { return true; }
    virtual bool HideContent() { return true; }
    virtual int GetPreferredHeight() { return preferredHeight; }
    virtual bool IsSectionEnabled() { return enabledFlag; }
    // A section sized to its container (Layers, Hints) fits its controls.
    virtual void FitToContainer() {}
    virtual void OnUnitsChanged() {}
    virtual void OnCutterChanged() {}
    virtual void SetFocusedControl(platform::HWND control);
    // A box the user only passed through keeps its value: leaving a box
    // applies it only when it was typed into since it was last filled (its
    // shown value may be rounded, and would otherwise become an edit).
    bool NotifiesFocusLoss(platform::HWND control, std::uint32_t code) override;
    virtual bool CreateSectionControls() { return true; }
    virtual bool InitSectionControls() { return true; }
    // The section's template and dialog number.
    virtual std::uint32_t TemplateId() const = 0;
    virtual std::uint32_t DialogNumber() const = 0;
    // Makes the window as tall as the side bar's layouts measure the
    // section: its fixed height, or its template's when the desktop's
    // dialog font makes that taller (the lowest controls stay in view).
    void FitWindowToPreferredHeight();

    std::int32_t preferredHeight = 0;
    bool enabledFlag = true;
    platform::HWND focusedControl = nullptr;
    std::unique_ptr<CQZ_MivoPropertiesSectionWindow4> floatingWindow;
    CQZ_MivoPropertiesUI4* broadcast = nullptr;
    platform::HWND tooltipWindow = nullptr;
    std::int32_t entryType = 0;
};

// Stands in for a section until its own controls are built: its caption in
// a small child dialog, at the section's preferred height.
class CQZ_MivoPropertiesSectionStandIn : public CQZ_MivoPropertiesSectionUI4 {
public:
    CQZ_MivoPropertiesSectionStandIn(CQZ_MivoPropertiesUI4* owner, std::int32_t entryType,
                                     std::int32_t height, std::uint32_t number);
    bool CreateSectionControls() override;
    bool OnSize(int width, int height) override;
    std::uint32_t TemplateId() const override;
    std::uint32_t DialogNumber() const override { return dialogNumberOfSection; }
    void UpdateControls() override { ++updateCount; }

    std::uint32_t dialogNumberOfSection = 0;
    int updateCount = 0;
};

// Owns the sections and relays the main window's events to them. A section
// class of its own takes its stand-in's place in the constructor, in the
// same slot (the order below).
class CQZ_MivoPropertiesUI4 {
public:
    CQZ_MivoPropertiesUI4(CQZ_MivoWorkspaceUI* owner, CQZ_MivoPropSideBarUI* strip);
    virtual ~CQZ_MivoPropertiesUI4();

    // Every section's window, hidden, as a child of the main window; each
    // bound to its side-bar entry. True.
    bool CreateSectionWindows(CQZ_Dialog* mainWindow);
    void EnableSections(bool enable);
    virtual void NotifyUnitsChanged();
    virtual void NotifyCutterChanged();
    virtual void UpdateFromSelection();
    virtual void ShowTextSection(bool show);

    // The section of an entry type (2 to 8).
    CQZ_MivoPropertiesSectionUI4* SectionOfType(int type);
    // The five sections the broadcast reaches, in its order.
    std::array<CQZ_MivoPropertiesSectionUI4*, 5> BroadcastSections();

    // Document, Text, Fill and stroke, Style, Position and size, Hints,
    // Layers.
    std::array<std::unique_ptr<CQZ_MivoPropertiesSectionUI4>, 7> sections;
    CQZ_MivoWorkspaceUI* workspace = nullptr;
    CQZ_MivoPropSideBarUI* sideBar = nullptr;
    // The owner of the floating windows.
    platform::HWND mainWindow = nullptr;
};
