#include "geometry/path/path_colour_palette.h"

#include <atomic>
#include <bit>
#include <limits>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

#include "foundation/system/fork_held_lock.h"

namespace {

// Slots come in chunks that double in size: the first holds 64 colours, so a
// page of a few colours costs a few kilobytes, and 26 of them reach the
// whole range of a handle.
constexpr unsigned kFirstChunkBits = 6;
constexpr std::uint32_t kChunkCount = 32 - kFirstChunkBits;

const CQZ_Color kDefaultColour{1.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB};

// The fields as bits: a colour comes back exactly as it was set, a negative
// zero or a NaN included, and equal keys are equal records.
struct COLOUR_KEY {
    std::uint64_t parts[8];
    std::int32_t model;

    explicit COLOUR_KEY(const CQZ_Color& c) : parts{}, model(c.model) {
        const double values[8] = {c.red,     c.green,  c.blue,  c.cyan,
                                  c.magenta, c.yellow, c.black, c.alpha};
        std::memcpy(parts, values, sizeof parts);
    }
    bool operator==(const COLOUR_KEY& other) const {
        return model == other.model && std::memcmp(parts, other.parts, sizeof parts) == 0;
    }
};

struct COLOUR_KEY_HASH {
    std::size_t operator()(const COLOUR_KEY& key) const {
        std::uint64_t h = 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(key.model);
        for (std::uint64_t part : key.parts) {
            h ^= part;
            h *= 0xFF51AFD7ED558CCDull;
            h ^= h >> 33;
        }
        return static_cast<std::size_t>(h);
    }
};

struct SLOT {
    CQZ_Color colour{};
    std::atomic<std::uint32_t> holders{0};
    PATH_COLOUR_HANDLE nextFree = kDefaultPathColour;
};

struct PALETTE {
    // Held over a fork: the guarded PDF import makes paths in a child.
    std::mutex& lock = NewForkHeldLock();
    // Chunks are never moved nor freed, so a handle's slot stays where it is
    // while another thread adds colours.
    std::atomic<SLOT*> chunks[kChunkCount] = {};
    std::uint32_t slotsMade = 1;  // slot 0 stands for the default
    PATH_COLOUR_HANDLE firstFree = kDefaultPathColour;
    std::uint32_t held = 0;
    std::unordered_map<COLOUR_KEY, PATH_COLOUR_HANDLE, COLOUR_KEY_HASH> byColour;
};

// Made once and never destroyed: paths freed while the process exits may
// still give their colours back.
PALETTE& Palette() {
    static PALETTE* const palette = new PALETTE;
    return *palette;
}

// Handle h stands at h + 64 counted from the first chunk's start: chunk k
// starts at 2^(k + 6).
struct SLOT_PLACE {
    std::uint32_t chunk;
    std::uint64_t offset;
};

SLOT_PLACE PlaceOf(PATH_COLOUR_HANDLE handle) {
    const std::uint64_t position = std::uint64_t{handle} + (std::uint64_t{1} << kFirstChunkBits);
    const auto bit = static_cast<std::uint32_t>(std::bit_width(position) - 1);
    return {bit - kFirstChunkBits, position - (std::uint64_t{1} << bit)};
}

std::size_t ChunkSize(std::uint32_t chunk) {
    return std::size_t{1} << (chunk + kFirstChunkBits);
}

SLOT& SlotOf(PALETTE& palette, PATH_COLOUR_HANDLE handle) {
    const SLOT_PLACE place = PlaceOf(handle);
    SLOT* chunk = palette.chunks[place.chunk].load(std::memory_order_acquire);
    return chunk[place.offset];
}

// Under the lock: a slot no colour uses.
PATH_COLOUR_HANDLE TakeFreeSlot(PALETTE& palette) {
    if (palette.firstFree != kDefaultPathColour) {
        const PATH_COLOUR_HANDLE handle = palette.firstFree;
        palette.firstFree = SlotOf(palette, handle).nextFree;
        return handle;
    }
    const PATH_COLOUR_HANDLE handle = palette.slotsMade;
    if (handle > std::numeric_limits<PATH_COLOUR_HANDLE>::max() - (1u << kFirstChunkBits)) {
        throw std::bad_alloc();
    }
    const SLOT_PLACE place = PlaceOf(handle);
    if (palette.chunks[place.chunk].load(std::memory_order_relaxed) == nullptr) {
        palette.chunks[place.chunk].store(new SLOT[ChunkSize(place.chunk)],
                                          std::memory_order_release);
    }
    ++palette.slotsMade;
    return handle;
}

}  // namespace

PATH_COLOUR_HANDLE AcquirePathColour(const CQZ_Color& colour) {
    const COLOUR_KEY key(colour);
    if (key == COLOUR_KEY(kDefaultColour)) return kDefaultPathColour;
    PALETTE& palette = Palette();
    std::lock_guard<std::mutex> guard(palette.lock);
    auto found = palette.byColour.find(key);
    if (found != palette.byColour.end()) {
        SlotOf(palette, found->second).holders.fetch_add(1, std::memory_order_relaxed);
        return found->second;
    }
    const PATH_COLOUR_HANDLE handle = TakeFreeSlot(palette);
    palette.byColour.emplace(key, handle);
    SLOT& slot = SlotOf(palette, handle);
    slot.colour = colour;
    slot.holders.store(1, std::memory_order_relaxed);
    ++palette.held;
    return handle;
}

void RetainPathColour(PATH_COLOUR_HANDLE handle) {
    if (handle == kDefaultPathColour) return;
    // The caller holds a count, so this never raises one from zero while a
    // release (under the lock) forgets the colour.
    SlotOf(Palette(), handle).holders.fetch_add(1, std::memory_order_relaxed);
}

void ReleasePathColour(PATH_COLOUR_HANDLE handle) {
    if (handle == kDefaultPathColour) return;
    PALETTE& palette = Palette();
    std::lock_guard<std::mutex> guard(palette.lock);
    SLOT& slot = SlotOf(palette, handle);
    if (slot.holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    palette.byColour.erase(COLOUR_KEY(slot.colour));
    slot.nextFree = palette.firstFree;
    palette.firstFree = handle;
    --palette.held;
}

const CQZ_Color& PathColourOf(PATH_COLOUR_HANDLE handle) {
    if (handle == kDefaultPathColour) return kDefaultColour;
    return SlotOf(Palette(), handle).colour;
}

std::uint32_t HeldPathColourCount() {
    PALETTE& palette = Palette();
    std::lock_guard<std::mutex> guard(palette.lock);
    return palette.held;
}
