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
    MEDIAN_STRIPE(const std::uint8_t* in, std::uint8_t* out, std::size_t width,
                  std::size_t height, std::size_t bytes, int r)
        : in_(in), out_(out), width_(width), height_(height), bytes_(bytes), r_(r),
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
                    coarse[std::size_t(k)] = std::uint16_t(coarse[std::size_t(k)] + entering.coarse[std::size_t(k)] -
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
                    for (int k = 0; k < 16; ++k) fineBins[k] = std::uint16_t(fineBins[k] + column[k]);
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

}  // namespace

bool CQZ_ImageFilterMedian2::Apply(CQZ_Image* image) {
    if (radius < 0 || radius > kMaxRadius) return false;
    if (image == nullptr || radius == 0 || !Whole(*image) || PixelCount(*image) == 0) return true;
    const std::size_t width = image->width, height = image->height;
    const std::size_t bytes = image->bitsPerPixel / 8u;
    const PixelBytes copy(image->pixels.begin(),
                          image->pixels.begin() + std::ptrdiff_t(image->ExpectedBytes()));
    const std::size_t stripe = kStripeColumns - 2 * std::size_t(radius);
    for (std::size_t channel = 0; channel < bytes; ++channel) {
        MEDIAN_STRIPE pass(copy.data() + channel, image->pixels.data() + channel, width, height,
                           bytes, radius);
        for (std::size_t x0 = 0; x0 < width; x0 += stripe) pass.Run(x0, std::min(width, x0 + stripe));
    }
    return true;
}
