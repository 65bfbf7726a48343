#pragma once
// The entries of the HTML module (modules/html): pages are laid out by
// litehtml, which brings gumbo, the HTML parser, along; loading both costs
// every start some thousand symbol look-ups, so the program loads the module
// when it shows its first page instead (ui/browser/html_module.h). One entry
// set works on one shown page; only its path, texts and a cairo context
// cross. The same entries are linked directly into the tests, benchmarks and
// fuzzers.
#include <cairo.h>

#include <cstddef>
#include <cstdint>

extern "C" {

// One page laid out by the engine, with the pictures and style sheets it
// read from its own folder.
struct ZV_HTML_PAGE;

// Receives one text (a link or a refused address) as written in the page.
typedef void (*ZV_HTML_TAKE_TEXT)(const char* text, void* user);

// Parses the page's HTML text (UTF-8, ending at its first NUL); `path` is
// the page's absolute local path, which decides where pictures and style
// sheets may come from. The engine's style sheet is parsed once per process,
// on the first open. Null when the engine failed.
__attribute__((visibility("default"))) ZV_HTML_PAGE* ZvHtmlOpen(const char* path,
                                                                 const char* html);
// Lays the page out for a view of `width` by `height` pixels; the page's
// height in pixels (0 once the engine failed).
__attribute__((visibility("default"))) std::int32_t ZvHtmlLayOut(ZV_HTML_PAGE* page,
                                                                 std::int32_t width,
                                                                 std::int32_t height);
// Draws the part of the page `scrollY` pixels down that a view of `width`
// by `height` shows, with the view's top-left corner at 0, 0 of `cr`.
__attribute__((visibility("default"))) void ZvHtmlDraw(ZV_HTML_PAGE* page, cairo_t* cr,
                                                       std::int32_t scrollY, std::int32_t width,
                                                       std::int32_t height);
// A press and release of the left button at `x`, `y` of the view scrolled
// `scrollY` pixels down. The links it clicked go to `take` once the engine
// is done with the click (so `take` may close the page).
__attribute__((visibility("default"))) void ZvHtmlClick(ZV_HTML_PAGE* page, std::int32_t x,
                                                        std::int32_t y, std::int32_t scrollY,
                                                        ZV_HTML_TAKE_TEXT take, void* user);
// The page's <title>, valid until the page is closed.
__attribute__((visibility("default"))) const char* ZvHtmlCaption(const ZV_HTML_PAGE* page);
// Every address of a picture or style sheet the page asked for that was
// refused (outside the page's folder or not local), in the order asked.
__attribute__((visibility("default"))) void ZvHtmlRefusedLoads(const ZV_HTML_PAGE* page,
                                                               ZV_HTML_TAKE_TEXT take,
                                                               void* user);
// Frees the page (null is allowed).
__attribute__((visibility("default"))) void ZvHtmlClose(ZV_HTML_PAGE* page);
}

// The module's file name, beside the program.
inline constexpr const char16_t* kHtmlModuleName = u"zevadezode-html.so";
