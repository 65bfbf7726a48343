/*
 * Gives litehtml what it needs from outside to lay out and paint a page: fonts and text measures,
 * pictures, style sheets, the view's size and drawing through cairo. SetPage comes first, because
 * AllowedPath refuses every load until a page folder is known. Pictures and imported sheets pass
 * through AllowedPath, which admits just files inside that folder and notes the others in
 * `refusedLoads`. Drawing calls share the `clips` stack and apply it inside their own cairo save
 * and restore. Clicked links are only queued, for the owner to collect with TakeClickedLinks.
 */
#include "ui/browser_engine/html_page_container.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "foundation/codecs/png_chunks.h"
#include "platform/core/library_allocations.h"
#include "platform/files/outside_file.h"
#include "platform/text/c_locale.h"
#include "ui/browser/page_address.h"

namespace {

// Pictures and style sheets larger than these are not read.
constexpr std::uint64_t kMaxPictureBytes = 32u << 20;
constexpr std::uint64_t kMaxStyleSheetBytes = 1u << 20;
// Checked against the PNG's header before decoding and against the finished surface after it. A
// square picture at this limit takes 256 MiB at four bytes a pixel.
constexpr int kMaxPictureSide = 8192;
constexpr int kDefaultFontSize = 14;
constexpr char kDefaultFontName[] = "DejaVu Sans";

// What a litehtml font handle points to. It owns one reference to `scaled`, which delete_font
// gives back; ascent and descent are whole pixels, rounded up.
struct PageFont {
    cairo_scaled_font_t* scaled = nullptr;
    unsigned decoration = 0;
    int ascent = 0;
    int descent = 0;
};

PageFont* FontOf(litehtml::uint_ptr handle) { return reinterpret_cast<PageFont*>(handle); }
cairo_t* ContextOf(litehtml::uint_ptr hdc) { return reinterpret_cast<cairo_t*>(hdc); }

void SetPageColor(cairo_t* cr, const litehtml::web_color& color) {
    cairo_set_source_rgba(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0,
                          color.alpha / 255.0);
}

// The first family of a CSS font list, without quotes; generic names map to
// the fontconfig aliases of the same meaning.
std::string FirstFamily(const char* faceName) {
    // The list is cut at its first comma, then quotes go, then outer blanks: "'Segoe UI', Arial"
    // gives Segoe UI. A null or empty list gives the default font.
    std::string list = faceName != nullptr ? faceName : "";
    std::string family = list.substr(0, list.find(','));
    family.erase(std::remove(family.begin(), family.end(), '"'), family.end());
    family.erase(std::remove(family.begin(), family.end(), '\''), family.end());
    while (!family.empty() && std::isspace(static_cast<unsigned char>(family.back())))
        family.pop_back();
    std::size_t first = 0;
    while (first < family.size() && std::isspace(static_cast<unsigned char>(family[first])))
        ++first;
    family.erase(0, first);
    return family.empty() ? std::string(kDefaultFontName) : family;
}

// Read position for one decode. The bytes are borrowed and must outlive the cairo call that reads
// them.
struct PngReader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t offset;
};

// cairo asks for exact lengths, so a request running past the end fails as a whole and leaves
// `offset` where it was.
cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    if (reader->offset + length > reader->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes->data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

// A PNG whose claimed size and chunks the file can hold: cairo's decoder
// allocates both before it reads the data.
bool IsPlausiblePng(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes are the 8-byte signature and the complete IHDR chunk (length, type, 13 bytes of
    // data, checksum). This test has to come first, as the reads at 16 and 20 below rely on it.
    if (bytes.size() < 33 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        !PngChunksLieInFile(bytes.data(), bytes.size()))
        return false;
    // PNG numbers have their high byte first: 00 00 02 80 is 640.
    auto big32 = [&bytes](std::size_t at) {
        return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
               std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    const std::uint32_t width = big32(16), height = big32(20);
    return width <= kMaxPictureSide && height <= kMaxPictureSide &&
           PngDataCanHold(bytes.data(), bytes.size(), width, height);
}

// Adds the box to the current path with square corners; the caller then clips or fills it.
void RoundedRectanglePath(cairo_t* cr, const litehtml::position& box) {
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
}

}  // namespace

CQZ_HtmlPageContainer::CQZ_HtmlPageContainer() {
    measureSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    measure = cairo_create(measureSurface);
}

// The picture map holds plain cairo pointers, so each surface is released by hand. Null entries
// stand for pictures that could not be loaded.
CQZ_HtmlPageContainer::~CQZ_HtmlPageContainer() {
    for (auto& entry : images) {
        if (entry.second != nullptr) cairo_surface_destroy(entry.second);
    }
    cairo_destroy(measure);
    cairo_surface_destroy(measureSurface);
}

// Surfaces are released before the map is cleared, or they would leak; pointers handed out by
// FindImage end here. The view size and links not yet collected are kept. For "/help/a/index.html"
// loads are then limited to "/help/a".
void CQZ_HtmlPageContainer::SetPage(const std::string& path) {
    for (auto& entry : images) {
        if (entry.second != nullptr) cairo_surface_destroy(entry.second);
    }
    images.clear();
    clips.clear();
    refusedLoads.clear();
    caption.clear();
    pagePath = path;
    pageFolder = browser::FolderOfPath(path);
    baseAddress = path;
}

// Only stores the numbers; litehtml sees them when it next asks for the client rectangle or the
// media features.
void CQZ_HtmlPageContainer::SetViewSize(int width, int height) {
    viewWidth = width;
    viewHeight = height;
}

// Swapping empties the queue, so a click is handed over once.
std::vector<std::string> CQZ_HtmlPageContainer::TakeClickedLinks() {
    std::vector<std::string> links;
    links.swap(clickedLinks);
    return links;
}

litehtml::uint_ptr CQZ_HtmlPageContainer::create_font(const litehtml::tchar_t* faceName, int size,
                                                      int weight, litehtml::font_style italic,
                                                      unsigned int decoration,
                                                      litehtml::font_metrics* fm) {
    const std::string family = FirstFamily(faceName);
    cairo_font_face_t* face = nullptr;
    {
        // cairo loses the pattern behind each toy face it makes; a face
        // itself stays in cairo's table of toy faces while it is referenced.
        const platform::UNCHECKED_LIBRARY_ALLOCATIONS cairosOwn;
        // Toy faces know just two weights, so CSS weights are split at 600: 500 is drawn normal,
        // 600 and above bold.
        face = cairo_toy_font_face_create(
            family.c_str(),
            italic == litehtml::fontStyleItalic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
            weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }
    cairo_matrix_t fontMatrix;
    cairo_matrix_t identity;
    // Scaling by `size` with an identity device matrix makes the font size a number of pixels.
    cairo_matrix_init_scale(&fontMatrix, size, size);
    cairo_matrix_init_identity(&identity);
    // Fixed options, so that a page looks the same on every display.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Without metric hinting, advances stay fractional; text_width rounds once for a whole string
    // instead of once a glyph.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    auto* font = new PageFont;
    font->scaled = cairo_scaled_font_create(face, &fontMatrix, &identity, options);
    font->decoration = decoration;
    // The scaled font keeps what it needs of the options and its own reference to the face, so
    // both can be released here.
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
    cairo_font_extents_t extents{};
    cairo_scaled_font_extents(font->scaled, &extents);
    // Rounding up leaves room for the tallest glyph parts: 12.2 and 3.1 give 13 and 4, a height of
    // 17.
    font->ascent = static_cast<int>(std::ceil(extents.ascent));
    font->descent = static_cast<int>(std::ceil(extents.descent));
    if (fm != nullptr) {
        cairo_text_extents_t x{};
        cairo_scaled_font_text_extents(font->scaled, "x", &x);
        fm->ascent = font->ascent;
        fm->descent = font->descent;
        fm->height = font->ascent + font->descent;
        // cairo's y axis points down, so the bearing of "x" is negative: -7.6 gives an x-height of
        // 8.
        fm->x_height = static_cast<int>(std::round(-x.y_bearing));
        // litehtml leaves out blanks when this is false. Decorated text needs them drawn, or an
        // underline would have gaps between words.
        fm->draw_spaces = italic == litehtml::fontStyleItalic || decoration != 0;
    }
    // The caller owns the font from here and returns it through delete_font, once.
    return reinterpret_cast<litehtml::uint_ptr>(font);
}

void CQZ_HtmlPageContainer::delete_font(litehtml::uint_ptr hFont) {
    PageFont* font = FontOf(hFont);
    if (font == nullptr) return;
    cairo_scaled_font_destroy(font->scaled);
    delete font;
}

int CQZ_HtmlPageContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
    PageFont* font = FontOf(hFont);
    if (font == nullptr || text == nullptr) return 0;
    cairo_text_extents_t extents{};
    cairo_scaled_font_text_extents(font->scaled, text, &extents);
    // The advance, unlike the inked width, counts blanks at the end and the space around glyphs.
    // Layout and drawing both use this figure, so underlines match the room the text was given.
    return static_cast<int>(std::round(extents.x_advance));
}

void CQZ_HtmlPageContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text,
                                      litehtml::uint_ptr hFont, litehtml::web_color color,
                                      const litehtml::position& pos) {
    cairo_t* cr = ContextOf(hdc);
    PageFont* font = FontOf(hFont);
    if (cr == nullptr || font == nullptr || text == nullptr) return;
    cairo_save(cr);
    ApplyClips(cr);
    cairo_set_scaled_font(cr, font->scaled);
    SetPageColor(cr, color);
    // `pos` is the top of the text, while cairo places glyphs on the baseline: y 20 with an ascent
    // of 13 gives 33, and the underline then fills the row from 34 to 35.
    const double baseline = pos.y + font->ascent;
    cairo_move_to(cr, pos.x, baseline);
    cairo_show_text(cr, text);
    const int width = text_width(text, hFont);
    // Decorations are bits and can be combined, so each is tested separately.
    if (font->decoration & litehtml::font_decoration_underline) {
        cairo_rectangle(cr, pos.x, baseline + 1, width, 1);
        cairo_fill(cr);
    }
    if (font->decoration & litehtml::font_decoration_linethrough) {
        cairo_rectangle(cr, pos.x, baseline - font->ascent / 3.0, width, 1);
        cairo_fill(cr);
    }
    if (font->decoration & litehtml::font_decoration_overline) {
        cairo_rectangle(cr, pos.x, pos.y, width, 1);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Whole-number arithmetic that drops the fraction: 12 points are 16 pixels, 10 points are 13. The
// 96 agrees with the resolution get_media_features reports.
int CQZ_HtmlPageContainer::pt_to_px(int pt) const { return pt * 96 / 72; }

int CQZ_HtmlPageContainer::get_default_font_size() const { return kDefaultFontSize; }

const litehtml::tchar_t* CQZ_HtmlPageContainer::get_default_font_name() const {
    return kDefaultFontName;
}

void CQZ_HtmlPageContainer::draw_list_marker(litehtml::uint_ptr hdc,
                                             const litehtml::list_marker& marker) {
    cairo_t* cr = ContextOf(hdc);
    if (cr == nullptr) return;
    cairo_save(cr);
    ApplyClips(cr);
    SetPageColor(cr, marker.color);
    const litehtml::position& box = marker.pos;
    switch (marker.marker_type) {
    case litehtml::list_style_type_circle:
        // The half pixel off the radius makes up for the stroke, which lies half outside its path:
        // a box 6 wide gets radius 2.5 and an outer edge at 3.
        cairo_arc(cr, box.x + box.width / 2.0, box.y + box.height / 2.0, box.width / 2.0 - 0.5, 0,
                  2 * M_PI);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        break;
    case litehtml::list_style_type_disc:
        cairo_arc(cr, box.x + box.width / 2.0, box.y + box.height / 2.0, box.width / 2.0, 0,
                  2 * M_PI);
        cairo_fill(cr);
        break;
    case litehtml::list_style_type_square:
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_fill(cr);
        break;
    // Needs its own case; the default would draw a number.
    case litehtml::list_style_type_none: break;
    default:
        // Numbered styles: the number and a full stop, ending at the marker's
        // right edge.
        if (marker.font != 0) {
            const std::string number = std::to_string(marker.index) + ".";
            PageFont* font = FontOf(marker.font);
            cairo_set_scaled_font(cr, font->scaled);
            const int width = text_width(number.c_str(), marker.font);
            // Right-aligned, so that full stops line up whatever the number's length. With ascent
            // 13 and descent 4 the baseline lies 4.5 below the middle, and the text reaches 8.5
            // above and below it.
            cairo_move_to(cr, box.x + box.width - width,
                          box.y + box.height / 2.0 + (font->ascent - font->descent) / 2.0);
            cairo_show_text(cr, number.c_str());
        }
        break;
    }
    cairo_restore(cr);
}

// `src` is resolved against `baseurl` when that names a local path, otherwise against the page,
// but the result must lie in the page's folder either way. With a page in "/help/a", a sheet in
// "/help/a/css" may use "../x.png", while the page itself may not. A refusal returns an empty path
// and records `src` as it was written.
std::string CQZ_HtmlPageContainer::AllowedPath(const std::string& src, const std::string& baseurl) {
    std::string base = pagePath;
    if (!baseurl.empty()) {
        const std::string local = browser::LocalPathOfAddress(baseurl);
        if (!local.empty()) base = local;
    }
    const browser::ResolvedLink link = browser::ResolveLink(base, src);
    if (link.kind != browser::LinkKind::Local || pageFolder.empty() ||
        !browser::IsInsideFolder(link.target, pageFolder)) {
        refusedLoads.push_back(src);
        return {};
    }
    return link.target;
}

// The returned surface belongs to `images`: callers must not destroy it or keep it past the next
// SetPage. Null means refused or unusable.
cairo_surface_t* CQZ_HtmlPageContainer::FindImage(const std::string& src,
                                                  const std::string& baseurl) {
    const std::string path = AllowedPath(src, baseurl);
    if (path.empty()) return nullptr;
    auto found = images.find(path);
    // This can be a stored null, which spares a bad file from being read again at each paint.
    if (found != images.end()) return found->second;
    cairo_surface_t* picture = nullptr;
    std::vector<std::uint8_t> bytes;
    if (platform::ReadWholeFile(path, bytes, kMaxPictureBytes) == 0 && IsPlausiblePng(bytes)) {
        PngReader reader{&bytes, 0};
        picture = cairo_image_surface_create_from_png_stream(ReadPngBytes, &reader);
        // cairo reports a failed decode through the surface's status, not through a null pointer,
        // so the status is tested before the sizes.
        if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS ||
            cairo_image_surface_get_width(picture) > kMaxPictureSide ||
            cairo_image_surface_get_height(picture) > kMaxPictureSide) {
            cairo_surface_destroy(picture);
            picture = nullptr;
        }
    }
    images[path] = picture;
    return picture;
}

// The result is dropped on purpose of the cache: FindImage has stored the picture for
// get_image_size and draw_background.
void CQZ_HtmlPageContainer::load_image(const litehtml::tchar_t* src,
                                       const litehtml::tchar_t* baseurl, bool) {
    if (src == nullptr) return;
    FindImage(src, baseurl != nullptr ? baseurl : "");
}

void CQZ_HtmlPageContainer::get_image_size(const litehtml::tchar_t* src,
                                           const litehtml::tchar_t* baseurl, litehtml::size& sz) {
    // Zero is set first, so that a missing or refused picture takes up no size of its own.
    sz.width = 0;
    sz.height = 0;
    if (src == nullptr) return;
    cairo_surface_t* picture = FindImage(src, baseurl != nullptr ? baseurl : "");
    if (picture == nullptr) return;
    sz.width = cairo_image_surface_get_width(picture);
    sz.height = cairo_image_surface_get_height(picture);
}

void CQZ_HtmlPageContainer::draw_background(litehtml::uint_ptr hdc,
                                            const litehtml::background_paint& bg) {
    cairo_t* cr = ContextOf(hdc);
    if (cr == nullptr) return;
    cairo_save(cr);
    ApplyClips(cr);
    RoundedRectanglePath(cr, bg.clip_box);
    // This clip holds for the colour and the picture alike, so tiles and oversized pictures are
    // cut at the box.
    cairo_clip(cr);
    if (bg.color.alpha != 0) {
        SetPageColor(cr, bg.color);
        cairo_paint(cr);
    }
    cairo_surface_t* picture = bg.image.empty() ? nullptr : FindImage(bg.image, bg.baseurl);
    // The size test also guards the divisions by `sx` and `sy` below.
    if (picture != nullptr && bg.image_size.width > 0 && bg.image_size.height > 0) {
        const double sx = static_cast<double>(bg.image_size.width) /
                          cairo_image_surface_get_width(picture);
        const double sy = static_cast<double>(bg.image_size.height) /
                          cairo_image_surface_get_height(picture);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture);
        // Pattern space: the picture's own pixels, its corner at the position.
        cairo_matrix_t matrix;
        // The matrix leads from the page to the picture: the position is taken off first, then the
        // scale applied. A picture 32 wide drawn 16 wide at x 100 maps page x 108 to picture x 16,
        // its middle.
        cairo_matrix_init_scale(&matrix, 1.0 / sx, 1.0 / sy);
        cairo_matrix_translate(&matrix, -bg.position_x, -bg.position_y);
        cairo_pattern_set_matrix(pattern, &matrix);
        cairo_set_source(cr, pattern);
        switch (bg.repeat) {
        case litehtml::background_repeat_no_repeat:
            cairo_rectangle(cr, bg.position_x, bg.position_y, bg.image_size.width,
                            bg.image_size.height);
            break;
        case litehtml::background_repeat_repeat_x:
            // The pattern now repeats both ways; it is the rectangle, one picture high, that
            // leaves a single row. The vertical case works the same way.
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
            cairo_rectangle(cr, bg.clip_box.x, bg.position_y, bg.clip_box.width,
                            bg.image_size.height);
            break;
        case litehtml::background_repeat_repeat_y:
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
            cairo_rectangle(cr, bg.position_x, bg.clip_box.y, bg.image_size.width,
                            bg.clip_box.height);
            break;
        default:
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
            RoundedRectanglePath(cr, bg.clip_box);
            break;
        }
        cairo_fill(cr);
        // Gives up this function's reference; the context held its own while filling.
        cairo_pattern_destroy(pattern);
    }
    cairo_restore(cr);
}

void CQZ_HtmlPageContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                         const litehtml::position& box, bool) {
    cairo_t* cr = ContextOf(hdc);
    if (cr == nullptr) return;
    cairo_save(cr);
    ApplyClips(cr);
    // Each side is a solid strip inside the box, whatever its visible style: a bottom border of 2
    // in a box 50 high starts at 48. The strips overlap at the corners, where the side drawn later
    // wins.
    auto side = [cr](const litehtml::border& border, double x, double y, double w, double h) {
        if (border.width <= 0 || border.style == litehtml::border_style_none ||
            border.style == litehtml::border_style_hidden)
            return;
        SetPageColor(cr, border.color);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
    };
    side(borders.top, box.x, box.y, box.width, borders.top.width);
    side(borders.bottom, box.x, box.bottom() - borders.bottom.width, box.width,
         borders.bottom.width);
    side(borders.left, box.x, box.y, borders.left.width, box.height);
    side(borders.right, box.right() - borders.right.width, box.y, borders.right.width, box.height);
    cairo_restore(cr);
}

void CQZ_HtmlPageContainer::set_caption(const litehtml::tchar_t* text) {
    caption = text != nullptr ? text : "";
}

void CQZ_HtmlPageContainer::set_base_url(const litehtml::tchar_t* base_url) {
    // A <base> may only move the page within this machine.
    if (base_url == nullptr) return;
    // Resolved against the page and not the current base, so a second <base> does not build on the
    // first. An address that is not local leaves the base unchanged.
    const browser::ResolvedLink link = browser::ResolveLink(pagePath, base_url);
    if (link.kind == browser::LinkKind::Local) baseAddress = link.target;
}

void CQZ_HtmlPageContainer::link(const std::shared_ptr<litehtml::document>&,
                                 const litehtml::element::ptr&) {}

void CQZ_HtmlPageContainer::on_anchor_click(const litehtml::tchar_t* url,
                                            const litehtml::element::ptr&) {
    // This runs inside litehtml's own mouse handling, so opening another page from here could
    // replace the document still in use.
    if (url != nullptr) clickedLinks.emplace_back(url);
}

void CQZ_HtmlPageContainer::set_cursor(const litehtml::tchar_t*) {}

// Works in place, one char for one char, so the length stays the same. Capitalizing changes just
// the first char of the piece passed in.
void CQZ_HtmlPageContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    if (tt == litehtml::text_transform_uppercase) {
        for (char& c : text) c = platform::AsciiUpper(c);
    } else if (tt == litehtml::text_transform_lowercase) {
        for (char& c : text) c = platform::AsciiLower(c);
    } else if (tt == litehtml::text_transform_capitalize && !text.empty()) {
        text[0] = platform::AsciiUpper(text[0]);
    }
}

void CQZ_HtmlPageContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url,
                                       litehtml::tstring& baseurl) {
    text.clear();
    const std::string path = AllowedPath(url, baseurl);
    if (path.empty()) return;
    std::vector<std::uint8_t> bytes;
    if (platform::ReadWholeFile(path, bytes, kMaxStyleSheetBytes) != 0) return;
    text.assign(bytes.begin(), bytes.end());
    // Nested imports and the sheet's own pictures resolve against the sheet.
    baseurl = browser::FileAddressOf(path);
}

// Each call needs a matching del_clip. Just the rectangle is kept; corner radii and both flags are
// ignored.
void CQZ_HtmlPageContainer::set_clip(const litehtml::position& pos,
                                     const litehtml::border_radiuses&, bool, bool) {
    clips.push_back(pos);
}

void CQZ_HtmlPageContainer::del_clip() {
    if (!clips.empty()) clips.pop_back();
}

// cairo intersects each clip with those before it: 0 to 100 and 50 to 150 leave 50 to 100. A clip
// can only shrink, so callers must have saved the context and restore it afterwards.
void CQZ_HtmlPageContainer::ApplyClips(cairo_t* cr) const {
    for (const litehtml::position& clip : clips) {
        cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
        cairo_clip(cr);
    }
}

void CQZ_HtmlPageContainer::get_client_rect(litehtml::position& client) const {
    client.x = 0;
    client.y = 0;
    client.width = viewWidth;
    client.height = viewHeight;
}

std::shared_ptr<litehtml::element> CQZ_HtmlPageContainer::create_element(
    const litehtml::tchar_t*, const litehtml::string_map&,
    const std::shared_ptr<litehtml::document>&) {
    return nullptr;  // the engine's own elements
}

// Answers media queries. The device size is given as the view's size, so rules on device width
// follow the window and not the screen.
void CQZ_HtmlPageContainer::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = viewWidth;
    media.height = viewHeight;
    media.device_width = viewWidth;
    media.device_height = viewHeight;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
}

void CQZ_HtmlPageContainer::get_language(litehtml::tstring& language,
                                         litehtml::tstring& culture) const {
    language = "en";
    culture.clear();
}
