// The options bar: its sections, parked or embedded, and the section of
// each tool.
#include "tools/options/footer.h"

#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "tools/base/tool_workspace.h"
#include "tools/options/node_sections.h"
#include "tools/options/option_sections.h"
#include "tools/options/text_sections.h"
#include "tools/options/view_sections.h"
#include "tools/palette/panel_paint.h"
#include "tools/palette/tools_palette.h"

using namespace platform;

// Maps tools to option sections, builds the sections once as child dialogs, and puts one at a time
// into the bar. OnInitDialog constructs the objects and then their windows; CreateControls and
// InitControls pass the later setup on to them. ShowSection swaps sections, with shownId holding
// the last requested id and shownSection the one actually embedded, which may be null. An id
// without an object falls back to the shared empty section. Tool ids without a case, such as 5,
// mean no section, which differs from the -1 of tools 3 and 7.
std::int32_t FooterSectionForTool(std::int32_t toolId) {
    switch (toolId) {
    case 0: return FOOTER_SECTION_ARROW;
    case 1: return FOOTER_SECTION_ARROW_NODE;
    case 2: return FOOTER_SECTION_TEXT;
    case 4: return FOOTER_SECTION_TEXT_PATH;
    case 6: return FOOTER_SECTION_ZOOM;
    case 8: return FOOTER_SECTION_HAND;
    case 9: return FOOTER_SECTION_DRAW;
    case 10: return FOOTER_SECTION_DISTORT;
    case 11: return FOOTER_SECTION_KNIFE;
    case 13: return FOOTER_SECTION_EYEDROPPER;
    case 14: return FOOTER_SECTION_FREEHAND;
    case 15: return FOOTER_SECTION_LASSO;
    case 16: return FOOTER_SECTION_BRUSH;
    case 17: return FOOTER_SECTION_ERASE;
    case 18: return FOOTER_SECTION_GRADIENT;
    case 19: return FOOTER_SECTION_RULER;
    case 20: return FOOTER_SECTION_CROP;
    case 21: return FOOTER_SECTION_RECTANGLE;
    case 22: return FOOTER_SECTION_ELLIPSE;
    case 23: return FOOTER_SECTION_STAR;
    case 24: return FOOTER_SECTION_ARROW_SHAPE;
    case 25: return FOOTER_SECTION_TRIANGLE;
    case 26: return FOOTER_SECTION_ROUNDRECT;
    case 27: return FOOTER_SECTION_POLYGON;
    case 28: return FOOTER_SECTION_STENCIL;
    case 29: return FOOTER_SECTION_TEXT_ARCH;
    case 30: return FOOTER_SECTION_SPIRAL;
    case 3:
    case 7: return -1;
    default: return FOOTER_SECTION_NONE;
    }
}

// A new section needs a case here as well as an object in CreateSections. Without the case its
// window is made from the empty template with log id 2965, which the bar itself also uses.
CQZ_MivoFooterUI::SECTION_TEMPLATE CQZ_MivoFooterUI::TemplateFor(std::int32_t id) {
    switch (id) {
    case FOOTER_SECTION_ARROW: return {res::IDD_FOOTER_ARROW, 2966};
    case FOOTER_SECTION_ARROW_NODE: return {res::IDD_FOOTER_NODE, 2967};
    case FOOTER_SECTION_ZOOM: return {res::IDD_FOOTER_ZOOM, 2968};
    case FOOTER_SECTION_DRAW: return {res::IDD_FOOTER_DRAW, 2974};
    case FOOTER_SECTION_FREEHAND: return {res::IDD_FOOTER_FREEHAND, 2979};
    case FOOTER_SECTION_BRUSH: return {res::IDD_FOOTER_BRUSH, 2978};
    case FOOTER_SECTION_ERASE: return {res::IDD_FOOTER_ERASER, 2980};
    case FOOTER_SECTION_EYEDROPPER: return {res::IDD_FOOTER_DROPPER, 2985};
    case FOOTER_SECTION_RULER: return {res::IDD_FOOTER_RULER, 2981};
    case FOOTER_SECTION_ROUNDRECT: return {res::IDD_FOOTER_ROUNDED_RECTANGLE, 2975};
    case FOOTER_SECTION_STAR: return {res::IDD_FOOTER_STAR, 2976};
    case FOOTER_SECTION_POLYGON: return {res::IDD_FOOTER_POLYGON, 2977};
    case FOOTER_SECTION_SPIRAL: return {res::IDD_FOOTER_SPIRAL, 2205};
    case FOOTER_SECTION_STENCIL: return {res::IDD_FOOTER_STENCIL, 2988};
    case FOOTER_SECTION_CROP: return {res::IDD_FOOTER_CROP, 2984};
    case FOOTER_SECTION_TEXT_ARCH: return {res::IDD_FOOTER_TEXT_ARCH, 2989};
    case FOOTER_SECTION_TEXT_PATH: return {res::IDD_FOOTER_TEXT_PATH, 2990};
    default: return {res::IDD_FOOTER_EMPTY, 2965};
    }
}

CQZ_MivoFooterUI::CQZ_MivoFooterUI(CQZ_ToolWorkspace* toolWorkspace) : workspace(toolWorkspace) {
    // A stock brush belongs to the system and needs no deletion, so the destructor leaves it
    // alone.
    backgroundBrush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

CQZ_MivoFooterUI::~CQZ_MivoFooterUI() {
    // This pointer does not own its section, so it is cleared before the sections go. They are
    // destroyed here while the bar they were given as parent still exists.
    shownSection = nullptr;
    emptySection.reset();
    for (auto& section : sections) section.reset();
}

// Slots without a class of their own stay null, for example FOOTER_SECTION_KNIFE, and SectionFor
// answers for them with the empty section. This makes objects only; the windows follow in
// OnInitDialog.
void CQZ_MivoFooterUI::CreateSections() {
    emptySection = std::make_unique<CQZ_MivoFooterSectionUI>(this);
    sections[FOOTER_SECTION_ARROW] = std::make_unique<CQZ_MivoFooterSectionUI4_ToolArrow>(this);
    sections[FOOTER_SECTION_ARROW_NODE] =
        std::make_unique<CQZ_MivoFooterSectionUI_ToolArrowNode>(this);
    sections[FOOTER_SECTION_ZOOM] = std::make_unique<CQZ_MivoFooterSectionUI_ToolZoom>(this);
    sections[FOOTER_SECTION_FREEHAND] = std::make_unique<CQZ_MivoFooterSectionUI_ToolFreehand>(this);
    sections[FOOTER_SECTION_BRUSH] = std::make_unique<CQZ_MivoFooterSectionUI_ToolBrush>(this);
    sections[FOOTER_SECTION_ERASE] = std::make_unique<CQZ_MivoFooterSectionUI_ToolErase>(this);
    sections[FOOTER_SECTION_EYEDROPPER] =
        std::make_unique<CQZ_MivoFooterSectionUI_ToolEyeDropper>(this);
    sections[FOOTER_SECTION_RULER] = std::make_unique<CQZ_MivoFooterSectionUI_ToolRuler>(this);
    sections[FOOTER_SECTION_ROUNDRECT] =
        std::make_unique<CQZ_MivoFooterSectionUI_ToolShapeRoundRect>(this);
    sections[FOOTER_SECTION_STAR] = std::make_unique<CQZ_MivoFooterSectionUI_ToolShapeStar>(this);
    sections[FOOTER_SECTION_POLYGON] =
        std::make_unique<CQZ_MivoFooterSectionUI_ToolShapePolygon>(this);
    sections[FOOTER_SECTION_SPIRAL] = std::make_unique<CQZ_MivoFooterSectionUI_ToolShapeSpiral>(this);
    sections[FOOTER_SECTION_STENCIL] =
        std::make_unique<CQZ_MivoFooterSectionUI_ToolStencilBridge>(this);
    sections[FOOTER_SECTION_CROP] = std::make_unique<CQZ_MivoFooterSectionUI_ToolCrop>(this);
    sections[FOOTER_SECTION_TEXT_ARCH] = std::make_unique<CQZ_MivoFooterSectionUI_ToolTextArch>(this);
    sections[FOOTER_SECTION_TEXT_PATH] = std::make_unique<CQZ_MivoFooterSectionUI_ToolTextPath>(this);
}

void CQZ_MivoFooterUI4::CreateSections() {
    // The base fills the shared slots and the empty section first; leaving this call out would
    // leave the bar with the pen section alone.
    CQZ_MivoFooterUI::CreateSections();
    sections[FOOTER_SECTION_DRAW] = std::make_unique<CQZ_MivoFooterSectionUI_ToolDraw>(this);
}

CQZ_MivoFooterSectionUI* CQZ_MivoFooterUI::SectionFor(std::int32_t id) const {
    // The range is checked before the array is indexed, so -1 and 28 both lead to the empty
    // section. So does 0, whose slot in the array is never filled. Before CreateSections has run
    // the result is null.
    if (id > 0 && id < FOOTER_SECTION_COUNT && sections[id] != nullptr) return sections[id].get();
    return emptySection.get();
}

void CQZ_MivoFooterUI::GetRectInParent(RECT& rect) {
    // A caller gets an all-zero rectangle while the bar has no window, and screen coordinates when
    // the window has no parent.
    rect = RECT{};
    if (window == nullptr) return;
    HWND parentWindow = GetParent(window);
    if (parentWindow == nullptr) {
        ::GetWindowRect(window, &rect);
        return;
    }
    rect = ChildRectInParent(parentWindow, window);
}

bool CQZ_MivoFooterUI::Create(CQZ_Dialog* mainWindow, std::uint32_t placeholderItem) {
    RECT rect{};
    // If the placeholder gives no rectangle, null is passed on and the bar is created without a
    // given position.
    const bool placed = TakePlaceholderRect(mainWindow, placeholderItem, rect);
    if (!CreateChild(MAKEINTRESOURCEW(res::IDD_FOOTER_EMPTY), placed ? &rect : nullptr, mainWindow,
                     2965, true))
        return false;
    ShowWindow(window, SW_SHOW);
    return true;
}

void CQZ_MivoFooterUI::SetLabelText(const char16_t* text) {
    // Text set before the label has a window is dropped, not stored for later.
    if (label.window == nullptr) return;
    SetWindowTextW(label.window, text);
    InvalidateRect(label.window, nullptr, true);
}

bool CQZ_MivoFooterUI::OnInitDialog() {
    // This sets the cursor of the window class, so it applies to every window of that class and
    // not just to the bar.
    SetClassLongPtrW(window, GCLP_HCURSOR,
                     reinterpret_cast<LONG_PTR>(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW))));
    // The call is virtual and runs after construction, so CQZ_MivoFooterUI4 adds its pen section
    // before the windows are made below. From the base constructor its override would not be
    // reached.
    CreateSections();
    // The template is looked up by section id. A failed creation is not reported here; such a
    // section has no window, and ShowSection passes over it.
    auto create = [this](CQZ_MivoFooterSectionUI* section, std::int32_t id) {
        const SECTION_TEMPLATE made = TemplateFor(id);
        section->CreateChild(MAKEINTRESOURCEW(static_cast<int>(made.templateId)), nullptr, this,
                             made.logId, false);
    };
    create(emptySection.get(), FOOTER_SECTION_NONE);
    // Counting starts at 1 because id 0 is served by emptySection, created just above.
    for (std::int32_t id = 1; id < FOOTER_SECTION_COUNT; ++id)
        if (sections[id] != nullptr) create(sections[id].get(), id);
    return true;
}

bool CQZ_MivoFooterUI::CreateControls() {
    if (emptySection) emptySection->CreateControls();
    // Null slots are skipped, as in InitControls, and the results of the sections do not affect
    // the return value.
    for (auto& section : sections)
        if (section) section->CreateControls();
    return true;
}

bool CQZ_MivoFooterUI::InitControls() {
    if (emptySection) emptySection->InitControls();
    for (auto& section : sections)
        if (section) section->InitControls();
    return true;
}

void CQZ_MivoFooterUI::HideSection() {
    if (shownSection == nullptr) return;
    // The section is told it is being hidden while it is still embedded, and is parked afterwards.
    // shownId is not touched here; ShowSection sets it after this call.
    shownSection->OnShow(false);
    shownSection->Unembed();
    shownSection = nullptr;
}

void CQZ_MivoFooterUI::ShowSection(std::int32_t id) {
    if (id == shownId) return;
    HideSection();
    // The id is recorded before the section is embedded, so a second call with the same id returns
    // at once even if nothing could be shown.
    shownId = id;
    // Id 0 leaves the bar's own background visible. An id without an object, such as 11, goes on
    // and embeds the empty section.
    if (id == FOOTER_SECTION_NONE) return;
    CQZ_MivoFooterSectionUI* section = SectionFor(id);
    // A section without a window of its own is not embedded.
    if (section == nullptr || section == shownSection || window == nullptr ||
        section->GetHwnd() == nullptr || !EmbedChild(section, nullptr))
        return;
    // The controls take their current values before the section is told it is shown.
    section->UpdateControls();
    section->OnShow(true);
    // Set last, so ShowSelection and OnSize do not reach a section whose embedding failed.
    shownSection = section;
    // Controls that drew their new values at once would lie under the
    // section's own painting, which follows: the section and all its
    // controls draw afresh, the section first.
    RedrawWindow(section->GetHwnd(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CQZ_MivoFooterUI::ShowSelection(SELECTION_SET* selection) {
    // The selection is passed on and not kept, so a section embedded later does not receive it
    // from here.
    if (shownSection != nullptr) shownSection->ShowSelection(selection);
}

bool CQZ_MivoFooterUI::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    // Commands reaching the bar are relayed to the workspace, and the message counts as handled
    // even without one.
    if (workspace != nullptr) workspace->OnCommand(commandId);
    return true;
}

bool CQZ_MivoFooterUI::OnPaint(DIALOG_MESSAGE& message) {
    PaintPanel(message.window, backgroundBrush);
    return true;
}

bool CQZ_MivoFooterUI::OnSize(int width, int height) {
    // The embedded section alone follows the bar's size; parked sections are left as they are.
    // SWP_NOMOVE makes the two zeros meaningless as a position, and SWP_NOZORDER does the same for
    // the null window.
    if (shownSection != nullptr && shownSection->GetHwnd() != nullptr)
        SetWindowPos(shownSection->GetHwnd(), nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}
