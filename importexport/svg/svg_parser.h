#pragma once
// The SVG reader's entry: parses a file (plain or gzip-compressed) or a text
// in memory into an element tree and renders it through the client's
// callbacks, all inside the one call.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/files/file_path.h"
#include "importexport/svg/svg_callbacks.h"
#include "importexport/svg/svg_image_slice.h"

struct SVG_PARSE_CONTEXT;
struct SVG_ELEMENT;
struct SVG_IMAGE_RECORD;

namespace qzsvgparser {

class CQZ_SvgParser {
public:
    CQZ_SvgParser();
    virtual ~CQZ_SvgParser();
    CQZ_SvgParser(const CQZ_SvgParser&) = delete;
    CQZ_SvgParser& operator=(const CQZ_SvgParser&) = delete;

    // True when the file could be opened and a context made, whatever the
    // reading found; false (and no callback) for a file that cannot be
    // opened, which includes anything but a regular file.
    bool SvgParserParseFile(const CQZ_FilePath& path);
    // False only when no context can be made.
    bool SvgParserParseMemory(const char* text, int length);

    // The status of the last reading (SVG_STATUS): 0, a parse error, or the
    // limit that stopped it.
    int ReadStatus() const { return readStatus; }
    SVG_PARSE_CONTEXT* Context() const { return context.get(); }

    void* ClientData = nullptr;
    SVG_RENDER_CALLBACKS callbacks;
    bool useContent = false;  // while a use element's copy renders
    // Clip paths, masks and pattern contents being rendered: a reference to
    // one of them from inside itself renders nothing.
    std::vector<const SVG_ELEMENT*> referencesInProgress;
    std::uint64_t renderedElements = 0;  // in this render pass
    // The sizes of the viewports around the element being rendered, in
    // their own user units: what percentages are of. Empty while the root's
    // size is not known.
    struct VIEWPORT_SIZE {
        double width, height;
    };
    std::vector<VIEWPORT_SIZE> viewports;
    // The image records decoded so far, by their reference: an icon may
    // embed the same picture many times, and each is decoded once. The
    // records belong to the context and go with it.
    std::unordered_map<std::string_view, const SVG_IMAGE_RECORD*> decodedImages;
    // Pictures cut to the part their boxes show, kept while the parse lasts.
    SVG_IMAGE_PARTS imageParts;
    CQZ_FilePath sourcePath;

private:
    void FreeContext();
    void RenderRoot();

    std::unique_ptr<SVG_PARSE_CONTEXT> context;
    int readStatus = 0;
};

// The render driver: one element with its subtree through the callbacks.
int RenderSvgElement(const SVG_ELEMENT& element, CQZ_SvgParser& parser);

}  // namespace qzsvgparser
