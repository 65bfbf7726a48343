#include "mat_on_screen.h"

#include <algorithm>
#include <cstdlib>

namespace program_driver {

namespace {

bool IsWhite(unsigned long p) {
    return Screenshot::Red(p) >= 250 && Screenshot::Green(p) >= 250 && Screenshot::Blue(p) >= 250;
}

// The longest run of white pixels along a line (a row when `across`, else a
// column through `at`), over gaps of at most three pixels (grid lines and
// outlines); its ends and the centres of its gaps.
struct WHITE_RUN {
    int begin = 0, end = 0;
    std::vector<double> gaps;
    int Length() const { return end - begin; }
};

WHITE_RUN LongestWhiteRun(const Screenshot& shot, int at, bool across) {
    const int length = across ? shot.width : shot.height;
    auto white = [&](int i) { return across ? IsWhite(shot.At(i, at)) : IsWhite(shot.At(at, i)); };
    WHITE_RUN best, current;
    bool inRun = false;
    int gapStart = -1;
    for (int i = 0; i <= length; ++i) {
        const bool isWhite = i < length && white(i);
        if (isWhite) {
            if (!inRun) {
                current = WHITE_RUN{i, i + 1, {}};
                inRun = true;
            } else if (gapStart >= 0) {
                current.gaps.push_back((gapStart + i - 1) / 2.0);
            }
            gapStart = -1;
            current.end = i + 1;
            continue;
        }
        if (!inRun) continue;
        if (gapStart < 0) gapStart = i;
        if (i - gapStart >= 3 || i == length) {
            if (current.Length() > best.Length()) best = current;
            inRun = false;
            gapStart = -1;
        }
    }
    return best;
}

}  // namespace

// Finds the mat's white cutting area and its grid in a picture of the
// screen; false when the picture shows no such mat.
// The middle of the steps between a row's gaps: its grid's inch, where
// the row crosses the grid's lines only; 0 for a row of fewer than two gaps.
double MedianGapStep(const WHITE_RUN& row) {
    if (row.gaps.size() < 2) return 0;
    std::vector<double> steps;
    double previous = row.begin - 1;
    for (double gap : row.gaps) {
        steps.push_back(gap - previous);
        previous = gap;
    }
    std::sort(steps.begin(), steps.end());
    return steps[steps.size() / 2];
}

bool FindMat(const Screenshot& shot, MAT_ON_SCREEN& mat) {
    if (shot.width < 400 || shot.height < 400) return false;
    // The row with the longest white run below the design's place whose gaps
    // step as a grid does: a row along a dashed selection edge or through
    // letters' outlines has many close gaps.
    WHITE_RUN row;
    double inch = 0;
    for (int y = shot.height * 55 / 100; y < shot.height * 90 / 100; y += 7) {
        WHITE_RUN candidate = LongestWhiteRun(shot, y, true);
        const double step = MedianGapStep(candidate);
        if (candidate.Length() > row.Length() && step >= 40 && step <= 400) {
            row = candidate;
            inch = step;
        }
    }
    if (row.Length() < 300) return false;
    const WHITE_RUN column = LongestWhiteRun(shot, row.begin + 3, false);
    if (column.Length() < 300) return false;
    mat.left = row.begin - 1;
    mat.top = column.begin - 1;
    mat.width = row.Length();
    mat.height = column.Length();
    mat.inch = inch;
    return true;
}

// Whether an outline passes within two pixels of the point: a pixel there
// darker than the mat's white and its light grid lines.
int DarkOnMat(const Screenshot& shot, const MAT_ON_SCREEN& mat) {
    int count = 0;
    for (int y = std::max(0, mat.top); y < std::min(shot.height, mat.top + mat.height); ++y)
        for (int x = std::max(0, mat.left); x < std::min(shot.width, mat.left + mat.width); ++x) {
            const unsigned long p = shot.At(x, y);
            if (Screenshot::Brightness(p) < 170 &&
                std::abs(Screenshot::Blue(p) - Screenshot::Red(p)) < 40)
                ++count;
        }
    return count;
}

bool DarkNear(const Screenshot& shot, int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (shot.Contains(x + dx, y + dy) &&
                Screenshot::Brightness(shot.At(x + dx, y + dy)) < 170)
                return true;
    return false;
}

bool DarkNearAll(const Screenshot& shot, const MAT_ON_SCREEN& mat,
                 const std::vector<INCHES>& points, bool dark) {
    for (INCHES p : points)
        if (DarkNear(shot, mat.X(p.x), mat.Y(p.y)) != dark) return false;
    return true;
}

int ColourIn(const Screenshot& shot, unsigned long colour, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(shot.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(shot.width, x1); ++x)
            if (shot.At(x, y) == colour) ++count;
    return count;
}

bool FindColourPatch(const Screenshot& shot, const WINDOW_BOX& box, unsigned long colour, int& x,
                     int& y) {
    int x0 = shot.width, y0 = shot.height, x1 = -1, y1 = -1;
    for (int py = std::max(0, box.y); py < std::min(shot.height, box.y + box.height); ++py)
        for (int px = std::max(0, box.x); px < std::min(shot.width, box.x + box.width); ++px)
            if (shot.At(px, py) == colour) {
                x0 = std::min(x0, px);
                y0 = std::min(y0, py);
                x1 = std::max(x1, px);
                y1 = std::max(y1, py);
            }
    if (x1 < 0 || x1 - x0 < 10) return false;
    x = (x0 + x1) / 2;
    y = (y0 + y1) / 2;
    return true;
}

bool FindPalette(const Screenshot& shot, const MAT_ON_SCREEN& mat, PALETTE_ON_SCREEN& palette,
                 int scale) {
    // The strip: the columns left of the mat that are mostly the palette's grey.
    const int right = std::min(shot.width, mat.left);
    int first = -1, last = -1;
    for (int x = 0; x < right; ++x) {
        int grey = 0;
        for (int y = mat.top; y < std::min(shot.height, mat.top + 300); ++y)
            if (shot.At(x, y) == kPaletteGrey) ++grey;
        if (grey < 150) {
            if (first >= 0) break;
            continue;
        }
        if (first < 0) first = x;
        last = x;
    }
    if (first < 0 || last - first < 16 * scale) return false;
    // The icons: runs of rows of the strip with dark pixels, apart from one
    // another by more than an icon's own gaps.
    palette.x = (first + last) / 2;
    palette.buttons.clear();
    int begin = -1, end = -1;
    for (int y = 0; y < shot.height; ++y) {
        if (shot.At(first, y) != kPaletteGrey) continue;  // above or below the strip
        bool dark = false;
        for (int x = first; x <= last && !dark; ++x)
            dark = Screenshot::Brightness(shot.At(x, y)) < 150;
        if (!dark) continue;
        if (begin >= 0 && y - end <= 8 * scale) {
            end = y;
            continue;
        }
        if (begin >= 0) palette.buttons.push_back((begin + end) / 2);
        begin = end = y;
    }
    if (begin >= 0) palette.buttons.push_back((begin + end) / 2);
    return static_cast<int>(palette.buttons.size()) == kPaletteButtons;
}

bool PickCircle(const Input& input, pid_t pid, Window main, const PALETTE_ON_SCREEN& palette,
                int seconds) {
    input.MoveTo(palette.x, palette.buttons[kShapesButton]);
    input.Run("click 3");
    WINDOW_BOX list;
    const bool shown = WaitUntil(
        [&] {
            // The list has no title: ".*" and not ".".
            for (Window w : input.Windows(pid, ".*"))
                if (w != main && (list = input.Geometry(w)).height >= 60) return true;
            return false;
        },
        seconds);
    return shown && input.Click(list.x + list.width / 2, list.y + list.height * 5 / 6);
}

}  // namespace program_driver
