#include "platform/winsys/gtk/gtk_theme.h"

#include <pango/pango.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/screen_device.h"

namespace platform::gtk {

using namespace winsys;

namespace {

COLORREF ToColorRef(const GdkRGBA& c) {
    auto byte = [](double v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    return RGB(byte(c.red), byte(c.green), byte(c.blue));
}

// `a` moved a share `t` of the way towards `b`.
GdkRGBA Mix(const GdkRGBA& a, const GdkRGBA& b, double t) {
    return GdkRGBA{a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
                   a.blue + (b.blue - a.blue) * t, 1.0};
}

constexpr GdkRGBA kWhite{1, 1, 1, 1};
constexpr GdkRGBA kBlack{0, 0, 0, 1};

// A named colour of the theme (the names GTK themes define for
// applications), else `fallback`.
GdkRGBA Named(GtkStyleContext* style, const char* name, const GdkRGBA& fallback) {
    GdkRGBA found;
    return gtk_style_context_lookup_color(style, name, &found) ? found : fallback;
}

ThemeColors ReadThemeColors() {
    // A window never shown carries the screen's theme.
    static GtkWidget* probe = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkStyleContext* style = gtk_widget_get_style_context(probe);
    GdkRGBA text;
    gtk_style_context_get_color(style, GTK_STATE_FLAG_NORMAL, &text);
    ThemeColors theme;
    theme.window = Named(style, "theme_bg_color", GdkRGBA{0.94, 0.94, 0.94, 1});
    theme.windowText = Named(style, "theme_fg_color", text);
    theme.view = Named(style, "theme_base_color", kWhite);
    theme.viewText = Named(style, "theme_text_color", theme.windowText);
    theme.selection = Named(style, "theme_selected_bg_color", GdkRGBA{0.0, 0.47, 0.84, 1});
    theme.selectionText = Named(style, "theme_selected_fg_color", kWhite);
    theme.disabledText =
        Named(style, "insensitive_fg_color", Mix(theme.window, theme.windowText, 0.5));
    theme.border = Named(style, "borders", Mix(theme.window, theme.windowText, 0.35));
    return theme;
}

// The relative lightness of a colour, 0 to 1.
double Lightness(const GdkRGBA& c) {
    return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue;
}

// Points (or absolute pixels) of the desktop's font at the screen's
// resolution; false when the setting names no family.
bool ReadDialogFont(LOGFONTW& font) {
    gchar* name = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-font-name", &name, nullptr);
    if (name == nullptr) return false;
    PangoFontDescription* description = pango_font_description_from_string(name);
    g_free(name);
    const char* families = pango_font_description_get_family(description);
    const int size = pango_font_description_get_size(description);
    bool made = families != nullptr && size > 0;
    if (made) {
        // The first of a list of families.
        std::string family(families);
        family = family.substr(0, family.find(','));
        const double units = static_cast<double>(size) / PANGO_SCALE;
        const double pixels = pango_font_description_get_size_is_absolute(description)
                                  ? units
                                  : units * ScreenDpi() / 72.0;
        font = LOGFONTW{};
        font.lfHeight = -std::max(1, static_cast<int>(std::lround(pixels)));
        font.lfWeight = std::clamp<int>(pango_font_description_get_weight(description), 100, 900);
        font.lfItalic = pango_font_description_get_style(description) != PANGO_STYLE_NORMAL;
        glong length = 0;
        gunichar2* utf16 = g_utf8_to_utf16(family.c_str(), -1, nullptr, &length, nullptr);
        made = utf16 != nullptr && length > 0;
        if (made) {
            SetLogFontFaceName(font, std::u16string_view(reinterpret_cast<char16_t*>(utf16),
                                                         static_cast<std::size_t>(length)));
        }
        g_free(utf16);
    }
    pango_font_description_free(description);
    return made;
}

// The dialog font of the start-up, being made while the display starts.
// Once it is made the thread goes on loading the glyphs the first dialogs
// measure with it (their units come from the letters) while the start-up
// goes on; it is joined before the font is made again, or at exit.
struct FirstDialogFont {
    std::thread thread;
    std::mutex lock;
    std::condition_variable changed;
    bool made = false;
};

FirstDialogFont& First() {
    static auto* first = new FirstDialogFont();
    return *first;
}

void JoinFirstDialogFont() {
    if (First().thread.joinable()) First().thread.join();
}

constexpr std::u16string_view kDialogLetters =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,:;-()/%";

void ReadDesktopLook() {
    const double dpi = gdk_screen_get_resolution(gdk_screen_get_default());
    SetScreenDpi(dpi > 0 ? static_cast<int>(std::lround(dpi)) : 96);
    LOGFONTW font;
    const bool desktopFont = ReadDialogFont(font);
    auto makeDialogFont = [desktopFont, font] {
        if (desktopFont) {
            SetDialogFont(font);
        } else {
            ResetDialogFont();
        }
    };
    // At start-up the dialog font (the face matched and opened, the stock
    // fonts made) is made on a thread of its own while the display's start
    // goes on; nothing uses fonts before FinishDesktopLook.
    static bool started = false;
    if (!started) {
        started = true;
        // The stock objects exist before the exit's join is registered, so
        // that the join comes before anything they use goes.
        GetStockObject(DEFAULT_GUI_FONT);
        First().thread = std::thread([makeDialogFont] {
            makeDialogFont();
            {
                const std::lock_guard<std::mutex> guard(First().lock);
                First().made = true;
            }
            First().changed.notify_all();
            PrepareFontGlyphs(GetStockObject(DEFAULT_GUI_FONT), kDialogLetters);
        });
        std::atexit(JoinFirstDialogFont);
    } else {
        JoinFirstDialogFont();
        makeDialogFont();
    }
    SetSystemColors(SystemColorsOf(ReadThemeColors()));
}

bool rereadPending = false;

gboolean Reread(gpointer) {
    rereadPending = false;
    ReadDesktopLook();
    DesktopLookChanged();
    return G_SOURCE_REMOVE;
}

// Settings change together (a theme and its dark variant): one reread after
// GTK has loaded the new theme.
void OnSettingChanged(GObject*, GParamSpec*, gpointer) {
    if (rereadPending) return;
    rereadPending = true;
    g_idle_add(Reread, nullptr);
}

}  // namespace

std::vector<SystemColor> SystemColorsOf(const ThemeColors& t) {
    // 3-D edges stay visible on a dark theme: the light edge is lighter and
    // the shadows darker than the face, whichever way the theme leans.
    const bool dark = Lightness(t.window) < 0.5;
    const GdkRGBA light = dark ? Mix(t.window, kWhite, 0.25) : kWhite;
    const GdkRGBA shadow = Mix(t.window, kBlack, dark ? 0.45 : 0.3);
    const GdkRGBA darkShadow = Mix(t.window, kBlack, dark ? 0.7 : 0.55);
    const GdkRGBA caption = Mix(t.window, t.selection, 0.45);
    const GdkRGBA inactiveCaption = Mix(t.window, t.windowText, 0.12);
    const GdkRGBA workspace = Mix(t.window, t.windowText, 0.3);
    const GdkRGBA scrollTrack = Mix(t.window, t.windowText, 0.1);
    return {
        {COLOR_SCROLLBAR, ToColorRef(scrollTrack)},
        {COLOR_ACTIVECAPTION, ToColorRef(caption)},
        {COLOR_GRADIENTACTIVECAPTION, ToColorRef(caption)},
        {COLOR_CAPTIONTEXT, ToColorRef(t.windowText)},
        {COLOR_INACTIVECAPTION, ToColorRef(inactiveCaption)},
        {COLOR_GRADIENTINACTIVECAPTION, ToColorRef(inactiveCaption)},
        {COLOR_INACTIVECAPTIONTEXT, ToColorRef(t.disabledText)},
        {COLOR_ACTIVEBORDER, ToColorRef(t.border)},
        {COLOR_INACTIVEBORDER, ToColorRef(t.window)},
        {COLOR_WINDOWFRAME, ToColorRef(t.border)},
        {COLOR_MENU, ToColorRef(t.window)},
        {COLOR_MENUBAR, ToColorRef(t.window)},
        {COLOR_MENUTEXT, ToColorRef(t.windowText)},
        {COLOR_MENUHILIGHT, ToColorRef(t.selection)},
        {COLOR_WINDOW, ToColorRef(t.view)},
        {COLOR_WINDOWTEXT, ToColorRef(t.viewText)},
        {COLOR_APPWORKSPACE, ToColorRef(workspace)},
        {COLOR_HIGHLIGHT, ToColorRef(t.selection)},
        {COLOR_HIGHLIGHTTEXT, ToColorRef(t.selectionText)},
        {COLOR_HOTLIGHT, ToColorRef(t.selection)},
        {COLOR_BTNFACE, ToColorRef(t.window)},
        {COLOR_BTNTEXT, ToColorRef(t.windowText)},
        {COLOR_GRAYTEXT, ToColorRef(t.disabledText)},
        {COLOR_BTNHIGHLIGHT, ToColorRef(light)},
        {COLOR_3DLIGHT, ToColorRef(Mix(t.window, light, 0.5))},
        {COLOR_BTNSHADOW, ToColorRef(shadow)},
        {COLOR_3DDKSHADOW, ToColorRef(darkShadow)},
        {COLOR_INFOBK, ToColorRef(t.view)},
        {COLOR_INFOTEXT, ToColorRef(t.viewText)},
    };
}

void FinishDesktopLook() {
    FirstDialogFont& first = First();
    std::unique_lock<std::mutex> guard(first.lock);
    if (first.thread.joinable()) first.changed.wait(guard, [&first] { return first.made; });
}

void FollowDesktopLook() {
    ReadDesktopLook();
    GtkSettings* settings = gtk_settings_get_default();
    for (const char* signal :
         {"notify::gtk-theme-name", "notify::gtk-application-prefer-dark-theme",
          "notify::gtk-font-name", "notify::gtk-xft-dpi"}) {
        g_signal_connect(settings, signal, G_CALLBACK(OnSettingChanged), nullptr);
    }
}

}  // namespace platform::gtk
