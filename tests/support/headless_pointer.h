#pragma once
// Mouse and key input of the headless display aimed at one window, for the
// fixtures of the view and the tools: each step is delivered before it returns.
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"

namespace testing_support {

struct HeadlessPointer {
    // The screen point of a pixel of the aimed window.
    platform::POINT OnView(int x, int y) const {
        platform::POINT p{x, y};
        platform::ClientToScreen(pointerWindow, &p);
        return p;
    }
    void Move(int x, int y) {
        platform::headless::MouseMove(OnView(x, y));
        platform::headless::PumpMessages();
    }
    // Presses lie a second apart, so that no two make a double click.
    void Press(int x, int y) {
        clock += 1000;
        platform::headless::MouseMove(OnView(x, y));
        platform::headless::MouseButton(platform::headless::Button::Left, true, OnView(x, y),
                                        clock);
        platform::headless::PumpMessages();
    }
    void Release(int x, int y) {
        platform::headless::MouseMove(OnView(x, y));
        platform::headless::MouseButton(platform::headless::Button::Left, false, OnView(x, y),
                                        clock + 10);
        platform::headless::PumpMessages();
    }
    // A press, two moves and a release.
    void Drag(int x0, int y0, int x1, int y1) {
        Press(x0, y0);
        Move((x0 + x1) / 2, (y0 + y1) / 2);
        Move(x1, y1);
        Release(x1, y1);
    }
    void KeyDown(platform::UINT key) {
        platform::headless::KeyDown(key);
        platform::headless::PumpMessages();
    }
    void KeyUp(platform::UINT key) {
        platform::headless::KeyUp(key);
        platform::headless::PumpMessages();
    }

    platform::HWND pointerWindow = nullptr;
    platform::DWORD clock = platform::GetTickCount();
};

}  // namespace testing_support
