#pragma once
// CQZ_MivoPuzzleGeneratorDialog: Effects > Puzzle Generator. A jigsaw puzzle
// of a chosen size (the page's when the dialog opens), optionally with
// rounded corners, cut into rows and columns of interlocking pieces; OK
// places the puzzle exactly as last previewed on the current page ("Add
// shape").
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "appcontrols/preview/object_preview.h"
#include "shapeops/puzzle.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoObject;
class CQZ_MivoObjectShape;
class CQZ_MivoWorkspaceUI;

class CQZ_MivoPuzzleGeneratorDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoPuzzleGeneratorDialog(CQZ_MivoWorkspaceUI* workspace);
    ~CQZ_MivoPuzzleGeneratorDialog() override;

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    // The boxes into the settings; false at the first refused value (the
    // values taken before it stay).
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnClose() override;

    virtual void Finish(std::int32_t result);
    virtual bool OnControlChanged(platform::HWND control);
    virtual bool Apply();
    virtual bool CanCancel() { return true; }
    virtual void UpdatePreview();
    virtual void SetUnits(std::int32_t unit);
    virtual void MakePuzzle();

    CQZ_MivoControlObjectPreview preview;
    CQZ_ControlEditBoxMeasure widthBox, heightBox, radiusBox;
    CQZ_ControlEditBox columnsBox, rowsBox, varianceBox;
    std::vector<CQZ_MivoObject*> previewList;
    CONTROL_LAYOUT layout;
    platform::RECT initialClient{};
    CQZ_MivoWorkspaceUI* workspace;
    std::unique_ptr<CQZ_MivoObjectShape> puzzle;
    PUZZLE_SETTINGS settings;
    double unitFactor = 1.0;
    // The random sequence's start; unset, the clock's seconds (a fixed one
    // gives the same puzzle every time, as pictures of the dialog need).
    std::optional<std::uint32_t> seed;

private:
    CQZ_MivoObjectShape* Generate();
    void DropPuzzle();
};
