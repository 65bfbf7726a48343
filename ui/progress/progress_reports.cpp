/*
 * Puts a report's flags back to their starting state for a new run, sending position 0 and an
 * empty text through the virtual setters so that a derived dialog's overrides receive them too.
 */
#include "ui/progress/progress_reports.h"

void CQZ_MivoProgress::Reset() {
    cancelled = false;
    paused = false;
    done = false;
    pauseReenablePending = false;
    SetPosition(0);
    SetStatusText(CQZ_String());
    cancelEnabled = false;
    pauseEnabled = false;
    firstExtraFlag = false;
    secondExtraFlag = false;
    doneButtonShown = false;
    donePressed = false;
}

void CQZ_MivoProgress::HidePause() {
    pauseHidden = true;
    pauseEnabled = false;
}

void CQZ_MivoPublishProgress::Reset() {
    cancelled = false;
    done = false;
    cancelEnabled = false;
    SetPosition(0);
    SetStatusText(CQZ_String());
}

void CQZ_MivoPublishProgress::SetDone(bool value) {
    done = value;
    if (value) Finish();
}
