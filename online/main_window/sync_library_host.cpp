#include "online/main_window/sync_library_host.h"

#include <cstdint>
#include <vector>

#include "online/main_window/online_services.h"
#include "online/sync/missing_designs_dialog.h"
#include "workspace/window/workspace_ui.h"

namespace {

class OnlineSyncLibraryHost : public CQZ_MivoSyncLibraryHost {
public:
    CQZ_MivoOnlineAccount* GetAccount(CQZ_MivoWorkspaceUI* window, int kind) override {
        CQZ_MivoOnlineServices* services = ServicesOf(window);
        return services ? services->GetAccount(kind) : nullptr;
    }
    void PurgeMissingFiles(CQZ_MivoWorkspaceUI* window, std::int32_t kinds) override {
        if (CQZ_MivoOnlineServices* services = ServicesOf(window))
            services->PurgeMissingFiles(static_cast<std::uint32_t>(kinds));
    }
    std::vector<std::uint32_t> CollectLibraryFileIds(CQZ_MivoWorkspaceUI* window,
                                                     std::int32_t kinds) override {
        std::vector<std::uint32_t> result;
        CQZ_MivoOnlineServices* services = ServicesOf(window);
        std::vector<std::int32_t> ids;
        if (services && services->CollectLibraryFileIds(ids, static_cast<std::uint32_t>(kinds))) {
            for (std::int32_t id : ids)
                if (id > 0) result.push_back(static_cast<std::uint32_t>(id));
        }
        return result;
    }
    CQZ_MivoDownloadManager* GetDownloadManager(CQZ_MivoWorkspaceUI* window, int kind) override {
        CQZ_MivoOnlineServices* services = ServicesOf(window);
        return services && (kind == 0 || kind == 1) ? services->GetDownloadManager(kind) : nullptr;
    }
    void ShowDownloadWindow(CQZ_MivoWorkspaceUI* window, int kind, std::uint32_t flags) override {
        if (CQZ_MivoOnlineServices* services = ServicesOf(window)) services->ShowDownloadWindow(kind, flags);
    }

private:
    // The main window's online side is the one this library installed.
    static CQZ_MivoOnlineServices* ServicesOf(CQZ_MivoWorkspaceUI* window) {
        return window ? dynamic_cast<CQZ_MivoOnlineServices*>(window->online.get()) : nullptr;
    }
};

}  // namespace

void InstallSyncLibraryHost() {
    static OnlineSyncLibraryHost host;
    SetSyncLibraryHost(&host);
}
