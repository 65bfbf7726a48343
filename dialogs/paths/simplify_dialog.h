#pragma once
// CQZ_MivoSimplifyDialog: Path > "Simplify...": fewer nodes on the selected
// outlines. The threshold (0 to 100) is the tolerance times 100; Preview
// simplifies copies and shows their node count beside the selection's; OK
// simplifies the objects themselves as one undo step "Simplify". The
// threshold and Show Nodes are kept in the preferences ("simplify_thresh",
// "simplify_show_nodes") whenever a threshold is accepted.
#include <cstdint>
#include <memory>
#include <vector>

#include "appcontrols/preview/object_preview.h"
#include "shapeops/simplify_outlines.h"
#include "ui/controls/control.h"
#include "ui/controls/control_layout.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoObject;
class CQZ_MivoWorkspaceUI;

class CQZ_MivoSimplifyDialog : public CQZ_Dialog {
public:
    // The sources are the selection's object list, read when the dialog
    // opens and on OK.
    CQZ_MivoSimplifyDialog(CQZ_MivoWorkspaceUI* workspace, std::vector<CQZ_MivoObject*>* sources);
    ~CQZ_MivoSimplifyDialog() override;

    bool OnInitDialog() override;
    void UpdateControls() override;
    // Reads the threshold; out of 0..100 the user is told and false is
    // answered. Otherwise the preferences take it and Show Nodes.
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;
    // Settings widen, each side takes half of a widening and all of a
    // heightening, the buttons keep to the bottom right corner; never
    // smaller than at opening. The previews fit their objects again.
    bool OnSize(int width, int height) override;

    CQZ_MivoControlObjectPreview* GetInputPreview() { return &inputPreview; }
    CQZ_MivoControlObjectPreview* GetOutputPreview() { return &outputPreview; }
    // Both previews set again with the Show Nodes draw mode.
    void OnShowNodesToggled();
    // Both previews emptied (before their objects go).
    void ClearPreviews();

    // Copies of the sources simplified at the threshold; their node count
    // shown as the output's.
    void Preview();
    // The sources simplified as one undo step (none without a source).
    bool ApplySimplify();
    void MakeWorkingCopies();
    void ClearWorkingCopies();

    CQZ_MivoWorkspaceUI* workspace;
    std::vector<CQZ_MivoObject*>* sources;
    std::int32_t threshold;
    std::vector<std::unique_ptr<CQZ_MivoObject>> workingCopies;
    // The preview's re-fit work, kept between previews.
    LIVAROT_SHAPE_SET previewSet;
    std::vector<CQZ_MivoObject*> copies;  // the working copies, as the output preview's list
    CQZ_MivoControlObjectPreview inputPreview;
    CQZ_MivoControlObjectPreview outputPreview;
    CONTROL_LAYOUT layout;
    platform::RECT openingClient{};

private:
    std::uint32_t DrawMode() const;
    void AddLayout(std::uint32_t item, bool right, bool bottom, bool wide, bool high);
    void AddHalfLayout(std::uint32_t item, double move, double grow);
};

