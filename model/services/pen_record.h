#pragma once
// The pen of stroke type 2 as the object model holds it. The design library's
// pen record (PEN_INFO) derives from it; an object owns its own copy.
class CQZ_PenRecord {
public:
    virtual ~CQZ_PenRecord() = default;
    // A new copy of this pen (colour, model, unique id, names).
    virtual CQZ_PenRecord* Clone() const = 0;
};
