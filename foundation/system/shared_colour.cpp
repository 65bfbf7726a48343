#include "foundation/system/shared_colour.h"

#include <atomic>
#include <bit>
#include <limits>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>
#include <utility>

#include "foundation/system/fork_held_lock.h"

namespace {

// Slot 0 holds no colour: a holder without one.
constexpr std::uint32_t kNoColour = 0;

// Slots come in chunks that double in size: the first holds 64 colours, so a
// page of a few colours costs a few kilobytes, and 26 of them reach the
// whole range of a handle.
constexpr unsigned kFirstChunkBits = 6;
constexpr std::uint32_t kChunkCount = 32 - kFirstChunkBits;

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
    std::uint32_t nextFree = kNoColour;
};

struct PALETTE {
    // Held over a fork: the guarded PDF import makes paths and objects in a
    // child.
    std::mutex& lock = NewForkHeldLock();
    // Chunks are never moved nor freed, so a handle's slot stays where it is
    // while another thread adds colours.
    std::atomic<SLOT*> chunks[kChunkCount] = {};
    std::uint32_t slotsMade = 1;  // slot 0 is kNoColour
    std::uint32_t firstFree = kNoColour;
    std::uint32_t held = 0;
    std::unordered_map<COLOUR_KEY, std::uint32_t, COLOUR_KEY_HASH> byColour;
};

// Made once and never destroyed: holders freed while the process exits may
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

SLOT_PLACE PlaceOf(std::uint32_t handle) {
    const std::uint64_t position = std::uint64_t{handle} + (std::uint64_t{1} << kFirstChunkBits);
    const auto bit = static_cast<std::uint32_t>(std::bit_width(position) - 1);
    return {bit - kFirstChunkBits, position - (std::uint64_t{1} << bit)};
}

std::size_t ChunkSize(std::uint32_t chunk) {
    return std::size_t{1} << (chunk + kFirstChunkBits);
}

SLOT& SlotOf(PALETTE& palette, std::uint32_t handle) {
    const SLOT_PLACE place = PlaceOf(handle);
    SLOT* chunk = palette.chunks[place.chunk].load(std::memory_order_acquire);
    return chunk[place.offset];
}

// Under the lock: a slot no colour uses.
std::uint32_t TakeFreeSlot(PALETTE& palette) {
    if (palette.firstFree != kNoColour) {
        const std::uint32_t handle = palette.firstFree;
        palette.firstFree = SlotOf(palette, handle).nextFree;
        return handle;
    }
    const std::uint32_t handle = palette.slotsMade;
    if (handle > std::numeric_limits<std::uint32_t>::max() - (1u << kFirstChunkBits)) {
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

// Under the lock of the caller: one more holder of an equal colour.
std::uint32_t Acquire(PALETTE& palette, const CQZ_Color& colour) {
    const COLOUR_KEY key(colour);
    auto found = palette.byColour.find(key);
    if (found != palette.byColour.end()) {
        SlotOf(palette, found->second).holders.fetch_add(1, std::memory_order_relaxed);
        return found->second;
    }
    const std::uint32_t handle = TakeFreeSlot(palette);
    palette.byColour.emplace(key, handle);
    SLOT& slot = SlotOf(palette, handle);
    slot.colour = colour;
    slot.holders.store(1, std::memory_order_relaxed);
    ++palette.held;
    return handle;
}

// Under the lock of the caller: one holder less; the last forgets it.
void Release(PALETTE& palette, std::uint32_t handle) {
    if (handle == kNoColour) return;
    SLOT& slot = SlotOf(palette, handle);
    if (slot.holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    palette.byColour.erase(COLOUR_KEY(slot.colour));
    slot.nextFree = palette.firstFree;
    palette.firstFree = handle;
    --palette.held;
}

}  // namespace

bool SameColourBits(const CQZ_Color& a, const CQZ_Color& b) {
    return COLOUR_KEY(a) == COLOUR_KEY(b);
}

SHARED_COLOUR::SHARED_COLOUR(const SHARED_COLOUR& other) : handle_(other.handle_) {
    // The other holds a count, so this never raises one from zero while a
    // release (under the lock) forgets the colour.
    if (handle_ != kNoColour)
        SlotOf(Palette(), handle_).holders.fetch_add(1, std::memory_order_relaxed);
}

SHARED_COLOUR& SHARED_COLOUR::operator=(const SHARED_COLOUR& other) {
    if (other.handle_ == handle_) return *this;
    SHARED_COLOUR copy(other);
    std::swap(handle_, copy.handle_);
    return *this;
}

void SHARED_COLOUR::Set(const CQZ_Color& colour, const CQZ_Color& holderDefault) {
    if (handle_ != kNoColour && SameColourBits(ColourOf(handle_), colour)) return;
    if (SameColourBits(colour, holderDefault)) return Reset();
    PALETTE& palette = Palette();
    std::lock_guard<std::mutex> guard(palette.lock);
    // Taken before the old one goes, so that a colour held elsewhere too is
    // never forgotten in between.
    const std::uint32_t taken = Acquire(palette, colour);
    Release(palette, handle_);
    handle_ = taken;
}

void SHARED_COLOUR::Reset() {
    if (handle_ == kNoColour) return;
    PALETTE& palette = Palette();
    std::lock_guard<std::mutex> guard(palette.lock);
    Release(palette, handle_);
    handle_ = kNoColour;
}

const CQZ_Color& SHARED_COLOUR::ColourOf(std::uint32_t handle) {
    return SlotOf(Palette(), handle).colour;
}

std::uint32_t SHARED_COLOUR::HeldCount() {
    PALETTE& palette = Palette();
    std::lock_guard<std::mutex> guard(palette.lock);
    return palette.held;
}
