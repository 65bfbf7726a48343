#pragma once
// CQZ_Preferences: the one process-wide record of the user's preferences and
// of what the program carries from one run to the next. Every persistent
// member is named after its registry value; the descriptor table of
// prefs_values.h gives each one's storage type and default.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/prefs/recent_projects.h"
#include "foundation/prefs/rhinestone_settings.h"
#include "foundation/prefs/workspace_layout.h"
#include "foundation/system/color.h"
#include "foundation/text/wide_string.h"
#include "platform/window/screen_rect.h"

// One online-account slot.
struct PREFS_ACCOUNT_SLOT {
    CQZ_String userName;
    CQZ_String token;
};

constexpr int PREFS_CUSTOM_COLOR_COUNT = 16;

class CQZ_Preferences {
public:
    // A record with every default (the options dialog's default copy).
    CQZ_Preferences();
    ~CQZ_Preferences();
    CQZ_Preferences(const CQZ_Preferences&) = delete;
    CQZ_Preferences& operator=(const CQZ_Preferences&) = delete;

    // The process-wide record, made on first use.
    static CQZ_Preferences& Global();
    bool IsGlobal() const { return isGlobal_; }

    // Start-up, messages and program behaviour.
    bool first_run;  // set by construction only
    bool shortcut_warn, show_first_calibrate_warning, show_hints, trace_prompt_continue,
        recover_crash, old_font_scan, check_software_updates, always_overwrite,
        display_full_settings_path, disable_quicktime, warn_too_many_fonts, embed_image_mesk,
        spooler_remove_after_done, cut_connection_check, show_cut_data_sent_window, server_pass,
        autostart_server;

    // Main window and mat display.
    bool show_toolbar, show_statusbar, show_rulers, show_grid, show_guidelines,
        show_mat_cake_circles;
    double user_grid_hdistance;
    std::int32_t user_grid_hsubdivisions;
    bool outlines_only, print_outlines_only, doc_show_print_margins, doc_show_reg_marks,
        use_mat_bg_color, auto_scale_mat_to_fit_window, keep_mat_visible;
    std::int32_t workspace_alpha_fill;
    bool show_font_menu_sample, auto_prop_tabs;
    std::int32_t tool_submenu_delay;
    std::int32_t uimode;  // 0 "s", 1 "p"
    bool show_svg_preview, show_svg_preview_outlines, show_mesk_preview, disable_open_preview;
    std::int32_t preview_window_x, preview_window_y;

    // Editing.
    std::int32_t grip_mode;  // 0 "basic", 1 "adv"
    bool align_obj_page;
    std::int32_t distribute_obj_to;  // 0 "p", 1 "s", 2 "b"
    bool keep_drag_objects_on_mat, keep_proportions_by_default, keep_proportions_free_transform;
    double angle_constrain, nudge_increment, arrow_key_increment, touch_thresh;
    bool fill_closed_only, scale_stroke;
    double default_shadow_size;
    bool auto_simplify;
    std::int32_t auto_simplify_thresh;
    bool simplify_show_nodes;
    std::int32_t simplify_thresh;
    std::int32_t dropper_sample;  // 0 "sf", 1 "f", 2 "s"
    std::int32_t last_colorpick_cmode;
    CQZ_Color last_fillcolor, last_strokecolor;
    bool snap_grid, snap_obj, snap_objc, snap_objl, snap_guide;

    // Tools and shape operations.
    double path_offset_inch, path_offset_miter;
    bool path_offset_inset;
    std::int32_t path_offset_type;
    double roundedcorner_radius, linefill_spacing, linefill_angle;
    std::int32_t linefill_crosshatch;
    bool linefill_alternate, linefill_original, draw_bez_constrain, draw_shape_constain,
        crop_selection;
    double freehand_smooth;
    std::int32_t brush_shape;
    double brush_thick;
    std::int32_t erase_shape;
    double erase_thick;
    bool erase_keep_closed;
    bool erase_inverse = false;  // not stored: false at every start
    double stencil_width;
    bool stencil_neg;
    std::int32_t shape_star_pts;
    double shape_star_radius;
    std::int32_t shape_poly_corners;
    double shape_rrect_radius;
    // The node and pen tools' hit tolerances above zoom 1 (internal units);
    // never stored.
    double node_hit_tolerance = 1.9, segment_hit_tolerance = 1.9;
    bool fx_auto_update;  // also stored as "fx_auto_update_preview"
    double fx_wrapper_td, fx_wrapper_bd, fx_wrapper_sh, fx_wrapper_x, fx_wrapper_y, fx_wrapper_w,
        fx_wrapper_h;
    bool fx_wrapper_at, fx_wrapper_kp;
    std::int32_t trace_m;  // 0 "m", 1 "c", 2 "cs"
    std::int32_t trace_mps, trace_br, trace_cr, trace_ds;
    double weed_bo;

    // Import and export.
    std::int32_t svg_dpi;
    bool import_flat;
    std::int32_t import_dxf_units;  // 0 "a", 1 "i", 2 "m"
    std::int32_t import_dxf_scale;  // index of GetDxfImportScaleFactor
    std::int32_t export_dpi;
    bool export_svg_ds, export_reg_marks, export_selection, export_bg_transparent;
    CQZ_Color export_bg_color;
    bool export_crop;
    double export_crop_bx, export_crop_by;
    bool export_drop_shadow, export_drop_shadow_layers;
    CQZ_Color export_drop_shadow_color;
    double export_drop_shadow_x, export_drop_shadow_y, export_drop_shadow_blur,
        export_drop_shadow_opacity;

    // Cut preview and cut jobs.
    bool show_preview_pen_colors, show_preview_reg_marks, show_preview_print_margins,
        show_preview_nodes, show_preview_cut, show_preview_draw, show_preview_score,
        show_preview_print, cuttiles;
    std::int32_t cutcolor_j;  // 0 "s", 1 "m"
    std::int32_t cutcolor_c;  // 0 "f", 1 "s"
    bool cutmpreset;
    std::int32_t cutmpreset_j;   // 0 "s", 1 "m"
    std::int32_t cutmpreset_jo;  // 0 "n", 1 "p"

    // Mat.
    bool remember_last_mat_size;
    std::int32_t last_mat_xu, last_mat_yu, last_material_wu, last_material_hu;
    bool last_mat_orientation;
    double last_mat_zoom;
    CQZ_String last_mat_custom;   // not reset
    std::int32_t last_mat_units;  // 0 "inch", 1 "mm", 2 "cm"

    // The mat background (paired with use_mat_bg_color; not stored).
    CQZ_Color matBackgroundColor;

    // Custom colours of the colour picker, 0x00BBGGRR.
    std::uint32_t customColors[PREFS_CUSTOM_COLOR_COUNT];

    // Folders.
    CQZ_FilePath programFolder, importFile, userLibraryFolder, userArtFolder, myDesigns, myProjects,
        projectDownloads, myPatterns, myMats, fontDownloads, designDownloads, patternDownloads;

    CQZ_RecentProjectList recentProjects;

    std::vector<std::unique_ptr<WORKSPACE_LAYOUT>> workspaceLayouts;
    std::int32_t current_workspace;

    CQZ_StringVector favoriteFonts;      // owned
    CQZ_StringVector TransientTextList;  // owned, never stored

    // Windows: main window and the shapes (library) window.
    platform::SCREEN_RECT mainWindow;
    bool lastwnd_work_max;
    platform::SCREEN_RECT shapesWindow;
    bool lstwnd_shape_sh;
    // The screen pixels a point when the two places were kept (0: not
    // known, kept before the scale was); the places are in the display's
    // logical pixels whatever the scale.
    std::int32_t windowsScale;

    PREFS_ACCOUNT_SLOT accounts[2];
    CQZ_String lang_code;     // never reset
    CQZ_String wifiPassword;  // stored enciphered as "wi_val"

    std::unique_ptr<RHINESTONE_SETTINGS> rhinestoneSettings[2];

    // Start values of dialogs and tools for each run, not stored.
    // Objects made get a shadow by default (the Preferences dialog clears it).
    bool defaultShadowing = true;
    double user_grid_vdistance;
    std::int32_t user_grid_vsubdivisions;
    std::int32_t moveMode;
    double moveValues[2];
    std::int32_t scaleMode;
    double scaleValues[2];
    bool scaleProportional;
    std::int32_t rotateMode;
    double rotateValues[2];
    std::int32_t duplicateCounts[2];
    double duplicateValues[2];
    bool duplicateFlag;
    double spiralValues[3];  // the spiral's turns, divergence and inner radius (inches)
    bool spiralFlag;         // the spiral turns clockwise
    bool arrowFlag;
    double arrowValues[5];
    std::int32_t arrowCounts[2];
    double nodeToolValues[2];
    bool batchConversionFlags[2];
    double sharedValues[4];  // read by other subsystems
    double sharedValue20;
    double sharedValue05;

private:
    struct GlobalTag {};
    explicit CQZ_Preferences(GlobalTag);
    void Construct();
    bool isGlobal_ = false;
};

// The global record's custom-colour array, which the colour picker uses.
extern std::uint32_t* CustomColorArray;

void ResetPreferences(CQZ_Preferences& prefs);
void ClearFavoriteFonts(CQZ_Preferences& prefs);
void ClearTransientTextList(CQZ_Preferences& prefs);
void AddFavoriteFont(CQZ_Preferences& prefs, const char16_t* name);
// The global record's first layout whose name equals `name` ignoring case.
WORKSPACE_LAYOUT* FindWorkspaceByName(const char16_t* name);
void ClearWorkspaceLayouts(CQZ_Preferences& prefs);
// Frees a layout the caller owns; the list frees its own.
void DeleteWorkspaceLayout(WORKSPACE_LAYOUT* layout);
// Takes the language chosen at installation from a one-shot file, then
// deletes the file.
void ApplyLanguageSetupFile(CQZ_Preferences& prefs, const CQZ_FilePath& path);
// folder + page (+ "_" + language code) + ".html", falling back to the
// default language's page when the translated one is missing.
void GetLocalizedHtmlPath(const char16_t* pageName, const CQZ_FilePath& folder, CQZ_FilePath& out);
double GetDxfImportScaleFactor(int index);
