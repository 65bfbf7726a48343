// Whole-document reader: open, then walk every element as the project
// readers do, reading each one's text, attributes and typed values.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/system/color.h"
#include "foundation/xml/xml_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CQZ_XmlReader reader;
    if (!reader.OpenMemory(data, size)) return 0;
    CQZ_XmlElement root;
    if (!reader.GetRootElement(root)) return 0;
    std::vector<CQZ_XmlElement> pending(1);
    pending[0].node = root.node;
    std::size_t visited = 0;
    while (!pending.empty() && visited++ < 100000) {
        CQZ_XmlElement element;
        element.node = pending.back().node;
        pending.pop_back();
        CQZ_String name;
        element.GetName(name);
        element.GetInt(1);
        element.GetUInt();
        element.GetDouble(1.0);
        CQZ_Color color{};
        element.GetColor(color);
        std::uint32_t length = 0;
        std::unique_ptr<std::uint8_t[]> bytes(element.GetBase64Data(length, true));
        CQZ_XmlElement value;
        for (const char* attribute : {"id", "data", "color", "encoding", "x"}) {
            if (element.GetAttribute(attribute, value)) {
                value.GetBool();
                value.GetColor(color);
                std::unique_ptr<std::uint8_t[]> decoded(value.GetBase64Data(length, false));
            }
        }
        XML_CHILD_LIST children;
        element.GetChildList(children);
        for (std::uint32_t i = 0; i < children.count; ++i) {
            CQZ_XmlElement child;
            if (children.GetChild(i, child)) {
                pending.emplace_back();
                pending.back().node = child.node;
            }
        }
    }
    return 0;
}
