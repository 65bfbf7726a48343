#pragma once
// The event of controls that let the user pick a point (the cut previews,
// the image-effect preview): its argument is a point of two doubles, and
// every handler gets a copy of its own, so that what one handler does to
// its point never reaches the next.
//
// Firing differs from the other events in one way: with exactly one
// handler it is called at once, whatever the firing and enabled flags say
// (a handler may fire the event again from inside itself). With more, a
// firing while firing, a disabled event and an event without handlers call
// nothing.
#include "foundation/system/multicast_event.h"

template <class T>
struct CQZ_Point {
    T x{};
    T y{};
};

template <>
inline bool TQZ_Event<CQZ_Point<double>>::Fire(CQZ_Point<double> argument) {
    if (handlers_.size() == 1) {
        EVENT_HANDLER* only = *handlers_.begin();
        CQZ_Point<double> copy = argument;
        if (!only->removed) Call(only, copy);
        if (!firing) FinishFiring();
        return true;
    }
    if (firing || !enabled || handlers_.empty()) return false;
    firing = true;
    std::size_t count = handlers_.size();
    auto it = handlers_.begin();
    while (count-- > 0 && it != handlers_.end()) {
        EVENT_HANDLER* handler = *it;
        ++it;  // the next one is found before this one runs
        CQZ_Point<double> copy = argument;
        Call(handler, copy);
    }
    firing = false;
    FinishFiring();
    return true;
}

using CQZ_PointEvent = TQZ_Event<CQZ_Point<double>>;
