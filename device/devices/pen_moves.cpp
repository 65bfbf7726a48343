#include "device/devices/pen_moves.h"

#include <algorithm>
#include <charconv>

void CQZ_HpglPenMoves::Reset() {
    head_ = {};
    lastDown_ = lastUp_ = {kNoPoint, kNoPoint};
    penDownCount_ = 0;
    std::fill(std::begin(bounds_), std::end(bounds_), 0);
    penUp_ = false;
}

void CQZ_HpglPenMoves::Clamp(std::int32_t& x, std::int32_t& y) const {
    if (allowNegative_) return;
    x = std::max(x, 0);
    y = std::max(y, 0);
}

void CQZ_HpglPenMoves::AppendMove(bool down, std::int32_t x, std::int32_t y) {
    // "PD<x>,<y>;" or "D<x>,<y> ", written without a format: a cut writes
    // one for every point.
    const bool brantle = dialect_ == HPGL_DIALECT_BRANTLE;
    char move[48];
    char* at = move;
    if (brantle) *at++ = 'P';
    *at++ = down ? 'D' : 'U';
    at = std::to_chars(at, move + sizeof move, x).ptr;
    *at++ = ',';
    at = std::to_chars(at, move + sizeof move, y).ptr;
    *at++ = brantle ? ';' : ' ';
    text_.append(move, static_cast<std::size_t>(at - move));
}

void CQZ_HpglPenMoves::Grow(std::int32_t x, std::int32_t y) {
    bounds_[0] = std::min(bounds_[0], x);
    bounds_[1] = std::max(bounds_[1], x);
    bounds_[2] = std::min(bounds_[2], y);
    bounds_[3] = std::max(bounds_[3], y);
}

void CQZ_HpglPenMoves::MoveTo(std::int32_t x, std::int32_t y) {
    Clamp(x, y);
    head_ = {x, y};
    AppendMove(false, x, y);
    penUp_ = true;
    lastUp_ = {x, y};
    lastDown_ = {kNoPoint, kNoPoint};
    penDownCount_ = 0;
    Grow(x, y);
}

bool CQZ_HpglPenMoves::LineTo(std::int32_t x, std::int32_t y) {
    head_ = {x, y};  // as asked, before the clamp
    Clamp(x, y);
    if (!pierce_ && lastDown_ == DEVICE_POINT{x, y}) return false;
    AppendMove(true, x, y);
    ++penDownCount_;
    lastDown_ = {x, y};
    lastUp_ = {kNoPoint, kNoPoint};
    penUp_ = false;
    Grow(x, y);
    return true;
}

bool CQZ_HpglPenMoves::PenUpAtLastCut() {
    if (lastDown_ == DEVICE_POINT{kNoPoint, kNoPoint}) return false;
    MoveTo(lastDown_.x, lastDown_.y);
    return true;
}
