#pragma once
// The pen of stroke type 2 as the object model holds it. The design library's
// pen record (PEN_INFO) derives from it; an object owns its own copy.
#include <cstdint>
#include <string>

#include "foundation/system/color.h"

class CQZ_PenRecord {
public:
    virtual ~CQZ_PenRecord() = default;
    // A new copy of this pen (colour, model, unique id, names).
    virtual CQZ_PenRecord* Clone() const = 0;
    // The pen's colour: every component and the model flag.
    virtual CQZ_Color GetColor() const = 0;
    // Two pens with the same unique id are the same pen.
    virtual int32_t GetUniqueId() const = 0;
    // The pen's name and the name of the pen set it belongs to, as project
    // files name a pen; a pen of no set answers empty texts.
    virtual std::u16string GetName() const { return {}; }
    virtual std::u16string GetSetName() const { return {}; }
};
