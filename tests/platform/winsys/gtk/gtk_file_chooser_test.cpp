// The desktop's file chooser shown for the layer's save dialog on X: the
// user accepts the offered name and the answer comes back with the default
// extension and the filter row the dialog was opened on.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/utf.h"
#include "platform/winsys/file_chooser.h"
#include "platform/winsys/gtk/gtk_file_chooser.h"
#include "support/temp_dir.h"
#include "support/user_locale.h"
#include "x_input.h"

namespace {

using namespace platform;

// Finds the chooser once it is on screen and presses the key (Return when
// none is given) in it.
gboolean AcceptWhenShown(gpointer key) {
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* chooser = nullptr;
    for (GList* l = windows; l != nullptr; l = l->next) {
        if (GTK_IS_FILE_CHOOSER_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data)))
            chooser = GTK_WIDGET(l->data);
    }
    g_list_free(windows);
    if (chooser == nullptr) return G_SOURCE_CONTINUE;
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(chooser), &x, &y);
    x_input::MovePointer(x + 40, y + 40);
    gtk_window_present(GTK_WINDOW(chooser));
    const char* name = key != nullptr ? static_cast<const char*>(key) : "Return";
    x_input::Key(name, true);
    x_input::Key(name, false);
    return G_SOURCE_REMOVE;
}

TEST(GtkFileChooser, SaveAnswersWithTheOfferedName) {
    if (!x_input::StartDisplay()) {
        if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr) FAIL() << "no X display";
        GTEST_SKIP() << "no display";
    }
    testing_support::TempDir dir;
    FILE_CHOOSER_REQUEST request;
    request.mode = FILE_CHOOSER_MODE::Save;
    request.filters = {{u"PDF (*.pdf)", {u"*.pdf"}}, {u"SVG (*.svg)", {u"*.svg"}}};
    request.filterIndex = 1;
    request.initialFolder = Utf8ToUtf16(dir.path().string());
    request.initialName = u"drawing";
    request.defaultExtension = u"svg";
    const guint timer = g_timeout_add(200, AcceptWhenShown, nullptr);
    const auto result = ChooseFiles(request);
    if (g_main_context_find_source_by_id(nullptr, timer) != nullptr) g_source_remove(timer);
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->paths.size(), 1u);
    EXPECT_EQ(result->paths.front(), Utf8ToUtf16((dir.path() / "drawing.svg").string()));
    EXPECT_EQ(result->filterIndex, 1u);
}

// A filter row matches names without regard to case, folded as the system
// folds them: under a Turkish locale "DRAWING.AI" still ends in ".ai".
TEST(GtkFileChooser, FilterRowsIgnoreCaseWhateverTheUsersLocale) {
    const testing_support::UserLocale turkish(testing_support::kDottedCapitalILocaleName);
    GtkFileFilter* filter = gtk::MakeFileFilter({u"Drawings", {u"*.ai", u"*.SVG"}});
    g_object_ref_sink(filter);
    struct Case {
        const char* name;
        bool shown;
    };
    const Case cases[] = {
        {"drawing.ai", true},      {"DRAWING.AI", true},  {"Drawing.Ai", true},
        {"drawing.svg", true},     {"LIST.SVG", true},    {"drawing.pdf", false},
        {"drawing.a\u0131", false}, {"ai", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GtkFileFilterInfo info{};
        info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
        info.display_name = c.name;
        EXPECT_EQ(gtk_file_filter_filter(filter, &info) != FALSE, c.shown);
    }
    g_object_unref(filter);
}

// Escape closes the chooser itself (GTK destroys a dialog on its close
// key): the answer is "cancelled", and the chooser is not used after it.
// When the key comes before the chooser has read its folder (a loaded
// machine), GTK's own file list finishes that read on the destroyed widget
// and complains about its tree view; the chooser's code never touches
// that view, so those complaints are not counted.
TEST(GtkFileChooser, EscapeCancelsWithoutTouchingTheClosedChooser) {
    if (!x_input::StartDisplay()) {
        if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr) FAIL() << "no X display";
        GTEST_SKIP() << "no display";
    }
    static std::string criticals;
    criticals.clear();
    const auto record = [](const gchar*, GLogLevelFlags, const gchar* message, gpointer) {
        if (!g_str_has_prefix(message, "gtk_tree_view")) criticals += std::string(message) + "\n";
    };
    const guint gtkHandler = g_log_set_handler("Gtk", G_LOG_LEVEL_CRITICAL, record, nullptr);
    const guint objectHandler =
        g_log_set_handler("GLib-GObject", G_LOG_LEVEL_CRITICAL, record, nullptr);
    testing_support::TempDir dir;
    FILE_CHOOSER_REQUEST request;
    request.mode = FILE_CHOOSER_MODE::Save;
    request.initialFolder = Utf8ToUtf16(dir.path().string());
    request.initialName = u"drawing.svg";
    static char escape[] = "Escape";
    const guint timer = g_timeout_add(200, AcceptWhenShown, escape);
    const auto result = ChooseFiles(request);
    if (g_main_context_find_source_by_id(nullptr, timer) != nullptr) g_source_remove(timer);
    g_log_remove_handler("Gtk", gtkHandler);
    g_log_remove_handler("GLib-GObject", objectHandler);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(criticals, "") << "the closed chooser was used again";
}

}  // namespace

namespace {

// What the panel's check boxes showed and did, seen from inside the chooser.
struct CHOICES_SEEN {
    std::vector<std::string> labels;
    bool outlinesEnabledBefore = true;
    bool outlinesEnabledAfter = false;
    std::vector<std::pair<size_t, bool>> changes;
};

gboolean ToggleChoicesWhenShown(gpointer data) {
    auto* seen = static_cast<CHOICES_SEEN*>(data);
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* chooser = nullptr;
    for (GList* l = windows; l != nullptr; l = l->next) {
        if (GTK_IS_FILE_CHOOSER_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data)))
            chooser = GTK_WIDGET(l->data);
    }
    g_list_free(windows);
    if (chooser == nullptr) return G_SOURCE_CONTINUE;
    GtkWidget* row = gtk_file_chooser_get_extra_widget(GTK_FILE_CHOOSER(chooser));
    std::vector<GtkWidget*> boxes;
    if (row != nullptr) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(row));
        for (GList* c = children; c != nullptr; c = c->next) {
            boxes.push_back(GTK_WIDGET(c->data));
            seen->labels.push_back(gtk_button_get_label(GTK_BUTTON(c->data)));
        }
        g_list_free(children);
    }
    if (boxes.size() == 2) {
        seen->outlinesEnabledBefore = gtk_widget_get_sensitive(boxes[1]);
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(boxes[0]), TRUE);
        seen->outlinesEnabledAfter = gtk_widget_get_sensitive(boxes[1]);
    }
    gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
    return G_SOURCE_REMOVE;
}

}  // namespace

// The panel's check boxes: shown with their states, a toggle reported to
// the caller, and the boxes enabled as the caller then says.
TEST(GtkFileChooser, PanelChoicesReportTheirToggles) {
    if (!x_input::StartDisplay()) {
        if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr) FAIL() << "no X display";
        GTEST_SKIP() << "no display";
    }
    testing_support::TempDir dir;
    CHOICES_SEEN seen;
    bool previewOn = false;
    FILE_CHOOSER_REQUEST request;
    request.mode = FILE_CHOOSER_MODE::Open;
    request.initialFolder = Utf8ToUtf16(dir.path().string());
    request.preview = [](const std::u16string&, cairo_surface_t*) { return true; };
    request.previewText = [] { return std::u16string(u"2.0 x 1.0 in."); };
    request.choices = {{u"Preview", false, true}, {u"Show Outlines", false, false}};
    request.choiceChanged = [&](size_t index, bool checked) {
        seen.changes.emplace_back(index, checked);
        if (index == 0) previewOn = checked;
    };
    request.choiceEnabled = [&](size_t index) { return index == 0 || previewOn; };
    const guint timer = g_timeout_add(200, ToggleChoicesWhenShown, &seen);
    const auto result = ChooseFiles(request);
    if (g_main_context_find_source_by_id(nullptr, timer) != nullptr) g_source_remove(timer);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(seen.labels, (std::vector<std::string>{"Preview", "Show Outlines"}));
    EXPECT_FALSE(seen.outlinesEnabledBefore);
    EXPECT_TRUE(seen.outlinesEnabledAfter);
    EXPECT_EQ(seen.changes, (std::vector<std::pair<size_t, bool>>{{0, true}}));
}
