// The HTML module's entries over one shown page: the engine's document and
// the container that draws and loads for it.
#include <litehtml.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ui/browser/html_module_entries.h"
#include "ui/browser_engine/html_master_css.h"
#include "ui/browser_engine/html_page_container.h"

struct ZV_HTML_PAGE {
    // The document goes first: its fonts are freed through the container.
    CQZ_HtmlPageContainer container;
    std::shared_ptr<litehtml::document> document;
    ~ZV_HTML_PAGE() { document.reset(); }
};

namespace {

// Made by the first page and kept for the process: parsing the master style
// sheet is the engine's largest fixed cost, paid only once a page is shown.
// Documents keep a pointer to it, so it is never freed.
litehtml::context& EngineContext() {
    static litehtml::context* const context = [] {
        auto* made = new litehtml::context;
        made->load_master_stylesheet(browser::kMasterStyleSheet);
        return made;
    }();
    return *context;
}

}  // namespace

// No exception may leave an entry: the caller is C-callable code.
ZV_HTML_PAGE* ZvHtmlOpen(const char* path, const char* html) {
    if (path == nullptr || html == nullptr) return nullptr;
    try {
        auto page = std::make_unique<ZV_HTML_PAGE>();
        page->container.SetPage(path);
        page->document =
            litehtml::document::createFromUTF8(html, &page->container, &EngineContext());
        if (page->document == nullptr) return nullptr;
        return page.release();
    } catch (...) {
        return nullptr;
    }
}

std::int32_t ZvHtmlLayOut(ZV_HTML_PAGE* page, std::int32_t width, std::int32_t height) {
    if (page == nullptr || page->document == nullptr) return 0;
    try {
        page->container.SetViewSize(width, height);
        page->document->render(std::max(width, 1));
        return std::max(page->document->height(), 0);
    } catch (...) {
        return 0;
    }
}

void ZvHtmlDraw(ZV_HTML_PAGE* page, cairo_t* cr, std::int32_t scrollY, std::int32_t width,
                std::int32_t height) {
    if (page == nullptr || page->document == nullptr || cr == nullptr) return;
    try {
        litehtml::position clip(0, scrollY, width, height);
        page->document->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, -scrollY, &clip);
    } catch (...) {
    }
}

void ZvHtmlClick(ZV_HTML_PAGE* page, std::int32_t x, std::int32_t y, std::int32_t scrollY,
                 ZV_HTML_TAKE_TEXT take, void* user) {
    if (page == nullptr || page->document == nullptr) return;
    std::vector<std::string> links;
    try {
        litehtml::position::vector redraw;
        page->document->on_mouse_over(x, y + scrollY, x, y, redraw);
        page->document->on_lbutton_down(x, y + scrollY, x, y, redraw);
        page->document->on_lbutton_up(x, y + scrollY, x, y, redraw);
        links = page->container.TakeClickedLinks();
    } catch (...) {
        return;
    }
    if (take == nullptr) return;
    for (const std::string& link : links) take(link.c_str(), user);
}

const char* ZvHtmlCaption(const ZV_HTML_PAGE* page) {
    return page != nullptr ? page->container.Caption().c_str() : "";
}

void ZvHtmlRefusedLoads(const ZV_HTML_PAGE* page, ZV_HTML_TAKE_TEXT take, void* user) {
    if (page == nullptr || take == nullptr) return;
    for (const std::string& address : page->container.RefusedLoads()) take(address.c_str(), user);
}

void ZvHtmlClose(ZV_HTML_PAGE* page) {
    delete page;
}
