// The "transform" element and the two outline forms of versions 2 and 3:
// "outlines" (one "pt" element per node) and "path_list" (each path's nodes
// packed into one "pts" text). Node coordinates are written hidden by the
// offsets of coordinate_hiding.h and read back exactly.
#include <memory>
#include <string>
#include <vector>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/object/object.h"
#include "projectfile/v23/coordinate_hiding.h"
#include "projectfile/v23/v23_elements.h"
#include "projectfile/base/child_elements.h"

namespace {

// The position is the role: 0 is "u", 1 is "e", 2 is "i". RoleFromWord must stay its inverse.
constexpr const char* kRoleWords[3] = {"u", "e", "i"};
// The position is the node type. ReadPathPoint takes the index as the type and ReadTypeLetter
// names the constants, so this order and the NODE_ values must agree.
constexpr const char* kTypeLetters[4] = {"p", "c", "s", "y"};
// Longest number of a "pts" text: every finite double with its offset fits.
constexpr std::size_t kMaxPointsNumber = 400;

// A role outside 0 to 2 is written as an empty word, which RoleFromWord reads back as 0.
const char* RoleWord(int role) {
    return role >= 0 && role <= 2 ? kRoleWords[role] : "";
}

// Types outside 0 to 3 are written as "p" rather than an empty letter, because ReadTypeLetter
// fails without one and the whole path would be refused.
const char* TypeLetter(int type) {
    return type >= 0 && type <= 3 ? kTypeLetters[type] : "p";
}

int RoleFromWord(const std::u16string& word) {
    if (word == u"e") return 1;
    if (word == u"i") return 2;
    return 0;
}

// Zero stands for a missing attribute. For the two seeds that value has a meaning of its own:
// ReadPathPoint then takes the coordinates as plain numbers.
std::uint32_t UnsignedAttribute(const CQZ_XmlElement& element, const char* name) {
    CQZ_XmlElement value;
    return element.GetAttribute(name, value) ? value.GetUInt() : 0;
}

// Also ends the list element's start tag, so no attribute can be added after this call. `emx` goes
// into the file because the reader needs it to work out the offsets again.
void WriteEm(CQZ_MivoObject* object, std::uint32_t emx, CQZ_XmlWriter& writer) {
    writer << " emw=\"";
    writer.WriteDouble(object->GlyphFields().emWidth);
    writer << "\" emh=\"";
    writer.WriteDouble(object->GlyphFields().emHeight);
    writer << "\" emx=\"";
    writer.WriteUInt32(emx);
    writer << "\" >\n";
}

// A missing width or height leaves the object's own value. The result is the list's seed, 0 when
// absent.
std::uint32_t ReadEm(CQZ_MivoObject* object, const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    if (element.GetAttribute("emw", value)) object->StoreEmWidth(value.GetDouble(0.0));
    if (element.GetAttribute("emh", value)) object->StoreEmHeight(value.GetDouble(0.0));
    return UnsignedAttribute(element, "emx");
}

// "x" and "y" of node j, hidden.
void WriteHiddenPair(const PATH_NODE& node, COORDINATE_OFFSETS path, std::uint32_t emx,
                     std::uint32_t s, std::uint32_t j, const char* separator,
                     CQZ_XmlWriter& writer) {
    // A coordinate is hidden by the sum of two offsets, one for the path and one for the node. The
    // reader gets the same sum only from the same emx, s, path index and node number.
    const COORDINATE_OFFSETS own = NodeHidingOffsets(emx, s, j);
    writer << HideCoordinate(node.storedX, path.x + own.x).c_str() << separator
           << HideCoordinate(node.storedY, path.y + own.y).c_str();
}

// The list element: "<name" with the em values and a fresh seed, then for
// each path "<path" with its position, role and seed (the seed's value left
// open) and what `body` adds to it, then "</name>".
template <typename Body>
void WriteHiddenPathList(CQZ_MivoObject* object, const char* name, CQZ_XmlWriter& writer,
                         Body&& body) {
    // One seed serves the whole list and is written with it, while each path draws another of its
    // own below.
    const std::uint32_t emx = NewHidingSeed();
    writer << "<" << name;
    WriteEm(object, emx, writer);
    std::uint32_t index = 0;
    for (const BEZIER_PATH* path : object->outline.paths) {
        // Raised before use, so the first path is number 1. The number written as "i" must be the
        // one the offsets are computed from.
        ++index;
        const std::uint32_t s = NewHidingSeed();
        writer << "<path i=\"";
        writer.WriteUInt32(index);
        writer << "\" t=\"" << RoleWord(path->role) << "\" s=\"";
        writer.WriteUInt32(s);
        // The value of "s" is still open here, so `body` has to begin with the closing quote and
        // must also end the path element.
        body(*path, emx, s, PathHidingOffsets(emx, s, index));
    }
    writer << "</" << name << ">\n";
}

// Returns an owning raw pointer; the path or list that receives the node takes it over.
PATH_NODE* NewNode(double x, double y, int kind, int type) {
    auto* node = new PATH_NODE(x, y, kind);
    node->nodeType = type;
    return node;
}

// The cursor of one "pts" text.
class PointsParser {
public:
    // The text is held by reference and must outlive the parser. The seeds and path offsets stay
    // the same for the whole text, while the node number moves on.
    PointsParser(const std::u16string& text, std::uint32_t emx, std::uint32_t s,
                 COORDINATE_OFFSETS path)
        : text_(text), emx_(emx), s_(s), path_(path) {}

    bool AtEnd() const { return at_ >= text_.size(); }
    // Does not check for the end: callers test AtEnd first.
    char16_t Next() { return text_[at_++]; }

    // The type letter right after the command, then everything up to and
    // including the next ':'.
    bool ReadTypeLetter(int& type) {
        if (AtEnd()) return false;
        switch (Next()) {
        case u'p': type = NODE_CUSP; break;
        case u'c': type = NODE_CORNER; break;
        case u's': type = NODE_SMOOTH; break;
        case u'y': type = NODE_SYMMETRIC; break;
        default: return false;
        }
        // What stands between the letter and the colon is skipped, so "Ls:" and "Ls7:" read alike.
        // A text that ends before the colon is an error.
        while (!AtEnd()) {
            if (Next() == u':') return true;
        }
        return false;
    }

    // Two numbers, each ended by a comma or a blank, the offsets of the
    // current node position taken off.
    bool ReadPointPair(double& x, double& y) {
        while (!AtEnd() && IsBlank(text_[at_])) ++at_;
        std::string first;
        std::string second;
        if (!ReadNumber(first) || !ReadNumber(second)) return false;
        // The node number advances once per pair, control points included, as in WritePathList3.
        // "M" uses number 1, a following "C" uses 2, 3 and 4, and the next "L" uses 5. One pair
        // lost or added would reveal the later nodes wrongly.
        const COORDINATE_OFFSETS own = NodeHidingOffsets(emx_, s_, node_++);
        return RevealCoordinate(first, path_.x + own.x, x) &&
               RevealCoordinate(second, path_.y + own.y, y);
    }

    static bool IsBlank(char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
    }

private:
    // The character that ends the number is consumed too. Digits, minus and point are accepted, so
    // an exponent makes the read fail, as does a text that stops right after a digit: the last
    // number needs a blank or comma behind it.
    bool ReadNumber(std::string& number) {
        while (!AtEnd()) {
            const char16_t c = Next();
            if ((c >= u'0' && c <= u'9') || c == u'-' || c == u'.') {
                if (number.size() == kMaxPointsNumber) return false;
                number += static_cast<char>(c);
                continue;
            }
            return c == u',' || IsBlank(c);
        }
        return false;
    }

    const std::u16string& text_;
    std::size_t at_ = 0;
    std::uint32_t emx_;
    std::uint32_t s_;
    COORDINATE_OFFSETS path_;
    std::uint32_t node_ = 1;
};

// One "pt" element; null when it is missing.
PATH_NODE* ReadPathPoint(const CQZ_XmlElement& element, std::uint32_t emx, std::uint32_t s,
                         COORDINATE_OFFSETS path) {
    if (element.node == nullptr) return nullptr;
    CQZ_XmlElement value;
    // The number comes from the element, not from counting, so a missing "pt" does not shift the
    // offsets of the others. The low 16 bits are used: 65537 gives 1.
    const std::uint32_t j = UnsignedAttribute(element, "i") & 0xFFFF;
    int kind = NODE_ANCHOR;
    // Any word other than "co", or none, gives an anchor.
    if (element.GetAttribute("t", value) && value.text.ToWString() == u"co") kind = NODE_CONTROL;
    int type = NODE_CUSP;
    if (element.GetAttribute("a", value)) {
        const std::u16string word = value.text.ToWString();
        for (int k = 0; k < 4; ++k) {
            // The word must be exactly one of the four letters; otherwise the node stays a cusp.
            if (word.size() == 1 && word[0] == static_cast<char16_t>(kTypeLetters[k][0])) type = k;
        }
    }
    // With either seed at 0 the coordinates are taken as they stand, with no offset removed.
    const bool hidden = emx != 0 && s != 0;
    const COORDINATE_OFFSETS own = hidden ? NodeHidingOffsets(emx, s, j) : COORDINATE_OFFSETS{};
    const std::uint32_t offsetX = hidden ? path.x + own.x : 0;
    const std::uint32_t offsetY = hidden ? path.y + own.y : 0;
    double x = 0.0;
    double y = 0.0;
    if (element.GetAttribute("x", value) &&
        !RevealCoordinate(value.text.ToUtf8String(), offsetX, x)) {
        // An unreadable coordinate becomes 0 and the node is kept, so ReadOutlinePath still counts
        // the right number of control points. In a "pts" text the same failure ends the path.
        x = 0.0;
    }
    if (element.GetAttribute("y", value) &&
        !RevealCoordinate(value.text.ToUtf8String(), offsetY, y)) {
        y = 0.0;
    }
    return NewNode(x, y, kind, type);
}

// One "path" child of "outlines".
void ReadOutlinePath(CQZ_MivoObject* object, const CQZ_XmlElement& element, std::uint32_t emx) {
    CQZ_XmlElement value;
    const std::uint32_t index = UnsignedAttribute(element, "i");
    const int role = element.GetAttribute("t", value) ? RoleFromWord(value.text.ToWString()) : 0;
    const std::uint32_t s = UnsignedAttribute(element, "s");
    const COORDINATE_OFFSETS path = PathHidingOffsets(emx, s, index);
    CQZ_MivoPathList& list = object->outline;
    BEZIER_PATH* begun = nullptr;
    // Control points wait here until the anchor that ends their curve arrives. The smart pointers
    // free those that are never used.
    std::vector<std::unique_ptr<PATH_NODE>> pending;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name != u"pt") return;
        std::unique_ptr<PATH_NODE> node(ReadPathPoint(child, emx, s, path));
        if (node == nullptr) return;
        // The first node opens the path whatever its kind, and the role is set at once on the path
        // just begun.
        if (begun == nullptr) {
            begun = list.BeginPathWithNode(node.release(), END_PATH_DETECT_CLOSED);
            begun->role = role;
            return;
        }
        if (node->IsControl()) {
            pending.push_back(std::move(node));
            return;
        }
        // An anchor after no control points makes a line, after two a curve. With any other number
        // the anchor and its control points are dropped: l, co, co, l gives one curve, while l,
        // co, l keeps just the first node.
        if (pending.empty()) {
            list.AddNode(node.release());
        } else if (pending.size() == 2 && list.currentPath != nullptr) {
            list.currentPath->CurveToNodes(pending[0].release(), pending[1].release(),
                                           node.release());
        }
        pending.clear();
    });
    // Without a "pt" no path was begun here, so there is none to end.
    if (begun != nullptr) list.EndCurrentPath(END_PATH_DETECT_CLOSED);
}

// One "path" child of "path_list"; null when it has no nodes or on a
// syntax error.
BEZIER_PATH* ReadPath3(CQZ_MivoObject* object, const CQZ_XmlElement& element, std::uint32_t emx) {
    CQZ_XmlElement value;
    const std::uint32_t index = UnsignedAttribute(element, "i");
    const int role = element.GetAttribute("t", value) ? RoleFromWord(value.text.ToWString()) : 0;
    const std::uint32_t s = UnsignedAttribute(element, "s");
    if (!element.GetAttribute("pts", value)) return nullptr;
    BEZIER_PATH* path = ParsePathPoints(object, value.text.ToWString(), emx, s, index);
    if (path != nullptr) path->role = role;
    return path;
}

}  // namespace

void WriteMatrixAttributes(CQZ_XmlWriter& writer, const char* const (&names)[9],
                           const MATRIX_3X3& matrix) {
    for (int k = 0; k < 9; ++k) {
        writer << " " << names[k] << "=\"";
        // Row by row: k = 5 is row 1, column 2. The order of `names` must follow this, here and in
        // ReadMatrixAttributes.
        writer.WriteDouble(matrix.m[k / 3][k % 3]);
        writer << "\"";
    }
}

// Missing attributes leave their cells untouched, so the caller must pass a filled matrix.
void ReadMatrixAttributes(const CQZ_XmlElement& element, const char* const (&names)[9],
                          MATRIX_3X3& matrix) {
    CQZ_XmlElement value;
    for (int k = 0; k < 9; ++k) {
        if (element.GetAttribute(names[k], value)) matrix.m[k / 3][k % 3] = value.GetDouble(0.0);
    }
}

void WriteTransformV23(CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    writer << "<transform";
    WriteMatrixAttributes(writer, kMatrixAttributes, object->transform);
    writer << " />\n";
}

// Stores the matrix without moving the outline. That happens later, in ReadObjectShapeV23 or when
// the page's root is finished.
bool ReadTransformV23(CQZ_MivoObject* object, const CQZ_XmlElement& element) {
    MATRIX_3X3 matrix = object->transform;
    ReadMatrixAttributes(element, kMatrixAttributes, matrix);
    bool allMinusOne = true;
    for (int k = 0; k < 9; ++k) allMinusOne = allMinusOne && matrix.m[k / 3][k % 3] == -1.0;
    // Nine times exactly -1 is taken as a mark for no transform. A single differing cell, say the
    // last one being 1, keeps the matrix as read.
    if (allMinusOne) matrix = MATRIX_3X3::Identity();
    object->transform = matrix;
    return true;
}

void WritePathListV23(CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    WriteHiddenPathList(object, "outlines", writer,
                        [&](const BEZIER_PATH& path, std::uint32_t emx, std::uint32_t s,
                            COORDINATE_OFFSETS offsets) {
                            // Closes the "s" value left open by WriteHiddenPathList, then the tag.
                            writer << "\" >\n";
                            std::uint32_t j = 0;
                            for (const PATH_NODE* node : path.nodes) {
                                // Counts anchors and control points alike from 1; ReadPathPoint
                                // gets this number back from "i".
                                ++j;
                                writer << "<pt i=\"";
                                writer.WriteUInt32(j);
                                writer << "\" x=\"";
                                WriteHiddenPair(*node, offsets, emx, s, j, "\" y=\"", writer);
                                writer << "\" t=\"" << (node->IsControl() ? "co" : "l") << "\" a=\""
                                       << TypeLetter(node->nodeType) << "\" />\n";
                            }
                            writer << "</path>\n";
                        });
}

bool ReadPathListV23(CQZ_MivoObject* object, const CQZ_XmlElement& element) {
    const std::uint32_t emx = ReadEm(object, element);
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"path") ReadOutlinePath(object, child, emx);
    });
    // Done once after the last path, as the bounds depend on all of them.
    object->UpdateBounds();
    return true;
}

// Writes the nodes as commands: "M" for the start, "L" for a line and "C" for a curve with its two
// control points and end. A triangle reads "Mp:x,y Lp:x,y Lp:x,y Z;".
void WritePathList3(CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    WriteHiddenPathList(
        object, "path_list", writer,
        [&](const BEZIER_PATH& path, std::uint32_t emx, std::uint32_t s,
            COORDINATE_OFFSETS offsets) {
            const std::vector<PATH_NODE*>& nodes = path.nodes;
            // A path without nodes gets no "pts", and ReadPath3 then returns null for it.
            if (!nodes.empty()) {
                writer << "\" pts=\"M" << TypeLetter(nodes[0]->nodeType) << ":";
                WriteHiddenPair(*nodes[0], offsets, emx, s, 1, ",", writer);
                for (std::size_t k = 1; k < nodes.size(); ++k) {
                    // Node numbers start at 1 and `k` at 0, so nodes[1] is number 2.
                    const auto j = static_cast<std::uint32_t>(k + 1);
                    if (!nodes[k]->IsControl()) {
                        writer << " L" << TypeLetter(nodes[k]->nodeType) << ":";
                        WriteHiddenPair(*nodes[k], offsets, emx, s, j, ",", writer);
                        continue;
                    }
                    // With three nodes and k = 1, the end would be nodes[3], which does not exist.
                    // With four it does and the curve is written.
                    if (k + 2 >= nodes.size()) break;  // a curve without its end is left out
                    // The letter is that of the curve's end. The types of the two control points
                    // are not stored; ParsePathPoints makes them cusps.
                    writer << " C" << TypeLetter(nodes[k + 2]->nodeType) << ":";
                    WriteHiddenPair(*nodes[k], offsets, emx, s, j, ",", writer);
                    writer << ",";
                    WriteHiddenPair(*nodes[k + 1], offsets, emx, s, j + 1, ",", writer);
                    writer << ",";
                    WriteHiddenPair(*nodes[k + 2], offsets, emx, s, j + 2, ",", writer);
                    // Together with the loop's own step this passes the whole curve: from k = 1 on
                    // to 4.
                    k += 2;
                }
                // The leading blank is needed: it ends the last number, and ReadNumber would fail
                // on a "Z" or ";" directly behind a digit.
                writer << (path.closed != 0 ? " Z;" : " ;");
            }
            writer << "\"/>\n";
        });
}

bool ReadPathList3(CQZ_MivoObject* object, const CQZ_XmlElement& element) {
    const std::uint32_t emx = ReadEm(object, element);
    bool anyChild = false;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        anyChild = true;
        // The result is not used, so a faulty path does not stop the ones after it.
        if (name == u"path") ReadPath3(object, child, emx);
    });
    // A text that ended without "Z" or ";" leaves its path open: it is kept.
    object->outline.EndCurrentPath(END_PATH_DETECT_CLOSED);
    object->UpdateBounds();
    // Tells whether there was a child of any name, not whether a path could be read.
    return anyChild;
}

// Adds nodes straight to the object's outline and returns the path begun by the last "M", or null
// if there was none or the syntax fails. Parsing stops at the first "Z" or ";", so in "Z;" the
// second character is never looked at.
BEZIER_PATH* ParsePathPoints(CQZ_MivoObject* object, const std::u16string& text, std::uint32_t emx,
                             std::uint32_t s, std::uint32_t pathIndex) {
    CQZ_MivoPathList& list = object->outline;
    PointsParser parser(text, emx, s, PathHidingOffsets(emx, s, pathIndex));
    BEZIER_PATH* begun = nullptr;
    while (!parser.AtEnd()) {
        const char16_t command = parser.Next();
        if (PointsParser::IsBlank(command)) continue;
        int type = NODE_CUSP;
        double x = 0.0;
        double y = 0.0;
        switch (command) {
        case u'M':
            if (!parser.ReadTypeLetter(type) || !parser.ReadPointPair(x, y)) return nullptr;
            begun =
                list.BeginPathWithNode(NewNode(x, y, NODE_ANCHOR, type), END_PATH_DETECT_CLOSED);
            begun->RecomputeBounds();
            break;
        case u'L':
            if (!parser.ReadTypeLetter(type) || !parser.ReadPointPair(x, y)) return nullptr;
            list.AddNode(NewNode(x, y, NODE_ANCHOR, type));
            break;
        case u'C': {
            double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
            if (!parser.ReadTypeLetter(type) || !parser.ReadPointPair(x1, y1) ||
                !parser.ReadPointPair(x2, y2) || !parser.ReadPointPair(x, y)) {
                return nullptr;
            }
            // Without a path to continue the three nodes are dropped.
            if (list.currentPath != nullptr && !list.currentPath->nodes.empty()) {
                // The nodes are created after all three pairs have been read, so a syntax error in
                // the middle of a curve leaves none without an owner.
                list.currentPath->CurveToNodes(NewNode(x1, y1, NODE_CONTROL, NODE_CUSP),
                                               NewNode(x2, y2, NODE_CONTROL, NODE_CUSP),
                                               NewNode(x, y, NODE_ANCHOR, type));
            }
            break;
        }
        // "Z" has the list check whether the path is closed, whereas ";" ends it without that
        // check.
        case u'Z': list.EndCurrentPath(END_PATH_DETECT_CLOSED); return begun;
        case u';': list.EndCurrentPath(END_PATH_NONE); return begun;
        default: break;  // anything else between the commands is skipped
        }
    }
    return begun;
}

void WriteOutlineV23(const MESK_V23_FORM& form, CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    if (form.UsesPathList3()) {
        WritePathList3(object, writer);
    } else {
        WritePathListV23(object, writer);
    }
}

// The result says whether the name belongs to geometry, not whether it was read. An outline in the
// form that does not fit the version is passed over but still claimed, so the caller does not try
// it as an attachment.
bool ReadGeometryElement(const MESK_V23_FORM& form, CQZ_MivoObject* object,
                         const std::u16string& name, const CQZ_XmlElement& child) {
    if (name == u"transform") {
        ReadTransformV23(object, child);
    } else if (name == u"outlines") {
        if (!form.UsesPathList3()) ReadPathListV23(object, child);
    } else if (name == u"path_list") {
        if (form.UsesPathList3()) ReadPathList3(object, child);
    } else {
        return false;
    }
    return true;
}
