/*
 * Turns a container's load status into the message shown to the user.
 */
#include "library/container/container_status.h"

#include "library/container/digi_context.h"
#include "resources/resource_ids.h"

bool DescribeContainerStatus(int status, CQZ_String& text) {
    text.Assign(u"");
    switch (status) {
    case DIGI_STATUS_OK: return false;
    case DIGI_STATUS_FOREIGN: return text.LoadResource(res::IDS_CONTENT_FOREIGN);
    case DIGI_STATUS_ENCIPHERED: return text.LoadResource(res::IDS_CONTENT_PROTECTED);
    // Any status not named above, even an unknown one, reads as damaged content.
    default: return text.LoadResource(res::IDS_CONTENT_DAMAGED);
    }
}
