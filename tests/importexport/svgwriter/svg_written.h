#pragma once
// Writes small SVG documents into a temporary folder and reads them back, so
// that the writer's tests compare the exact text that reached the file.
#include <functional>
#include <string>

#include "importexport/svgwriter/svg_document_writer.h"
#include "importexport/svgwriter/svg_elements.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace svg_written {

struct WrittenSvg {
    bool opened = false;
    bool closed = false;
    std::string file;  // the whole file
    std::string root;  // the root's start tag, from "<svg" to its ">"
    std::string body;  // between the root's start tag line and "\n</svg>"
};

inline WrittenSvg Write(svgtk::CQZ_SvgHeader header,
                        const std::function<void(SVG_DOCUMENT_WRITER&)>& body = {}) {
    testing_support::TempDir dir;
    WrittenSvg result;
    {
        SVG_DOCUMENT_WRITER writer;
        result.opened = writer.WriteFile(testing_support::PathOf(dir / "out.svg"), header);
        if (result.opened && body) body(writer);
        result.closed = writer.Close();
    }
    if (!result.opened) return result;
    result.file = dir.read("out.svg");
    const std::size_t start = result.file.find("<svg ");
    const std::size_t end = result.file.find(">\n", start);
    if (start == std::string::npos || end == std::string::npos) return result;
    result.root = result.file.substr(start, end + 1 - start);
    const std::size_t close = result.file.rfind("\n</svg>");
    if (close != std::string::npos && close >= end + 2) {
        result.body = result.file.substr(end + 2, close - end - 2);
    }
    return result;
}

inline WrittenSvg WriteElement(const svgtk::CQZ_SvgObj& element) {
    svgtk::CQZ_SvgHeader header;
    header.width = 10;
    header.height = 10;
    return Write(header, [&](SVG_DOCUMENT_WRITER& writer) { element.Write(writer); });
}

}  // namespace svg_written
