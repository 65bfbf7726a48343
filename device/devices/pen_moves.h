#pragma once
// The pen-up and pen-down moves of an HPGL-family device: the text each move
// appends, the head position, the last cut and travel points and the bounds
// of everything sent.
#include <cstdint>
#include <string>

#include "device/devices/device_origin.h"

// The two move texts of a dialect.
enum HPGL_DIALECT { HPGL_DIALECT_PLAIN, HPGL_DIALECT_BRANTLE };

class CQZ_HpglPenMoves {
public:
    // Marks "no such point" in the last pen-up and pen-down points.
    static constexpr std::int32_t kNoPoint = -999999;

    explicit CQZ_HpglPenMoves(HPGL_DIALECT dialect) : dialect_(dialect) {}

    // Forgets the moves of the last cut; the text stays.
    void Reset();
    // When negatives are not allowed they are sent as 0.
    void SetAllowNegative(bool allow) { allowNegative_ = allow; }
    // While piercing, a repeated pen-down point is sent again.
    void SetPierce(bool pierce) { pierce_ = pierce; }

    void MoveTo(std::int32_t x, std::int32_t y);
    // False when the point repeats the last pen-down point and was dropped.
    bool LineTo(std::int32_t x, std::int32_t y);
    // Lifts the pen where the last cut ended. False, and nothing sent, when
    // no cut point is known (a pen-up came last): a move to the "no point"
    // marker would run the head to its limit.
    bool PenUpAtLastCut();

    // The text not yet written; the device takes it when it flushes.
    std::string& Text() { return text_; }
    DEVICE_POINT Head() const { return head_; }
    DEVICE_POINT LastPenDown() const { return lastDown_; }
    DEVICE_POINT LastPenUp() const { return lastUp_; }
    bool PenUp() const { return penUp_; }
    std::int32_t PenDownCount() const { return penDownCount_; }
    // Smallest x, largest x, smallest y, largest y of every point sent since
    // Reset (which starts them at 0, as the origin does).
    const std::int32_t* EmittedBounds() const { return bounds_; }

private:
    void Clamp(std::int32_t& x, std::int32_t& y) const;
    void AppendMove(bool down, std::int32_t x, std::int32_t y);
    void Grow(std::int32_t x, std::int32_t y);

    HPGL_DIALECT dialect_;
    std::string text_;
    DEVICE_POINT head_;
    DEVICE_POINT lastDown_{kNoPoint, kNoPoint};
    DEVICE_POINT lastUp_{kNoPoint, kNoPoint};
    std::int32_t penDownCount_ = 0;
    std::int32_t bounds_[4] = {0, 0, 0, 0};
    bool penUp_ = false;
    bool allowNegative_ = false;
    bool pierce_ = false;
};
