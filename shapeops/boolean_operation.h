#pragma once
// CQZ_ClipperBooleanOperation: the weld and erase operations the brush and
// eraser strokes run through a page (the object model's
// CQZ_BooleanOperation), done with Clipper on the sources' flattened
// outlines. The main window installs one factory in the model services at
// start-up (ModelServices().booleanOperationFactory).
#include <memory>
#include <vector>

#include "model/services/boolean_operation.h"

// Bits of the Union and Erase options.
enum BOOLEAN_OPTION : int {
    BOOLEAN_REPLACE_SOURCES = 0x1,  // results take the sources' places in their parents
    BOOLEAN_OPEN_LINES = 0x8,       // Erase: the sources' outlines are cut as open lines
    BOOLEAN_KEEP_NAME = 0x20,       // Union: the result keeps the chosen source's name
};

class CQZ_ClipperBooleanOperation : public CQZ_BooleanOperation {
public:
    int CollectLeaves(CQZ_MivoObject* object) override;
    // The sources' areas united into one shape that takes the place and the
    // appearance of the lowest source (lowest paint order); the other
    // sources that a tree holds are deleted.
    void Union(int option) override;
    // The front-most source (highest paint order) is subtracted from every
    // other source; a source left with nothing is deleted.
    void Erase(int option) override;

    std::vector<CQZ_MivoObject*> sources;
};

class CQZ_ClipperBooleanOperationFactory : public CQZ_BooleanOperationFactory {
public:
    std::unique_ptr<CQZ_BooleanOperation> CreateBooleanOperation() override {
        return std::make_unique<CQZ_ClipperBooleanOperation>();
    }
};
