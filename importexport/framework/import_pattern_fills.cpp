/*
 * Holds the one installed maker in an atomic pointer, so threads can read and replace it without a
 * data race.
 */
#include "importexport/framework/import_pattern_fills.h"

#include <atomic>

namespace {
// Not owned: replacing a maker does not delete it.
std::atomic<CQZ_ImportPatternFillMaker*> gPatternFillMaker{nullptr};
}  // namespace

CQZ_ImportPatternFillMaker* ImportPatternFillMaker() {
    return gPatternFillMaker.load();
}

CQZ_ImportPatternFillMaker* InstallImportPatternFillMaker(CQZ_ImportPatternFillMaker* maker) {
    return gPatternFillMaker.exchange(maker);
}
