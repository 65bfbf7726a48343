#pragma once
// A stone library of a few stones for the rhinestone tests: circles named
// like the SVG files of the rhinestone folder ("Stone 1.svg", ...), each
// one an entry of the default set. It installs itself as the object model's
// stone service while it lives.
#include <memory>
#include <string>
#include <vector>

#include "geometry/units.h"
#include "model/kinds/shape.h"
#include "model/services/model_services.h"
#include "model/services/stone_library.h"
#include "tests/model/services/scoped_model_services.h"

class FakeStoneLibrary : public CQZ_StoneLibraryService {
public:
    explicit FakeStoneLibrary(int count) {
        for (int i = 0; i < count; ++i) {
            auto stone = std::make_unique<CQZ_MivoObjectShape>();
            const double side = 0.2 * INTERNAL_UNITS_PER_INCH;
            stone->outline.AddCircle(BOX_2D{0.0, 0.0, side, side});
            stone->UpdateBounds();
            // Grey stones, so that they show in the picker's cells.
            stone->fillType = 1;
            stone->StoreFillColor(
                CQZ_Color{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB});
            stone->EditFillColor()->SetRgb(0.55, 0.55, 0.6);
            const std::u16string name = u"Stone " + ToText(i + 1) + u".svg";
            stone->name.Assign(std::u16string_view(name));
            stones_.push_back(std::move(stone));
        }
        services_ = std::make_unique<ScopedModelServices>(&MODEL_SERVICES::stoneLibrary, this);
    }

    // The entries stand for the stones' objects: only this library reads them.
    static const RHINESTONE_LIBRARY_ENTRY* EntryOf(const CQZ_MivoObject* object) {
        return reinterpret_cast<const RHINESTONE_LIBRARY_ENTRY*>(object);
    }
    const RHINESTONE_LIBRARY_ENTRY* Entry(int index) const {
        return EntryOf(stones_[static_cast<size_t>(index)].get());
    }

    CQZ_MivoObject* GetStoneObject(const RHINESTONE_LIBRARY_ENTRY* stone) override {
        for (const auto& object : stones_) {
            if (EntryOf(object.get()) == stone) return object.get();
        }
        return nullptr;
    }
    std::u16string GetStoneName(const RHINESTONE_LIBRARY_ENTRY* stone) override {
        CQZ_MivoObject* object = GetStoneObject(stone);
        return object != nullptr && object->name.text != nullptr ? object->name.text : u"";
    }
    std::vector<const RHINESTONE_LIBRARY_ENTRY*> GetDefaultStones() override {
        std::vector<const RHINESTONE_LIBRARY_ENTRY*> entries;
        for (const auto& object : stones_) entries.push_back(EntryOf(object.get()));
        return entries;
    }

private:
    static std::u16string ToText(int value) {
        const std::string digits = std::to_string(value);
        return std::u16string(digits.begin(), digits.end());
    }
    std::vector<std::unique_ptr<CQZ_MivoObjectShape>> stones_;
    std::unique_ptr<ScopedModelServices> services_;
};
