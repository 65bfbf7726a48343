// The floor of the start-up benchmark: a bare GTK 3 window of the program's
// size, mapped as soon as the toolkit is up, whose first drawing fills its
// area white with a light grid of lines 60 pixels apart: what the start-up
// benchmark looks for in the program's window (the mat's white cutting area
// and its grid). It stays until it is killed.
#include <gtk/gtk.h>

namespace {

gboolean DrawGrid(GtkWidget* widget, cairo_t* cairo, gpointer) {
    const int width = gtk_widget_get_allocated_width(widget);
    const int height = gtk_widget_get_allocated_height(widget);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    cairo_set_source_rgb(cairo, 0.6, 0.75, 1);
    cairo_set_line_width(cairo, 1);
    for (int x = 60; x < width; x += 60) {
        cairo_move_to(cairo, x + 0.5, 0);
        cairo_line_to(cairo, x + 0.5, height);
    }
    for (int y = 60; y < height; y += 60) {
        cairo_move_to(cairo, 0, y + 0.5);
        cairo_line_to(cairo, width, y + 0.5);
    }
    cairo_stroke(cairo);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "GTK 3 floor");
    gtk_window_set_default_size(GTK_WINDOW(window), 1200, 900);
    GtkWidget* area = gtk_drawing_area_new();
    g_signal_connect(area, "draw", G_CALLBACK(DrawGrid), nullptr);
    gtk_container_add(GTK_CONTAINER(window), area);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
