/*
 * Opens a web or mail address by forwarding it to the display backend.
 */
#include "platform/winsys/desktop.h"

#include "platform/winsys/backend/display_backend.h"

namespace platform {

bool OpenAddressOnDesktop(const std::string& utf8Address) {
    return winsys::Backend().OpenAddress(utf8Address);
}

}  // namespace platform
