#pragma once
// CQZ_MivoFooterUI: the options bar across the main window above the mat.
// All its sections are made once and parked hidden; ShowSection embeds the
// section of the tool the workspace made current.
#include <array>
#include <cstdint>
#include <memory>

#include "tools/options/footer_section.h"
#include "ui/controls/static_text.h"

// The number of a section (the ids the workspace passes to ShowSection).
enum FOOTER_SECTION_ID : std::int32_t {
    FOOTER_SECTION_NONE = 0,
    FOOTER_SECTION_ARROW = 1,
    FOOTER_SECTION_ARROW_NODE = 2,
    FOOTER_SECTION_TEXT = 3,
    FOOTER_SECTION_ZOOM = 4,
    FOOTER_SECTION_DRAW = 5,
    FOOTER_SECTION_HAND = 6,
    FOOTER_SECTION_FREEHAND = 7,
    FOOTER_SECTION_BRUSH = 8,
    FOOTER_SECTION_ERASE = 9,
    FOOTER_SECTION_GRADIENT = 10,
    FOOTER_SECTION_KNIFE = 11,
    FOOTER_SECTION_DISTORT = 12,
    FOOTER_SECTION_EYEDROPPER = 13,
    FOOTER_SECTION_LASSO = 14,
    FOOTER_SECTION_RULER = 15,
    FOOTER_SECTION_RECTANGLE = 16,
    FOOTER_SECTION_ROUNDRECT = 17,
    FOOTER_SECTION_ELLIPSE = 18,
    FOOTER_SECTION_STAR = 19,
    FOOTER_SECTION_POLYGON = 20,
    FOOTER_SECTION_TRIANGLE = 21,
    FOOTER_SECTION_ARROW_SHAPE = 22,
    FOOTER_SECTION_SPIRAL = 23,
    FOOTER_SECTION_STENCIL = 24,
    FOOTER_SECTION_CROP = 25,
    FOOTER_SECTION_TEXT_ARCH = 26,
    FOOTER_SECTION_TEXT_PATH = 27,
    FOOTER_SECTION_COUNT = 28,
};

// The section the workspace shows for a tool; -1 for the tools (vertical
// text, zoom out) that leave the shown section in the bar.
std::int32_t FooterSectionForTool(std::int32_t toolId);

class CQZ_MivoFooterUI : public CQZ_Dialog {
public:
    explicit CQZ_MivoFooterUI(CQZ_ToolWorkspace* workspace);
    ~CQZ_MivoFooterUI() override;

    // Constructs the empty section and one object per section class.
    virtual void CreateSections();
    virtual void GetRectInParent(platform::RECT& rect);
    // The bar in place of the main window's placeholder item, shown.
    virtual bool Create(CQZ_Dialog* mainWindow, std::uint32_t placeholderItem);
    virtual void SetLabelText(const char16_t* text);
    virtual void ShowSection(std::int32_t id);
    virtual void HideSection();
    virtual void ShowSelection(SELECTION_SET* selection);

    bool CreateControls() override;
    bool InitControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool OnEraseBkgnd(platform::HDC) override { return true; }
    // The bar's own background, seen where no section covers it.
    bool OnPaint(DIALOG_MESSAGE& message) override;

    // The section object of an id (the empty section for ids without one).
    CQZ_MivoFooterSectionUI* SectionFor(std::int32_t id) const;

    std::int32_t shownId = FOOTER_SECTION_NONE;
    CQZ_MivoFooterSectionUI* shownSection = nullptr;
    std::unique_ptr<CQZ_MivoFooterSectionUI> emptySection;
    std::array<std::unique_ptr<CQZ_MivoFooterSectionUI>, FOOTER_SECTION_COUNT> sections;
    CQZ_ControlStaticText label;
    CQZ_ToolWorkspace* workspace = nullptr;

protected:
    // Each section's template id and log id, by section id.
    struct SECTION_TEMPLATE {
        std::uint32_t templateId;
        std::uint32_t logId;
    };
    static SECTION_TEMPLATE TemplateFor(std::int32_t id);
};

// The main window's bar: with the pen section.
class CQZ_MivoFooterUI4 : public CQZ_MivoFooterUI {
public:
    using CQZ_MivoFooterUI::CQZ_MivoFooterUI;
    void CreateSections() override;
};
