#include "ui/controls/active_dialog.h"

ACTIVE_DIALOG& ActiveDialog() {
    static ACTIVE_DIALOG active;
    return active;
}
