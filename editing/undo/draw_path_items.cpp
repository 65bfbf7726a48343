// The undo items of a path being drawn (types 16 and 17).
#include "editing/undo/draw_path_items.h"

#include <cwctype>
#include <string>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/path/path_node.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "projectfile/base/mesk_numbers.h"
#include "projectfile/v456/v456_elements.h"

namespace {

// Converts paths to and from their points text, and puts a path being drawn back on undo or redo.
// The item clones the object's first path when it is made; Write encodes that clone beside the
// path the live object has by then, and Read parses both sides and takes the last segment off
// each. Undo and Redo share Apply, which moves the kept path into the object instead of copying
// it. EncodePathPoints and ParsePathPoints have to agree on letters and separators, since one
// reads what the other writes.
constexpr char kTypeLetters[] = {'p', 'c', 's', 'y'};
// The longest number text a points text may hold.
constexpr std::size_t kMaxNumberLength = 127;

char TypeLetter(const PATH_NODE& node) {
    // The index in the table is the node type, so type 2 is written as 's', and reordering the
    // table would change what stored texts mean. A type outside 0 to 3 is written as 'p' and comes
    // back as type 0.
    return node.nodeType >= 0 && node.nodeType <= 3 ? kTypeLetters[node.nodeType] : 'p';
}

void WritePoint(CQZ_XmlWriter& writer, const PATH_NODE& node) {
    writer.AddDouble(node.storedX) << ",";
    writer.AddDouble(node.storedY);
}

// Reads the points text one piece at a time.
class PointsReader {
public:
    explicit PointsReader(std::u16string_view text) : text_(text) {}

    bool AtEnd() const { return position_ >= text_.size(); }
    // Does no range check; callers must have seen AtEnd() return false.
    char16_t Take() { return text_[position_++]; }
    void SkipBlanks() {
        while (!AtEnd() && std::iswspace(static_cast<wint_t>(text_[position_]))) ++position_;
    }
    // Up to and including the next ':'; false when there is none.
    bool SkipPastColon() {
        // Whatever stands between the type letter and the colon is skipped without being looked
        // at.
        while (!AtEnd()) {
            if (Take() == u':') return true;
        }
        return false;
    }
    // One "x,y" pair: each number ends at a ',' or a blank, which is taken.
    bool ReadPointPair(double& x, double& y) { return ReadNumber(x) && ReadNumber(y); }

private:
    bool ReadNumber(double& value) {
        SkipBlanks();
        std::string number;
        while (!AtEnd()) {
            const char16_t c = Take();
            const bool numeric = (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == u'+' ||
                                 c == u'e' || c == u'E';
            if (!numeric) {
                // The terminator has already been taken, so the next number starts right behind
                // it. Any other character makes the whole text unreadable.
                if (c != u',' && !std::iswspace(static_cast<wint_t>(c))) return false;
                return number.size() <= kMaxNumberLength && ParseMeskDouble(number, value);
            }
            number.push_back(static_cast<char>(c));
            // Stops an overlong number while it is being collected, instead of letting the string
            // grow to the end of the text.
            if (number.size() > kMaxNumberLength) return false;
        }
        // A number needs something after it: "Lp:10,0" at the end of the text fails, while
        // "Lp:10,0 ;" reads.
        return false;  // the text ended before the terminator
    }

    std::u16string_view text_;
    std::size_t position_ = 0;
};

int NodeTypeOfLetter(char16_t letter) {
    for (int type = 0; type < 4; ++type) {
        if (letter == static_cast<char16_t>(kTypeLetters[type])) return type;
    }
    return -1;
}

PATH_NODE* NewNode(double x, double y, int kind, int nodeType) {
    auto* node = new PATH_NODE(x, y, kind);
    node->nodeType = nodeType;
    return node;
}

}  // namespace

void EncodePathPoints(CQZ_XmlWriter& writer, const BEZIER_PATH* path) {
    if (path == nullptr || path->nodes.empty()) return;
    const std::vector<PATH_NODE*>& nodes = path->nodes;
    // The first node is written as the move whatever its kind is.
    writer << "M" << std::string(1, TypeLetter(*nodes[0])).c_str() << ":";
    WritePoint(writer, *nodes[0]);
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        const PATH_NODE& node = *nodes[i];
        if (node.kind == NODE_CONTROL) {
            // A curve takes three nodes: two controls and the end node. When fewer are left, the
            // incomplete tail is dropped, but the closing mark is still written.
            if (i + 2 >= nodes.size()) break;
            // The letter is that of the end node. The controls' own types are not written, and
            // parsing gives them NODE_CUSP.
            writer << " C" << std::string(1, TypeLetter(*nodes[i + 2])).c_str() << ":";
            WritePoint(writer, node);
            writer << ",";
            WritePoint(writer, *nodes[i + 1]);
            writer << ",";
            WritePoint(writer, *nodes[i + 2]);
            // Together with the loop's own step this passes the whole curve: a control at index 1
            // continues at index 4.
            i += 2;
        } else {
            writer << " L" << std::string(1, TypeLetter(node)).c_str() << ":";
            WritePoint(writer, node);
        }
    }
    // The leading blank also ends the last number, which the reader requires.
    writer << (path->closed ? " Z;" : " ;");
}

std::unique_ptr<BEZIER_PATH> ParsePathPoints(std::u16string_view text) {
    auto path = std::make_unique<BEZIER_PATH>();
    PointsReader reader(text);
    while (!reader.AtEnd()) {
        reader.SkipBlanks();
        if (reader.AtEnd()) break;
        const char16_t command = reader.Take();
        if (command == u';') return path;
        // Only this mark runs the closed test; a path ended by ';' is returned as it was built.
        // Text after either mark is ignored.
        if (command == u'Z') {
            path->DetectClosed();
            return path;
        }
        // Characters that are no command are passed over one at a time, not treated as errors.
        if (command != u'M' && command != u'L' && command != u'C') continue;
        if (reader.AtEnd()) return nullptr;
        const int nodeType = NodeTypeOfLetter(reader.Take());
        if (nodeType < 0 || !reader.SkipPastColon()) return nullptr;
        double x = 0.0, y = 0.0;
        if (command == u'C') {
            double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
            // "Cy:12,0,18,5,20,5 " gives controls (12,0) and (18,5) and an anchor (20,5) of type
            // 3.
            if (!reader.ReadPointPair(x1, y1) || !reader.ReadPointPair(x2, y2) ||
                !reader.ReadPointPair(x, y)) {
                return nullptr;
            }
            path->CurveToNodes(NewNode(x1, y1, NODE_CONTROL, NODE_CUSP),
                               NewNode(x2, y2, NODE_CONTROL, NODE_CUSP),
                               NewNode(x, y, NODE_ANCHOR, nodeType));
            continue;
        }
        if (!reader.ReadPointPair(x, y)) return nullptr;
        if (command == u'M') {
            path->AppendNode(NewNode(x, y, NODE_ANCHOR, nodeType));
            // Both boxes start as the single point of the move, not as a box that takes in the
            // origin.
            path->bounds = BOX_2D{x, y, x, y};
            path->curveBounds = path->bounds;
        } else {
            path->LineToNode(NewNode(x, y, NODE_ANCHOR, nodeType));
        }
    }
    // Reached when the text ends without a closing mark; the nodes read so far still count.
    return path;
}

// --- The item ------------------------------------------------------------------------------

CQZ_UndoActionItem_Mivo_DrawBezierPath::CQZ_UndoActionItem_Mivo_DrawBezierPath(
    std::int32_t typeCode, CQZ_MivoObject* live)
    : CQZ_UndoActionItem_Mivo(typeCode), target(live) {
    // An item made without an object keeps its default ids until Read fills them.
    if (live == nullptr) return;
    pageId = UndoPageIdOf(live);
    objectId = static_cast<std::int32_t>(live->id);
    CQZ_MivoPathList* list = live->GetOwnPathList();
    if (list != nullptr && !list->paths.empty() && list->paths.front() != nullptr) {
        // Has to be a copy, because the step goes on to change the live path.
        pathBefore.reset(list->paths.front()->CloneStored());
    }
}

CQZ_UndoActionItem_Mivo_DrawBezierPath::~CQZ_UndoActionItem_Mivo_DrawBezierPath() = default;

void CQZ_UndoActionItem_Mivo_DrawBezierPath::Write(CQZ_XmlWriter& writer, CQZ_MivoMesk&) {
    writer << "<item";
    WriteUndoInt(writer, "t", type);
    WriteUndoInt(writer, "pg", pageId);
    WriteUndoInt(writer, "oid", objectId);
    writer << ">\n<path0 pts=\"";
    EncodePathPoints(writer, pathBefore.get());
    writer << "\" />\n<path1 pts=\"";
    // The later path comes from the live object at the time of writing, not from pathAfter, so an
    // item without a target writes an empty path1.
    CQZ_MivoPathList* list = target != nullptr ? target->GetOwnPathList() : nullptr;
    if (list != nullptr && !list->paths.empty()) EncodePathPoints(writer, list->paths.front());
    writer << "\" />\n</item>\n";
}

std::unique_ptr<BEZIER_PATH> CQZ_UndoActionItem_Mivo_DrawBezierPath::ReadPathElement(
    const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    if (!element.GetAttribute("pts", value)) return nullptr;
    const std::u16string text = value.GetTextString();
    // ParsePathPoints would turn an empty text into an empty path; null makes Apply leave the
    // object alone instead.
    if (text.empty()) return nullptr;
    return ParsePathPoints(text);
}

bool CQZ_UndoActionItem_Mivo_DrawBezierPath::Read(const CQZ_XmlElement& element, CQZ_MivoMesk&) {
    pageId = ReadUndoInt(element, "pg");
    objectId = ReadUndoInt(element, "oid", 0);
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        std::unique_ptr<BEZIER_PATH>* side = name == u"path0"   ? &pathBefore
                                             : name == u"path1" ? &pathAfter
                                                                : nullptr;
        // Child elements with other names are skipped, and a side whose element is absent stays
        // null.
        if (side == nullptr) return;
        *side = ReadPathElement(child);
        // The floating segment the path carried while it was drawn.
        if (*side) (*side)->RemoveLastSegment();
    });
    return true;
}

void CQZ_UndoActionItem_Mivo_DrawBezierPath::Apply(PROJECT_DOCUMENT* document,
                                                   std::unique_ptr<BEZIER_PATH>& path) {
    CQZ_MivoObject* object = FindUndoObject(FindUndoPage(document, pageId), objectId);
    // The lookups and the path test come before Clear, so when one of them fails the object keeps
    // its paths and the item keeps its own.
    if (object == nullptr || !path) return;
    CQZ_MivoPathList* list = object->GetOwnPathList();
    if (list == nullptr) return;
    list->Clear();
    // Releasing leaves this side of the item null, so applying the same side again returns at the
    // test above. The raw pointer is kept for the steps below.
    BEZIER_PATH* placed = path.release();
    list->AddPath(placed);
    object->ApplyIdentityPathTransform(TRANSFORM_NONE);
    document->drawingObject = object;
    document->continueDrawing = 1;
    // An empty path has no last node to go on from, and back() needs one.
    if (!placed->nodes.empty()) list->ContinuePathAt(placed, placed->nodes.back(), true);
}
