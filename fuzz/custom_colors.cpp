// The custom-colours file ("ColorPicker.dat"): any bytes. Slots take the
// CMYK, RGB, HSV and grey model flags in turn, so every form of the writer is
// used (grey is written by its RGB values). A file that loaded is saved and read back:
// the slots must come back as they were, up to the writer's six significant
// digits; a second round trip must give the same CMYK and RGB slots exactly.
// Every component of a loaded slot lies in 0..1.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_files.h"
#include "ui/color/custom_colors.h"

namespace {

using Slots = std::array<CQZ_Color, kCustomColorCount>;

CQZ_FilePath PathIn(const char* name) {
    CQZ_FilePath path;
    path.SetPathUtf8(fuzz_files::Folder("custom") + "/" + name);
    return path;
}

Slots Current() {
    Slots slots;
    for (int i = 0; i < kCustomColorCount; ++i) slots[i] = CUSTOM_COLOR_SLOTS[i];
    return slots;
}

// Saves the slots and loads them back; false when the saved file is refused.
bool RoundTrip(const char* name) {
    const CQZ_FilePath path = PathIn(name);
    SaveCustomColors(path);
    return LoadCustomColors(path);
}

bool Same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Six significant digits of "%g": a relative error below 5e-6; a hue so
// printed may move by 360 * 5e-6 degrees, about 3e-5 in a component.
bool Near(double a, double b) {
    const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return Same(a, b) || std::fabs(a - b) <= 1e-4 * scale;
}

// HSV slots go through a conversion each way, so their digits may still move.
bool SameOrHsvNear(const CQZ_Color& x, double a, double b) {
    return x.model == COLOR_MODEL_HSV ? Near(a, b) : Same(a, b);
}

template <class Compare>
bool MasterFormsMatch(const Slots& a, const Slots& b, Compare compare) {
    for (int i = 0; i < kCustomColorCount; ++i) {
        const CQZ_Color& x = a[i];
        const CQZ_Color& y = b[i];
        const auto same = [&](double u, double v) { return compare(x, u, v); };
        if (x.model == COLOR_MODEL_CMYK) {
            if (!same(x.cyan, y.cyan) || !same(x.magenta, y.magenta) || !same(x.yellow, y.yellow) ||
                !same(x.black, y.black))
                return false;
        } else if (!same(x.red, y.red) || !same(x.green, y.green) || !same(x.blue, y.blue)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (int i = 0; i < kCustomColorCount; ++i) {
        CUSTOM_COLOR_SLOTS[i] = CQZ_Color{};
        CUSTOM_COLOR_SLOTS[i].model = i % 4;
    }
    const CQZ_FilePath input = PathIn("ColorPicker.dat");
    fuzz_files::Write(input.GetPathUtf8(), data, size);
    if (!LoadCustomColors(input)) return 0;
    const Slots loaded = Current();
    for (const CQZ_Color& slot : loaded) {
        for (double part :
             {slot.red, slot.green, slot.blue, slot.cyan, slot.magenta, slot.yellow, slot.black}) {
            if (!(part >= 0.0 && part <= 1.0)) std::abort();
        }
    }
    if (!RoundTrip("1.dat")) std::abort();
    const Slots once = Current();
    if (!MasterFormsMatch(loaded, once,
                          [](const CQZ_Color&, double a, double b) { return Near(a, b); }))
        std::abort();
    if (!RoundTrip("2.dat")) std::abort();
    if (!MasterFormsMatch(once, Current(), SameOrHsvNear)) std::abort();
    return 0;
}
