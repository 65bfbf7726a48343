#pragma once
// What the welcome page needs of the online services for a recent project
// kept on a cloud drive: the service of the entry's drive, which fetches
// the file now or first connects. The online services install theirs at
// start-up; without them such an entry opens nothing.
#include <functional>

#include "platform/winsys/winsys.h"

class CQZ_FilePath;

class CQZ_CloudDriveService {
public:
    virtual ~CQZ_CloudDriveService() = default;
    // Whether the service can fetch a file now (signed in and connected).
    virtual bool CanFetchNow() = 0;
    // Fetches the entry's file with `owner` over any window it shows; `done`
    // runs with whether it worked and the local copy.
    virtual void StartDownload(const CQZ_FilePath& entry, platform::HWND owner,
                               std::function<void(bool, const CQZ_FilePath&)> done) = 0;
    // What the service does once it is connected (3: open the remembered
    // recent project), and its connection step.
    virtual void SetPendingAction(int action) = 0;
    virtual void StartConnect(platform::HWND owner) = 0;
};

class CQZ_CloudDriveServices {
public:
    virtual ~CQZ_CloudDriveServices() = default;
    // The service of the entry's drive; null when none matches.
    virtual CQZ_CloudDriveService* ServiceFor(const CQZ_FilePath& entry) = 0;
};

// The process's services (not owned; null removes them).
void SetCloudDriveServices(CQZ_CloudDriveServices* services);
CQZ_CloudDriveServices* CloudDriveServices();
