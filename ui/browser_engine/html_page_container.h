#pragma once
// The layout engine's drawing and loading side for one local page: text in
// the system's fonts through cairo, pictures and style sheets read only from
// the page's own folder, never over the network, and links handed back to the
// browser view rather than followed here.
#include <cairo.h>
#include <litehtml.h>

#include <map>
#include <string>
#include <vector>

class CQZ_HtmlPageContainer final : public litehtml::document_container {
public:
    CQZ_HtmlPageContainer();
    ~CQZ_HtmlPageContainer();
    CQZ_HtmlPageContainer(const CQZ_HtmlPageContainer&) = delete;
    CQZ_HtmlPageContainer& operator=(const CQZ_HtmlPageContainer&) = delete;

    // The page being laid out: its path decides where pictures and style
    // sheets may come from. Forgets the pictures of the page before.
    void SetPage(const std::string& pagePath);
    void SetViewSize(int width, int height);

    // The links clicked since the last call, as written in the page.
    std::vector<std::string> TakeClickedLinks();
    // Every address a picture or style sheet asked for that was refused.
    const std::vector<std::string>& RefusedLoads() const { return refusedLoads; }
    const std::string& Caption() const { return caption; }

    // document_container
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                    bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                        litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                      const litehtml::position& draw_pos, bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc,
              const litehtml::element::ptr& el) override;
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius,
                  bool valid_x, bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(
        const litehtml::tchar_t* tag_name, const litehtml::string_map& attributes,
        const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    // The local path a picture or style sheet names, or empty when it lies
    // outside the page's folder or is not local at all.
    std::string AllowedPath(const std::string& src, const std::string& baseurl);
    cairo_surface_t* FindImage(const std::string& src, const std::string& baseurl);
    void ApplyClips(cairo_t* cr) const;

    std::string pagePath;
    std::string pageFolder;
    std::string baseAddress;
    std::string caption;
    int viewWidth = 0;
    int viewHeight = 0;
    cairo_surface_t* measureSurface = nullptr;
    cairo_t* measure = nullptr;
    std::map<std::string, cairo_surface_t*> images;  // by local path; null: unreadable
    std::vector<litehtml::position> clips;
    std::vector<std::string> clickedLinks;
    std::vector<std::string> refusedLoads;
};
