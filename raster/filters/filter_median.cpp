#include "raster/filters/filter_median.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace image_filter_detail;

CQZ_ImageFilterMedian2::CQZ_ImageFilterMedian2() : CQZ_ImageFilter(u"Median") {}

CQZ_ImageFilter* CQZ_ImageFilterMedian2::Clone() const {
    auto* copy = new CQZ_ImageFilterMedian2;
    copy->radius = radius;
    return copy;
}

namespace {

// Column histograms hold at most this many columns (about half a megabyte).
constexpr std::size_t kStripeColumns = 963;

struct COLUMN_HISTOGRAM {
    std::array<std::uint16_t, 16> coarse;
    std::array<std::uint16_t, 256> fine;
};

// One channel of one stripe of output columns [x0, x1).
class MEDIAN_STRIPE {
public:
    MEDIAN_STRIPE(const std::uint8_t* in, std::uint8_t* out, std::size_t width, std::size_t height,
                  std::size_t bytes, int r)
        : in_(in),
          out_(out),
          width_(width),
          height_(height),
          bytes_(bytes),
          r_(r),
          rank_(2 * r * r + 2 * r) {}

    void Run(std::size_t x0, std::size_t x1) {
        const long r = r_;
        first_ = std::size_t(std::max<long>(long(x0) - r, 0));
        const std::size_t last = std::min(x1 - 1 + std::size_t(r), width_ - 1);
        columns_.assign(last - first_ + 1, COLUMN_HISTOGRAM{});
        for (auto& column : columns_) {
            column.coarse.fill(0);
            column.fine.fill(0);
        }
        for (long dy = -r; dy <= r; ++dy) AddRow(Clamp(dy, height_), 1);
        for (std::size_t y = 0; y < height_; ++y) {
            if (y > 0) {
                AddRow(Clamp(long(y) - r - 1, height_), -1);
                AddRow(Clamp(long(y) + r, height_), 1);
            }
            Row(y, x0, x1);
        }
    }

private:
    const std::uint8_t* in_;
    std::uint8_t* out_;
    std::size_t width_, height_, bytes_;
    int r_;
    int rank_;
    std::size_t first_ = 0;
    std::vector<COLUMN_HISTOGRAM> columns_;

    static std::size_t Clamp(long v, std::size_t size) {
        return std::size_t(std::clamp<long>(v, 0, long(size) - 1));
    }
    const COLUMN_HISTOGRAM& Column(long x) const { return columns_[Clamp(x, width_) - first_]; }

    void AddRow(std::size_t row, int sign) {
        const std::uint8_t* p = in_ + row * width_ * bytes_ + first_ * bytes_;
        for (auto& column : columns_) {
            const std::uint8_t v = *p;
            p += bytes_;
            column.fine[v] = std::uint16_t(column.fine[v] + sign);
            column.coarse[v >> 4] = std::uint16_t(column.coarse[v >> 4] + sign);
        }
    }

    // One output row: the window histogram slides right; the fine bins of a
    // coarse bin are brought up to date only when the median falls into it.
    void Row(std::size_t y, std::size_t x0, std::size_t x1) {
        const long r = r_;
        std::array<std::uint16_t, 16> coarse{};
        std::array<std::uint16_t, 256> fine{};
        std::array<long, 16> finePosition;  // the window centre each fine bin was counted for
        finePosition.fill(long(x0));
        for (long dx = -r; dx <= r; ++dx) {
            const COLUMN_HISTOGRAM& column = Column(long(x0) + dx);
            for (int k = 0; k < 16; ++k) coarse[std::size_t(k)] += column.coarse[std::size_t(k)];
            for (int k = 0; k < 256; ++k) fine[std::size_t(k)] += column.fine[std::size_t(k)];
        }
        std::uint8_t* out = out_ + y * width_ * bytes_;
        for (std::size_t x = x0; x < x1; ++x) {
            if (x > x0) {
                const COLUMN_HISTOGRAM& leaving = Column(long(x) - r - 1);
                const COLUMN_HISTOGRAM& entering = Column(long(x) + r);
                for (int k = 0; k < 16; ++k) {
                    coarse[std::size_t(k)] =
                        std::uint16_t(coarse[std::size_t(k)] + entering.coarse[std::size_t(k)] -
                                      leaving.coarse[std::size_t(k)]);
                }
            }
            int seen = 0, bin = 0;
            while (seen + coarse[std::size_t(bin)] <= rank_) seen += coarse[std::size_t(bin++)];
            std::uint16_t* fineBins = fine.data() + bin * 16;
            long& at = finePosition[std::size_t(bin)];
            if (long(x) - at > 2 * r) {
                // Far behind: counting the window afresh is cheaper.
                std::fill_n(fineBins, 16, std::uint16_t(0));
                for (long dx = -r; dx <= r; ++dx) {
                    const std::uint16_t* column = Column(long(x) + dx).fine.data() + bin * 16;
                    for (int k = 0; k < 16; ++k)
                        fineBins[k] = std::uint16_t(fineBins[k] + column[k]);
                }
            } else {
                for (long c = at + 1; c <= long(x); ++c) {
                    const std::uint16_t* entering = Column(c + r).fine.data() + bin * 16;
                    const std::uint16_t* leaving = Column(c - r - 1).fine.data() + bin * 16;
                    for (int k = 0; k < 16; ++k)
                        fineBins[k] = std::uint16_t(fineBins[k] + entering[k] - leaving[k]);
                }
            }
            at = long(x);
            int value = 0;
            while (seen + fineBins[value] <= rank_) seen += fineBins[value++];
            out[x * bytes_] = std::uint8_t(bin * 16 + value);
        }
    }
};

// Puts the smaller byte of each pair of lanes into the first, the larger into
// the second, pair after pair; built for wide vectors too where the
// processor has them.
__attribute__((target_clones("avx2", "default"))) void ExchangeLanes(
    std::uint8_t* work, std::size_t laneBytes, const std::pair<int, int>* pairs,
    std::size_t count) {
    for (std::size_t e = 0; e < count; ++e) {
        std::uint8_t* __restrict pa = work + std::size_t(pairs[e].first) * laneBytes;
        std::uint8_t* __restrict pb = work + std::size_t(pairs[e].second) * laneBytes;
        for (std::size_t x = 0; x < laneBytes; ++x) {
            const std::uint8_t low = std::min(pa[x], pb[x]), high = std::max(pa[x], pb[x]);
            pa[x] = low;
            pb[x] = high;
        }
    }
}

using EXCHANGES = std::vector<std::pair<int, int>>;

// Batcher's odd-even merge sort of `lanes` values (a power of two), each
// exchange leaving the smaller value in its first lane. Restricted to the
// first n lanes it still sorts n values: the missing lanes stand for values
// above all others, which no exchange would move.
EXCHANGES OddEvenMergeSort(int lanes) {
    EXCHANGES all;
    for (int p = 1; p < lanes; p <<= 1)
        for (int k = p; k >= 1; k >>= 1)
            for (int j = k % p; j + k < lanes; j += 2 * k)
                for (int i = 0; i < k && i + j + k < lanes; ++i)
                    if ((i + j) / (2 * p) == (i + j + k) / (2 * p))
                        all.emplace_back(i + j, i + j + k);
    return all;
}

// Only the exchanges whose results can reach lane `middle`.
EXCHANGES ReachingLane(const EXCHANGES& all, int lanes, int middle) {
    EXCHANGES kept;
    std::vector<bool> needed(std::size_t(lanes), false);
    needed[std::size_t(middle)] = true;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (needed[std::size_t(it->first)] || needed[std::size_t(it->second)]) {
            needed[std::size_t(it->first)] = needed[std::size_t(it->second)] = true;
            kept.push_back(*it);
        }
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

// Of `exchanges`, which leave a window's median in lane count / 2 (the
// window's value at row k, column dx in lane k * window + dx, lanes from the
// window's count on 255), those still needed when every column arrives
// sorted from top to bottom. By the zero-one principle the median comes out
// right for every such window once it does for every window of zeros and
// ones with sorted columns: (window + 1)^window of them, one bit each of the
// lanes' masks. An exchange is left out while they all still come out right.
EXCHANGES KeptForSortedColumns(EXCHANGES exchanges, int window, int lanes) {
    const int count = window * window;
    std::size_t cases = 1;
    for (int c = 0; c < window; ++c) cases *= std::size_t(window + 1);
    const std::size_t words = (cases + 63) / 64;
    std::vector<std::uint64_t> start(std::size_t(lanes) * words, ~std::uint64_t(0));
    std::vector<std::uint64_t> expected(words, 0);
    std::fill(start.begin(), start.begin() + std::ptrdiff_t(std::size_t(count) * words), 0);
    for (std::size_t n = 0; n < cases; ++n) {
        // Case n: column dx holds (n's base-(window + 1) digit dx) ones at its bottom.
        std::size_t rest = n;
        int ones = 0;
        for (int dx = 0; dx < window; ++dx) {
            const int columnOnes = int(rest % std::size_t(window + 1));
            rest /= std::size_t(window + 1);
            ones += columnOnes;
            for (int k = window - columnOnes; k < window; ++k)
                start[std::size_t(k * window + dx) * words + n / 64] |= std::uint64_t(1)
                                                                        << (n % 64);
        }
        if (ones > count / 2) expected[n / 64] |= std::uint64_t(1) << (n % 64);
    }
    std::vector<std::uint64_t> lane(start.size());
    auto medianRight = [&](std::size_t skipped) {
        lane = start;
        for (std::size_t e = 0; e < exchanges.size(); ++e) {
            if (e == skipped) continue;
            std::uint64_t* a = lane.data() + std::size_t(exchanges[e].first) * words;
            std::uint64_t* b = lane.data() + std::size_t(exchanges[e].second) * words;
            for (std::size_t w = 0; w < words; ++w) {
                const std::uint64_t low = a[w] & b[w], high = a[w] | b[w];
                a[w] = low;
                b[w] = high;
            }
        }
        return std::equal(expected.begin(), expected.end(),
                          lane.begin() + std::ptrdiff_t(std::size_t(count / 2) * words));
    };
    for (bool removed = true; removed;) {
        removed = false;
        for (std::size_t e = 0; e < exchanges.size();) {
            if (medianRight(e)) {
                exchanges.erase(exchanges.begin() + std::ptrdiff_t(e));
                removed = true;
            } else {
                ++e;
            }
        }
    }
    return exchanges;
}

// Small windows: sorting networks run over whole runs of bytes at once (a
// byte and its neighbours sit at the same distances in every channel), which
// the compiler turns into vector minimum and maximum operations. The window's
// rows are sorted column by column first, once for all the windows sharing
// each column; the rest of the network then finds the median of the sorted
// columns.
class MEDIAN_NETWORK {
public:
    explicit MEDIAN_NETWORK(int r) : r_(r), count_((2 * r + 1) * (2 * r + 1)) {
        const int window = 2 * r + 1;
        lanes_ = 1;
        while (lanes_ < count_) lanes_ <<= 1;
        int columnLanes = 1;
        while (columnLanes < window) columnLanes <<= 1;
        for (const auto& e : OddEvenMergeSort(columnLanes))
            if (e.second < window) columnSort_.push_back(e);
        // The lanes above `count_` hold 255: an exchange only ever leaves
        // them the larger value, so they stay 255 and the middle of the real
        // values is the middle lane.
        exchanges_ = KeptForSortedColumns(
            ReachingLane(OddEvenMergeSort(lanes_), lanes_, count_ / 2), window, lanes_);
    }

    // Filters the picture in place: the rows it still needs as they were
    // are kept, edges repeated, in a ring of one window's rows.
    void Run(std::uint8_t* pixels, std::size_t width, std::size_t height, std::size_t bytes) const {
        const std::size_t window = std::size_t(2 * r_ + 1);
        const std::size_t paddedBytes = (width + 2 * std::size_t(r_)) * bytes;
        const std::size_t rowBytes = width * bytes;
        std::vector<std::uint8_t> originals(window * paddedBytes), padded(window * paddedBytes);
        auto keep = [&](std::size_t row) {
            const std::uint8_t* source = pixels + row * rowBytes;
            std::uint8_t* target = originals.data() + (row % window) * paddedBytes;
            for (int e = 0; e < r_; ++e) {
                std::copy_n(source, bytes, target + std::size_t(e) * bytes);
                std::copy_n(source + rowBytes - bytes, bytes,
                            target + (width + std::size_t(r_ + e)) * bytes);
            }
            std::copy_n(source, rowBytes, target + std::size_t(r_) * bytes);
        };
        for (std::size_t row = 0; row < std::min(height, std::size_t(r_)); ++row) keep(row);
        std::vector<std::uint8_t> work(std::size_t(lanes_) * kChunk, 255);
        for (std::size_t y = 0; y < height; ++y) {
            if (y + std::size_t(r_) < height) keep(y + std::size_t(r_));
            for (std::size_t k = 0; k < window; ++k) {
                const long row = std::clamp<long>(long(y) + long(k) - r_, 0, long(height) - 1);
                std::copy_n(originals.data() + (std::size_t(row) % window) * paddedBytes,
                            paddedBytes, padded.data() + k * paddedBytes);
            }
            ExchangeLanes(padded.data(), paddedBytes, columnSort_.data(), columnSort_.size());
            for (std::size_t x0 = 0; x0 < rowBytes; x0 += kChunk) {
                const std::size_t length = std::min(kChunk, rowBytes - x0);
                int lane = 0;
                for (std::size_t k = 0; k < window; ++k)
                    for (std::size_t dx = 0; dx < window; ++dx)
                        std::copy_n(padded.data() + k * paddedBytes + dx * bytes + x0, length,
                                    work.data() + std::size_t(lane++) * kChunk);
                ExchangeLanes(work.data(), kChunk, exchanges_.data(), exchanges_.size());
                std::copy_n(work.data() + std::size_t(count_ / 2) * kChunk, length,
                            pixels + y * rowBytes + x0);
            }
        }
    }

private:
    static constexpr std::size_t kChunk = 512;
    int r_, count_, lanes_;
    EXCHANGES columnSort_, exchanges_;
};

}  // namespace

bool CQZ_ImageFilterMedian2::Apply(CQZ_Image* image) {
    if (radius < 0 || radius > kMaxRadius) return false;
    if (image == nullptr || radius == 0 || !Whole(*image) || PixelCount(*image) == 0) return true;
    const std::size_t width = image->width, height = image->height;
    const std::size_t bytes = image->bitsPerPixel / 8u;
    if (radius <= 2) {
        // Made once: finding the exchanges takes a few milliseconds.
        static const MEDIAN_NETWORK networks[] = {MEDIAN_NETWORK(1), MEDIAN_NETWORK(2)};
        networks[radius - 1].Run(image->pixels.data(), width, height, bytes);
        return true;
    }
    const PixelBytes copy(image->pixels.begin(),
                          image->pixels.begin() + std::ptrdiff_t(image->ExpectedBytes()));
    const std::size_t stripe = kStripeColumns - 2 * std::size_t(radius);
    for (std::size_t channel = 0; channel < bytes; ++channel) {
        MEDIAN_STRIPE pass(copy.data() + channel, image->pixels.data() + channel, width, height,
                           bytes, radius);
        for (std::size_t x0 = 0; x0 < width; x0 += stripe)
            pass.Run(x0, std::min(width, x0 + stripe));
    }
    return true;
}
