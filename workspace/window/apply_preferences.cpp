// The preferences taken into the running program, at start-up and after the
// Preferences dialog. Snapping and its grid, filling of open paths, the
// handle mode, automatic simplification and the font scan read the
// preferences record where they act; what keeps a running copy is set here.
#include "foundation/prefs/preferences.h"
#include "model/document/project_document.h"
#include "model/object/object_counters.h"
#include "model/render/render_flags.h"
#include "model/text/font_cache.h"
#include "model/text/font_list.h"
#include "workspace/window/workspace_dialog.h"

namespace {

constexpr std::uint32_t kOutlinesOnlyItem = 32981;

// The fonts the preferences name as favourites that the font list holds.
void RestoreFavoriteFonts(const CQZ_Preferences& prefs, FONT_CACHE& cache) {
    for (const CQZ_String* name : prefs.favoriteFonts) {
        if (name == nullptr) continue;
        const int index = IndexOfFontName(cache.allFonts, std::u16string_view(name->c_str()));
        if (index >= 0) cache.AddFavoriteFont(cache.allFonts[static_cast<size_t>(index)].get());
    }
}

// The mat the last run ended with (hundredths of an inch); a size the
// document refuses leaves its own.
void RestoreLastMat(const CQZ_Preferences& prefs, PROJECT_DOCUMENT& document) {
    const std::int64_t width = static_cast<std::int64_t>(prefs.last_mat_xu) * 10;
    const std::int64_t height = static_cast<std::int64_t>(prefs.last_mat_yu) * 10;
    if (width > 0 && height > 0 && width <= INT32_MAX && height <= INT32_MAX)
        document.SetMatSizeThousandths(static_cast<std::int32_t>(width),
                                       static_cast<std::int32_t>(height));
    document.orientation = prefs.last_mat_orientation ? MAT_HORIZONTAL : MAT_VERTICAL;
}

}  // namespace

void CQZ_MivoWorkspaceDialog::ApplyPreferences(bool atStartup) {
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    RebuildRecentProjectsMenu();
    // Objects made from here on start with these.
    SetDefaultShadowSize(prefs.default_shadow_size);
    SetDefaultKeepAspectRatio(prefs.keep_proportions_by_default);
    // The mat draws filled objects at the workspace's opacity (percent).
    SetDisplayOpacity(prefs.workspace_alpha_fill / 100.0);

    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (atStartup) {
        matView.SetShowRulers(prefs.show_rulers, true);
        RestoreFavoriteFonts(prefs, FontCache());
        if (prefs.remember_last_mat_size && document != nullptr) {
            RestoreLastMat(prefs, *document);
            document->UpdateCutArea();
            ApplyMatSize(document->matWidth / 1000.0, document->matHeight / 1000.0, 0);
        }
    } else {
        UpdateSnapChecks();
    }
    if (document != nullptr && prefs.last_mat_units >= 0 && prefs.last_mat_units <= 2)
        document->displayUnits = prefs.last_mat_units;
    UpdateUnitChecks(nullptr);
    viewMenu.SetItemChecked(kOutlinesOnlyItem, false, prefs.outlines_only);
    traceMode = prefs.trace_m;

    showGuidelines = prefs.show_guidelines;
    outlinesOnly = prefs.outlines_only;
    lineFill.angle = prefs.linefill_angle;
    if (prefs.linefill_spacing > 0) lineFill.spacing = prefs.linefill_spacing;
    if (prefs.linefill_crosshatch >= 0) lineFill.crosshatch = prefs.linefill_crosshatch;
    lineFill.alternate = prefs.linefill_alternate;
    lineFill.keepOriginal = prefs.linefill_original;
}
