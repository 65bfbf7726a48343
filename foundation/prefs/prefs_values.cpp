#include "foundation/prefs/prefs_values.h"

namespace {

using P = CQZ_Preferences;

PREF_VALUE_DESCRIPTOR B(const char16_t* name, bool P::*member, bool def,
                        PREF_VALUE_FLAGS flags = PREF_FLAGS_NONE) {
    PREF_VALUE_DESCRIPTOR d;
    d.name = name;
    d.kind = PREF_BOOL;
    d.boolMember = member;
    d.defaultNumber = def ? 1 : 0;
    d.flags = flags;
    return d;
}
PREF_VALUE_DESCRIPTOR I(const char16_t* name, std::int32_t P::*member, std::int32_t def) {
    PREF_VALUE_DESCRIPTOR d;
    d.name = name;
    d.kind = PREF_INT;
    d.intMember = member;
    d.defaultNumber = def;
    return d;
}
PREF_VALUE_DESCRIPTOR D(const char16_t* name, double P::*member, double def) {
    PREF_VALUE_DESCRIPTOR d;
    d.name = name;
    d.kind = PREF_DOUBLE;
    d.doubleMember = member;
    d.defaultNumber = def;
    return d;
}
PREF_VALUE_DESCRIPTOR T(const char16_t* name, std::int32_t P::*member,
                        std::span<const char16_t* const> codes, std::int32_t def,
                        PREF_VALUE_FLAGS flags = PREF_FLAGS_NONE) {
    PREF_VALUE_DESCRIPTOR d;
    d.name = name;
    d.kind = PREF_CODE;
    d.intMember = member;
    d.codes = codes;
    d.defaultNumber = def;
    d.flags = flags;
    return d;
}
PREF_VALUE_DESCRIPTOR C(const char16_t* name, CQZ_Color P::*member, std::uint32_t def) {
    PREF_VALUE_DESCRIPTOR d;
    d.name = name;
    d.kind = PREF_COLOR;
    d.colorMember = member;
    d.defaultColor = def;
    return d;
}
PREF_VALUE_DESCRIPTOR W(const char16_t* name, CQZ_Color P::*member, std::uint32_t def) {
    PREF_VALUE_DESCRIPTOR d = C(name, member, def);
    d.kind = PREF_COLORREF;
    return d;
}
PREF_VALUE_DESCRIPTOR S(const char16_t* name, CQZ_String P::*member, PREF_VALUE_FLAGS flags) {
    PREF_VALUE_DESCRIPTOR d;
    d.name = name;
    d.kind = PREF_TEXT;
    d.textMember = member;
    d.flags = flags;
    return d;
}
PREF_VALUE_DESCRIPTOR OldMat() {
    PREF_VALUE_DESCRIPTOR d;
    d.name = u"last_mat_x";
    d.kind = PREF_OLD_MAT;
    return d;
}
PREF_VALUE_DESCRIPTOR Hook(PREF_HOOK_ID hook) {
    PREF_VALUE_DESCRIPTOR d;
    d.kind = PREF_HOOK;
    d.hook = hook;
    return d;
}

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

constexpr const char16_t* kUiModes[] = {u"s", u"p"};
constexpr const char16_t* kGripModes[] = {u"basic", u"adv"};
constexpr const char16_t* kDistribute[] = {u"p", u"s", u"b"};
constexpr const char16_t* kDropper[] = {u"sf", u"f", u"s"};
constexpr const char16_t* kTraceModes[] = {u"m", u"c", u"cs"};
constexpr const char16_t* kDxfUnits[] = {u"a", u"i", u"m"};
constexpr const char16_t* kDxfScales[] = {u"10_1", u"8_1", u"4_1", u"2_1", u"1_1",
                                          u"1_2",  u"1_4", u"1_8", u"1_10"};
constexpr const char16_t* kJobSplit[] = {u"s", u"m"};
constexpr const char16_t* kColorOrder[] = {u"f", u"s"};
constexpr const char16_t* kPresetOrder[] = {u"n", u"p"};
constexpr const char16_t* kMatUnits[] = {u"inch", u"mm", u"cm"};

std::vector<PREF_VALUE_DESCRIPTOR> BuildTable() {
    return {
        // Start-up, messages and program behaviour.
        B(u"first_run", &P::first_run, true, PREF_NO_RESET),
        B(u"shortcut_warn", &P::shortcut_warn, true),
        B(u"show_first_calibrate_warning", &P::show_first_calibrate_warning, true),
        B(u"show_hints", &P::show_hints, true),
        B(u"trace_prompt_continue", &P::trace_prompt_continue, false),
        Hook(PREF_HOOK_LANGUAGE),
        Hook(PREF_HOOK_RECENT),
        B(u"recover_crash", &P::recover_crash, false),
        B(u"check_software_updates", &P::check_software_updates, true),
        B(u"always_overwrite", &P::always_overwrite, false),
        B(u"display_full_settings_path", &P::display_full_settings_path, false),
        B(u"disable_quicktime", &P::disable_quicktime, false),
        B(u"warn_too_many_fonts", &P::warn_too_many_fonts, true),
        B(u"embed_image_mesk", &P::embed_image_mesk, true),
        B(u"spooler_remove_after_done", &P::spooler_remove_after_done, true),
        B(u"cut_connection_check", &P::cut_connection_check, false),
        B(u"show_cut_data_sent_window", &P::show_cut_data_sent_window, true),

        // Main window and mat display.
        B(u"show_toolbar", &P::show_toolbar, true),
        B(u"show_statusbar", &P::show_statusbar, true),
        B(u"show_rulers", &P::show_rulers, true),
        B(u"show_grid", &P::show_grid, true),
        B(u"show_guidelines", &P::show_guidelines, true),
        B(u"show_mat_cake_circles", &P::show_mat_cake_circles, false),
        D(u"user_grid_hdistance", &P::user_grid_hdistance, 6.0),
        I(u"user_grid_hsubdivisions", &P::user_grid_hsubdivisions, 6),
        B(u"outlines_only", &P::outlines_only, false),
        B(u"print_outlines_only", &P::print_outlines_only, false),
        B(u"doc_show_print_margins", &P::doc_show_print_margins, false),
        B(u"doc_show_reg_marks", &P::doc_show_reg_marks, false),
        B(u"use_mat_bg_color", &P::use_mat_bg_color, false),
        B(u"auto_scale_mat_to_fit_window", &P::auto_scale_mat_to_fit_window, true),
        B(u"keep_mat_visible", &P::keep_mat_visible, true),
        I(u"workspace_alpha_fill", &P::workspace_alpha_fill, 100),
        B(u"show_font_menu_sample", &P::show_font_menu_sample, true),
        B(u"auto_prop_tabs", &P::auto_prop_tabs, false),
        I(u"tool_submenu_delay", &P::tool_submenu_delay, 0),
        T(u"uimode", &P::uimode, kUiModes, 0),
        B(u"show_svg_preview", &P::show_svg_preview, true),
        B(u"show_svg_preview_outlines", &P::show_svg_preview_outlines, true),
        B(u"show_mesk_preview", &P::show_mesk_preview, true),
        B(u"disable_open_preview", &P::disable_open_preview, false),
        I(u"preview_window_x", &P::preview_window_x, -1),
        I(u"preview_window_y", &P::preview_window_y, -1),

        // Editing.
        T(u"grip_mode", &P::grip_mode, kGripModes, 1),
        B(u"align_obj_page", &P::align_obj_page, false),
        T(u"distribute_obj_to", &P::distribute_obj_to, kDistribute, 0),
        B(u"keep_drag_objects_on_mat", &P::keep_drag_objects_on_mat, false),
        B(u"keep_proportions_by_default", &P::keep_proportions_by_default, true),
        B(u"keep_proportions_free_transform", &P::keep_proportions_free_transform, false),
        D(u"angle_constrain", &P::angle_constrain, 15.0),
        D(u"nudge_increment", &P::nudge_increment, 0.01),
        D(u"arrow_key_increment", &P::arrow_key_increment, 0.1),
        D(u"touch_thresh", &P::touch_thresh, 0.0),
        B(u"fill_closed_only", &P::fill_closed_only, true),
        B(u"scale_stroke", &P::scale_stroke, true, PREF_TRUE_AFTER_LOAD),
        D(u"default_shadow_size", &P::default_shadow_size, 0.05),
        B(u"auto_simplify", &P::auto_simplify, true),
        I(u"auto_simplify_thresh", &P::auto_simplify_thresh, 10),
        B(u"simplify_show_nodes", &P::simplify_show_nodes, false),
        I(u"simplify_thresh", &P::simplify_thresh, 10),
        T(u"dropper_sample", &P::dropper_sample, kDropper, 0),
        I(u"last_colorpick_cmode", &P::last_colorpick_cmode, 2),
        C(u"last_fillcolor", &P::last_fillcolor, kBlack),
        C(u"last_strokecolor", &P::last_strokecolor, kBlack),

        // Tools and shape operations.
        D(u"path_offset_inch", &P::path_offset_inch, 0.04),
        D(u"path_offset_miter", &P::path_offset_miter, 1.0),
        B(u"path_offset_inset", &P::path_offset_inset, true),
        I(u"path_offset_type", &P::path_offset_type, 2),
        D(u"roundedcorner_radius", &P::roundedcorner_radius, 0.1),
        D(u"linefill_spacing", &P::linefill_spacing, 0.05),
        D(u"linefill_angle", &P::linefill_angle, 0.0),
        I(u"linefill_crosshatch", &P::linefill_crosshatch, 0),
        B(u"linefill_alternate", &P::linefill_alternate, true),
        B(u"linefill_original", &P::linefill_original, false),
        B(u"draw_bez_constrain", &P::draw_bez_constrain, false),
        B(u"draw_shape_constain", &P::draw_shape_constain, false),
        B(u"crop_selection", &P::crop_selection, false),
        D(u"freehand_smooth", &P::freehand_smooth, 20.0),
        I(u"brush_shape", &P::brush_shape, 0),
        D(u"brush_thick", &P::brush_thick, 0.25),
        I(u"erase_shape", &P::erase_shape, 0),
        D(u"erase_thick", &P::erase_thick, 0.25),
        B(u"erase_keep_closed", &P::erase_keep_closed, true),
        D(u"stencil_width", &P::stencil_width, 0.1),
        B(u"stencil_neg", &P::stencil_neg, true),
        I(u"shape_star_pts", &P::shape_star_pts, 5),
        D(u"shape_star_radius", &P::shape_star_radius, 0.5),
        I(u"shape_poly_corners", &P::shape_poly_corners, 5),
        D(u"shape_rrect_radius", &P::shape_rrect_radius, 0.125),
        // Two names for one member: the later one wins when both exist.
        B(u"fx_auto_update_preview", &P::fx_auto_update, false),
        B(u"fx_auto_update", &P::fx_auto_update, false),
        D(u"fx_wrapper_td", &P::fx_wrapper_td, 2.25),
        D(u"fx_wrapper_bd", &P::fx_wrapper_bd, 1.5),
        D(u"fx_wrapper_sh", &P::fx_wrapper_sh, 2.25),
        D(u"fx_wrapper_x", &P::fx_wrapper_x, 0.0),
        D(u"fx_wrapper_y", &P::fx_wrapper_y, 0.0),
        D(u"fx_wrapper_w", &P::fx_wrapper_w, 1.0),
        D(u"fx_wrapper_h", &P::fx_wrapper_h, 1.0),
        B(u"fx_wrapper_at", &P::fx_wrapper_at, true),
        B(u"fx_wrapper_kp", &P::fx_wrapper_kp, true),

        // Import and export.
        I(u"svg_dpi", &P::svg_dpi, 0),
        B(u"import_flat", &P::import_flat, false),
        T(u"import_dxf_units", &P::import_dxf_units, kDxfUnits, 0),
        T(u"import_dxf_scale", &P::import_dxf_scale, kDxfScales, 4),
        I(u"export_dpi", &P::export_dpi, 72),
        B(u"export_svg_ds", &P::export_svg_ds, false),
        B(u"export_reg_marks", &P::export_reg_marks, false),
        B(u"export_selection", &P::export_selection, false),
        B(u"export_bg_transparent", &P::export_bg_transparent, false),
        W(u"export_bg_color", &P::export_bg_color, kWhite),
        B(u"export_crop", &P::export_crop, false),
        D(u"export_crop_bx", &P::export_crop_bx, 0.0),
        D(u"export_crop_by", &P::export_crop_by, 0.0),
        B(u"export_drop_shadow", &P::export_drop_shadow, false),
        B(u"export_drop_shadow_layers", &P::export_drop_shadow_layers, false),
        W(u"export_drop_shadow_color", &P::export_drop_shadow_color, kBlack),
        D(u"export_drop_shadow_x", &P::export_drop_shadow_x, 0.1),
        D(u"export_drop_shadow_y", &P::export_drop_shadow_y, 0.1),
        D(u"export_drop_shadow_blur", &P::export_drop_shadow_blur, 5.0),
        D(u"export_drop_shadow_opacity", &P::export_drop_shadow_opacity, 0.5),

        // Cut preview and cut jobs.
        B(u"show_preview_pen_colors", &P::show_preview_pen_colors, true),
        B(u"show_preview_reg_marks", &P::show_preview_reg_marks, true),
        B(u"show_preview_print_margins", &P::show_preview_print_margins, false),
        B(u"show_preview_nodes", &P::show_preview_nodes, false),
        B(u"show_preview_cut", &P::show_preview_cut, true),
        B(u"show_preview_draw", &P::show_preview_draw, true),
        B(u"show_preview_score", &P::show_preview_score, true),
        B(u"show_preview_print", &P::show_preview_print, false),
        B(u"cuttiles", &P::cuttiles, false),
        T(u"cutcolor_j", &P::cutcolor_j, kJobSplit, 0),
        T(u"cutcolor_c", &P::cutcolor_c, kColorOrder, 0),
        B(u"cutmpreset", &P::cutmpreset, false),
        T(u"cutmpreset_j", &P::cutmpreset_j, kJobSplit, 0),
        T(u"cutmpreset_jo", &P::cutmpreset_jo, kPresetOrder, 1),

        // Mat.
        B(u"remember_last_mat_size", &P::remember_last_mat_size, true),
        OldMat(),
        I(u"last_mat_xu", &P::last_mat_xu, 300),
        I(u"last_mat_yu", &P::last_mat_yu, 425),
        I(u"last_material_wu", &P::last_material_wu, 3000),
        I(u"last_material_hu", &P::last_material_hu, 4250),
        B(u"last_mat_orientation", &P::last_mat_orientation, false),
        D(u"last_mat_zoom", &P::last_mat_zoom, 1.0),
        S(u"last_mat_custom", &P::last_mat_custom, PREF_NO_RESET),
        Hook(PREF_HOOK_CUSTOM_MATS),
        T(u"last_mat_units", &P::last_mat_units, kMatUnits, 0),

        // Wi-Fi manager and online accounts.
        Hook(PREF_HOOK_WIFI),
        B(u"server_pass", &P::server_pass, false),
        B(u"autostart_server", &P::autostart_server, false),
        Hook(PREF_HOOK_ACCOUNTS),
        B(u"old_font_scan", &P::old_font_scan, false),

        // Tracing and weeding.
        T(u"trace_m", &P::trace_m, kTraceModes, 0, PREF_UNKNOWN_IS_FIRST),
        I(u"trace_mps", &P::trace_mps, 1),
        I(u"trace_br", &P::trace_br, 128),
        I(u"trace_cr", &P::trace_cr, 75),
        I(u"trace_ds", &P::trace_ds, 2),
        D(u"weed_bo", &P::weed_bo, 0.2),

        // Snapping.
        B(u"snap_grid", &P::snap_grid, false),
        B(u"snap_obj", &P::snap_obj, false),
        B(u"snap_objc", &P::snap_objc, false),
        B(u"snap_objl", &P::snap_objl, false),
        B(u"snap_guide", &P::snap_guide, false),

        Hook(PREF_HOOK_STRUCTURED),
    };
}

void SetColor(CQZ_Color& color, std::uint32_t colorRef) {
    color.model = COLOR_MODEL_RGB;
    color.alpha = 1.0;
    color.SetRgb((colorRef & 0xFF) / 255.0, ((colorRef >> 8) & 0xFF) / 255.0,
                 ((colorRef >> 16) & 0xFF) / 255.0);
}

}  // namespace

std::span<const PREF_VALUE_DESCRIPTOR> PrefValueTable() {
    static const std::vector<PREF_VALUE_DESCRIPTOR> table = BuildTable();
    return table;
}

void ResetPrefValues(CQZ_Preferences& prefs) {
    for (const PREF_VALUE_DESCRIPTOR& d : PrefValueTable()) {
        if (d.flags & PREF_NO_RESET) continue;
        switch (d.kind) {
        case PREF_BOOL: prefs.*d.boolMember = d.defaultNumber != 0; break;
        case PREF_INT:
        case PREF_CODE: prefs.*d.intMember = static_cast<std::int32_t>(d.defaultNumber); break;
        case PREF_DOUBLE: prefs.*d.doubleMember = d.defaultNumber; break;
        case PREF_COLOR:
        case PREF_COLORREF: SetColor(prefs.*d.colorMember, d.defaultColor); break;
        case PREF_TEXT: (prefs.*d.textMember).Assign(u""); break;
        case PREF_OLD_MAT:
        case PREF_HOOK: break;
        }
    }
}
