#pragma once
// The dialogs the main window's commands open and that a later library
// brings: the main window asks the installed factory for a dialog object,
// runs it modally with the template, log number and owner of its row in the
// show table, and deletes it. The dialogs do their own work; their result
// is not used. Without a factory these commands open nothing.
#include <cstdint>
#include <memory>

class CQZ_Dialog;
class CQZ_MivoTilingData;
class CQZ_MivoWorkspaceUI;
struct CQZ_String;
class CQZ_MivoObject;
class SELECTION_SET;
struct PAGE_DATA;
struct DASH_PATTERN;
class CQZ_MivoControlFillButton4;
class CQZ_MivoControlStrokeButton4;
class CQZ_UndoAction_Mivo;
struct WORKSPACE_LAYOUT;
class CQZ_Preferences;

// The dialogs of the show table.
enum WORKSPACE_DIALOG : std::int32_t {
    WORKSPACE_DIALOG_MOVE,
    WORKSPACE_DIALOG_ROTATE,
    WORKSPACE_DIALOG_SCALE,
    WORKSPACE_DIALOG_DUPLICATE,
    WORKSPACE_DIALOG_ROTATED_DUPLICATE,
    WORKSPACE_DIALOG_SEND_LAYER,
    WORKSPACE_DIALOG_PAGE,  // the page given, or a new page without one
    WORKSPACE_DIALOG_GUIDELINES,
    WORKSPACE_DIALOG_NEW_PROJECT,  // hands its new document over itself
    WORKSPACE_DIALOG_PROJECT_INFO,  // on the current project
    WORKSPACE_DIALOG_TRACE,         // Trace Image
    // The Effects and Text menus' dialogs on the current page's selection
    // (Tiling on the page's tiling data).
    WORKSPACE_DIALOG_SHADOW_LAYER,
    WORKSPACE_DIALOG_LATTICE,
    WORKSPACE_DIALOG_RHINESTONES,
    WORKSPACE_DIALOG_LINE_FILL,
    WORKSPACE_DIALOG_PIERCE,
    WORKSPACE_DIALOG_OBJECT_ON_PATH,  // the page's objects numbered first
    WORKSPACE_DIALOG_KNOCKOUT,        // the page's objects numbered first
    WORKSPACE_DIALOG_TILING,
    WORKSPACE_DIALOG_FONT_PREVIEW,
    WORKSPACE_DIALOG_SYMMETRICAL_MIRROR,
    // The generators, made for the workspace alone.
    WORKSPACE_DIALOG_PUZZLE_GENERATOR,
    WORKSPACE_DIALOG_BARCODE,
    WORKSPACE_DIALOG_QR_CODE,
    // Layer Properties: made by CreateLayerPropertiesDialog.
    WORKSPACE_DIALOG_LAYER_PROPERTIES,
    // Text > Size > "Other...": ends with OK once the current text size changed.
    WORKSPACE_DIALOG_FONT_SIZE,
    // Path Details and Simplify on the current page's selection, Path
    // Offset on the current page.
    WORKSPACE_DIALOG_PATH_DETAILS,
    WORKSPACE_DIALOG_SIMPLIFY,
    WORKSPACE_DIALOG_PATH_OFFSET,
    // Cutter > Tablet Server...: the tablet server's start, stop and pairing.
    WORKSPACE_DIALOG_TABLET_SERVER,
    // File > "Rure2Zur...": the current page's objects numbered first.
    WORKSPACE_DIALOG_SCAN_CUT,
    // Choose Pen Color: made by CreatePenColorDialog.
    WORKSPACE_DIALOG_PEN_COLOR,
    // The side bar's Justification dialog on the page's selection, owned by
    // the Text section.
    WORKSPACE_DIALOG_TEXT_JUSTIFICATION,
};

// One row of the show table.
struct WORKSPACE_DIALOG_SHOW {
    WORKSPACE_DIALOG dialog;
    std::uint32_t templateId;
    std::uint32_t logNumber;
    bool ownedByMainWindow;  // false: no owner window
};

// The row of the dialog; null for a dialog without one.
const WORKSPACE_DIALOG_SHOW* FindWorkspaceDialogShow(WORKSPACE_DIALOG dialog);

// What the transform dialogs keep from one run to the next while the main
// window lives (not saved).
struct TRANSFORM_DIALOG_MEMORY {
    std::int32_t moveMode = 0;    // 0 absolute, 1 relative
    std::int32_t rotateMode = 0;  // 0 angle, 1 skew
    double rotateFirst = 0.0;     // angle, or horizontal skew (degrees)
    double rotateSecond = 0.0;    // vertical skew (degrees)
    std::int32_t scaleMode = 0;   // 0 dimensions, 1 percentage
    bool scaleKeepProportions = false;
};

// Builds the dialogs; the page is the current page for the dialogs that
// take one (null without a document).
class CQZ_WorkspaceDialogFactory {
public:
    virtual ~CQZ_WorkspaceDialogFactory() = default;
    // Null when the factory does not build that dialog.
    virtual std::unique_ptr<CQZ_Dialog> Create(WORKSPACE_DIALOG dialog,
                                               CQZ_MivoWorkspaceUI& workspace, PAGE_DATA* page) = 0;
    // The effect dialog of the kind (FX_DIALOG_KIND) on the selection; null
    // when the factory does not build that kind.
    virtual std::unique_ptr<CQZ_Dialog> CreateEffectDialog(std::int32_t /*kind*/,
                                                           CQZ_MivoWorkspaceUI& /*workspace*/,
                                                           SELECTION_SET* /*selection*/) {
        return nullptr;
    }
    // The image-effect dialog of the kind (IMAGE_FX_DIALOG_KIND: 1 black and
    // white, 2 brightness/contrast, 3 grayscale, 4 halftone) on the
    // selection; null when the factory does not build that kind.
    virtual std::unique_ptr<CQZ_Dialog> CreateImageEffectDialog(std::int32_t /*kind*/,
                                                                CQZ_MivoWorkspaceUI& /*workspace*/,
                                                                SELECTION_SET* /*selection*/) {
        return nullptr;
    }
    // The Layer Properties dialog of the layer; a null layer means the
    // current page's selection. Null when the factory does not build it.
    virtual std::unique_ptr<CQZ_Dialog> CreateLayerPropertiesDialog(
        CQZ_MivoWorkspaceUI& /*workspace*/, CQZ_MivoObject* /*layer*/) {
        return nullptr;
    }
    // Asks which installed font replaces a font an opened project names but
    // the system lacks (the Missing Font dialog, owned by the main window);
    // true with the chosen face name, false when the user ignores it.
    virtual bool AskFontReplacement(CQZ_MivoWorkspaceUI& /*workspace*/,
                                    const CQZ_String& /*missing*/, CQZ_String& /*replacement*/) {
        return false;
    }
    // Runs the Weeding dialog (template 475) on the selection's objects;
    // after OK the weeding box as one shape (the caller's), null after
    // Cancel, for a box with nothing to cut or when not built.
    virtual std::unique_ptr<CQZ_MivoObject> RunWeedingDialog(CQZ_MivoWorkspaceUI& /*workspace*/,
                                                             SELECTION_SET* /*selection*/) {
        return nullptr;
    }
    // Runs the Tiling dialog (template 648) on the tiling data; false when
    // not built.
    virtual bool RunTilingDialog(CQZ_MivoWorkspaceUI& /*workspace*/,
                                 CQZ_MivoTilingData& /*tiling*/) {
        return false;
    }
    // Save Workspace on a new layout record (template IDD_SAVE_WORKSPACE):
    // OK leaves the typed name in the record. Null when not built.
    virtual std::unique_ptr<CQZ_Dialog> CreateSaveWorkspaceDialog(
        CQZ_MivoWorkspaceUI& /*workspace*/, WORKSPACE_LAYOUT& /*layout*/) {
        return nullptr;
    }
    // The Fill and stroke section's editors.
    // Choose Pen Color on the default pen library with the current page's
    // common pen; the stroke button (may be null) shows the chosen pen.
    // Null without a default pen library or when not built.
    virtual std::unique_ptr<CQZ_Dialog> CreatePenColorDialog(
        CQZ_MivoWorkspaceUI& /*workspace*/, CQZ_MivoControlStrokeButton4* /*strokeButton*/) {
        return nullptr;
    }
    // Runs the Gradient dialog on the selection's fill; false when not built.
    virtual bool EditGradient(CQZ_MivoWorkspaceUI& /*workspace*/,
                              CQZ_MivoControlFillButton4* /*fillButton*/) {
        return false;
    }
    // Runs the Line Style dialog on the style (may be null); true when it
    // ended with OK, and `style` is then the edited or added style.
    virtual bool EditLineStyle(CQZ_MivoWorkspaceUI& /*workspace*/, DASH_PATTERN*& /*style*/) {
        return false;
    }
    // Runs Pattern Fill on the selection; true when a pattern was applied.
    // With a pending action (a fill-kind change begun on the selection) the
    // dialog records its pattern into that action; the caller finishes it.
    virtual bool ChoosePatternFill(CQZ_MivoWorkspaceUI& /*workspace*/,
                                   CQZ_MivoControlFillButton4* /*fillButton*/,
                                   std::unique_ptr<CQZ_UndoAction_Mivo>& /*pendingAction*/) {
        return false;
    }
    // Preferences on the record (template IDD_PREFERENCES): the first page
    // (0 General, 1 Edit) and the document unit its lengths show. Null when
    // not built.
    virtual std::unique_ptr<CQZ_Dialog> CreatePreferencesDialog(CQZ_MivoWorkspaceUI& /*workspace*/,
                                                                CQZ_Preferences& /*record*/,
                                                                int /*firstPage*/,
                                                                std::int32_t /*documentUnit*/) {
        return nullptr;
    }
    // Manage Workspaces on the saved workspace list (template
    // IDD_MANAGE_WORKSPACES). Null when not built.
    virtual std::unique_ptr<CQZ_Dialog> CreateManageWorkspacesDialog(
        CQZ_MivoWorkspaceUI& /*workspace*/) {
        return nullptr;
    }
};

// The process's factory (replacing any before; null removes it).
void InstallWorkspaceDialogFactory(std::unique_ptr<CQZ_WorkspaceDialogFactory> factory);
CQZ_WorkspaceDialogFactory* WorkspaceDialogFactory();

// The dialog from the factory; null without a factory or when it makes none.
std::unique_ptr<CQZ_Dialog> CreateWorkspaceDialog(WORKSPACE_DIALOG dialog,
                                                  CQZ_MivoWorkspaceUI& workspace, PAGE_DATA* page);
// Runs the dialog modally by its row of the table and deletes it; nothing
// for a null dialog.
void ShowWorkspaceDialog(CQZ_MivoWorkspaceUI& workspace, WORKSPACE_DIALOG dialog,
                         std::unique_ptr<CQZ_Dialog> object);
