/*
 * Holds the process's one set of choices, created on first use.
 */
#include "cutui/settings/cut_dialog_choices.h"

CUT_DIALOG_CHOICES& CutDialogChoices() {
    static CUT_DIALOG_CHOICES choices;
    return choices;
}
