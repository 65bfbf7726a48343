// The Simplify dialog of the Path menu.
#include "dialogs/paths/simplify_dialog.h"

#include <algorithm>
#include <memory>
#include <string>

#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "model/object/clone_flags.h"
#include "model/object/copy_flags.h"
#include "model/object/object.h"
#include "model/object/transform_flags.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"
#include "shapeops/simplify_outlines.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

constexpr std::int32_t kMaxThreshold = 100;

// The divisor is a double, so the fraction survives: a threshold of 25 gives 0.25 and 100 gives
// 1.0.
double ToleranceOf(std::int32_t threshold) {
    return threshold / 100.0;
}

void ShowCount(HWND dialog, int item, int count) {
    const std::string digits = std::to_string(count);
    SetDlgItemTextW(dialog, item, std::u16string(digits.begin(), digits.end()).c_str());
}

}  // namespace

// The source list is held by pointer, not copied, so it has to outlive the dialog. The threshold
// starts at the value kept in the preferences.
CQZ_MivoSimplifyDialog::CQZ_MivoSimplifyDialog(CQZ_MivoWorkspaceUI* owner,
                                               std::vector<CQZ_MivoObject*>* list)
    : workspace(owner), sources(list), threshold(CQZ_Preferences::Global().simplify_thresh) {}

CQZ_MivoSimplifyDialog::~CQZ_MivoSimplifyDialog() = default;

bool CQZ_MivoSimplifyDialog::OnInitDialog() {
    inputPreview.AttachToDlgItem(res::IDC_SIMPLIFY_INPUT_PREVIEW, window, dialogNumber);
    outputPreview.AttachToDlgItem(res::IDC_SIMPLIFY_OUTPUT_PREVIEW, window, dialogNumber);
    // Taken before any resizing, because OnSize measures the growth of the window against this
    // rectangle.
    GetClientRect(window, &openingClient);
    AddLayout(res::IDC_SIMPLIFY_SETTINGS_GROUP, false, false, true, false);
    AddHalfLayout(res::IDC_SIMPLIFY_INPUT_GROUP, 0.0, 0.5);
    AddHalfLayout(res::IDC_SIMPLIFY_INPUT_PREVIEW, 0.0, 0.5);
    AddHalfLayout(res::IDC_SIMPLIFY_OUTPUT_GROUP, 0.5, 0.5);
    AddHalfLayout(res::IDC_SIMPLIFY_OUTPUT_PREVIEW, 0.5, 0.5);
    // The count and its label shift with the output side but keep their size. AddHalfLayout sets
    // an entry to grow with the height, so that is switched off again on the entry just added.
    for (std::uint32_t item : {res::IDC_SIMPLIFY_OUTPUT_LABEL, res::IDC_SIMPLIFY_OUTPUT_COUNT}) {
        AddHalfLayout(item, 0.5, 0.0);
        layout.entries.back()->growsWithHeight = false;
    }
    for (std::uint32_t item : {static_cast<std::uint32_t>(res::IDC_SIMPLIFY_PREVIEW),
                               static_cast<std::uint32_t>(IDOK),
                               static_cast<std::uint32_t>(IDCANCEL)})
        AddLayout(item, true, true, false, false);
    UpdateControls();
    return true;
}

void CQZ_MivoSimplifyDialog::AddLayout(std::uint32_t item, bool right, bool bottom, bool wide,
                                       bool high) {
    CreateControlPlaceholder(layout, GetDlgItem(window, static_cast<int>(item)), bottom, wide,
                             high);
    layout.entries.back()->followsRight = right;
}

// For a window 100 pixels wider, the input side (0.0, 0.5) stays in place and grows by 50, while
// the output side (0.5, 0.5) moves by 50 and grows by 50. With a single share stored, move and
// grow have to be equal or one of them zero.
void CQZ_MivoSimplifyDialog::AddHalfLayout(std::uint32_t item, double move, double grow) {
    // A proportional entry: moved right by `move` of the widening, grown
    // by `grow` of it (one share serves both), grown by all of the
    // heightening.
    auto placeholder = std::make_unique<CQZ_ControlPlaceholder>();
    placeholder->window = GetDlgItem(window, static_cast<int>(item));
    LAYOUT_ENTRY* entry = AddControlLayoutEntryEx(layout, placeholder.get(), move > 0.0,
                                                  grow > 0.0, true, std::max(move, grow), 1.0);
    // The entry takes over the placeholder here; the unique_ptr has to let go, or it would delete
    // the placeholder while the layout still points to it.
    entry->ownsControl = true;
    placeholder.release();
}

std::uint32_t CQZ_MivoSimplifyDialog::DrawMode() const {
    return IsDlgButtonChecked(window, res::IDC_SIMPLIFY_SHOW_NODES) == BST_CHECKED
               ? static_cast<std::uint32_t>(OBJECT_PREVIEW_NODES)
               : 0u;
}

void CQZ_MivoSimplifyDialog::OnShowNodesToggled() {
    inputPreview.SetObjects(sources, DrawMode());
    outputPreview.SetObjects(&copies, DrawMode());
}

void CQZ_MivoSimplifyDialog::ClearPreviews() {
    inputPreview.SetObjects(nullptr, 0);
    outputPreview.SetObjects(nullptr, 0);
}

bool CQZ_MivoSimplifyDialog::OnSize(int width, int height) {
    // Growth is clamped at zero: a client area opened 400 wide gives 100 at 500 and 0 at 350, so
    // the layout does not shrink below its opening arrangement.
    const int grownWidth = std::max(0, width - (openingClient.right - openingClient.left));
    const int grownHeight = std::max(0, height - (openingClient.bottom - openingClient.top));
    // A size message can arrive before OnInitDialog has built the layout or attached the previews,
    // hence both tests.
    if (!layout.entries.empty()) ApplyControlLayout(layout, grownWidth, grownHeight);
    if (inputPreview.window != nullptr) OnShowNodesToggled();
    return true;
}

void CQZ_MivoSimplifyDialog::UpdateControls() {
    SetDlgItemInt(window, res::IDC_SIMPLIFY_THRESHOLD, static_cast<UINT>(threshold), 0);
    // The check box has to be set before DrawMode reads it back for the two previews below.
    CheckDlgButton(window, res::IDC_SIMPLIFY_SHOW_NODES,
                   CQZ_Preferences::Global().simplify_show_nodes ? BST_CHECKED : BST_UNCHECKED);
    ShowCount(window, res::IDC_SIMPLIFY_INPUT_COUNT,
              sources != nullptr ? CountOutlineAnchors(*sources) : 0);
    inputPreview.SetObjects(sources, DrawMode());
    Preview();
}

bool CQZ_MivoSimplifyDialog::ApplyControls() {
    char16_t text[32] = {};
    GetDlgItemTextW(window, res::IDC_SIMPLIFY_THRESHOLD, text, 32);
    // An empty box reads as 0; anything but digits, or past 100, is refused.
    std::int32_t typed = 0;
    // Testing the value before each further digit keeps it small: from at most 100 the next step
    // gives at most 1009, so a long run of digits cannot overflow. "100" passes, while "101" and
    // "1000" end above the limit and are refused.
    for (const char16_t* c = text; *c != u'\0'; ++c) {
        if (*c < u'0' || *c > u'9' || typed > kMaxThreshold) {
            typed = kMaxThreshold + 1;
            break;
        }
        typed = typed * 10 + (*c - u'0');
    }
    if (typed > kMaxThreshold) {
        ShowErrorBoxById(window, res::IDS_INVALID_INPUT, res::IDS_INVALID_THRESHOLD);
        return false;
    }
    threshold = typed;
    CQZ_Preferences& preferences = CQZ_Preferences::Global();
    preferences.simplify_thresh = threshold;
    preferences.simplify_show_nodes =
        IsDlgButtonChecked(window, res::IDC_SIMPLIFY_SHOW_NODES) == BST_CHECKED;
    return true;
}

// The copies keep the order of the sources; a source whose clone is null is left out, so the list
// may be shorter.
void CQZ_MivoSimplifyDialog::MakeWorkingCopies() {
    ClearWorkingCopies();
    if (sources == nullptr) return;
    for (CQZ_MivoObject* source : *sources) {
        std::unique_ptr<CQZ_MivoObject> copy(source->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
        if (copy == nullptr) continue;
        copy->ApplyIdentityPathTransform(TRANSFORM_NONE);
        workingCopies.push_back(std::move(copy));
    }
}

// Goes from the dependants to the owners: the shapes built from the copies, the raw pointers, then
// the objects. The output preview holds the address of copies, so callers empty it first.
void CQZ_MivoSimplifyDialog::ClearWorkingCopies() {
    FreeLivarotShapes(previewSet);
    copies.clear();
    workingCopies.clear();
}

void CQZ_MivoSimplifyDialog::Preview() {
    // The output preview lets go of the copies before they are replaced.
    outputPreview.SetObjects(nullptr, 0);
    // Each preview starts from fresh copies of the sources, so trying 80 and then 20 shows the
    // result of 20 alone.
    MakeWorkingCopies();
    copies.clear();
    for (const auto& copy : workingCopies) copies.push_back(copy.get());
    BuildLivarotShapes(previewSet, copies, ToleranceOf(threshold), nullptr);
    outputPreview.SetObjects(&copies, DrawMode());
    ShowCount(window, res::IDC_SIMPLIFY_OUTPUT_COUNT, CountOutlineAnchors(copies));
}

bool CQZ_MivoSimplifyDialog::ApplySimplify() {
    if (sources == nullptr || sources->empty() || workspace == nullptr) return true;
    // A copy of the list, so the edit works on a fixed set of objects even if the selection's list
    // changes meanwhile.
    const std::vector<CQZ_MivoObject*> listed = *sources;
    // The edit opens before the outlines change, so its snapshot holds them as they were; it is
    // finished with the same flag.
    auto action = workspace->BeginCommandEdit(u"Simplify", UNDO_EDIT_SNAPSHOT);
    LIVAROT_SHAPE_SET set;
    // Works on the objects themselves; the preview's copies are not reused. The result stays in
    // the objects, so the set can be freed at once.
    BuildLivarotShapes(set, listed, ToleranceOf(threshold), nullptr);
    FreeLivarotShapes(set);
    workspace->FinishCommandEdit(std::move(action), UNDO_EDIT_SNAPSHOT, nullptr);
    workspace->RedrawMat(MAT_REDRAW_NONE);
    return true;
}

bool CQZ_MivoSimplifyDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId) {
    case IDOK:
        if (!ApplyControls()) return true;
        ApplySimplify();
        ClearPreviews();
        ClearWorkingCopies();
        EndModal(IDOK);
        return true;
    case IDCANCEL:
        ClearPreviews();
        ClearWorkingCopies();
        EndModal(IDCANCEL);
        return true;
    case res::IDC_SIMPLIFY_SHOW_NODES: OnShowNodesToggled(); return true;
    case res::IDC_SIMPLIFY_PREVIEW:
        // An accepted threshold is already in the preferences at this point, so a later Cancel
        // does not take it back.
        if (ApplyControls()) Preview();
        return true;
    default: return false;
    }
}

bool CQZ_MivoSimplifyDialog::OnClose() {
    ClearPreviews();
    ClearWorkingCopies();
    EndModal(IDCANCEL);
    return true;
}
