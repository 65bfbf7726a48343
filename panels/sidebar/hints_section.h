#pragma once
// The Hints section of the side bar: a short help page, stored as a local
// HTML file, that follows the tool just chosen or the command just started,
// with Home, Back and Forward above it. Pages are looked up in the user
// interface's language first ("select_objects_DE.html"), then in English.
#include <cstdint>
#include <map>
#include <memory>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "panels/sidebar/prop_sections.h"
#include "ui/browser/web_browser_control.h"
#include "ui/controls/button.h"
#include "ui/controls/control_layout.h"

// The hint pages the main window asks for.
enum HINT_PAGE : std::int32_t {
    HINT_PAGE_INDEX = 0,
    HINT_PAGE_SELECT_OBJECTS = 1,
    HINT_PAGE_EDIT_SHAPES = 2,
    HINT_PAGE_DRAWING = 3,
    HINT_PAGE_ADD_TEXT = 4,
    HINT_PAGE_ZOOM_IN = 5,
    HINT_PAGE_ZOOM_OUT = 6,
    HINT_PAGE_HAND_TOOL = 7,
    HINT_PAGE_TRANSFORM_OBJECTS = 8,
    HINT_PAGE_WELD = 9,
    HINT_PAGE_IMPORT = 10,
    HINT_PAGE_TRACE_IMAGE = 11,
};

class CQZ_MivoPropertiesSectionUI4Hints : public CQZ_MivoPropertiesSectionUI4 {
public:
    explicit CQZ_MivoPropertiesSectionUI4Hints(CQZ_MivoPropertiesUI4* owner);
    ~CQZ_MivoPropertiesSectionUI4Hints() override;

    std::uint32_t TemplateId() const override;
    std::uint32_t DialogNumber() const override { return 5007; }
    bool OnInitDialog() override;
    bool CreateSectionControls() override;
    bool InitSectionControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    // As large as the group that shows it.
    void FitToContainer() override;

    // Loads the page (HINT_PAGE); without force only while the section is
    // enabled. True when a page was loaded, and when nothing was to be.
    virtual bool ShowHintPage(std::int32_t page, bool force);
    // The two page tables for the language code (empty or "EN": English).
    void BuildPageTables(const CQZ_String& languageCode);

    std::map<std::int32_t, std::unique_ptr<CQZ_String>> localizedPages;
    std::map<std::int32_t, std::unique_ptr<CQZ_String>> plainPages;
    CQZ_ControlButton homeButton, backButton, forwardButton;
    std::unique_ptr<CQZ_WebBrowserControl> browser;
    CONTROL_LAYOUT layout;
    platform::RECT referenceClient{};
    CQZ_FilePath hintsFolder;
    std::int32_t currentPage = 0;

private:
    // Opens the file of the table's page when it exists.
    bool OpenPageFile(const std::map<std::int32_t, std::unique_ptr<CQZ_String>>& table,
                      std::int32_t page);
};
