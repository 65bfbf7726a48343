/*
 * Keeps named colours in sets and sets in a library, reads and writes them as XML, and finds pens
 * by exact colour and name or by nearest colour. A library owns its sets and a set owns its pens,
 * both through unique pointers, so the plain pointers handed out stay good while the lists grow
 * and end when the item is removed. Loading runs from folder to file to set element to pen
 * element, and pens join a set through AddPen, which stamps them with the set's id and name. Pen
 * ids and set ids come from two process-wide counters.
 */
#include "library/resources/pen_sets.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "foundation/text/log_file.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/services/model_services.h"
#include "platform/text/utf.h"

namespace {

// Raised before use, so the first id handed out is 1, and a pen's set id of 0 means it has not
// joined a set.
std::int32_t g_penCounter = 0;
std::int32_t g_penSetCounter = 0;

std::vector<std::unique_ptr<PEN_LIBRARY>>& PenLibraries() {
    static std::vector<std::unique_ptr<PEN_LIBRARY>> libraries;
    return libraries;
}

bool HasElementName(const CQZ_XmlElement& element, std::u16string_view expected) {
    CQZ_String name;
    element.GetName(name);
    return name.text != nullptr && std::u16string_view(name.text) == expected;
}

// The low 8 bits of an unsigned decimal attribute; 0 when missing.
double ReadPenChannel(const CQZ_XmlElement& element, const char* attribute) {
    CQZ_XmlElement value;
    if (!element.GetAttribute(attribute, value)) return 0.0;
    CQZ_String text;
    if (!value.GetText(text)) return 0.0;
    const std::string utf8 = platform::Utf16ToUtf8(text.text);
    const unsigned long number = std::strtoul(utf8.c_str(), nullptr, 10);
    // Text without a leading number gives 0, and 300 wraps to 44, so the channel stays within 0 to
    // 1.
    return static_cast<double>(number & 0xFFu) / 255.0;
}

std::u16string ReadTextAttribute(const CQZ_XmlElement& element, const char* attribute) {
    CQZ_XmlElement value;
    if (!element.GetAttribute(attribute, value)) return {};
    return value.GetTextString();
}

void WriteEscapedUtf8(CQZ_XmlWriter& writer, const std::u16string& text) {
    writer.WriteEscaped(platform::Utf16ToUtf8(text).c_str(), true);
}

}  // namespace

PEN_INFO::PEN_INFO() : uniqueId(++g_penCounter) {
    colour.SetRgb(0.0, 0.0, 0.0);
    colour.alpha = 1.0;
    colour.model = 1;
}

// The unique id counts too, so two pens made separately differ even with the same colour and name,
// while a clone equals its source until one of them changes.
bool PEN_INFO::IsEqual(const PEN_INFO& other) const {
    return colour.model == other.colour.model && colour.IsEqual(other.colour) &&
           name == other.name && uniqueId == other.uniqueId && setName == other.setName;
}

// Replaces colour and name but keeps the unique id, which is not part of the file.
void PEN_INFO::ReadXml(const CQZ_XmlElement& element) {
    colour.SetRgb(ReadPenChannel(element, "r"), ReadPenChannel(element, "g"),
                  ReadPenChannel(element, "b"));
    colour.cyan = colour.magenta = colour.yellow = colour.black = 0.0;
    colour.model = 1;
    name = ReadTextAttribute(element, "name");
}

// Only 8-bit red, green and blue and the name are written. A pen of another colour model therefore
// comes back as an RGB one, and its ids are given anew on loading.
void PEN_INFO::WriteXml(CQZ_XmlWriter& writer) const {
    CQZ_Color rgb = colour;
    // Red sits in the lowest byte: 0x0080FF is written as r 255, g 128, b 0.
    const std::uint32_t ref = rgb.ToColorRef();
    writer << "<pen r=\"";
    writer.AddUInt32(ref & 0xFFu);
    writer << "\" g=\"";
    writer.AddUInt32((ref >> 8) & 0xFFu);
    writer << "\" b=\"";
    writer.AddUInt32((ref >> 16) & 0xFFu);
    writer << "\" name=\"";
    WriteEscapedUtf8(writer, name);
    writer << "\" />\n";
}

PEN_SET::PEN_SET() : setId(++g_penSetCounter) {}

void PEN_SET::ReadXml(const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    // The name has to be read before the pens, since AddPen copies it into each one. A missing
    // attribute leaves the set's present value.
    if (element.GetAttribute("name", value)) name = value.GetTextString();
    if (element.GetAttribute("lock", value)) lock = value.GetBool();
    XML_CHILD_LIST children;
    element.GetChildList(children);
    CQZ_XmlElement child;
    for (std::uint32_t i = 0; children.GetChild(i, child); ++i) {
        if (!HasElementName(child, u"pen")) continue;
        auto pen = std::make_unique<PEN_INFO>();
        pen->ReadXml(child);
        AddPen(std::move(pen));
    }
}

// On a file that can't be opened or has no root element, the set is left as it was. Pens are added
// to those already held, so a reload needs a fresh set.
bool PEN_SET::LoadFile(const CQZ_FilePath& path) {
    CQZ_XmlReader reader;
    CQZ_XmlElement root;
    if (!reader.OpenFile(path) || !reader.GetRootElement(root)) return false;
    XML_CHILD_LIST children;
    root.GetChildList(children);
    CQZ_XmlElement child;
    for (std::uint32_t i = 0; children.GetChild(i, child); ++i) {
        if (HasElementName(child, u"pen_set")) ReadXml(child);
    }
    file = path;
    return true;
}

bool PEN_SET::WriteXml(const CQZ_FilePath* path) {
    if (path != nullptr) file = *path;
    CQZ_XmlWriter writer;
    if (file.IsEmpty() || !writer.Open(file, nullptr, true)) return false;
    writer << "<pen_set name=\"";
    WriteEscapedUtf8(writer, name);
    writer << "\" lock=\"" << (lock ? "true" : "false") << "\" >\n";
    for (const auto& pen : pens) pen->WriteXml(writer);
    writer << "</pen_set>\n";
    return writer.Close();
}

bool PEN_SET::AddPen(std::unique_ptr<PEN_INFO> pen) {
    if (!pen) return false;
    // The pen carries copies of the set's id and name, which is why SetName has to go through the
    // pens again. Its unique id is left alone.
    pen->setId = setId;
    pen->setName = name;
    pens.push_back(std::move(pen));
    return true;
}

bool PEN_SET::RemovePen(std::int32_t uniqueId) {
    for (auto it = pens.begin(); it != pens.end(); ++it) {
        if ((*it)->uniqueId == uniqueId) {
            pens.erase(it);
            return true;
        }
    }
    return false;
}

// Changes the name in memory only; the set's file keeps its path.
void PEN_SET::SetName(const std::u16string& newName) {
    name = newName;
    for (const auto& pen : pens) pen->setName = name;
}

const CQZ_PenRecord* PEN_SET::PenAt(int index) const {
    if (index < 0 || index >= PenCount()) return nullptr;
    return pens[static_cast<std::size_t>(index)].get();
}

const CQZ_PenRecord* PEN_SET::AddPen(const CQZ_Color& colour, const std::u16string& penName) {
    auto pen = std::make_unique<PEN_INFO>();
    pen->colour = colour;
    pen->name = penName;
    // Taken before the move, as the unique pointer is empty afterwards.
    PEN_INFO* added = pen.get();
    return AddPen(std::move(pen)) ? added : nullptr;
}

bool PEN_SET::RenamePen(std::int32_t uniqueId, const std::u16string& penName) {
    for (const auto& pen : pens) {
        if (pen->uniqueId != uniqueId) continue;
        pen->name = penName;
        return true;
    }
    return false;
}

// An exact match on model, alpha, name and the channels the model uses: red, green and blue for
// model 1, the four ink values otherwise. The first match in list order wins.
PEN_INFO* PEN_SET::FindPen(const CQZ_Color& colour, const std::u16string& penName) const {
    for (const auto& pen : pens) {
        const CQZ_Color& c = pen->colour;
        if (c.model != colour.model || c.alpha != colour.alpha || pen->name != penName) continue;
        const bool same =
            colour.model == 1
                ? c.red == colour.red && c.green == colour.green && c.blue == colour.blue
                : c.cyan == colour.cyan && c.magenta == colour.magenta &&
                      c.yellow == colour.yellow && c.black == colour.black;
        if (same) return pen.get();
    }
    return nullptr;
}

// Alpha and names play no part here. For wanted 255, 0, 0 and a pen of 250, 10, 0 the distance is
// 5 + 10 + 0 = 15. On a tie the earlier pen stays, and an exact match ends the search.
PEN_INFO* PEN_SET::FindNearestPen(const CQZ_Color& colour, std::int32_t* distance) const {
    CQZ_Color wanted = colour;
    const std::uint32_t ref = wanted.ToColorRef();
    // Above the largest possible distance, 3 x 255 = 765, so a set with pens always gives a
    // result.
    std::int32_t best = 9999999;
    PEN_INFO* result = nullptr;
    for (const auto& pen : pens) {
        CQZ_Color own = pen->colour;
        const std::uint32_t penRef = own.ToColorRef();
        std::int32_t d = 0;
        for (int shift = 0; shift <= 16; shift += 8)
            d += std::abs(static_cast<std::int32_t>((ref >> shift) & 0xFFu) -
                          static_cast<std::int32_t>((penRef >> shift) & 0xFFu));
        if (d < best) {
            result = pen.get();
            best = d;
            if (d == 0) break;
        }
    }
    if (distance != nullptr) *distance = best;
    return result;
}

void PEN_LIBRARY::Clear() {
    // The default set is a plain pointer into the list, so it must not outlive the sets.
    defaultSet = nullptr;
    sets.clear();
}

bool PEN_LIBRARY::LoadFolder(const CQZ_FilePath& source) {
    TraceDebugMessage("Pen load folder %s\n", source.GetPathUtf8().c_str());
    CQZ_FilePathList entries;
    source.ListFolder(entries);
    for (CQZ_FilePath* entry : entries) {
        std::u16string extension = entry->GetExtension();
        // Lowers ASCII letters only, enough for ".PENS" to match.
        for (char16_t& c : extension) {
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        }
        if (entry->IsFolder() || extension != u"pens") continue;
        PEN_SET* set = nullptr;
        for (const auto& known : sets) {
            if (known->file.GetPath() == entry->GetPath()) set = known.get();
        }
        if (set != nullptr) {
            // Read again in place: the pens it had give way to the file's.
            PEN_SET fresh;
            // Read into a separate set first, so a file that fails to load leaves the known set
            // and its pens untouched.
            if (!fresh.LoadFile(*entry)) continue;
            // The name goes in before the pens, as AddPen stamps them with it. The set object and
            // its id stay, so pointers to the set remain good, but those to its old pens do not.
            set->name = fresh.name;
            set->lock = fresh.lock;
            set->pens.clear();
            for (auto& pen : fresh.pens) set->AddPen(std::move(pen));
        } else {
            auto loaded = std::make_unique<PEN_SET>();
            if (!loaded->LoadFile(*entry)) continue;
            set = loaded.get();
            sets.push_back(std::move(loaded));
        }
        // With several sets of this name, the last one read becomes the default.
        if (set->name == u"Standard") defaultSet = set;
    }
    DeleteFilePathList(entries);
    return true;
}

// A default set with pens answers alone, however far its nearest colour is. The other sets are
// searched only when there is no default or it is empty.
PEN_INFO* PEN_LIBRARY::FindNearest(const CQZ_Color& colour) const {
    if (defaultSet != nullptr) {
        if (PEN_INFO* pen = defaultSet->FindNearestPen(colour, nullptr)) return pen;
    }
    PEN_INFO* result = nullptr;
    std::int32_t best = 999999;
    for (const auto& set : sets) {
        std::int32_t distance = 0;
        PEN_INFO* pen = set->FindNearestPen(colour, &distance);
        if (pen == nullptr) continue;
        if (distance == 0) return pen;
        if (distance < best) {
            best = distance;
            result = pen;
        }
    }
    return result;
}

bool PEN_LIBRARY::AddOtherPen(PEN_INFO* pen) {
    if (pen == nullptr) return false;
    // The pen joins whatever set is the default; "<Other>" is made only when there is none, and it
    // has no file until it is saved to a path.
    if (defaultSet == nullptr) {
        auto other = std::make_unique<PEN_SET>();
        other->name = u"<Other>";
        defaultSet = other.get();
        sets.push_back(std::move(other));
    }
    auto added = std::make_unique<PEN_INFO>();
    // The new pen draws a fresh id, which is put into the caller's pen first because the copy
    // below overwrites every field. Both then share the id, by which the caller can find the
    // stored pen.
    pen->uniqueId = added->uniqueId;
    pen->setId = defaultSet->setId;
    *added = *pen;
    return defaultSet->AddPen(std::move(added));
}

const CQZ_PenRecord* PEN_LIBRARY::FindPen(const std::u16string& setName, const CQZ_Color& colour,
                                          const std::u16string& penName) {
    for (const auto& set : sets) {
        // The first set of this name decides; a later one with the same name is not searched.
        if (set->name == setName) return set->FindPen(colour, penName);
    }
    return nullptr;
}

CQZ_PenSetRecord* PEN_LIBRARY::SetAt(int index) {
    if (index < 0 || index >= SetCount()) return nullptr;
    return sets[static_cast<std::size_t>(index)].get();
}

// Null, or a set this library does not hold, leaves no current set.
void PEN_LIBRARY::SetCurrentSet(CQZ_PenSetRecord* set) {
    defaultSet = nullptr;
    for (const auto& held : sets)
        if (held.get() == set) defaultSet = held.get();
}

// Only the path is settled here; the file appears when the set is saved. The current set does not
// change.
CQZ_PenSetRecord* PEN_LIBRARY::AddSet(const std::u16string& name) {
    auto set = std::make_unique<PEN_SET>();
    set->name = name;
    set->file.SetPathUtf8(
        (std::filesystem::path(folder.GetPathUtf8()) / platform::Utf16ToUtf8(name + u".pens"))
            .string());
    sets.push_back(std::move(set));
    return sets.back().get();
}

bool PEN_LIBRARY::RemoveSet(CQZ_PenSetRecord* set) {
    const auto it = std::find_if(sets.begin(), sets.end(),
                                 [&](const auto& held) { return held.get() == set; });
    if (it == sets.end()) return false;
    if (!(*it)->file.IsEmpty()) {
        std::error_code error;
        const std::filesystem::path path((*it)->file.GetPathUtf8());
        std::filesystem::remove(path, error);
        // A file that is already gone is no obstacle. One that can't be deleted keeps the set in
        // the library, so the list and the folder still agree.
        if (error && std::filesystem::exists(path)) return false;
    }
    // Must come before the erase, which frees the set.
    if (defaultSet == it->get()) defaultSet = nullptr;
    sets.erase(it);
    return true;
}

PEN_LIBRARY* CreateDefaultPenLibrary() {
    // A new library has kind 0, the kind looked for here, so a second call gives null until the
    // libraries are freed.
    if (GetDefaultPenLibrary() != nullptr) return nullptr;
    PenLibraries().push_back(std::make_unique<PEN_LIBRARY>());
    return PenLibraries().back().get();
}

PEN_LIBRARY* GetDefaultPenLibrary() {
    for (const auto& library : PenLibraries()) {
        if (library->kind == 0) return library.get();
    }
    return nullptr;
}

void FreePenLibraries() {
    for (const auto& library : PenLibraries()) {
        // The model service is cleared before the library it points to is destroyed, so it is not
        // left with a dangling pointer.
        if (ModelServices().defaultPenLibrary == library.get())
            InstallModelService(&MODEL_SERVICES::defaultPenLibrary, nullptr);
    }
    PenLibraries().clear();
}
