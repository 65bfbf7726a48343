#pragma once
// A boolean operation factory that records every operation made, its
// sources and what it ran.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "model/object/object.h"
#include "model/services/boolean_operation.h"

namespace service_fakes {

// Records every boolean operation made, its sources and what it ran.
class RecordingBooleanOperations : public CQZ_BooleanOperationFactory {
public:
    struct Run {
        std::vector<CQZ_MivoObject*> sources;
        std::string operation;  // "union" or "erase"
        int option = -1;
    };

    std::unique_ptr<CQZ_BooleanOperation> CreateBooleanOperation() override {
        runs.emplace_back();
        return std::make_unique<Operation>(runs.back());
    }

    std::deque<Run> runs;  // stable references for the operations in flight

private:
    class Operation : public CQZ_BooleanOperation {
    public:
        explicit Operation(Run& run) : run_(run) {}
        int CollectLeaves(CQZ_MivoObject* object) override {
            const size_t before = run_.sources.size();
            object->CollectLeaves(run_.sources, LEAVES_ALL);
            return static_cast<int>(run_.sources.size() - before);
        }
        void Union(int option) override {
            run_.operation = "union";
            run_.option = option;
        }
        void Erase(int option) override {
            run_.operation = "erase";
            run_.option = option;
        }

    private:
        Run& run_;
    };
};

}  // namespace service_fakes
