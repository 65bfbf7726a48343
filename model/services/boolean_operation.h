#pragma once
// The boolean operations of the shape operations that the erase and brush
// tools run through a page. The shape operations install a factory at
// start-up; without one nothing is welded or erased.
#include <memory>

class CQZ_MivoObject;

class CQZ_BooleanOperation {
public:
    virtual ~CQZ_BooleanOperation() = default;
    // Appends the object's leaves to the sources; the number appended.
    virtual int CollectLeaves(CQZ_MivoObject* object) = 0;
    // Welds the sources into one shape placed at the lowest source (the
    // lowest paint-order number).
    virtual void Union(int option) = 0;
    // Erases with the front-most source (the highest paint-order number);
    // bit 3 of the option selects the other clipping mode.
    virtual void Erase(int option) = 0;
};

class CQZ_BooleanOperationFactory {
public:
    virtual ~CQZ_BooleanOperationFactory() = default;
    virtual std::unique_ptr<CQZ_BooleanOperation> CreateBooleanOperation() = 0;
};
