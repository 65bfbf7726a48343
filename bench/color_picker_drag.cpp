// One drag step in the colour picker: the mouse moves over the saturation/value
// map, the dialog rebuilds its colour from the markers, the rows show it and
// the map repaints (one colour conversion per pixel, written straight into
// the surface). The time per iteration is the time per mouse move; it must
// stay well under a display frame for the drag to follow the mouse.
#include <benchmark/benchmark.h>

#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "ui/color/color_picker_dialog.h"
#include "ui/color/color_picker_models_pane.h"

using namespace platform;

namespace {

void BM_MapDragStep(benchmark::State& state) {
    COLOR_PICKER_VALUE value = MakeWhitePickerValue();
    CQZ_ColorPickerDialog dialog;
    dialog.editedValue = &value;
    if (!dialog.CreateModeless(MAKEINTRESOURCEW(kColorPickerTemplate), nullptr, 1)) {
        state.SkipWithError("the picker template did not load");
        return;
    }
    ShowWindow(dialog.GetHwnd(), SW_SHOW);
    headless::PumpMessages();
    HWND map = dialog.modelsPane->valueMap.window;
    RECT client{};
    GetClientRect(map, &client);
    POINT origin{0, 0};
    ClientToScreen(map, &origin);
    headless::MouseButton(headless::Button::Left, true, origin);
    headless::PumpMessages();
    if (!dialog.modelsPane->valueMap.dragging) {
        state.SkipWithError("the press did not start a drag");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        const POINT at{origin.x + step % client.right, origin.y + (step * 7) % client.bottom};
        headless::MouseMove(at);
        headless::PumpMessages();  // the move, the rows' repaint and the map's
        ++step;
    }
    headless::MouseButton(headless::Button::Left, false, origin);
    headless::PumpMessages();
    state.counters["map_pixels"] = static_cast<double>(client.right) * client.bottom;
    DestroyWindow(dialog.GetHwnd());
}
BENCHMARK(BM_MapDragStep)->Unit(benchmark::kMillisecond);

}  // namespace
