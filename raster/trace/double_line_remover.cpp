// The install point of the double-line remover.
#include "raster/trace/double_line_remover.h"

#include <atomic>

namespace {
std::atomic<CQZ_DoubleLineRemover*> g_doubleLineRemover{nullptr};
}  // namespace

CQZ_DoubleLineRemover* GetDoubleLineRemover() {
    return g_doubleLineRemover.load();
}

CQZ_DoubleLineRemover* InstallDoubleLineRemover(CQZ_DoubleLineRemover* remover) {
    return g_doubleLineRemover.exchange(remover);
}
