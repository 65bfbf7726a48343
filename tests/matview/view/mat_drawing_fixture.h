/*
 * Sets up a one-page document and a mat view without a window, so that a test can call the drawing
 * steps directly and look at the pixels or at how often a step ran. The fixture first saves the
 * process-wide preferences, then switches the optional drawing off; a test turns on what it needs,
 * and the saved values return when the fixture is destroyed. View and host point at each other and
 * the host at the document. Tests that need a complete mat layout call Layout before drawing.
 */
#pragma once
// A mat view over a document with one page, without a window, for the tests
// of its drawing; the display preferences it reads are put back afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "fake_mat_view_host.h"
#include "foundation/prefs/preferences.h"
#include "matview/view/mat_view.h"
#include "model/document/project_document.h"
#include "support/image_compare.h"

// The preferences the mat drawing reads, as they were.
class SavedMatPreferences {
public:
    // Holds a reference to the global object, so the destructor writes back to the same
    // preferences the tests changed.
    SavedMatPreferences() : prefs_(CQZ_Preferences::Global()) {
        showGrid_ = prefs_.show_grid;
        circles_ = prefs_.show_mat_cake_circles;
        spacing_ = prefs_.user_grid_hdistance;
        subdivisions_ = prefs_.user_grid_hsubdivisions;
        outlines_ = prefs_.outlines_only;
        margins_ = prefs_.doc_show_print_margins;
        regMarks_ = prefs_.doc_show_reg_marks;
        pageColour_ = prefs_.use_mat_bg_color;
    }
    ~SavedMatPreferences() {
        prefs_.show_grid = showGrid_;
        prefs_.show_mat_cake_circles = circles_;
        prefs_.user_grid_hdistance = spacing_;
        prefs_.user_grid_hsubdivisions = subdivisions_;
        prefs_.outlines_only = outlines_;
        prefs_.doc_show_print_margins = margins_;
        prefs_.doc_show_reg_marks = regMarks_;
        prefs_.use_mat_bg_color = pageColour_;
    }

private:
    CQZ_Preferences& prefs_;
    bool showGrid_, circles_, outlines_, margins_, regMarks_, pageColour_;
    double spacing_;
    std::int32_t subdivisions_;
};

// Counts the calls of the redraw's steps, each still doing its work.
class RecordingMatView : public CQZ_MivoControlMatUI {
public:
    using CQZ_MivoControlMatUI::CQZ_MivoControlMatUI;
    void DrawMatBackground(DRAW_SURFACE* surface) override {
        ++backgrounds;
        CQZ_MivoControlMatUI::DrawMatBackground(surface);
    }
    void RenderObjects(DRAW_SURFACE* surface, MAT_RENDER_FLAGS flags) override {
        ++objectRenders;
        CQZ_MivoControlMatUI::RenderObjects(surface, flags);
    }
    // This and the overrides below just count and paint nothing; background and objects above also
    // run the real drawing.
    void RenderCutPreview(const std::vector<CQZ_MivoObject*>&, const std::vector<CQZ_MivoObject*>&,
                          std::int32_t) override {
        ++previews;
    }
    void DrawOverlay(DRAW_SURFACE*) override { ++overlays; }
    void DrawPrintMargins(DRAW_SURFACE*, const platform::RECT*) override { ++printMargins; }
    void DrawGuidelines(DRAW_SURFACE*) override { ++guidelineDrawings; }
    void DrawRegMarks(PROJECT_DOCUMENT*, DRAW_SURFACE*) override { ++regMarkDrawings; }
    // Lets a test leave out the redraws caused by its own setup.
    void ResetCounts() {
        backgrounds = objectRenders = previews = overlays = printMargins = 0;
        guidelineDrawings = regMarkDrawings = 0;
    }
    int backgrounds = 0, objectRenders = 0, previews = 0, overlays = 0, printMargins = 0;
    int guidelineDrawings = 0, regMarkDrawings = 0;
};

struct MatDrawingFixture : ::testing::Test {
    MatDrawingFixture() {
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        document.currentPage = document.pages.back().get();
        page = document.currentPage;
        // The view is built with the host's address before this body runs, so the host learns of
        // the document and the view only now.
        host.document = &document;
        host.view = &view;
        CQZ_Preferences& p = prefs();
        // Optional drawing starts switched off whatever the user's settings are. Grid spacing and
        // subdivisions keep their values, so a grid test sets them itself.
        p.show_grid = false;
        p.show_mat_cake_circles = false;
        p.outlines_only = false;
        p.doc_show_print_margins = false;
        p.doc_show_reg_marks = false;
        p.use_mat_bg_color = false;
    }

    static CQZ_Preferences& prefs() { return CQZ_Preferences::Global(); }

    // A window of the size showing a mat of width x height inches in the
    // document's orientation at the zoom.
    void Layout(int clientWidth, int clientHeight, double width, double height, double zoom,
                std::int32_t orientation) {
        // Orientation, size and zoom are set before the calls that work out the layout from them.
        // The document holds thousandths of an inch: a width of 8.5 is stored as 8500.
        document.orientation = orientation;
        document.matWidth = static_cast<std::int32_t>(width * 1000);
        document.matHeight = static_cast<std::int32_t>(height * 1000);
        view.zoom = zoom;
        view.OnSize(clientWidth, clientHeight);
        // The cut area equals the mat, so after this no part of the mat is out of the cutter's
        // reach.
        view.SetCutArea(width, height, MAT_SIZE_NONE);
        view.SetMatSize(width, height,
                        (orientation == MAT_VERTICAL ? MAT_SIZE_PORTRAIT : MAT_SIZE_LANDSCAPE) |
                            MAT_SIZE_REDRAW);
    }

    // Cairo may hold back drawing until a flush, so this comes before reading pixels. The surface
    // still belongs to its DRAW_SURFACE and must not be destroyed by the caller.
    cairo_surface_t* Drawn(DRAW_SURFACE& surface) {
        cairo_surface_flush(surface.surface);
        return surface.surface;
    }

    // Declared first, so it saves the preferences before the constructor body changes them and
    // restores them after the view is gone.
    SavedMatPreferences savedPrefs;
    PROJECT_DOCUMENT document;
    PAGE_DATA* page = nullptr;
    FakeMatViewHost host;
    RecordingMatView view{&host};
};
