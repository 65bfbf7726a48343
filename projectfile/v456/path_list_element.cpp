// The "path_list" element: the object's own outline, one "path" (version 4)
// or "pth" element per path, each path's nodes in a "pts" text of move, line
// and curve commands. Every coordinate in "pts" carries a whole-number
// offset drawn from the element's seeds; the writer adds it and the reader
// takes it off again in decimal, so a node position reads back bit for bit.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/path/path_node.h"
#include "model/object/object.h"
#include "platform/text/c_locale.h"
#include "projectfile/base/mesk_numbers.h"
#include "projectfile/context/mesk_context.h"
#include "projectfile/v456/attribute_elements.h"
#include "projectfile/v456/attribute_values.h"
#include "projectfile/v456/v456_elements.h"

using namespace mesk_attr;

namespace {

// The longest number a "pts" text may hold: the writer's plain form of any
// finite double (at most about 330 characters) fits.
constexpr std::size_t kMaxPtsNumberLength = 400;

// The position of a letter is the node type it stands for, for writer and reader alike, so
// reordering them would change the meaning of files already written.
constexpr char kTypeLetters[] = {'p', 'c', 's', 'y'};
constexpr const char* kRoleWords[] = {"u", "e", "i"};
constexpr WORD_LIST kRole{kRoleWords, 0};

// --- The offsets --------------------------------------------------------------------

std::uint32_t MixV4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t salt) {
    // The two shifts of b together rotate it left by 7 bits, and unsigned arithmetic wraps at 32
    // bits. The reader recomputes these values instead of finding them in the file, so a changed
    // constant or step would misplace the nodes of existing files.
    std::uint32_t h = a ^ (b << 7) ^ (b >> 25) ^ (c * 0x01000193u) ^ (salt * 0x27D4EB2Du);
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    // The low 12 bits give an offset from 0 to 4095.
    return h & 4095u;
}

std::uint32_t MixV5(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t salt) {
    std::uint32_t h =
        (a * 0x9E3779B1u) ^ ((b + 0x7F4A7C15u) * 0x85EBCA77u) ^ ((c + salt) * 0xC2B2AE3Du);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h & 4095u;
}

std::uint32_t Mix(const MESK_V456_FORM& form, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                  std::uint32_t salt) {
    return form.version == 4 ? MixV4(a, b, c, salt) : MixV5(a, b, c, salt);
}

// --- Plain decimal texts with a whole number added ---------------------------------

// value = (negative ? -1 : 1) x digits x 10^-fraction
struct DECIMAL_TEXT {
    // The text "-12.5" is held as negative, digits "125" and fraction 1. Extra zeros at either end
    // are allowed here; FormatDecimalText drops them.
    bool negative = false;
    std::string digits;
    std::size_t fraction = 0;
};

// "-12.5", "0.001", ".5", "7.": a sign, digits and at most one point, with
// at least one digit. Nothing else.
bool ParseDecimalText(std::string_view text, DECIMAL_TEXT& out) {
    out = DECIMAL_TEXT{};
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') {
        out.negative = true;
        ++at;
    }
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            out.digits.push_back(c);
            if (point) ++out.fraction;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return !out.digits.empty();
}

// Magnitudes as digit strings of equal length.
int CompareDigits(const std::string& a, const std::string& b) {
    // Text order equals numeric order only because the lengths match: "0125" comes before "1000",
    // whereas an unpadded "9" would come after "10".
    return a == b ? 0 : (a < b ? -1 : 1);
}

// Both strings must have the same length. The sum is one digit longer to hold the last carry,
// which may be 0: "95" and "07" give "102", "12" and "07" give "019".
std::string AddDigits(const std::string& a, const std::string& b) {
    std::string sum(a.size() + 1, '0');
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const int d = (a[i] - '0') + (b[i] - '0') + carry;
        sum[i + 1] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    sum[0] = static_cast<char>('0' + carry);
    return sum;
}

// a - b with a >= b.
std::string SubtractDigits(const std::string& a, const std::string& b) {
    std::string difference(a.size(), '0');
    int borrow = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        // A digit that falls below 0 borrows ten from its left neighbour; since a >= b, no borrow
        // is left over at the end. "1000" less "0125" gives "0875".
        int d = (a[i] - '0') - (b[i] - '0') - borrow;
        borrow = d < 0 ? 1 : 0;
        if (d < 0) d += 10;
        difference[i] = static_cast<char>('0' + d);
    }
    return difference;
}

// Works on digit strings, so nothing is rounded however long the value is. For -12.5 plus 100 the
// digits are 125 and 1000, both at one decimal place; the signs differ and 1000 is larger, so the
// result is 875 with the sign of 100, which is 87.5.
DECIMAL_TEXT AddWhole(const DECIMAL_TEXT& value, std::int64_t whole) {
    DECIMAL_TEXT other;
    other.negative = whole < 0;
    other.digits = std::to_string(whole < 0 ? -whole : whole) + std::string(value.fraction, '0');
    other.fraction = value.fraction;
    std::string a = value.digits;
    std::string b = other.digits;
    const std::size_t width = std::max(a.size(), b.size());
    a.insert(0, width - a.size(), '0');
    b.insert(0, width - b.size(), '0');
    DECIMAL_TEXT sum;
    sum.fraction = value.fraction;
    if (value.negative == other.negative) {
        sum.digits = AddDigits(a, b);
        sum.negative = value.negative;
    } else if (CompareDigits(a, b) >= 0) {
        // Equal magnitudes come here too, so -5 plus 5 gives a 0 still marked negative;
        // FormatDecimalText leaves out that sign.
        sum.digits = SubtractDigits(a, b);
        sum.negative = value.negative;
    } else {
        sum.digits = SubtractDigits(b, a);
        sum.negative = other.negative;
    }
    return sum;
}

std::string FormatDecimalText(const DECIMAL_TEXT& value) {
    std::string digits = value.digits;
    // Guarantees a digit before the point: digits "5" with fraction 3 become "0005", which splits
    // into "0" and "005" and is written 0.005.
    if (digits.size() <= value.fraction) digits.insert(0, value.fraction + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - value.fraction);
    std::string fraction = digits.substr(digits.size() - value.fraction);
    const std::size_t firstDigit = whole.find_first_not_of('0');
    whole = firstDigit == std::string::npos ? "0" : whole.substr(firstDigit);
    const std::size_t lastDigit = fraction.find_last_not_of('0');
    fraction = lastDigit == std::string::npos ? "" : fraction.substr(0, lastDigit + 1);
    const bool zero = whole == "0" && fraction.empty();
    std::string text = (value.negative && !zero) ? "-" : "";
    text += whole;
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

// The coordinate plus the offset, in plain decimal; a value that is not
// finite is written as 0.
std::string CoordinateText(double value, std::uint32_t offset) {
    DECIMAL_TEXT decimal;
    if (!ParseDecimalText(FormatMeskDouble(value), decimal)) ParseDecimalText("0", decimal);
    // The sum is made on the decimal text, because adding the offset to the double could round
    // away its lowest bits. The 0 put in for a non-finite value gets the offset as well, so it
    // reads back as 0.
    return FormatDecimalText(AddWhole(decimal, offset));
}

// The plain form of at most 36 digits, 28 of them after the point (every
// coordinate written with its offset): the text less the offset as a whole
// number over a power of ten, exactly, then rounded once to the nearest
// double as the longer way below rounds it. False for any other text.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Works on a 128-bit integer: "4107.5" with offset 4095 gives digits 41075, fraction 1 and scaled
// 40950, so magnitude 125 and the value 12.5. On false, value is left as it was and
// CoordinateValue goes on to its slower way.
bool ShortCoordinateValue(std::string_view text, std::uint32_t offset, double& value) {
    using Whole = unsigned __int128;
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++at;
    Whole digits = 0;
    std::size_t count = 0;
    std::size_t fraction = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            // Leading zeros count too. With at most 36 digits the number stays below 10^36, and a
            // 32-bit offset times 10^28 stays below 4.3 x 10^37, which the overflow bound further
            // down relies on.
            if (++count > 36) return false;
            digits = digits * 10 + static_cast<unsigned>(c - '0');
            if (point) ++fraction;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0 || fraction > 28) return false;
    Whole scaled = offset;
    for (std::size_t i = 0; i < fraction; ++i) scaled *= 10;
    // (negative ? -digits : digits) - scaled, as a sign and a magnitude:
    // both below 10^38, so neither the sum nor the differences overflow.
    bool below = true;
    Whole magnitude = 0;
    if (negative) {
        magnitude = scaled + digits;
    } else if (digits >= scaled) {
        below = false;
        magnitude = digits - scaled;
    } else {
        magnitude = scaled - digits;
    }
    // Zero is returned before the sign is applied, so no negative zero comes out here.
    if (magnitude == 0) {
        value = 0.0;
        return true;
    }
    // Both a whole number and a power of ten a double holds exactly: their
    // quotient is rounded once, as the reading of the text would round it.
    constexpr Whole kExactWhole = Whole{1} << 53;
    // The cast to 64 bits loses nothing within this limit, and the table ends at 10^22, the last
    // power of ten a double holds exactly. A larger magnitude or a longer fraction goes through
    // the text built below.
    if (magnitude <= kExactWhole && fraction < std::size(kExactPowersOfTen)) {
        const double quotient = static_cast<double>(static_cast<std::uint64_t>(magnitude)) /
                                kExactPowersOfTen[fraction];
        value = below ? -quotient : quotient;
        return true;
    }
    char reversed[48];
    std::size_t length = 0;
    // Digits come out lowest first. The loop runs on until there is at least one digit more than
    // the fraction, so that a digit stands before the point. The magnitude has at most 38 digits,
    // which fits both buffers, sign and point included.
    for (Whole rest = magnitude; rest != 0 || length <= fraction; rest /= 10)
        reversed[length++] = static_cast<char>('0' + static_cast<unsigned>(rest % 10));
    char written[56];
    std::size_t used = 0;
    if (below) written[used++] = '-';
    for (std::size_t i = length; i-- > 0;) {
        written[used++] = reversed[i];
        if (i == fraction && fraction > 0) written[used++] = '.';
    }
    double parsed = 0.0;
    const auto [end, failure] = std::from_chars(written, written + used, parsed);
    if (failure != std::errc() || end != written + used || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

// The text read less the offset. A text of the plain form comes back exactly
// as the coordinate written; another run of digits, signs and points is
// read as far as it makes a number.
double CoordinateValue(const std::string& text, std::uint32_t offset) {
    // Tries three ways in turn: the 128-bit one, the digit strings for longer plain numbers, and
    // last a number read from text such as "1-2", where the offset comes off in double arithmetic
    // and may round. An empty text counts as 0 before the offset is taken off.
    double value = 0.0;
    if (ShortCoordinateValue(text, offset, value)) return value;
    DECIMAL_TEXT decimal;
    if (ParseDecimalText(text, decimal) &&
        ParseMeskDouble(FormatDecimalText(AddWhole(decimal, -static_cast<std::int64_t>(offset))),
                        value)) {
        return value;
    }
    return (text.empty() ? 0.0 : platform::ParseDoubleC(text)) - offset;
}

// --- Writing ---------------------------------------------------------------------------

std::uint32_t DrawSeed() {
    static thread_local std::mt19937 generator{std::random_device{}()};
    // Seeds run from 1 to 2^31 - 1. 0 is never drawn; it is the value the reader starts from
    // before it looks for a seed.
    return std::uniform_int_distribution<std::uint32_t>(1, 0x7FFFFFFF)(generator);
}

char TypeLetter(int nodeType) {
    // A type outside the table is written as type 0 and so reads back as 0.
    return nodeType >= 0 && nodeType < 4 ? kTypeLetters[nodeType] : 'p';
}

// Writes the points of a path, each with its offsets, counting the points.
struct PTS_WRITER {
    const MESK_V456_FORM& form;
    const MESK_PATH_SEEDS& seeds;
    CQZ_XmlWriter& writer;
    double baseX = 0.0;
    double baseY = 0.0;
    std::uint32_t point = 0;

    void Point(const PATH_NODE& node) {
        double dx = 0.0;
        double dy = 0.0;
        // The number is used, then raised, once per point, control nodes included. ParsePathPoints
        // counts the same way; a point numbered differently there would shift that node and the
        // ones after it.
        MeskPointOffset(form, seeds, point++, dx, dy);
        // Base and point offset are whole numbers up to 4095 each, so their sum is at most 8190
        // and the cast is exact.
        writer << CoordinateText(node.storedX, static_cast<std::uint32_t>(baseX + dx)).c_str()
               << ","
               << CoordinateText(node.storedY, static_cast<std::uint32_t>(baseY + dy)).c_str();
    }
};

// The path must have at least one node, since the first is read unchecked. The closing quote of
// the attribute is left to WritePathList.
void WritePts(const MESK_V456_FORM& form, const BEZIER_PATH& path, const MESK_PATH_SEEDS& seeds,
              CQZ_XmlWriter& writer) {
    PTS_WRITER pts{form, seeds, writer};
    MeskPathBaseOffset(form, seeds, pts.baseX, pts.baseY);
    const std::vector<PATH_NODE*>& nodes = path.nodes;
    writer << " pts=\"M";
    writer.AddChar(TypeLetter(nodes[0]->nodeType)) << ":";
    pts.Point(*nodes[0]);
    for (std::size_t i = 1; i < nodes.size();) {
        if (nodes[i]->IsControl()) {
            if (i + 2 >= nodes.size()) break;  // a curve without its end: the rest is left out
            writer << " C";
            // The letter is that of the curve's end node. The types of the two control nodes are
            // not stored, and they read back as 0.
            writer.AddChar(TypeLetter(nodes[i + 2]->nodeType)) << ":";
            pts.Point(*nodes[i]);
            writer << ",";
            pts.Point(*nodes[i + 1]);
            writer << ",";
            pts.Point(*nodes[i + 2]);
            i += 3;
        } else {
            writer << " L";
            writer.AddChar(TypeLetter(nodes[i]->nodeType)) << ":";
            pts.Point(*nodes[i]);
            ++i;
        }
    }
    // The leading space ends the last number: ReadNumber accepts a comma or white space after a
    // number and fails on a Z or a semicolon.
    writer << (path.closed != 0 ? " Z;" : " ;");
}

PATH_NODE* NewNode(double x, double y, int kind, int nodeType) {
    auto* node = new PATH_NODE(x, y, kind);
    node->nodeType = nodeType;
    return node;
}

}  // namespace

void MeskPathBaseOffset(const MESK_V456_FORM& form, const MESK_PATH_SEEDS& seeds, double& dx,
                        double& dy) {
    dx = Mix(form, seeds.list, seeds.path, seeds.index, 0x51u);
    dy = Mix(form, seeds.list, seeds.path, seeds.index, 0xA3u);
}

void MeskPointOffset(const MESK_V456_FORM& form, const MESK_PATH_SEEDS& seeds, std::uint32_t point,
                     double& dx, double& dy) {
    // Compared with the base offset, the two seeds change places and the point number stands in
    // for the path index, so each point gets offsets of its own on top of the base.
    dx = Mix(form, seeds.path, seeds.list, point, 0x1F5u);
    dy = Mix(form, seeds.path, seeds.list, point, 0x2E7u);
}

// --- The tokenizer ----------------------------------------------------------------------

MESK_PTS_TOKENIZER::MESK_PTS_TOKENIZER(MESK_CONTEXT& context, const std::u16string& text)
    : context_(context), text_(text) {}

char16_t MESK_PTS_TOKENIZER::Next() {
    return AtEnd() ? u'\0' : text_[position_++];
}

void MESK_PTS_TOKENIZER::SkipWhiteSpace() {
    while (!AtEnd() && (text_[position_] == u' ' || text_[position_] == u'\t' ||
                        text_[position_] == u'\r' || text_[position_] == u'\n')) {
        ++position_;
    }
}

void MESK_PTS_TOKENIZER::Fail() {
    // The context carries the failure outward; ReadPathList returns true even when one of its
    // paths could not be parsed.
    context_.error = 1;
}

bool MESK_PTS_TOKENIZER::ReadNodeKindToken(std::int32_t& nodeType) {
    if (AtEnd()) {
        Fail();
        return false;
    }
    const char16_t letter = Next();
    std::int32_t type = -1;
    for (int i = 0; i < 4; ++i) {
        if (letter == static_cast<char16_t>(kTypeLetters[i])) type = i;
    }
    if (type < 0) {
        Fail();
        return false;
    }
    nodeType = type;
    // Whatever stands between the letter and the colon is passed over, so "pab:" reads like "p:".
    while (!AtEnd()) {
        if (Next() == u':') return true;
    }
    Fail();
    return false;
}

// Gathers characters without checking their order, which is left to CoordinateValue. One separator
// after the number is required and consumed; a number that runs to the end of the text fails.
bool MESK_PTS_TOKENIZER::ReadNumber(std::string& digits) {
    digits.clear();
    while (!AtEnd()) {
        const char16_t c = Next();
        if ((c >= u'0' && c <= u'9') || c == u'-' || c == u'.') {
            if (digits.size() >= kMaxPtsNumberLength) break;  // refused below
            digits.push_back(static_cast<char>(c));
            continue;
        }
        if (c == u',' || c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') return true;
        break;
    }
    Fail();
    return false;
}

bool MESK_PTS_TOKENIZER::ReadPointPair(double& x, double& y) {
    SkipWhiteSpace();
    std::string digits;
    if (!ReadNumber(digits)) return false;
    x = CoordinateValue(digits, offsetX_);
    if (!ReadNumber(digits)) return false;
    y = CoordinateValue(digits, offsetY_);
    return true;
}

// --- The element --------------------------------------------------------------------------

void WritePathList(const MESK_V456_FORM& form, CQZ_MivoObject& object, CQZ_XmlWriter& writer) {
    const std::uint32_t listSeed = DrawSeed();
    writer << "<path_list";
    WriteDouble(writer, "emw", object.GlyphFields().emWidth);
    WriteDouble(writer, "emh", object.GlyphFields().emHeight);
    // "emx" holds the list seed, not a size; without it the reader cannot work out the offsets.
    WriteUInt(writer, "emx", listSeed);
    writer << " >\n";
    std::uint32_t index = 0;
    for (const BEZIER_PATH* path : object.outline.paths) {
        // Indexes start at 1. The reader takes the index from "i", not from the element's
        // position, so the offsets do not depend on where the element stands.
        const MESK_PATH_SEEDS seeds{listSeed, DrawSeed(), ++index};
        writer << (form.version == 4 ? "<path" : "<pth");
        WriteUInt(writer, "i", seeds.index);
        WriteWord(writer, "t", kRole, path->role);
        WriteUInt(writer, "s", seeds.path);
        // A path without nodes is written without "pts", and ReadPathElement then makes no path
        // for it.
        if (!path->nodes.empty()) {
            WritePts(form, *path, seeds, writer);
            writer << "\"";
        }
        writer << "/>\n";
    }
    writer << "</path_list>\n";
}

bool ReadPathList(const MESK_V456_FORM& form, MESK_CONTEXT& context, CQZ_MivoObject& object,
                  const CQZ_XmlElement& element) {
    // Version 4 adds its paths to those the outline already has; the other versions replace them.
    if (form.version != 4) object.outline.Clear();
    double emWidth = object.GlyphFields().emWidth;
    if (ReadDouble(element, "emw", emWidth)) object.StoreEmWidth(emWidth);
    double emHeight = object.GlyphFields().emHeight;
    if (ReadDouble(element, "emh", emHeight)) object.StoreEmHeight(emHeight);
    std::uint32_t listSeed = 0;
    ReadUInt(element, "emx", listSeed);
    const char16_t* pathName = form.version == 4 ? u"path" : u"pth";
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == pathName) ReadPathElement(form, context, object, child, listSeed);
    });
    return true;
}

BEZIER_PATH* ReadPathElement(const MESK_V456_FORM& form, MESK_CONTEXT& context,
                             CQZ_MivoObject& object, const CQZ_XmlElement& element,
                             std::uint32_t listSeed) {
    MESK_PATH_SEEDS seeds{listSeed, 0, 0};
    ReadUInt(element, "i", seeds.index);
    std::int32_t role = 0;
    ReadWord(element, "t", kRole, role);
    ReadUInt(element, "s", seeds.path);
    CQZ_XmlElement pts;
    // A missing or empty "pts" gives no path but is not an error.
    if (!element.GetAttribute("pts", pts) || pts.text.IsEmpty()) return nullptr;
    BEZIER_PATH* path = ParsePathPoints(form, context, object, pts.text.ToWString(), seeds);
    if (path != nullptr) path->role = role;
    return path;
}

// Paths are built through the object's list, and the pointer returned is that of the last one
// started; it is null when no M was read or a token failed. Characters that are no command are
// passed over one at a time.
BEZIER_PATH* ParsePathPoints(const MESK_V456_FORM& form, MESK_CONTEXT& context,
                             CQZ_MivoObject& object, const std::u16string& pts,
                             const MESK_PATH_SEEDS& seeds) {
    CQZ_MivoPathList& list = object.outline;
    MESK_PTS_TOKENIZER tokens(context, pts);
    double baseX = 0.0;
    double baseY = 0.0;
    MeskPathBaseOffset(form, seeds, baseX, baseY);
    // Counts on through the whole text and is not reset at a further M.
    std::uint32_t point = 0;
    // Sets the tokenizer's offsets for the next point number.
    auto nextOffsets = [&]() {
        double dx = 0.0;
        double dy = 0.0;
        MeskPointOffset(form, seeds, point++, dx, dy);
        tokens.SetOffsets(static_cast<std::uint32_t>(baseX + dx),
                          static_cast<std::uint32_t>(baseY + dy));
    };
    BEZIER_PATH* result = nullptr;
    while (!tokens.AtEnd()) {
        tokens.SkipWhiteSpace();
        const char16_t command = tokens.Next();
        std::int32_t nodeType = 0;
        double x = 0.0;
        double y = 0.0;
        if (command == u'M') {
            if (!tokens.ReadNodeKindToken(nodeType)) return nullptr;
            nextOffsets();
            if (!tokens.ReadPointPair(x, y)) return nullptr;
            // Reached only after the point has been read, so a malformed M leaves the current path
            // open and makes no new one.
            if (list.currentPath != nullptr) list.EndCurrentPath(END_PATH_DETECT_CLOSED);
            result = new BEZIER_PATH;
            result->StartWithNode(NewNode(x, y, NODE_ANCHOR, nodeType));
            list.currentPath = result;
        } else if (command == u'L') {
            if (!tokens.ReadNodeKindToken(nodeType)) return nullptr;
            nextOffsets();
            if (!tokens.ReadPointPair(x, y)) return nullptr;
            list.AddNode(NewNode(x, y, NODE_ANCHOR, nodeType));
        } else if (command == u'C') {
            if (!tokens.ReadNodeKindToken(nodeType)) return nullptr;
            double cx[3];
            double cy[3];
            for (int i = 0; i < 3; ++i) {
                nextOffsets();
                if (!tokens.ReadPointPair(cx[i], cy[i])) return nullptr;
            }
            // A curve with no started path to extend is dropped, but only after its three points
            // are read, so the point count keeps in step.
            if (list.currentPath != nullptr && !list.currentPath->nodes.empty()) {
                list.currentPath->CurveToNodes(NewNode(cx[0], cy[0], NODE_CONTROL, 0),
                                               NewNode(cx[1], cy[1], NODE_CONTROL, 0),
                                               NewNode(cx[2], cy[2], NODE_ANCHOR, nodeType));
            }
        } else if (command == u'Z') {
            // The path is finished here; the semicolon the writer puts after Z is not read.
            list.EndCurrentPath(END_PATH_CLOSE);
            return result;
        } else if (command == u';') {
            list.EndCurrentPath(END_PATH_NONE);
            return result;
        }
    }
    // Text that ends without Z or a semicolon leaves its path current; a later M that finds it so
    // ends it.
    return result;
}
