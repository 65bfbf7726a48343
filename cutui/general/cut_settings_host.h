#pragma once
// What the panes of the Cut Settings dialog ask of the dialog that holds
// them: the preview and job list they change, and the reports of their
// changes. The dialog implements it; a pane used without one does nothing.
#include <cstdint>

class CQZ_MivoControlCutPreviewData;

class CQZ_MivoCutSettingsHost {
public:
    virtual ~CQZ_MivoCutSettingsHost() = default;
    // A setting that changes the preview was edited (1: redraw the preview).
    virtual void OnCutSettingsChanged(std::int32_t what) = 0;
    virtual void OnCutterModelChanged() = 0;
    // Mirror flags changed; `redraw` asks for the preview to be drawn again.
    virtual void OnMirrorChanged(bool redraw) = 0;
    virtual void OnCutSelectionOnlyChanged(bool only) = 0;
    // Ends the dialog with a button's id ("Settings...", "Test Cut").
    virtual void EndWithResult(std::int32_t result) = 0;
    virtual CQZ_MivoControlCutPreviewData* GetPreviewData() = 0;
    // The job list's cut-origin flag.
    virtual std::int32_t* GetCutOriginFlag() = 0;
};
