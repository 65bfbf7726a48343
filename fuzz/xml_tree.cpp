// Element tree: load, then print the tree back into memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "foundation/xml/xml_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (!file) return 0;
    XML_TREE_STREAM* input = OpenXmlTreeInput(file);
    XML_TREE_PARSER* parser = CreateXmlTreeParser();
    XML_TREE* tree = LoadXmlTree(parser, input);
    if (tree) {
        char* printed = nullptr;
        std::size_t printedSize = 0;
        // A memory stream sets `printed` and `printedSize` only when flushed or closed, so the
        // buffer may be freed only after the output is done with.
        XML_TREE_STREAM* output = OpenXmlTreeOutput(open_memstream(&printed, &printedSize));
        if (output) {
            XML_TREE_PRINTER printer{true, 0, 3, output};
            PrintXmlTree(&printer, tree);
            // Taking a stream down has two steps: `destroy` first, then freeing the structure
            // itself, since the function pointer lives inside it.
            output->destroy(output);
            std::free(output);
        }
        std::free(printed);
        FreeXmlTree(tree);
    }
    // Parser and input are released whether or not a tree was loaded.
    FreeXmlTreeParser(parser);
    input->destroy(input);
    std::free(input);
    return 0;
}
