#pragma once
// The key under which the cut model keeps an object's substitute objects: the
// cutter model's tile record derives from it. Keys compare by address; a key
// without an entry hands the lookup to its parent key.
class CQZ_CutSubstituteKey {
public:
    virtual ~CQZ_CutSubstituteKey() = default;
    // The key tried next; null at the top.
    virtual const CQZ_CutSubstituteKey* GetParentKey() const = 0;
};
