/*
 * Turns XML resource documents, taken from memory, from disk or from the files built into the
 * program, into entries of a ResourceModule. The loaders all end in LoadWithParser, which parses
 * the bytes, hands the children of the root to the reader for their element and gathers the
 * results in a Collected. The module is touched only after the last child has been read, so a
 * refused document leaves it as it was. The loaders differ in where their parser comes from and in
 * the PictureFileSource that turns a picture name into bytes.
 */
#include "platform/resources/resource_file.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/resources/embedded_resources.h"
#include "platform/resources/menu_resources.h"
#include "platform/resources/dialog_reader.h"
#include "platform/resources/resource_xml.h"
#include "platform/resources/xml_library.h"
#include "platform/text/utf.h"

namespace platform {

namespace {

using namespace resource_xml;

// Returns false so that a reader can report and leave in one statement; a null `error` simply
// drops the message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Frees the tree on every way out of LoadWithParser, its early error returns included. `doc` stays
// null when parsing fails, and then nothing is freed.
struct XmlDocument {
    const XML_LIBRARY* xml;
    xmlDoc* doc = nullptr;
    ~XmlDocument() {
        if (doc) xml->freeDoc(doc);
    }
};

// One parser for a run of documents: its set-up and name dictionary are
// made once instead of per document. Without the XML library there is no
// context, and `error` says why.
struct XmlParser {
    XmlParser() : xml(GetXmlLibrary(&error)) {
        if (xml) context = xml->newParserCtxt();
        // Users test `context` alone: it is null both without the library and when the library
        // could not make one, and `error` is filled in either case.
        if (xml && !context) error = "out of memory";
    }
    ~XmlParser() {
        if (context) xml->freeParserCtxt(context);
    }
    // A copy would be a second owner and free the same context again.
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    // Must stay declared ahead of `xml`: members are initialised in declaration order, and
    // GetXmlLibrary is given the address of this string while `xml` is being initialised.
    std::string error;
    const XML_LIBRARY* xml;
    xmlParserCtxt* context = nullptr;
};

using StringEntries = std::vector<std::pair<std::uint32_t, std::u16string>>;

// `entries` and `seen` are shared by all string tables of a document, so an id used in two
// separate tables is refused just like a repeat within one.
bool ReadStringTable(const xmlNode* table, StringEntries& entries, std::set<std::uint32_t>& seen,
                     std::string* error) {
    for (const xmlNode* node = table->children; node; node = node->next) {
        // The line breaks and indentation between elements are text nodes of their own, and
        // comments are nodes too; both are passed over.
        if (node->type != XML_ELEMENT_NODE) continue;
        if (!IsElement(node, "string")) {
            return Fail(error, std::string("unexpected element <") +
                                   reinterpret_cast<const char*>(node->name) +
                                   "> in <stringtable>");
        }
        const auto idText = Attribute(node, "id");
        std::uint32_t id = 0;
        if (!idText || !ParseId(idText->c_str(), id)) {
            return Fail(error,
                        "string without a valid id (line " + std::to_string(node->line) + ")");
        }
        if (!seen.insert(id).second)
            return Fail(error, "string id " + std::to_string(id) + " given twice");
        // Only the element's own text: no markup, no entity references.
        std::string utf8;
        // A comment inside a string splits its text into several nodes: "Cut", a comment and "ter"
        // are joined to "Cutter". A string without any child node is kept as an empty text.
        for (const xmlNode* part = node->children; part; part = part->next) {
            if (part->type == XML_TEXT_NODE || part->type == XML_CDATA_SECTION_NODE) {
                if (part->content) utf8 += reinterpret_cast<const char*>(part->content);
            } else if (part->type != XML_COMMENT_NODE) {
                return Fail(error, "string " + std::to_string(id) + " holds markup");
            }
        }
        entries.emplace_back(id, Utf8ToUtf16(utf8));
    }
    return true;
}

// A relative name below the resource folder: no absolute path, no "..",
// no backslash, and a ".png" ending.
bool IsSafePictureName(const std::string& name) {
    if (name.empty() || name.size() > 255 || name[0] == '/' ||
        name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    // Five characters are the least that leave something in front of the ending, and the length
    // test also keeps size() - 4 from wrapping below zero. The comparison minds case, so "a.PNG"
    // is refused.
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".png") != 0) return false;
    std::size_t start = 0;
    // Looks at each part between slashes: "icons/cutter.png" passes as "icons" and "cutter.png",
    // while "icons//a.png" fails on its empty part and "icons/../a.png" on its second.
    while (start <= name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::string part =
            name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// Compares the signature only; nothing behind it is decoded here. The length is tested first so
// that memcmp does not read past the end of a short file.
bool IsPng(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

// Copies the built-in bytes, so that a PictureResource owns its data in the same way whichever
// source it came from.
bool EmbeddedPicture(const std::string& name, std::vector<std::uint8_t>& bytes) {
    const EmbeddedResource* resource = FindEmbeddedResource(name);
    if (resource == nullptr) return false;
    bytes.assign(resource->bytes, resource->bytes + resource->size);
    return true;
}

struct PictureEntry {
    PictureKind kind;
    std::uint32_t id;
    PictureResource picture;
};

// Everything read from one document before any of it reaches the module. The sets serve only to
// refuse ids repeated within that document; an id the module already has is no error, and its
// entry is replaced.
struct Collected {
    StringEntries strings;
    std::set<std::uint32_t> stringIds;
    std::vector<std::pair<std::uint32_t, DialogTemplate>> dialogs;
    std::set<std::uint32_t> dialogIds;
    std::vector<PictureEntry> pictures;
    // The kind is part of the key: icon 5 and cursor 5 may stand in one document, two icons with
    // id 5 may not.
    std::set<std::pair<PictureKind, std::uint32_t>> pictureIds;
    MenuResources menus;
};

// Id, file name and hot spot are checked before the file is fetched, so `source` is called only
// with a name that IsSafePictureName has accepted. One picture that fails refuses the whole
// document.
bool ReadPicture(const xmlNode* node, PictureKind kind, const PictureFileSource& source,
                 Collected& collected, std::string* error) {
    PictureEntry entry{kind, 0, {}};
    const auto idText = Attribute(node, "id");
    if (!idText || !ParseId(idText->c_str(), entry.id))
        return Fail(error, "picture without a valid id (" + Where(node) + ")");
    if (!collected.pictureIds.insert({kind, entry.id}).second)
        return Fail(error, "picture id " + std::to_string(entry.id) + " given twice");
    const auto file = Attribute(node, "file");
    if (!file || !IsSafePictureName(*file))
        return Fail(error, "picture file name not allowed (" + Where(node) + ")");
    // The hot spot may be left out, which gives 0, and is read for icons and pictures as well as
    // cursors. A value such as 256 or "2px" is an error and is not clamped.
    if (!IntAttribute(node, "hotx", 0, 255, 0, entry.picture.hotX) ||
        !IntAttribute(node, "hoty", 0, 255, 0, entry.picture.hotY))
        return Fail(error, "cursor hot spot out of range (" + Where(node) + ")");
    // An empty std::function throws when it is called, so it has to be tested before use.
    const bool found =
        source ? source(*file, entry.picture.png) : EmbeddedPicture(*file, entry.picture.png);
    if (!found) return Fail(error, "picture file " + *file + " cannot be read");
    // The size is tested here as well because EmbeddedPicture sets no limit and a source passed in
    // by a caller may not either.
    if (entry.picture.png.size() > kMaxPictureFileSize || !IsPng(entry.picture.png))
        return Fail(error, "picture file " + *file + " is not a PNG file of a usable size");
    collected.pictures.push_back(std::move(entry));
    return true;
}

bool ReadDialog(const xmlNode* node, Collected& collected, std::string* error) {
    std::uint32_t id = 0;
    DialogTemplate dialog;
    if (!ReadDialogElement(node, id, dialog, error)) return false;
    // The id is known only once ReadDialogElement has read the element, so a repeated dialog is
    // parsed in full before it is refused.
    if (!collected.dialogIds.insert(id).second)
        return Fail(error, "dialog id " + std::to_string(id) + " given twice");
    collected.dialogs.emplace_back(id, std::move(dialog));
    return true;
}

// Picks the reader by element name. A new kind needs a branch here, a place in Collected and a
// step in the closing block of LoadWithParser; without the last it would be read and then dropped.
bool ReadResource(const xmlNode* node, const PictureFileSource& source, Collected& collected,
                  std::string* error) {
    if (IsElement(node, "stringtable"))
        return ReadStringTable(node, collected.strings, collected.stringIds, error);
    if (IsElement(node, "dialog")) return ReadDialog(node, collected, error);
    if (IsElement(node, "menu")) return ReadMenuResource(node, collected.menus, error);
    if (IsElement(node, "accelerators"))
        return ReadAcceleratorResource(node, collected.menus, error);
    if (IsElement(node, "icon"))
        return ReadPicture(node, PictureKind::Icon, source, collected, error);
    if (IsElement(node, "cursor"))
        return ReadPicture(node, PictureKind::Cursor, source, collected, error);
    if (IsElement(node, "picture"))
        return ReadPicture(node, PictureKind::Picture, source, collected, error);
    return true;  // kinds this reader does not know
}

// `parser` is const, yet each parse changes the context it points to. Two threads must therefore
// not use one parser at the same time; LoadEmbeddedFile holds a lock for this reason.
bool LoadWithParser(const XmlParser& parser, const void* bytes, std::size_t size,
                    ResourceModule& module, std::string* error, const PictureFileSource& source) {
    if (!bytes || size == 0) return Fail(error, "empty resource file");
    // This limit also keeps the cast of `size` to int below from overflowing, so raising it past
    // the largest int would need another way of parsing.
    if (size > kMaxResourceFileSize) return Fail(error, "resource file too large");
    if (!parser.context) return Fail(error, parser.error);
    // The tree is only read: short texts may sit inside their nodes.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                        XML_PARSE_NOCDATA | XML_PARSE_COMPACT;
    XmlDocument document{parser.xml};
    document.doc =
        parser.xml->ctxtReadMemory(parser.context, static_cast<const char*>(bytes),
                                   static_cast<int>(size), "resources.xml", nullptr, options);
    if (!document.doc) return Fail(error, "not a well-formed XML document");
    // Without a DTD no attribute can have a declared default, which is what lets AttributeText
    // take an attribute missing from the tree as absent.
    if (document.doc->intSubset || document.doc->extSubset)
        return Fail(error, "document type declarations are not allowed");
    const xmlNode* root = parser.xml->docGetRootElement(document.doc);
    if (!root || !IsElement(root, "resources"))
        return Fail(error, "the root element is not <resources>");

    Collected collected;
    for (const xmlNode* node = root->children; node; node = node->next) {
        if (node->type == XML_ENTITY_REF_NODE)
            return Fail(error, "entity references are not allowed");
        if (node->type != XML_ELEMENT_NODE) continue;
        if (!ReadResource(node, source, collected, error)) return false;
    }
    // No step from here on reports an error, so all checks belong above this line. The entries are
    // moved out because `collected` ends with the call.
    for (auto& [id, text] : collected.strings) module.AddString(id, std::move(text));
    for (auto& [id, dialog] : collected.dialogs) module.AddDialog(id, std::move(dialog));
    for (auto& entry : collected.pictures)
        module.AddPicture(entry.kind, entry.id, std::move(entry.picture));
    module.AddMenuResources(std::move(collected.menus));
    return true;
}

bool LoadEmbeddedWithParser(const XmlParser& parser, const EmbeddedResource& file,
                            ResourceModule& module, std::string* error) {
    // The files sit in sub-folders by subsystem; the pictures a file names
    // are relative to its own folder, as they are for a language bundle.
    const std::string name = file.name;
    // For "cutting/main.xml" the folder is "cutting/". A name without a slash makes rfind return
    // npos, and npos + 1 wraps to 0, which gives an empty folder and leaves picture names
    // unchanged.
    const std::string folder = name.substr(0, name.rfind('/') + 1);
    // Holds `folder` by reference, which works because LoadWithParser uses the source only during
    // the call and does not keep it.
    const PictureFileSource source = [&folder](const std::string& picture,
                                               std::vector<std::uint8_t>& bytes) {
        return EmbeddedPicture(folder + picture, bytes);
    };
    return LoadWithParser(parser, file.bytes, file.size, module, error, source);
}

}  // namespace

const EmbeddedResource* FindEmbeddedResource(std::string_view name) {
    // Sorted by name once: the main window alone looks up some hundred
    // pictures and pieces among the few hundred files.
    static const std::vector<const EmbeddedResource*> byName = [] {
        // Runs once even when several threads arrive together, as the language promises for a
        // local static. The list is not changed afterwards, so lookups take no lock. It holds
        // pointers and so relies on the entries staying in place for the life of the program.
        std::vector<const EmbeddedResource*> sorted;
        for (const EmbeddedResource& resource : EmbeddedResources()) sorted.push_back(&resource);
        std::sort(sorted.begin(), sorted.end(),
                  [](const EmbeddedResource* a, const EmbeddedResource* b) {
                      return std::string_view(a->name) < std::string_view(b->name);
                  });
        return sorted;
    }();
    // The search must order names exactly as the sort did, by string_view; another comparison in
    // either place would make lookups miss entries.
    const auto found =
        std::lower_bound(byName.begin(), byName.end(), name,
                         [](const EmbeddedResource* resource, std::string_view wanted) {
                             return std::string_view(resource->name) < wanted;
                         });
    // For an unknown name lower_bound stops at the next greater one or at the end, so both tests
    // are needed before the pointer is used.
    return found != byName.end() && std::string_view((*found)->name) == name ? *found : nullptr;
}

bool LoadResourceData(const void* bytes, std::size_t size, ResourceModule& module,
                      std::string* error, const PictureFileSource& source) {
    // Made for this one document, so the call neither takes nor waits for the shared parsers of
    // LoadEmbeddedFile.
    const XmlParser parser;
    return LoadWithParser(parser, bytes, size, module, error, source);
}

bool LoadResourceFile(const std::string& path, ResourceModule& module, std::string* error) {
    std::vector<std::uint8_t> bytes;
    const int err = ReadWholeFile(path, bytes, kMaxResourceFileSize);
    if (err != 0) return Fail(error, "cannot read " + path + ": " + std::strerror(err));
    // Pictures named by a bundle sit in the bundle's own folder.
    const std::string::size_type slash = path.rfind('/');
    // "de/bundle.xml" gives "de" and a bare "bundle.xml" gives ".". For "/bundle.xml" the folder
    // is empty, and the slash added below still leads to the root folder.
    const std::string folder =
        slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    const PictureFileSource source = [&folder](const std::string& name,
                                               std::vector<std::uint8_t>& picture) {
        return ReadWholeFile(folder + "/" + name, picture, kMaxPictureFileSize) == 0;
    };
    return LoadResourceData(bytes.data(), bytes.size(), module, error, source);
}

bool LoadEmbeddedFile(const EmbeddedResource& file, ResourceModule& module, std::string* error) {
    // Built-in resources are read a piece at a time, on demand: a parser's
    // set-up and name dictionary are made once and serve many pieces. There
    // are two, so that the main thread never waits for a piece the start-up
    // helper is reading meanwhile. They live to the end, for a piece asked
    // for while the program exits. One made without the XML library is not
    // kept: a later piece tries again.
    struct Slot {
        // Guards `parser` and also the parse that is run with it.
        std::mutex lock;
        // A plain pointer, so that destroying the slots at exit does not free the parser.
        XmlParser* parser = nullptr;
    };
    static Slot slots[2];
    // Takes the first slot if it is free and otherwise waits for the second. Two threads reading
    // at once thus get a parser each; a third waits for the second slot, even if the first comes
    // free sooner.
    std::unique_lock<std::mutex> guard(slots[0].lock, std::try_to_lock);
    Slot* slot = &slots[0];
    if (!guard.owns_lock()) {
        // Assigning to the outer guard keeps the lock beyond this block, until the function
        // returns, so it covers making the parser as well as the parse.
        guard = std::unique_lock<std::mutex>(slots[1].lock);
        slot = &slots[1];
    }
    if (slot->parser == nullptr) {
        auto made = std::make_unique<XmlParser>();
        if (!made->context) return Fail(error, made->error);
        // Stored only once its context is known to exist, so a filled slot can always be used
        // without another test.
        slot->parser = made.release();
    }
    return LoadEmbeddedWithParser(*slot->parser, file, module, error);
}

// Reads on after a failure, so one bad file does not keep the others out of the module. Repeated
// ids are refused only within a file; between files the later entry replaces the earlier one.
bool LoadEmbeddedResources(ResourceModule& module, std::string* failedName) {
    bool ok = true;
    const XmlParser parser;
    for (const EmbeddedResource& resource : EmbeddedResources()) {
        // Pictures are found by name when asked for; only XML files are read here.
        const std::string name = resource.name;
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".xml") != 0) continue;
        if (!LoadEmbeddedWithParser(parser, resource, module, nullptr)) {
            // `ok` is still true only at the first failure, so later failures do not overwrite the
            // name reported.
            if (failedName && ok) *failedName = resource.name;
            ok = false;
        }
    }
    return ok;
}

}  // namespace platform
