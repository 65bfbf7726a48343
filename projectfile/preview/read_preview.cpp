// CQZ_MivoMesk::ReadPreview: the picture of a project file's "preview"
// element, found by a streaming scan that stops there.
#include <memory>
#include <vector>

#include "foundation/xml/xml_sax_reader.h"
#include "model/kinds/picture_codec.h"
#include "projectfile/base/element_scan.h"
#include "projectfile/base/mesk.h"

bool CQZ_MivoMesk::ReadPreview(const CQZ_FilePath& path, CQZ_Image& image) {
    CQZ_XmlReaderSAX reader;
    const XML_SAX_ELEMENT* element = FindFirstElement(reader, path, "preview");
    if (element == nullptr) return false;
    std::uint32_t size = 0;
    const std::unique_ptr<std::uint8_t[]> data(element->GetDataAttribute(size));
    if (!data || size == 0) return false;
    return DecodePng(std::vector<std::uint8_t>(data.get(), data.get() + size), image);
}
