#pragma once
// SHARED_COLOUR: a colour kept once for all that hold an equal one, so that
// the many paths and objects of a page, which share a few colours, carry a
// 32-bit handle each instead of the whole record. Equal means field by field
// and bit for bit, so a colour reads back exactly as it was set. Holders are
// counted; a colour nobody holds any more is forgotten and its slot reused.
// Holders are made and freed on worker threads too, hence the lock around
// taking and letting go; reading a colour held takes none.
#include <cstdint>

#include "foundation/system/color.h"

// The same fields, bit for bit (a negative zero or a NaN included).
bool SameColourBits(const CQZ_Color& a, const CQZ_Color& b);

class SHARED_COLOUR {
public:
    // Holds no colour: reads as the holder's default.
    SHARED_COLOUR() = default;
    SHARED_COLOUR(const SHARED_COLOUR& other);
    SHARED_COLOUR& operator=(const SHARED_COLOUR& other);
    ~SHARED_COLOUR() { Reset(); }

    // The colour held, or the holder's default when none is.
    const CQZ_Color& Get(const CQZ_Color& holderDefault) const {
        return handle_ == 0 ? holderDefault : ColourOf(handle_);
    }
    // Holds the colour, or nothing when it is the holder's default.
    void Set(const CQZ_Color& colour, const CQZ_Color& holderDefault);
    void Reset();
    bool HoldsColour() const { return handle_ != 0; }

    // How many distinct colours are held now, by every holder.
    static std::uint32_t HeldCount();

private:
    static const CQZ_Color& ColourOf(std::uint32_t handle);
    std::uint32_t handle_ = 0;
};
