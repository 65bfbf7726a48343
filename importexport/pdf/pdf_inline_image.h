#pragma once
// Images written into the content itself (`BI` ... `ID` data `EI`): the
// entries before `ID` with their abbreviated keys and names written out, the
// data as the image's stream, drawn as an image XObject is.

#include <string>
#include <vector>

namespace PoDoFo {
class PdfVariant;
}

struct PDF_PAGE_READER;

// `entries` are the operands between `BI` and `ID` (key, value, ...). False
// when the entries are no dictionary or the image cannot be drawn.
bool DrawInlineImage(PDF_PAGE_READER& reader, const std::vector<PoDoFo::PdfVariant>& entries,
                     const std::string& data);
