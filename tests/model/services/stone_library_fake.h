#pragma once
// A rhinestone library of named stones for tests, installed for the life of
// the object. Its entries are opaque keys: the model only passes them back.
#include <map>
#include <memory>
#include <string>

#include "model/object/object.h"
#include "model/services/stone_library.h"
#include "tests/model/services/scoped_model_services.h"

namespace service_fakes {

class FakeStoneLibrary : public CQZ_StoneLibraryService {
public:
    FakeStoneLibrary() : installed_(&MODEL_SERVICES::stoneLibrary, this) {}

    // Adds a stone (taking the object) and answers its entry.
    const RHINESTONE_LIBRARY_ENTRY* Add(const std::u16string& name, CQZ_MivoObject* object) {
        auto stone = std::make_unique<Stone>(Stone{name, std::unique_ptr<CQZ_MivoObject>(object)});
        const auto* key = reinterpret_cast<const RHINESTONE_LIBRARY_ENTRY*>(stone.get());
        stones[key] = std::move(stone);
        return key;
    }
    CQZ_MivoObject* GetStoneObject(const RHINESTONE_LIBRARY_ENTRY* entry) override {
        const auto it = stones.find(entry);
        return it != stones.end() ? it->second->object.get() : nullptr;
    }
    std::u16string GetStoneName(const RHINESTONE_LIBRARY_ENTRY* entry) override {
        const auto it = stones.find(entry);
        return it != stones.end() ? it->second->name : std::u16string();
    }

private:
    ScopedModelServices installed_;
    struct Stone {
        std::u16string name;
        std::unique_ptr<CQZ_MivoObject> object;
    };
    std::map<const RHINESTONE_LIBRARY_ENTRY*, std::unique_ptr<Stone>> stones;
};

}  // namespace service_fakes
