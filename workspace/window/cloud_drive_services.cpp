/*
 * Holds the one process-wide pointer to the cloud drive services: null at first, stored by
 * SetCloudDriveServices, read through CloudDriveServices.
 */
#include "workspace/window/cloud_drive_services.h"

namespace {

CQZ_CloudDriveServices*& InstalledServices() {
    static CQZ_CloudDriveServices* services = nullptr;
    return services;
}

}  // namespace

void SetCloudDriveServices(CQZ_CloudDriveServices* services) {
    InstalledServices() = services;
}

CQZ_CloudDriveServices* CloudDriveServices() {
    return InstalledServices();
}
