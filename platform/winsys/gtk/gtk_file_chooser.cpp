#include "platform/winsys/gtk/gtk_file_chooser.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/utf.h"
#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/message_queue.h"

namespace platform::gtk {

namespace {

// The last place and size the chooser was asked to take on the work area,
// and where it lay when it was asked.
struct FitRequest {
    GdkRectangle placed{};
    GdkRectangle asked{};
    bool made = false;
};

struct ChooserState {
    const FILE_CHOOSER_REQUEST* request = nullptr;
    FitRequest fit;
    GtkWidget* dialog = nullptr;
    GtkWidget* preview = nullptr;
    GtkWidget* previewText = nullptr;  // the line under the picture
    std::vector<GtkWidget*> choices;
    std::vector<GtkFileFilter*> filters;
    bool done = false;
    std::optional<FILE_CHOOSER_RESULT> result;
};

std::string Utf8(const std::u16string& text) {
    return Utf16ToUtf8(text);
}

std::u16string Wide(const char* text) {
    return text != nullptr ? Utf8ToUtf16(text) : std::u16string();
}

// Lower case as the system folds it, whatever the user's locale (a Turkish
// one would turn "AI" into "a\u0131", which "*.ai" no longer matches).
std::string Folded(std::u16string text) {
    for (char16_t& c : text) c = WideToLower(c);
    return Utf8(text);
}

// Patterns match without regard to case, as users of the program expect.
gboolean MatchesAny(const GtkFileFilterInfo* info, gpointer data) {
    if (info->display_name == nullptr) return FALSE;
    const std::string name = Folded(Wide(info->display_name));
    bool matched = false;
    for (const std::string& pattern : *static_cast<std::vector<std::string>*>(data)) {
        if (g_pattern_match_simple(pattern.c_str(), name.c_str())) matched = true;
    }
    return matched;
}

void DeletePatterns(gpointer data) {
    delete static_cast<std::vector<std::string>*>(data);
}

}  // namespace

GtkFileFilter* MakeFileFilter(const FILE_CHOOSER_FILTER& row) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, Utf8(row.description).c_str());
    auto* patterns = new std::vector<std::string>();
    for (const std::u16string& pattern : row.patterns) patterns->push_back(Folded(pattern));
    gtk_file_filter_add_custom(filter, GTK_FILE_FILTER_DISPLAY_NAME, MatchesAny, patterns,
                               DeletePatterns);
    return filter;
}

namespace {

size_t CurrentFilterIndex(const ChooserState& state) {
    GtkFileFilter* current = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(state.dialog));
    auto found = std::find(state.filters.begin(), state.filters.end(), current);
    return found == state.filters.end() ? 0 : static_cast<size_t>(found - state.filters.begin());
}

std::u16string ChosenFile(GtkFileChooser* chooser) {
    gchar* name = gtk_file_chooser_get_filename(chooser);
    std::u16string file = Wide(name);
    g_free(name);
    return file;
}

void DrawPreviewOf(ChooserState& state, gchar* name) {
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(state.dialog);
    bool drawn = false;
    if (name != nullptr && g_file_test(name, G_FILE_TEST_IS_REGULAR)) {
        cairo_surface_t* surface =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFilePreviewSize, kFilePreviewSize);
        drawn = state.request->preview(Wide(name), surface);
        if (drawn) gtk_image_set_from_surface(GTK_IMAGE(state.preview), surface);
        cairo_surface_destroy(surface);
    }
    if (state.previewText != nullptr) {
        const std::u16string text =
            state.request->previewText ? state.request->previewText() : std::u16string();
        gtk_label_set_text(GTK_LABEL(state.previewText), Utf8(text).c_str());
    }
    gtk_file_chooser_set_preview_widget_active(chooser, drawn);
}

void OnUpdatePreview(GtkFileChooser* chooser, gpointer data) {
    gchar* name = gtk_file_chooser_get_preview_filename(chooser);
    DrawPreviewOf(*static_cast<ChooserState*>(data), name);
    g_free(name);
}

void OnChoiceToggled(GtkToggleButton* button, gpointer data) {
    auto* state = static_cast<ChooserState*>(data);
    const FILE_CHOOSER_REQUEST& request = *state->request;
    const auto found = std::find(state->choices.begin(), state->choices.end(), GTK_WIDGET(button));
    if (found == state->choices.end()) return;
    if (request.choiceChanged)
        request.choiceChanged(static_cast<size_t>(found - state->choices.begin()),
                              gtk_toggle_button_get_active(button) != FALSE);
    if (request.choiceEnabled) {
        for (size_t i = 0; i < state->choices.size(); ++i)
            gtk_widget_set_sensitive(state->choices[i], request.choiceEnabled(i));
    }
    if (!request.preview) return;
    // The file under the pointer is drawn again with the new choices.
    gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(state->dialog));
    DrawPreviewOf(*state, name);
    g_free(name);
}

void OnSelectionChanged(GtkFileChooser* chooser, gpointer data) {
    static_cast<ChooserState*>(data)->request->selectionChanged(ChosenFile(chooser));
}

void OnFilterChanged(GObject*, GParamSpec*, gpointer data) {
    auto* state = static_cast<ChooserState*>(data);
    const size_t index = CurrentFilterIndex(*state);
    if (state->request->filterChanged) state->request->filterChanged(index);
    if (!state->request->nameForFilter) return;
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(state->dialog);
    gchar* name = gtk_file_chooser_get_current_name(chooser);
    if (name == nullptr) return;
    const std::u16string renamed = state->request->nameForFilter(index, Wide(name));
    g_free(name);
    gtk_file_chooser_set_current_name(chooser, Utf8(renamed).c_str());
}

bool ConfirmReplace(GtkWindow* parent, const std::string& path) {
    gchar* base = g_path_get_basename(path.c_str());
    GtkWidget* ask =
        gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO,
                               "A file named \"%s\" already exists. Replace it?", base);
    g_free(base);
    const bool replace = gtk_dialog_run(GTK_DIALOG(ask)) == GTK_RESPONSE_YES;
    gtk_widget_destroy(ask);
    return replace;
}

// What the user accepted; false keeps the chooser open.
bool Accept(ChooserState& state) {
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(state.dialog);
    const FILE_CHOOSER_REQUEST& request = *state.request;
    FILE_CHOOSER_RESULT result;
    result.filterIndex = CurrentFilterIndex(state);
    GSList* names = gtk_file_chooser_get_filenames(chooser);
    for (GSList* n = names; n != nullptr; n = n->next) {
        result.paths.push_back(Wide(static_cast<const char*>(n->data)));
    }
    g_slist_free_full(names, g_free);
    if (result.paths.empty()) return false;
    if (request.mode == FILE_CHOOSER_MODE::Save) {
        // The name with its default extension is the one that may be replaced.
        std::u16string& path = result.paths.front();
        path = AddDefaultExtension(path, request.defaultExtension);
        const std::string target = Utf8(path);
        if (g_file_test(target.c_str(), G_FILE_TEST_EXISTS) &&
            !ConfirmReplace(GTK_WINDOW(state.dialog), target)) {
            return false;
        }
    }
    state.result = std::move(result);
    return true;
}

void OnResponse(GtkDialog*, gint response, gpointer data) {
    auto* state = static_cast<ChooserState*>(data);
    if (response == GTK_RESPONSE_ACCEPT && !Accept(*state)) return;
    state->done = true;
}

GtkFileChooserAction ActionOf(FILE_CHOOSER_MODE mode) {
    switch (mode) {
    case FILE_CHOOSER_MODE::Save: return GTK_FILE_CHOOSER_ACTION_SAVE;
    case FILE_CHOOSER_MODE::Folder: return GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;
    default: return GTK_FILE_CHOOSER_ACTION_OPEN;
    }
}

void SetUp(ChooserState& state, GtkWindow* parent) {
    const FILE_CHOOSER_REQUEST& request = *state.request;
    const bool save = request.mode == FILE_CHOOSER_MODE::Save;
    state.dialog =
        gtk_file_chooser_dialog_new(request.title.empty() ? nullptr : Utf8(request.title).c_str(),
                                    parent, ActionOf(request.mode), "_Cancel", GTK_RESPONSE_CANCEL,
                                    save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(state.dialog);
    gtk_dialog_set_default_response(GTK_DIALOG(state.dialog), GTK_RESPONSE_ACCEPT);
    gtk_file_chooser_set_select_multiple(
        chooser, request.multiple && request.mode == FILE_CHOOSER_MODE::Open);
    for (const FILE_CHOOSER_FILTER& row : request.filters) {
        state.filters.push_back(MakeFileFilter(row));
        gtk_file_chooser_add_filter(chooser, state.filters.back());
    }
    if (request.filterIndex < state.filters.size())
        gtk_file_chooser_set_filter(chooser, state.filters[request.filterIndex]);
    const std::u16string& folder = !request.root.empty() ? request.root : request.initialFolder;
    if (!folder.empty()) gtk_file_chooser_set_current_folder(chooser, Utf8(folder).c_str());
    if (save && !request.initialName.empty())
        gtk_file_chooser_set_current_name(chooser, Utf8(request.initialName).c_str());
    if (request.preview) {
        state.preview = gtk_image_new();
        GtkWidget* panel = state.preview;
        if (request.previewText) {
            // The picture with its text line under it.
            panel = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
            state.previewText = gtk_label_new("");
            gtk_box_pack_start(GTK_BOX(panel), state.preview, FALSE, FALSE, 0);
            gtk_box_pack_start(GTK_BOX(panel), state.previewText, FALSE, FALSE, 0);
            gtk_widget_show_all(panel);
        }
        gtk_file_chooser_set_preview_widget(chooser, panel);
        g_signal_connect(chooser, "update-preview", G_CALLBACK(OnUpdatePreview), &state);
    }
    if (!request.choices.empty()) {
        GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
        for (const FILE_CHOOSER_CHOICE& choice : request.choices) {
            GtkWidget* box = gtk_check_button_new_with_label(Utf8(choice.label).c_str());
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(box), choice.checked);
            gtk_widget_set_sensitive(box, choice.enabled);
            gtk_box_pack_start(GTK_BOX(row), box, FALSE, FALSE, 0);
            state.choices.push_back(box);
        }
        for (GtkWidget* box : state.choices)
            g_signal_connect(box, "toggled", G_CALLBACK(OnChoiceToggled), &state);
        gtk_widget_show_all(row);
        gtk_file_chooser_set_extra_widget(chooser, row);
    }
    if (request.selectionChanged)
        g_signal_connect(chooser, "selection-changed", G_CALLBACK(OnSelectionChanged), &state);
    if (request.filterChanged || (save && request.nameForFilter))
        g_signal_connect(chooser, "notify::filter", G_CALLBACK(OnFilterChanged), &state);
    g_signal_connect(state.dialog, "response", G_CALLBACK(OnResponse), &state);
}

// The work area of the monitor the chooser opens on: its owner's, or the
// display's first.
std::optional<GdkRectangle> WorkAreaFor(GtkWidget* dialog, GtkWindow* parent) {
    GdkDisplay* display = gtk_widget_get_display(dialog);
    GdkWindow* owner = parent != nullptr ? gtk_widget_get_window(GTK_WIDGET(parent)) : nullptr;
    GdkMonitor* monitor = owner != nullptr ? gdk_display_get_monitor_at_window(display, owner)
                                           : gdk_display_get_primary_monitor(display);
    if (monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
    if (monitor == nullptr) return std::nullopt;
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    return area;
}

// Where even the chooser's least size is larger than the work area (the save
// chooser on a scaled laptop's screen, its name row above the folders), no
// place and no dropped frame would keep its buttons on the screen: its body
// then scrolls inside the window, the button row stays along its bottom.
void ScrollBodyWhereItCannotFit(GtkWidget* dialog, GtkWindow* parent) {
    const std::optional<GdkRectangle> area = WorkAreaFor(dialog, parent);
    if (!area) return;
    int leastWidth = 0, leastHeight = 0;
    gtk_widget_get_preferred_width(dialog, &leastWidth, nullptr);
    gtk_widget_get_preferred_height(dialog, &leastHeight, nullptr);
    if (leastWidth <= area->width && leastHeight <= area->height) return;
    GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
    GList* children = gtk_container_get_children(GTK_CONTAINER(content));
    GtkWidget* body = nullptr;
    for (GList* child = children; child != nullptr; child = child->next) {
        if (GTK_IS_FILE_CHOOSER_WIDGET(child->data)) body = GTK_WIDGET(child->data);
    }
    g_list_free(children);
    if (body == nullptr) return;
    GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
    // As large as the body wants where there is room: it scrolls only on
    // a screen too small for it.
    gtk_scrolled_window_set_propagate_natural_width(GTK_SCROLLED_WINDOW(scroller), TRUE);
    gtk_scrolled_window_set_propagate_natural_height(GTK_SCROLLED_WINDOW(scroller), TRUE);
    g_object_ref(body);
    gtk_container_remove(GTK_CONTAINER(content), body);
    gtk_container_add(GTK_CONTAINER(scroller), body);
    g_object_unref(body);
    gtk_box_pack_start(GTK_BOX(content), scroller, TRUE, TRUE, 0);
    gtk_widget_show(scroller);
}

// GTK sizes the chooser by its font, not by the screen, and sizes it again
// whenever its style settles, so on a small or scaled screen it reaches past
// the work area's edges, its buttons with it. Each time it is placed, it is
// kept on the work area of its monitor together with its frame: the window
// manager's title bar and borders where one decorates it, its own shadows
// where it draws them itself.
// `placed` is the window's own rectangle on the screen.
// Every request makes the window manager answer with a configure event, which
// brings the chooser here again, and GTK holds the chooser's drawing back
// until its requests are answered: a request the window does not take is not
// made again while the window lies where it lay, or the two would go on
// answering each other and the chooser would never be drawn.
void FitOnWorkArea(GtkWidget* widget, const GdkRectangle& placed, FitRequest& last) {
    GdkDisplay* display = gtk_widget_get_display(widget);
    GdkWindow* shown = gtk_widget_get_window(widget);
    GdkMonitor* monitor = shown != nullptr ? gdk_display_get_monitor_at_window(display, shown)
                                           : gdk_display_get_primary_monitor(display);
    if (monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
    if (monitor == nullptr || shown == nullptr) return;
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    // The outer rectangle: the window manager's frame around the window, or
    // the window itself where there is none.
    GdkRectangle outer = placed;
    GdkRectangle frame;
    gdk_window_get_frame_extents(shown, &frame);
    const bool framed = frame.width >= placed.width && frame.height >= placed.height &&
                        (frame.width > placed.width || frame.height > placed.height);
    if (framed) outer = frame;
    // The frame's extents come in whole points, rounded down from the
    // screen's pixels: on a scaled screen a border may be a point wider.
    // A window without a frame is its own rectangle, exact in points.
    if (framed && gdk_window_get_scale_factor(shown) > 1) {
        outer.width += 2;
        outer.height += 2;
    }
    if (outer.x >= area.x && outer.y >= area.y && outer.x + outer.width <= area.x + area.width &&
        outer.y + outer.height <= area.y + area.height)
        return;
    GtkWindow* window = GTK_WINDOW(widget);
    int width = 0, height = 0;
    gtk_window_get_size(window, &width, &height);
    // What lies around the content takes the rest.
    const int aroundWidth = std::max(outer.width - width, 0);
    const int aroundHeight = std::max(outer.height - height, 0);
    // The chooser cannot shrink past its least size: where even that does
    // not fit inside the window manager's frame, it goes without the frame,
    // as the program's own windows do, and keeps its buttons on the screen.
    int leastWidth = 0, leastHeight = 0;
    gtk_widget_get_preferred_width(widget, &leastWidth, nullptr);
    gtk_widget_get_preferred_height(widget, &leastHeight, nullptr);
    if ((leastWidth + aroundWidth > area.width || leastHeight + aroundHeight > area.height) &&
        gtk_window_get_decorated(window) && aroundHeight > 2) {
        gtk_window_set_decorated(window, FALSE);
        return;  // placed again when the window manager has let the frame go
    }
    const int fitWidth = std::max(std::min(width, area.width - aroundWidth), leastWidth);
    const int fitHeight = std::max(std::min(height, area.height - aroundHeight), leastHeight);
    // The window's place is its frame's top left corner.
    const int x = area.x + std::max((area.width - fitWidth - aroundWidth) / 2, 0);
    const int y = area.y + std::max((area.height - fitHeight - aroundHeight) / 2, 0);
    // Nothing to change: the least size reaches past a tiny screen still.
    if (fitWidth == width && fitHeight == height && outer.x == x && outer.y == y) return;
    const GdkRectangle asked{x, y, fitWidth, fitHeight};
    if (last.made && gdk_rectangle_equal(&last.placed, &placed) &&
        gdk_rectangle_equal(&last.asked, &asked))
        return;
    last = FitRequest{placed, asked, true};
    if (fitWidth != width || fitHeight != height) gtk_window_resize(window, fitWidth, fitHeight);
    if (outer.x != x || outer.y != y) gtk_window_move(window, x, y);
}

gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure* event, gpointer data) {
    if (event != nullptr)
        FitOnWorkArea(widget, GdkRectangle{event->x, event->y, event->width, event->height},
                      *static_cast<FitRequest*>(data));
    return FALSE;
}

// The window manager names its frame's extents after it has framed the
// window, which need not move it: the fit is checked again then.
gboolean OnPropertyChanged(GtkWidget* widget, GdkEventProperty* event, gpointer data) {
    GdkWindow* shown = gtk_widget_get_window(widget);
    if (event == nullptr || shown == nullptr ||
        event->atom != gdk_atom_intern_static_string("_NET_FRAME_EXTENTS"))
        return FALSE;
    GdkRectangle placed{0, 0, gdk_window_get_width(shown), gdk_window_get_height(shown)};
    gdk_window_get_origin(shown, &placed.x, &placed.y);
    FitOnWorkArea(widget, placed, *static_cast<FitRequest*>(data));
    return FALSE;
}

}  // namespace

std::optional<FILE_CHOOSER_RESULT> RunGtkFileChooser(GtkWindow* parent,
                                                     const FILE_CHOOSER_REQUEST& request) {
    ChooserState state;
    state.request = &request;
    SetUp(state, parent);
    // Escape or the window's close button destroys the dialog before the
    // loop below ends: the reference keeps it valid until it is done with.
    g_object_ref_sink(state.dialog);
    gtk_window_set_modal(GTK_WINDOW(state.dialog), TRUE);
    ScrollBodyWhereItCannotFit(state.dialog, parent);
    g_signal_connect(state.dialog, "configure-event", G_CALLBACK(OnConfigure), &state.fit);
    g_signal_connect(state.dialog, "property-notify-event", G_CALLBACK(OnPropertyChanged),
                     &state.fit);
    gtk_widget_show_all(state.dialog);
    while (!state.done) {
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            winsys::WaitForMessageOrStop([&] { return state.done; });
            continue;
        }
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    gtk_widget_destroy(state.dialog);
    g_object_unref(state.dialog);
    return state.result;
}

}  // namespace platform::gtk
