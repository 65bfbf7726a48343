// Splitting a text's runs into pieces by white space and letter positions.
#include "importexport/svg/svg_text_layout.h"

#include "importexport/svg/svg_limits.h"
#include "importexport/svg/svg_status.h"

namespace {

// The bytes of the UTF-8 sequence that starts at `at`: continuation bytes
// belong to the letter before them.
std::size_t LetterLength(const std::string& text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

// Each run's letters as SVG lays them out: by default new lines go, tabs
// become spaces, runs of spaces become one (across runs too) and the text
// loses its leading and trailing spaces; with xml:space="preserve" each new
// line and tab is a space.
std::vector<std::string> CollapsedRuns(const SVG_TEXT_RECORD& text) {
    std::vector<std::string> runs(text.runs.size());
    bool afterSpace = true;
    for (std::size_t i = 0; i < text.runs.size(); ++i) {
        const SVG_ELEMENT& run = *text.runs[i];
        if (!run.span || !run.span->hasText) continue;
        for (char c : run.span->text) {
            if (text.preserveSpace) {
                runs[i] += c == '\n' || c == '\r' || c == '\t' ? ' ' : c;
                continue;
            }
            if (c == '\n' || c == '\r') continue;
            if (c == '\t') c = ' ';
            if (c == ' ' && afterSpace) continue;
            afterSpace = c == ' ';
            runs[i] += c;
        }
    }
    if (!text.preserveSpace) {
        for (std::size_t i = runs.size(); i-- > 0;) {
            if (runs[i].empty()) continue;
            if (runs[i].back() == ' ') runs[i].pop_back();
            break;
        }
    }
    return runs;
}

const SVG_LENGTH* At(const std::vector<SVG_LENGTH>& list, std::size_t index) {
    return index < list.size() ? &list[index] : nullptr;
}

}  // namespace

std::vector<SVG_TEXT_PIECE> SvgTextPieces(const SVG_TEXT_RECORD& text) {
    const std::vector<std::string> runs = CollapsedRuns(text);
    std::vector<SVG_TEXT_PIECE> pieces;
    std::size_t letter = 0;  // over the whole text
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string& letters = runs[i];
        if (letters.empty()) continue;
        const SVG_TEXT_POSITIONS& own = text.runs[i]->span->positions;
        std::size_t local = 0;  // within the run
        bool open = false;
        for (std::size_t at = 0; at < letters.size(); ++local, ++letter) {
            const std::size_t length = LetterLength(letters, at);
            const auto pick = [&](const std::vector<SVG_LENGTH>& mine,
                                  const std::vector<SVG_LENGTH>& texts) {
                const SVG_LENGTH* value = At(mine, local);
                return value != nullptr ? value : At(texts, letter);
            };
            const SVG_LENGTH* x = pick(own.x, text.positions.x);
            const SVG_LENGTH* y = pick(own.y, text.positions.y);
            const SVG_LENGTH* dx = pick(own.dx, text.positions.dx);
            const SVG_LENGTH* dy = pick(own.dy, text.positions.dy);
            if (letter == 0) {
                if (x == nullptr) x = &text.x;
                if (y == nullptr) y = &text.y;
            }
            if (!open || x != nullptr || y != nullptr || dx != nullptr || dy != nullptr) {
                pieces.push_back(SVG_TEXT_PIECE{i, {}, x, y, dx, dy});
                open = true;
            }
            pieces.back().text.append(letters, at, length);
            at += length;
        }
    }
    return pieces;
}

std::vector<SVG_LENGTH> ReadSvgLengthList(std::string_view text, int direction) {
    std::vector<SVG_LENGTH> lengths;
    std::size_t at = 0;
    while (lengths.size() < kSvgMaxTextPositions) {
        while (at < text.size() && (IsSvgSpace(text[at]) || text[at] == ',')) ++at;
        if (at >= text.size()) break;
        std::size_t end = at;
        while (end < text.size() && !IsSvgSpace(text[end]) && text[end] != ',') ++end;
        SVG_LENGTH length{0, SVG_UNIT_PX, direction};
        if (ParseSvgLength(length, text.substr(at, end - at)) != SVG_OK) break;
        lengths.push_back(length);
        at = end;
    }
    return lengths;
}
