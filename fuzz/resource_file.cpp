// Resource files (language bundles come from outside): any bytes. Pictures
// come from a small in-memory folder. A file that loads must keep the limits
// the reader promises: dialog items and geometry, menu nesting and sizes,
// accelerator keys, picture sizes and hot spots.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/resources/dialog_reader.h"
#include "platform/resources/resource_file.h"
#include "platform/resources/resource_xml.h"

namespace {

using namespace platform;

std::vector<std::uint8_t> Png(std::size_t size) {
    std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    bytes.resize(size, 0);
    return bytes;
}

// The bundle's folder: a few pictures, one that is no PNG.
bool ReadPicture(const std::string& name, std::vector<std::uint8_t>& bytes) {
    static const std::map<std::string, std::vector<std::uint8_t>> folder = {
        {"a.png", Png(8)},
        {"icons/b.png", Png(64)},
        {"text.png", {'h', 'e', 'l', 'l', 'o'}},
    };
    const auto found = folder.find(name);
    if (found == folder.end()) return false;
    bytes = found->second;
    return true;
}

void Check(bool holds) {
    if (!holds) std::abort();
}

bool InUnits(int value) {
    return value >= 0 && value <= kMaxDialogUnits;
}

void CheckDialog(const DialogTemplate& dialog) {
    Check(dialog.items.size() <= kMaxDialogItems);
    Check(InUnits(dialog.width) && InUnits(dialog.height));
    Check(dialog.fontPointSize >= 1 && dialog.fontPointSize <= 72);
    for (const DialogItemTemplate& item : dialog.items) {
        Check(!item.className.empty() && item.id <= 0xFFFF);
        Check(InUnits(item.x) && InUnits(item.y) && InUnits(item.width) && InUnits(item.height));
    }
}

// Items below `items`, counted into `count`; nesting depth at most the limit.
void CheckMenuItems(const std::vector<MenuTemplateItem>& items, int depth, std::size_t& count) {
    Check(depth <= kMaxMenuNesting + 1);
    for (const MenuTemplateItem& item : items) {
        Check(++count <= kMaxMenuItems && item.text.size() <= kMaxMenuTextLength);
        Check(item.kind == MenuTemplateItem::Kind::Popup || item.children.empty());
        CheckMenuItems(item.children, depth + 1, count);
    }
}

void CheckAccelerators(const std::vector<ACCEL>& table) {
    Check(table.size() <= kMaxAccelerators);
    for (const ACCEL& entry : table) Check(entry.key != 0);
}

void CheckPicture(const PictureResource& picture) {
    Check(picture.png.size() >= 8 && picture.png.size() <= kMaxPictureFileSize);
    Check(picture.hotX >= 0 && picture.hotX <= 255 && picture.hotY >= 0 && picture.hotY <= 255);
}

// Looks up every resource the file names by the id of a child of its root.
void CheckLoaded(const std::uint8_t* data, std::size_t size, const ResourceModule& module) {
    xmlDoc* doc =
        xmlReadMemory(reinterpret_cast<const char*>(data), static_cast<int>(size), "resources.xml",
                      nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    Check(doc != nullptr);
    for (const xmlNode* node = xmlDocGetRootElement(doc)->children; node; node = node->next) {
        const auto text = resource_xml::Attribute(node, "id");
        std::uint32_t id = 0;
        if (node->type != XML_ELEMENT_NODE || !text || !resource_xml::ParseId(text->c_str(), id))
            continue;
        if (const DialogTemplate* dialog = module.FindDialog(id)) CheckDialog(*dialog);
        if (const MenuTemplate* menu = module.FindMenu(id)) {
            std::size_t count = 0;
            CheckMenuItems(menu->items, 0, count);
        }
        if (const std::vector<ACCEL>* table = module.FindAccelerators(id))
            CheckAccelerators(*table);
        for (PictureKind kind : {PictureKind::Icon, PictureKind::Cursor, PictureKind::Picture}) {
            if (const PictureResource* picture = module.FindPicture(kind, id))
                CheckPicture(*picture);
        }
    }
    xmlFreeDoc(doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ResourceModule module;
    std::string error;
    if (!LoadResourceData(data, size, module, &error, ReadPicture)) {
        Check(!error.empty() && module.StringCount() == 0);
        return 0;
    }
    CheckLoaded(data, size, module);
    return 0;
}
