/*
 * Takes one source, a file or a text in memory, through its whole life in a single call. Both
 * entry points first drop the previous context, then make a new one with its second context, read
 * the source into it and render the resulting tree. The status of the reading is kept apart from
 * the returned bool, so a parse error does not stop the rendering.
 */
#include "importexport/svg/svg_parser.h"

#include <cstdio>
#include <new>

#include "importexport/svg/svg_limits.h"
#include "importexport/svg/svg_parse_context.h"
#include "importexport/svg/svg_status.h"
#include "platform/files/outside_file.h"

namespace qzsvgparser {

CQZ_SvgParser::CQZ_SvgParser() : callbacks(EmptySvgRenderCallbacks()) {}

CQZ_SvgParser::~CQZ_SvgParser() {
    FreeContext();
}

// Starts each pass with fresh counters and stacks. A reading that failed midway still renders the
// elements it had built; without a root there is no callback from here.
void CQZ_SvgParser::RenderRoot() {
    referencesInProgress.clear();
    renderedElements = 0;
    viewports.clear();
    if (context->root) RenderSvgElement(*context->root, *this);
}

// The decoded image map points at records owned by the context, so it is emptied before they go.
void CQZ_SvgParser::FreeContext() {
    decodedImages.clear();
    imageParts.Clear();
    if (context) FreeSvgParseContext(*context);
    context.reset();
}

bool CQZ_SvgParser::SvgParserParseFile(const CQZ_FilePath& path) {
    sourcePath = path;
    FreeContext();
    readStatus = SVG_OK;
    if (path.IsEmpty()) return false;
    platform::OutsideFile file;
    if (file.Open(path.GetPathUtf8(), kSvgMaxInflatedBytes) != 0) return false;
    // From here the stream is closed by hand, on the failed allocation too.
    std::FILE* stream = file.ReleaseStream();
    if (stream == nullptr) return false;
    try {
        context = std::make_unique<SVG_PARSE_CONTEXT>();
    } catch (const std::bad_alloc&) {
        std::fclose(stream);
        return false;
    }
    InitSvgParseContext(*context);
    EnsureSvgSecondContext(*context);
    readStatus = SvgParseStream(*context, stream);
    // The stream it remembers closes now; the second context itself stays,
    // as use copies made from it may refer to its clip paths, masks,
    // gradients and patterns.
    if (context->second) context->second->streamSource = nullptr;
    std::fclose(stream);
    RenderRoot();
    return true;
}

bool CQZ_SvgParser::SvgParserParseMemory(const char* text, int length) {
    sourcePath = CQZ_FilePath();  // a text in memory has no folder for its pictures
    FreeContext();
    readStatus = SVG_OK;
    try {
        context = std::make_unique<SVG_PARSE_CONTEXT>();
    } catch (const std::bad_alloc&) {
        return false;
    }
    InitSvgParseContext(*context);
    EnsureSvgSecondContext(*context);
    readStatus = text != nullptr ? SvgParseBuffer(*context, text, length) : SVG_FILE_NOT_FOUND;
    RenderRoot();
    return true;
}

}  // namespace qzsvgparser
