/*
 * Builds the cutter's tool selection and head reset texts and takes its two-number replies apart.
 * A tool selection is appended to the very string that holds the pen moves, so it keeps its place
 * between the paths; the reset text is returned on its own.
 */
#include "device/devices/brantle_texts.h"

#include <charconv>
#include <cstdio>
#include <type_traits>

namespace {

// Text and numbers side by side, without a format: a cut selects its tool
// before every path.
template <typename... PARTS>
void AppendParts(std::string& out, const PARTS&... parts) {
    // Literals are copied without a bounds check, so the parts of one call must fit in 96
    // characters. The longest call here, the speed and force text, needs at most 43.
    char text[96];
    char* at = text;
    const auto put = [&](const auto& part) {
        if constexpr (std::is_integral_v<std::decay_t<decltype(part)>>) {
            at = std::to_chars(at, text + sizeof text, part).ptr;
        } else {
            for (const char* c = part; *c; ++c) *at++ = *c;
        }
    };
    (put(parts), ...);
    out.append(text, static_cast<std::size_t>(at - text));
}

}  // namespace

void AppendBrantleToolSelection(CQZ_HpglPenMoves& moves, const BRANTLE_TOOL& tool,
                                bool softSpeeds) {
    std::string& out = moves.Text();
    if (moves.PenDownCount() > 0)
        AppendParts(out, "U", moves.LastPenDown().x, ",", moves.LastPenDown().y, ";");
    // Widened before the addition, so that the largest tool number does not overflow. Tool 0 gives
    // "SP1;".
    const long long pen = static_cast<long long>(tool.number) + 1;
    AppendParts(out, "SP", pen, ";");
    if (softSpeeds)
        AppendParts(out, "US", tool.upSpeed, ";VS", tool.cutSpeed, ";!FS", tool.pressure, ";");
}

std::string BrantleResetHeadText(std::int32_t flags, std::int32_t cutterMode) {
    if ((flags & 1) == 0) return "!PG; ";
    if (cutterMode == 1) return "SP1;U0,0;!PG;";
    return "U0,0;!PG; ";
}

namespace {

// One number between position and the stop character, spaces skipped.
bool ReadNumber(const std::string& text, std::size_t& position, char stop, std::int32_t& value) {
    const std::size_t end = text.find(stop, position);
    if (end == std::string::npos) return false;
    std::string digits;
    for (std::size_t i = position; i < end; ++i) {
        // Spaces are dropped between digits too: "1 2" reads as 12.
        if (text[i] != ' ') digits += text[i];
    }
    const char* first = digits.data();
    const char* last = first + digits.size();
    const auto [next, error] = std::from_chars(first, last, value);
    // The whole field must be a number: an empty field, "12x" and "+5" all fail, and position then
    // stays where it was.
    if (error != std::errc() || next != last) return false;
    position = end + 1;
    return true;
}

}  // namespace

bool ParseStatusReply(const std::string& reply, std::int32_t& first, std::int32_t& second) {
    // The character between '!' and ':' may be anything, and text after the ';' is ignored.
    if (reply.size() < 4 || reply[0] != '!' || reply[2] != ':') return false;
    std::size_t position = 3;
    std::int32_t a = 0, b = 0;
    if (!ReadNumber(reply, position, ',', a) || !ReadNumber(reply, position, ';', b)) return false;
    // Set only once both numbers are read, so a bad reply leaves the caller's values alone.
    first = a;
    second = b;
    return true;
}
