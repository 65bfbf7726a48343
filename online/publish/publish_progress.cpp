/*
 * Puts the progress flags and display back to their start and turns amounts into a whole
 * percentage from 0 to 100.
 */
#include "online/publish/publish_progress.h"

void CQZ_MivoPublishProgress::Reset() {
    cancelled = false;
    finished = false;
    cancelAllowed = false;
    SetPos(0);
    SetText(u"");
}

void CQZ_MivoPublishProgress::SetFinished(bool value) {
    finished = value;
    if (value) OnFinished();
}

// The negated tests send NaN to 0 as well. The cast truncates, so 2 of 3 gives 66.
std::int32_t ProgressPercent(double total, double done) {
    if (!(total > 0) || !(done > 0)) return 0;
    const double percent = done / total * 100.0;
    return percent >= 100.0 ? 100 : static_cast<std::int32_t>(percent);
}
