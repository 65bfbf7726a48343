#pragma once
// CQZ_MivoPathDetailDialog: right click > "Path Details...": every drawing
// command of the selected outlines, one row each with its points in inches,
// beside a preview of the objects with their nodes; picking a row marks its
// command in red. The design is only read.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "appcontrols/preview/path_preview.h"
#include "ui/controls/button.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/control_list_view.h"
#include "ui/dialogs/dialog.h"

class BEZIER_PATH;
class CQZ_MivoObject;
class CQZ_MivoPathCommand;

// The row of a command: "M (x, y)", "L (x, y)" or "C (x1, y1), (x2, y2),
// (x, y)", four decimals in the C locale, every coordinate divided by
// `divisor`; "Unknown" for any other command.
std::u16string FormatPathCommandRow(const CQZ_MivoPathCommand* command, double divisor);

class CQZ_MivoPathDetailDialog : public CQZ_Dialog {
public:
    // The selection's objects, read while the dialog runs.
    explicit CQZ_MivoPathDetailDialog(std::vector<CQZ_MivoObject*>* selected);
    ~CQZ_MivoPathDetailDialog() override;

    void UpdateControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;

    void FillCommandList();
    void AddObjectRows(CQZ_MivoObject* object);
    void AddPathRows(const BEZIER_PATH* path);
    void HighlightSelectedRow();

    CQZ_MivoControlObjectPathPreview preview;
    CQZ_ControlButton okButton;
    CQZ_ControlListView commandList;
    CQZ_ControlPlaceholder note;
    CONTROL_LAYOUT layout;
    platform::RECT openingClient{};
    std::vector<CQZ_MivoObject*>* objects;
    std::vector<std::unique_ptr<CQZ_MivoPathCommand>> commands;  // in row order
    int rowCount = 0;
    bool inches = true;  // coordinates shown in inches
};
