/*
 * Counts the holds on one shared FreeType library under a mutex. A second mutex, independent of
 * the count, serializes work on faces.
 */
#include "platform/fonts/freetype_library.h"

#include <mutex>

namespace platform {

namespace {

std::mutex g_mutex;
FT_Library g_library = nullptr;
int g_holds = 0;

}  // namespace

FT_Library AcquireFreeType() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_library && FT_Init_FreeType(&g_library) != 0) {
        // Stays null after a failed start, so the next call tries again.
        g_library = nullptr;
        return nullptr;
    }
    ++g_holds;
    return g_library;
}

void ReleaseFreeType() {
    std::lock_guard<std::mutex> lock(g_mutex);
    // A release without a hold is ignored, which keeps the count from going negative.
    if (g_holds == 0) return;
    if (--g_holds == 0) {
        FT_Done_FreeType(g_library);
        g_library = nullptr;
    }
}

FT_Library CurrentFreeType() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_library;
}

std::unique_lock<std::mutex> LockFreeTypeFaces() {
    static std::mutex faces;
    return std::unique_lock<std::mutex>(faces);
}

int FreeTypeHoldCount() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_holds;
}

}  // namespace platform
