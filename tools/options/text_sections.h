#pragma once
// The arched-text and text-on-path sections: they show the selected text's
// values and change the selected texts, each change one undoable step.
#include <cstdint>
#include <string>

#include "tools/options/footer_section.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/measure_box.h"

class CQZ_MivoFooterSectionUI_ToolTextArch : public CQZ_MivoFooterSectionUI {
public:
    using CQZ_MivoFooterSectionUI::CQZ_MivoFooterSectionUI;
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    void ShowSelection(SELECTION_SET* selection) override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;

    CQZ_ControlEditBoxMeasure radiusBox;
    CQZ_ControlEditBox angleBox;
    CQZ_ControlDropList positionList;
    double unitFactor = 1.0;
    std::u16string shownRadius, shownAngle;  // as last written into the boxes
};

class CQZ_MivoFooterSectionUI_ToolTextPath : public CQZ_MivoFooterSectionUI {
public:
    using CQZ_MivoFooterSectionUI::CQZ_MivoFooterSectionUI;
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    void ShowSelection(SELECTION_SET* selection) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;

    CQZ_ControlEditBoxMeasure offsetBox;
    double unitFactor = 1.0;
    std::u16string shownOffset;  // as last written into the box
};
