// Whole-document reader: open, then walk every element as the project
// readers do, reading each one's text, attributes and typed values. The same
// input is then streamed from a file and walked front to back, each element
// let go once read, as an open of a project does.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/system/color.h"
#include "foundation/xml/xml_reader.h"
#include "fuzz/fuzz_files.h"

namespace {

// Walks depth first with its own stack of frames instead of recursion, so deeply nested input
// cannot exhaust the call stack.
void WalkStreamed(const std::uint8_t* data, std::size_t size) {
    const std::string name = fuzz_files::Folder("xml") + "/in.xml";
    fuzz_files::Write(name, data, size);
    {
        // The inner scope destroys the elements and the reader before the folder is emptied below.
        CQZ_FilePath file;
        file.SetPathUtf8(name);
        CQZ_XmlReader reader;
        CQZ_XmlElement root;
        if (reader.OpenFileStreamed(file) && reader.GetRootElement(root)) {
            struct Frame {
                XML_CHILD_LIST children;
                std::uint32_t next = 0;
            };
            // The bottom frame lists the root's children; the root's own values are not read in
            // this walk.
            std::vector<Frame> open(1);
            root.GetChildList(open[0].children);
            std::size_t visited = 0;
            // Each turn counts, including those that only pop a finished frame, so the cap bounds
            // the work and not just the elements.
            while (!open.empty() && visited++ < 100000) {
                Frame& frame = open.back();
                // Control returns to a frame only after the subtree of its previous child is
                // finished, so the earlier children can go. With `next` at 1, child 0 has been
                // fully walked.
                if (frame.next > 0) frame.children.ReleaseBefore(frame.next);
                CQZ_XmlElement child;
                if (!frame.children.GetChild(frame.next, child)) {
                    open.pop_back();
                    continue;
                }
                // Must come before the push below: growing the vector may move the frames and
                // leave `frame` dangling.
                ++frame.next;
                CQZ_XmlElement value;
                if (child.GetAttribute("id", value)) value.GetInt(0);
                child.GetInt(1);
                Frame inner;
                child.GetChildList(inner.children);
                open.push_back(inner);
            }
        }
        reader.Finish();
    }
    fuzz_files::Empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WalkStreamed(data, size);
    CQZ_XmlReader reader;
    if (!reader.OpenMemory(data, size)) return 0;
    CQZ_XmlElement root;
    if (!reader.GetRootElement(root)) return 0;
    // Only node pointers are carried from one element object to the next. Children are appended
    // and taken from the back, so the last child is visited first.
    std::vector<CQZ_XmlElement> pending(1);
    pending[0].node = root.node;
    std::size_t visited = 0;
    while (!pending.empty() && visited++ < 100000) {
        CQZ_XmlElement element;
        // The node is copied out before the pop, which destroys the element that holds it.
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
        // The caller owns the decoded array; the smart pointer frees it on each turn, and a null
        // result needs no special case.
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
