/*
 * Turns a picture into a short palette and one palette index per pixel. The colours are smoothed,
 * packed into 24-bit keys that sort in octree order, and counted, and a tree is built over the
 * sorted distinct keys. Stripping passes then remove the cheapest leaves until few enough are
 * left, and each remaining leaf gives the mean of its pixels as a palette entry. The sort has to
 * come before the tree, which relies on each subtree being one unbroken run of keys. Quantize
 * returns the index map, and ApplyTo paints that map into a 24-bit picture.
 */
#include "raster/filters/filter_quantize.h"

#include <algorithm>

using namespace image_filter_detail;

namespace {

using Packed = std::uint32_t;  // R | G << 8 | B << 16
// A picture as packed colours, rows top down.
using RGB_MAP = std::vector<Packed>;

int ChannelOf(Packed c, int channel) {
    return int((c >> (8 * channel)) & 0xFF);
}

// The 5 x 5 smoothing; the two-pixel border is copied. Worked one channel
// plane at a time so the sums run along whole rows.
RGB_MAP SmoothColours(const RGB_MAP& in, std::size_t width, std::size_t height) {
    // The weights add up to 159, the divisor used below, so a flat area keeps its value and a sum
    // never exceeds 159 * 255, which divides back to 255.
    static const int kWeights[5][5] = {
        {2, 4, 5, 4, 2}, {4, 9, 12, 9, 4}, {5, 12, 15, 12, 5}, {4, 9, 12, 9, 4}, {2, 4, 5, 4, 2}};
    RGB_MAP out(in);
    if (width < 5 || height < 5) return out;
    std::vector<std::uint8_t> plane(width * height);
    std::vector<int> sums(width);
    for (int ch = 0; ch < 3; ++ch) {
        // The plane is taken from the input, not from the output being written, so already
        // smoothed rows do not feed into later ones.
        for (std::size_t i = 0; i < plane.size(); ++i) plane[i] = std::uint8_t(in[i] >> (8 * ch));
        for (std::size_t y = 2; y + 2 < height; ++y) {
            std::fill(sums.begin(), sums.end(), 0);
            for (int k = 0; k < 5; ++k) {
                const std::uint8_t* row = plane.data() + (y + std::size_t(k) - 2) * width;
                for (int m = 0; m < 5; ++m) {
                    const int weight = kWeights[k][m];
                    const std::uint8_t* from = row + m;  // column x - 2 + m for output x
                    int* to = sums.data() + 2;
                    for (std::size_t x = 0; x + 4 < width; ++x) to[x] += weight * from[x];
                }
            }
            Packed* target = out.data() + y * width;
            // Clears only this channel's byte, leaving the other two for their own passes.
            const Packed keep = ~(Packed(0xFF) << (8 * ch));
            for (std::size_t x = 2; x + 2 < width; ++x)
                target[x] = (target[x] & keep) | Packed((sums[x] / 159) & 0xFF) << (8 * ch);
        }
    }
    return out;
}

// The octree key of a colour: from the top bit down, one R, G, B bit triple
// a level, so the child index at a level is the key's digit there and every
// subtree is a run of sorted keys.
std::uint32_t OctreeKey(Packed c) {
    // Each byte with its bits spread three apart.
    static const std::array<std::uint32_t, 256> spread = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t v = 0; v < 256; ++v)
            for (int bit = 0; bit < 8; ++bit) table[v] |= ((v >> bit) & 1u) << (3 * bit);
        return table;
    }();
    // Red takes the highest bit of each triple, then green, then blue: R = 1, G = 0, B = 1 gives 4
    // + 0 + 1 = 5.
    return spread[c & 0xFF] << 2 | spread[(c >> 8) & 0xFF] << 1 | spread[(c >> 16) & 0xFF];
}

// The exact inverse of OctreeKey, so the distinct keys can stand in for their colours without a
// second table.
Packed ColourOfKey(std::uint32_t key) {
    Packed c = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const std::uint32_t digit = key >> (3 * bit);
        c |=
            ((digit >> 2) & 1) << bit | ((digit >> 1) & 1) << (8 + bit) | (digit & 1) << (16 + bit);
    }
    return c;
}

// Sorts 24-bit keys in linear time.
void SortKeys(std::vector<std::uint32_t>& keys) {
    std::vector<std::uint32_t> buffer(keys.size());
    for (int shift = 0; shift < 24; shift += 8) {
        // Counting one slot up makes counts[b], after the running sum, the first output position
        // for byte b; the extra slot takes the count of byte 255.
        std::size_t counts[257] = {};
        for (std::uint32_t k : keys) ++counts[((k >> shift) & 0xFF) + 1];
        for (int i = 0; i < 256; ++i) counts[i + 1] += counts[i];
        for (std::uint32_t k : keys) buffer[counts[(k >> shift) & 0xFF]++] = k;
        keys.swap(buffer);
    }
}

// A leaf stands for one palette candidate. Weight and sums cover the pixels below the node, and an
// inner node goes on counting leaves that were stripped from under it.
struct OCTREE_NODE {
    OCTREE_NODE* parent = nullptr;
    std::array<OCTREE_NODE*, 8> child{};
    int childCount = 0;
    int width = 0;  // low bits dropped from each channel
    std::uint64_t weight = 0;
    std::uint64_t sum[3] = {0, 0, 0};
    long leafCount = 0;
    // For a leaf, the cost of removing it; for an inner node, the smallest cost found below it in
    // the last pass. 0 means not yet worked out.
    std::uint64_t pruneValue = 0;

    bool IsLeaf() const { return childCount == 0; }
};

class OCTREE {
public:
    // Builds the tree of the distinct keys (sorted) with their pixel counts.
    OCTREE(const std::vector<std::uint32_t>& keys, const std::vector<std::uint64_t>& counts) {
        // A tree of n leaves whose inner nodes branch has fewer than 2n nodes.
        pool_.reserve(2 * keys.size());
        if (!keys.empty()) root_ = Build(keys, counts, 0, keys.size(), nullptr);
    }

    // Each pass strips at the lowest cost in the tree. Leaves of equal cost go together, so the
    // result can have fewer leaves than wanted. The first pass runs at level 0 and removes
    // nothing: it only fills in the costs.
    void Prune(int wanted) {
        if (root_ == nullptr) return;
        long excess = root_->leafCount - wanted;
        while (excess > 0 && !root_->IsLeaf()) {
            // The level has to be a copy, because Strip sets the root's own pruneValue back to 0
            // while it is still comparing.
            Strip(root_, root_->pruneValue, excess);
        }
    }

    // Leaf colours in depth-first order, children 0 to 7.
    void Colours(std::vector<std::array<std::uint8_t, 4>>& out) const { Collect(root_, out); }

private:
    // Reserved once, so node addresses stay; freed with the tree.
    using OCTREE_NODE_POOL = std::vector<OCTREE_NODE>;
    OCTREE_NODE_POOL pool_;
    OCTREE_NODE* root_ = nullptr;

    OCTREE_NODE* NewNode() {
        pool_.emplace_back();
        return &pool_.back();
    }

    // Builds the subtree for keys[first, last), which must not be empty. Levels at which all keys
    // agree are skipped, so an inner node has at least two children, as the pool's reserved size
    // requires.
    OCTREE_NODE* Build(const std::vector<std::uint32_t>& keys,
                       const std::vector<std::uint64_t>& counts, std::size_t first,
                       std::size_t last, OCTREE_NODE* parent) {
        OCTREE_NODE* node = NewNode();
        node->parent = parent;
        if (last - first == 1) {
            const Packed c = ColourOfKey(keys[first]);
            node->weight = counts[first];
            for (int ch = 0; ch < 3; ++ch)
                node->sum[ch] = node->weight * std::uint64_t(ChannelOf(c, ch));
            node->leafCount = 1;
            return node;
        }
        // The narrowest width at which every key of the run agrees.
        const std::uint32_t differ = keys[first] ^ keys[last - 1];
        int bits = 0;
        while ((differ >> bits) != 0) ++bits;
        // The keys are sorted, so first and last differ at the highest bit where any two of the
        // run do. A difference of 20 (binary 10100) has 5 bits, giving width 2 and shift 3: the
        // children split on bits 3 to 5.
        node->width = (bits + 2) / 3;
        const int shift = 3 * (node->width - 1);
        std::size_t start = first;
        while (start < last) {
            const std::uint32_t digit = (keys[start] >> shift) & 7;
            std::size_t end = start + 1;
            while (end < last && ((keys[end] >> shift) & 7) == digit) ++end;
            OCTREE_NODE* child = Build(keys, counts, start, end, node);
            node->child[digit] = child;
            ++node->childCount;
            node->weight += child->weight;
            for (int ch = 0; ch < 3; ++ch) node->sum[ch] += child->sum[ch];
            node->leafCount += child->leafCount;
            start = end;
        }
        return node;
    }

    // The cost is the pixel count times the square of the parent's cell side, 2^width: 10 pixels
    // under a parent of width 3 cost 10 * 64 = 640. The root has no parent to take over its pixels
    // and gets 0.
    static std::uint64_t LeafPrune(const OCTREE_NODE* node) {
        return node->parent == nullptr ? 0 : node->weight << (2 * node->parent->width);
    }

    static void MakeLeaf(OCTREE_NODE* node) {
        node->child.fill(nullptr);
        node->childCount = 0;
        node->leafCount = 1;
        node->pruneValue = LeafPrune(node);
    }

    // One stripping pass below `node` at `level`; false when the node itself
    // is removed. `excess` counts the leaves still to go.
    bool Strip(OCTREE_NODE* node, std::uint64_t level, long& excess) {
        if (node->IsLeaf()) {
            // The cost is set on the first visit, since the parent's width is known only once the
            // tree stands.
            if (node->pruneValue == 0) node->pruneValue = LeafPrune(node);
            if (node->parent != nullptr && node->pruneValue <= level) {
                --excess;
                return false;
            }
            return true;
        }
        // The cheapest leaf below costs more than the level, so the whole subtree is left with its
        // counts intact.
        if (node->pruneValue != 0 && node->pruneValue > level) return true;
        node->leafCount = 0;
        node->pruneValue = 0;
        int survivors = 0;
        for (OCTREE_NODE*& child : node->child) {
            if (child == nullptr) continue;
            if (!Strip(child, level, excess)) {
                child = nullptr;
                continue;
            }
            ++survivors;
            node->leafCount += child->leafCount;
            if (child->pruneValue != 0 &&
                (node->pruneValue == 0 || child->pruneValue < node->pruneValue)) {
                node->pruneValue = child->pruneValue;
            }
        }
        node->childCount = survivors;
        // With all children gone the node itself becomes a leaf, and the excess takes back one of
        // the removals.
        if (survivors == 0) {
            MakeLeaf(node);
            ++excess;
        } else if (survivors == 1) {
            OCTREE_NODE* only = nullptr;
            for (OCTREE_NODE* child : node->child) {
                if (child != nullptr) only = child;
            }
            // Two leaves of 3 and 10 pixels under a parent of width 1 cost 12 and 40. At level 12
            // the first goes, and the parent becomes a leaf of all 13 pixels; one leaf replaces
            // two, which the single decrement already covers.
            if (only->IsLeaf()) {
                MakeLeaf(node);  // keeps its own pixel sums
            } else {
                // The inner child takes the node's place, its pixels only.
                OCTREE_NODE* parent = node->parent;
                *node = *only;
                // The copy brought along the child's parent link, which points at this node
                // itself, and the grandchildren still point at the child; both links must be
                // mended or later costs would use the wrong width.
                node->parent = parent;
                for (OCTREE_NODE* child : node->child) {
                    if (child != nullptr) child->parent = node;
                }
            }
        }
        return true;
    }

    static void Collect(const OCTREE_NODE* node, std::vector<std::array<std::uint8_t, 4>>& out) {
        if (node == nullptr) return;
        if (node->IsLeaf()) {
            std::array<std::uint8_t, 4> colour{};
            for (int ch = 0; ch < 3; ++ch)
                colour[std::size_t(ch)] = std::uint8_t(node->sum[ch] / node->weight);
            out.push_back(colour);
            return;
        }
        for (const OCTREE_NODE* child : node->child) Collect(child, out);
    }
};

}  // namespace

CQZ_ImageFilterQuantize2::CQZ_ImageFilterQuantize2() : CQZ_ImageFilter(u"Quantize") {}

CQZ_ImageFilter* CQZ_ImageFilterQuantize2::Clone() const {
    return new CQZ_ImageFilterQuantize2;
}

std::unique_ptr<INDEXED_MAP> CQZ_ImageFilterQuantize2::Quantize(const CQZ_Image& source) const {
    if (!Whole(source)) return nullptr;
    const std::size_t width = source.width, height = source.height, count = width * height;
    const std::size_t bytes = source.bitsPerPixel / 8u;
    RGB_MAP colours(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = source.pixels.data() + i * bytes;
        // Multiplying by 0x010101 repeats a grey byte in all three channels: 0x40 becomes
        // 0x404040.
        colours[i] = bytes == 1 ? Packed(p[0]) * 0x010101u
                                : Packed(p[0]) | Packed(p[1]) << 8 | Packed(p[2]) << 16;
    }
    const RGB_MAP smooth = SmoothColours(colours, width, height);
    colours.clear();
    colours.shrink_to_fit();

    std::vector<std::uint32_t> keys(count);
    for (std::size_t i = 0; i < count; ++i) keys[i] = OctreeKey(smooth[i]);
    SortKeys(keys);
    std::vector<std::uint32_t> distinct;
    std::vector<std::uint64_t> weights;
    // Equal keys are neighbours after the sort, so comparing with the last distinct key is enough
    // to count them.
    for (std::size_t i = 0; i < count; ++i) {
        if (distinct.empty() || distinct.back() != keys[i]) {
            distinct.push_back(keys[i]);
            weights.push_back(0);
        }
        ++weights.back();
    }
    keys = {};

    OCTREE tree(distinct, weights);
    // The upper bound keeps the palette within the 256 entries of colorTable.
    const int wanted = std::clamp(colorCount, 1, 256);
    tree.Prune(wanted);
    std::vector<std::array<std::uint8_t, 4>> palette;
    tree.Colours(palette);
    if (palette.size() > std::size_t(wanted)) palette.resize(std::size_t(wanted));
    // Brightness is the plain sum of R, G and B; entries of equal sum stay in tree order.
    std::stable_sort(palette.begin(), palette.end(), [](const auto& a, const auto& b) {
        return a[0] + a[1] + a[2] < b[0] + b[1] + b[2];
    });

    auto map = std::make_unique<INDEXED_MAP>();
    map->width = source.width;
    map->height = source.height;
    map->colorCount = int(palette.size());
    std::copy(palette.begin(), palette.end(), map->colorTable.begin());
    // Nearest entry per distinct colour, then per pixel through its key.
    std::vector<int> nearest(distinct.size());
    for (std::size_t d = 0; d < distinct.size(); ++d) {
        const Packed c = ColourOfKey(distinct[d]);
        long best = -1;
        for (std::size_t e = 0; e < palette.size(); ++e) {
            long distance = 0;
            for (int ch = 0; ch < 3; ++ch) {
                const long diff = long(ChannelOf(c, ch)) - long(palette[e][std::size_t(ch)]);
                distance += diff * diff;
            }
            // The strict comparison leaves a tie with the earlier entry, which is never the
            // brighter one.
            if (best < 0 || distance < best) {
                best = distance;
                nearest[d] = int(e);
            }
        }
    }
    map->indexes.resize(count);
    // From 1,048,576 pixels on, a 16 MiB table is filled; both branches give the same indexes.
    if (count >= (std::size_t(1) << 20)) {
        // Large pictures: one byte per possible colour beats a search per pixel.
        std::vector<std::uint8_t> indexOfKey(std::size_t(1) << 24);
        for (std::size_t d = 0; d < distinct.size(); ++d)
            indexOfKey[distinct[d]] = std::uint8_t(nearest[d]);
        for (std::size_t i = 0; i < count; ++i) map->indexes[i] = indexOfKey[OctreeKey(smooth[i])];
    } else {
        // The search always hits an exact match, because distinct was built from these same
        // smoothed pixels.
        for (std::size_t i = 0; i < count; ++i) {
            const auto at =
                std::lower_bound(distinct.begin(), distinct.end(), OctreeKey(smooth[i]));
            map->indexes[i] = nearest[std::size_t(at - distinct.begin())];
        }
    }
    return map;
}

bool CQZ_ImageFilterQuantize2::ApplyTo(const CQZ_Image& source, CQZ_Image& target) {
    const std::unique_ptr<INDEXED_MAP> map = Quantize(source);
    // Quantize has finished before the target is first touched, so a refusal leaves it as it was.
    if (!map) return false;
    target.Clear();
    target.width = source.width;
    target.height = source.height;
    target.resolutionX = source.resolutionX;
    target.resolutionY = source.resolutionY;
    target.bitsPerPixel = 24;
    target.pixels.resize(target.ExpectedBytes());
    for (std::size_t i = 0; i < map->indexes.size(); ++i) {
        const auto& colour = map->colorTable[std::size_t(map->indexes[i])];
        // Only R, G and B are copied; the table's fourth byte has no place in a 24-bit pixel.
        std::copy(colour.begin(), colour.begin() + 3,
                  target.pixels.begin() + std::ptrdiff_t(i * 3));
    }
    IMAGE_PALETTE palette;
    palette.FillFromTable(map->colorTable.data()->data(), unsigned(map->colorCount));
    target.SetPalette(std::move(palette));
    return true;
}
