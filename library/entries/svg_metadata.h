#pragma once
// The library's metadata element of an SVG design ("mivo_meta", a child of
// the root) as text, and its replacement inside the file's own bytes. The
// user's drawing must come back byte for byte: only the element itself is
// cut out and the new one goes in just before the root's end tag, so the
// prolog, the DOCTYPE with its entities, comments, CDATA and xml:space text
// stay as they were. Two runs give the same file.
#include <string>
#include <vector>

#include "foundation/text/wide_string.h"

struct SVG_METADATA {
    CQZ_String title, artist, category, description;
    std::vector<CQZ_String> keywords;
};

// <mivo_meta title=".." artist=".." category=".." description=".."><keywords>
// <kw val=".."/>...</keywords></mivo_meta>, values escaped for attributes.
std::string FormatSvgMetadataElement(const SVG_METADATA& metadata);

// The document with every "mivo_meta" child of the root removed and the
// element text appended as the root's last child. False, `out` untouched,
// when the bytes are not a document this scanner can follow (no root
// element, an unterminated tag, comment, CDATA section or DOCTYPE, or a
// text that is not UTF-8).
bool ReplaceSvgMetadataElement(const std::string& document, const std::string& element,
                               std::string& out);
