#pragma once
// The options bar's sections that store tool options in the preferences
// record: each is a table of number boxes, check boxes and drop lists bound
// to option fields; the shape sections then have the current tool re-read
// its options. The star section adds its slider.
#include <cstdint>
#include <memory>
#include <vector>

#include "tools/options/footer_section.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/slider.h"

class CQZ_Preferences;

// What a number box holds and shows.
enum OPTION_BOX_KIND : std::int32_t {
    OPTION_BOX_WHOLE = 4,    // whole numbers
    OPTION_BOX_DECIMAL = 6,  // unsigned decimals
    OPTION_BOX_LENGTH = 0,   // inches shown in the document unit
    OPTION_BOX_PERCENT = 1,  // a share shown in percent
};
// Which typed values are stored.
enum OPTION_CHECK : std::int32_t {
    OPTION_TAKE_ANY = 0,
    OPTION_ABOVE_ZERO = 1,
    OPTION_NOT_NEGATIVE = 2,
};

struct OPTION_BOX_SPEC {
    std::uint32_t itemId;
    OPTION_BOX_KIND kind;
    double minimum, maximum, step;  // of the spin arrows, over the shown number
    OPTION_CHECK check;
    int decimals;       // shown with; whole-number boxes show integers
    bool enterCommits;  // Return commits as well as leaving the box
    double (*get)(const CQZ_Preferences&);
    void (*set)(CQZ_Preferences&, double);
};

struct OPTION_CHECK_SPEC {
    std::uint32_t itemId;
    bool (*get)(const CQZ_Preferences&);
    void (*set)(CQZ_Preferences&, bool);
};

struct OPTION_LIST_SPEC {
    std::uint32_t itemId;
    std::vector<std::uint32_t> stringIds;  // the rows from the string table
    std::vector<const char16_t*> texts;    // or the program's own texts
    std::int32_t (*get)(const CQZ_Preferences&);
    void (*set)(CQZ_Preferences&, std::int32_t);
};

class CQZ_MivoFooterOptionSection : public CQZ_MivoFooterSectionUI {
public:
    CQZ_MivoFooterOptionSection(CQZ_MivoFooterUI* footer, std::vector<OPTION_BOX_SPEC> boxSpecs,
                                std::vector<OPTION_CHECK_SPEC> checkSpecs,
                                std::vector<OPTION_LIST_SPEC> listSpecs, bool applyOptions);
    ~CQZ_MivoFooterOptionSection() override;

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    void OnEditValueChanged(CQZ_ControlEditBox* box) override;

    // The box of a template item, or null.
    CQZ_ControlEditBox* Box(std::uint32_t itemId) const;
    CQZ_ControlDropList* List(std::uint32_t itemId) const;
    CQZ_ControlCheckBox* Check(std::uint32_t itemId) const;

    double unitFactor = 1.0;

protected:
    struct BOX {
        OPTION_BOX_SPEC spec;
        std::unique_ptr<CQZ_ControlEditBox> control;
    };
    struct CHECK {
        OPTION_CHECK_SPEC spec;
        std::unique_ptr<CQZ_ControlCheckBox> control;
    };
    struct LIST {
        OPTION_LIST_SPEC spec;
        std::unique_ptr<CQZ_ControlDropList> control;
    };
    // Writes the stored value of the box into it.
    void ShowStored(BOX& box);
    // Reads, checks and stores the box's value; true when stored.
    virtual bool Commit(BOX& box);
    // After a stored value: the shape sections have the tool re-read.
    virtual void AfterStore();

    std::vector<BOX> boxes;
    std::vector<CHECK> checks;
    std::vector<LIST> lists;
    bool applyOptions = false;
};

class CQZ_MivoFooterSectionUI_ToolArrow : public CQZ_MivoFooterOptionSection {
public:
    explicit CQZ_MivoFooterSectionUI_ToolArrow(CQZ_MivoFooterUI* footer);
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
};
class CQZ_MivoFooterSectionUI4_ToolArrow : public CQZ_MivoFooterSectionUI_ToolArrow {
public:
    using CQZ_MivoFooterSectionUI_ToolArrow::CQZ_MivoFooterSectionUI_ToolArrow;
};

#define ZV_OPTION_SECTION(Name)                           \
    class Name : public CQZ_MivoFooterOptionSection {     \
    public:                                               \
        explicit Name(CQZ_MivoFooterUI* footer);          \
    }
ZV_OPTION_SECTION(CQZ_MivoFooterSectionUI_ToolFreehand);
ZV_OPTION_SECTION(CQZ_MivoFooterSectionUI_ToolBrush);
ZV_OPTION_SECTION(CQZ_MivoFooterSectionUI_ToolErase);
ZV_OPTION_SECTION(CQZ_MivoFooterSectionUI_ToolEyeDropper);
ZV_OPTION_SECTION(CQZ_MivoFooterSectionUI_ToolShapeRoundRect);
ZV_OPTION_SECTION(CQZ_MivoFooterSectionUI_ToolShapePolygon);
ZV_OPTION_SECTION(CQZ_MivoFooterSectionUI_ToolShapeSpiral);
ZV_OPTION_SECTION(CQZ_MivoFooterSectionUI_ToolStencilBridge);
ZV_OPTION_SECTION(CQZ_MivoFooterSectionUI_ToolCrop);
#undef ZV_OPTION_SECTION

class CQZ_MivoFooterSectionUI_ToolShapeStar : public CQZ_MivoFooterOptionSection {
public:
    explicit CQZ_MivoFooterSectionUI_ToolShapeStar(CQZ_MivoFooterUI* footer);
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;
    // The slider moved to its position: the percent box and the radius follow.
    void OnSliderMoved();

    CQZ_ControlSlider slider;

protected:
    bool Commit(BOX& box) override;
};
