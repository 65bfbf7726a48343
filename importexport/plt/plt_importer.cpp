#include "importexport/plt/plt_importer.h"

#include <charconv>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "model/object/color_values.h"
#include "geometry/path/path_list.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "model/object/transform_flags.h"
#include "platform/files/file_system.h"

namespace {

// The largest plotter value whose conversion (times 96) stays in range.
constexpr std::int64_t kPltMaxValue = std::numeric_limits<std::int32_t>::max() / 96;

bool IsPltSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// One number from `at`: white space, then digits and minus signs (white
// space between them skipped). Out-of-range or overlong numbers are
// malformed.
bool ScanPltNumber(std::string_view text, std::size_t& at, std::int32_t& value) {
    while (at < text.size() && IsPltSpace(text[at])) ++at;
    std::string digits;
    while (at < text.size()) {
        const char c = text[at];
        if ((c >= '0' && c <= '9') || c == '-') {
            if (digits.size() >= kPltMaxNumberChars) return false;
            digits.push_back(c);
        } else if (!IsPltSpace(c)) {
            break;
        }
        ++at;
    }
    if (digits.empty()) return false;
    std::int64_t parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    if (error != std::errc() || end == digits.data()) return false;
    if (parsed > kPltMaxValue || parsed < -kPltMaxValue) return false;
    value = static_cast<std::int32_t>(parsed);
    return true;
}

// A coordinate pair starting at `at`; the second number may stand in `next`.
bool ScanPltPair(std::string_view token, std::size_t at, std::string_view next, std::int32_t& a,
                 std::int32_t& b) {
    if (!ScanPltNumber(token, at, a)) return false;
    if (at >= token.size()) {
        std::size_t nextAt = 0;
        return ScanPltNumber(next, nextAt, b);
    }
    if (token[at] != ',') return false;
    ++at;
    return ScanPltNumber(token, at, b);
}

std::int32_t PltToDesign(std::int32_t value) {
    return static_cast<std::int32_t>(value * 96.0 / 1016.0 + 0.5);
}

}  // namespace

CQZ_MivoObjectImporterPlt::~CQZ_MivoObjectImporterPlt() {
    delete shape;
    delete group;
}

void CQZ_MivoObjectImporterPlt::Reset() {
    pendingA = pendingB = 0;
    runLength = totalPoints = toolBlocks = 0;
    delete shape;
    shape = nullptr;
    delete group;
    group = nullptr;
    toolValueA = toolValueB = 0;
    verticalOffset = 0;
}

void CQZ_MivoObjectImporterPlt::EndShape(bool detectClosed) {
    if (shape == nullptr) return;
    shape->outline.EndCurrentPath(detectClosed ? END_PATH_DETECT_CLOSED : END_PATH_NONE);
    shape->UpdatePathBounds();
    group->AddChild(shape);
    shape = nullptr;
}

void CQZ_MivoObjectImporterPlt::DrawTo(std::int32_t a, std::int32_t b) {
    const double x = PltToDesign(b);
    const double y = PltToDesign(a) + static_cast<double>(verticalOffset);
    if (runLength > 0 && shape != nullptr) {
        shape->outline.LineTo(x, y);
    } else {
        if (shape != nullptr) {
            shape->outline.EndCurrentPath(END_PATH_NONE);
        } else {
            shape = new CQZ_MivoObjectShape;
            shape->SetFillType(FILL_TYPE_NONE);
            shape->SetStrokeColor(MakeRgbColor(0, 0, 0));
        }
        shape->outline.MoveTo(PltToDesign(pendingB),
                              PltToDesign(pendingA) + static_cast<double>(verticalOffset),
                              END_PATH_NONE);
        shape->outline.LineTo(x, y);
    }
    ++runLength;
    ++totalPoints;
}

bool CQZ_MivoObjectImporterPlt::HandleToken(std::string_view token, std::string_view next) {
    std::size_t start = 0;
    while (start < token.size() && IsPltSpace(token[start])) ++start;
    token.remove_prefix(start);
    if (token.size() < 2) return true;
    const char c0 = token[0];
    const char c1 = token[1];
    const bool digit1 = c1 >= '0' && c1 <= '9';
    std::int32_t a = 0, b = 0;
    if ((c0 == 'P' && c1 == 'U') || (c0 == 'U' && digit1)) {
        if (ScanPltPair(token, c0 == 'P' ? 2 : 1, next, a, b)) {
            pendingA = a;
            pendingB = b;
            runLength = 0;
        }
    } else if ((c0 == 'P' && c1 == 'D') || (c0 == 'D' && digit1)) {
        if (ScanPltPair(token, c0 == 'P' ? 2 : 1, next, a, b)) DrawTo(a, b);
    } else if (c0 == 'P' && c1 == 'G') {
        EndShape(false);
    } else if (c0 == 'T' && c1 == 'B') {
        std::int32_t values[4] = {0, 0, 0, 0};
        std::size_t at = 2;
        for (int i = 0; i < 4; ++i) {
            if (!ScanPltNumber(token, at, values[i])) break;
            if (at >= token.size() || token[at] != ',') break;
            ++at;
        }
        ++toolBlocks;
        toolValueA = values[2];
        toolValueB = values[3];
        if (toolBlocks >= 2) verticalOffset += PltToDesign(values[2]) + 100;
        if (toolBlocks > 2) return false;
    }
    return true;
}

namespace {
// The largest plot file read: far beyond any cut, well within memory.
constexpr std::uint64_t kMaxPltFileBytes = 256u << 20;
}  // namespace

CQZ_MivoObject* CQZ_MivoObjectImporterPlt::ImportFile(const CQZ_FilePath& path, std::uint32_t) {
    const std::string file = path.GetPathUtf8();
    if (file.empty()) return nullptr;
    // Through the outside-file guard: a pipe or device is refused instead of
    // blocking the reader, and a file past the cap is not read at all.
    std::vector<std::uint8_t> bytes;
    if (platform::ReadWholeFile(file, bytes, kMaxPltFileBytes) != 0) return nullptr;
    const std::string text(bytes.begin(), bytes.end());
    Reset();
    group = new CQZ_MivoObjectGroup;

    std::vector<std::string_view> tokens;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ' || text[i] == ';') {
            if (i > begin) tokens.emplace_back(text.data() + begin, i - begin);
            begin = i + 1;
        }
    }
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!HandleToken(tokens[i], i + 1 < tokens.size() ? tokens[i + 1] : std::string_view()))
            break;
    }
    EndShape(true);

    CQZ_MivoObjectGroup* made = group;
    group = nullptr;
    std::unique_ptr<CQZ_MivoObject> result;
    if (made->children.empty()) {
        delete made;
        return nullptr;
    }
    made->Rotate(90.0, 90.0, TRANSFORM_COMMIT);
    made->SetPosition(0.0, 0.0);
    if (made->children.size() == 1) {
        CQZ_MivoObject* only = made->children.front();
        made->RemoveChild(only, false, nullptr);
        only->name.Assign(made->name.c_str() ? made->name.c_str() : u"");
        delete made;
        result.reset(only);
    } else {
        result.reset(made);
    }
    if (totalPoints == 0) return nullptr;
    const std::u16string name = path.GetFileName(FILE_NAME_WHOLE);
    result->name.Assign(name.c_str());
    result->EditGlyphFields().altName.Assign(name.c_str());
    result->EditRare().sourcePath.Assign(path);
    return result.release();
}
