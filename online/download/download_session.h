#pragma once
// The session of one download: it signs in again with the account's
// credentials, requests one file and writes it to the program's temporary
// folder under the name the reply's "Content-Disposition" gives. The
// manager that made it frees it once its transfer has ended.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

#include "online/account/online_session.h"

class CQZ_MivoDownloadManagerItem;

class CQZ_MivoOnlineAccountSessionDownload : public CQZ_MivoOnlineAccountSession {
public:
    explicit CQZ_MivoOnlineAccountSessionDownload(CQZ_MivoOnlineAccount* account);
    ~CQZ_MivoOnlineAccountSessionDownload() override;

    bool Download(CQZ_MivoDownloadManagerItem* item, REQUEST_DATA* request) override;
    bool CancelDownload() override;
    void OnProgress(double total, double done) override;
    void OnTransferProgress(double downloadTotal, double downloaded, double uploadTotal,
                            double uploaded) override;
    std::size_t OnData(const void* bytes, std::size_t size, std::size_t count) override;
    void OnDownloadFinished(REQUEST_DATA* request) override;

    // True on the thread that runs this session's requests.
    bool RunsOnThisThread() const;
    bool WasCancelled() const { return cancelRequested; }

private:
    void CloseOutput();

    CQZ_MivoDownloadManagerItem* item = nullptr;
    std::uint64_t written = 0;
    std::u16string fileName;
    std::FILE* output = nullptr;
    CQZ_FilePath tempPath;
    bool fileMode = false;
    bool refused = false;  // the reply is no file: nothing is written
    // The start of a refused reply: the store's words on why.
    static constexpr std::size_t kRefusalTextLimit = 256;
    std::string refusalText;
    std::u16string refusalReason;  // a file refused for its own sake
    std::atomic<bool> cancelRequested{false};
};
