#include "importexport/svg/svg_dash_offset.h"

#include <cmath>

std::vector<double> FoldSvgDashOffset(const std::vector<double>& lengths, double offset,
                                      bool buttCaps, int maxCount) {
    const std::size_t n = lengths.size();
    if (n == 0 || n % 2 != 0 || !std::isfinite(offset)) return lengths;
    double period = 0;
    for (double length : lengths) {
        if (!(length > 0) || !std::isfinite(length)) return lengths;
        period += length;
    }
    double at = std::fmod(offset, period);
    if (at < 0) at += period;
    // An offset of whole periods (to rounding) changes nothing.
    if (at < 1e-9 * period || period - at < 1e-9 * period) return lengths;
    // The runs of one period from the offset on: the rest of the length the
    // offset falls in, the lengths after it, and its first part.
    std::size_t i = 0;
    double start = 0;
    while (i + 1 < n && start + lengths[i] <= at) start += lengths[i++];
    const double used = at - start;
    std::vector<double> runs;
    const bool startsInGap = i % 2 != 0;
    runs.push_back(lengths[i] - used);
    for (std::size_t k = 1; k < n; ++k) runs.push_back(lengths[(i + k) % n]);
    if (used > 0) runs.push_back(used);
    if (startsInGap) {
        // A sliver dash leads the gap; a cap would show it as a dot.
        if (!buttCaps || !(runs.front() > 2 * kSvgDashSeam)) return lengths;
        runs.front() -= kSvgDashSeam;
        runs.insert(runs.begin(), kSvgDashSeam);
    }
    if (runs.size() % 2 != 0) {
        // The period ends in a dash that the next period's first continues:
        // a seam of a gap between them.
        if (!(runs.back() > 2 * kSvgDashSeam)) return lengths;
        runs.back() -= kSvgDashSeam;
        runs.push_back(kSvgDashSeam);
    }
    if (runs.size() > static_cast<std::size_t>(maxCount)) return lengths;
    return runs;
}
