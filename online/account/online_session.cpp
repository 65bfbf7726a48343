#include "online/account/online_session.h"

#include <charconv>

#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "online/account/online_account.h"
#include "online/account/online_protocol.h"
#include "online/download/download_manager.h"
#include "ui/progress/progress_reports.h"

namespace {

void SessionDataHook(const void* data, std::size_t count, void* context) {
    static_cast<CQZ_MivoOnlineAccountSession*>(context)->OnData(data, 1, count);
}

void SessionProgressHook(double downloadTotal, double downloaded, double uploadTotal,
                         double uploaded, void* context) {
    static_cast<CQZ_MivoOnlineAccountSession*>(context)->OnTransferProgress(
        downloadTotal, downloaded, uploadTotal, uploaded);
}

void SessionFinishedHook(std::int32_t kind, void* request, void* context) {
    static_cast<CQZ_MivoOnlineAccountSession*>(context)->OnRequestFinished(
        kind, static_cast<CQZ_MivoOnlineAccountSession::REQUEST_DATA*>(request));
}

// The sign-in log: the service's own file among the program's logs; lines go
// there only when the file exists already.
CQZ_FilePath SignInLogFile() {
    CQZ_FilePath file;
    BuildFilePathInFolder(file, u"MIVO_drusklog.txt", GetAppFolders().folders[APP_FOLDER_LOGS]);
    return file;
}

}  // namespace

std::int32_t TransferPercent(double total, double done) {
    if (!(total > 0) || !(done > 0)) return 0;
    const double percent = done / total * 100.0;
    return percent >= 100.0 ? 100 : static_cast<std::int32_t>(percent);
}

CQZ_MivoOnlineAccountSession::REQUEST_DATA* CQZ_MivoOnlineAccountSession::NewRequestData(
    std::int32_t tag) {
    auto* request = new REQUEST_DATA;
    request->tag = tag;
    return request;
}

void CQZ_MivoOnlineAccountSession::DeleteRequestData(REQUEST_DATA* request) {
    delete request;
}

CQZ_MivoOnlineAccountSession::CQZ_MivoOnlineAccountSession(CQZ_MivoOnlineAccount* owner)
    : account(owner) {}

CQZ_MivoOnlineAccountSession::~CQZ_MivoOnlineAccountSession() {
    DropHttpClient();  // ends a running request before the members go
    DeleteUploadFile();
}

bool CQZ_MivoOnlineAccountSession::SetCredentials(const std::u16string& user,
                                                  const std::u16string& secret,
                                                  const std::string& host) {
    userName = user;
    password = secret;
    hostValue = host;
    return true;
}

bool CQZ_MivoOnlineAccountSession::SignIn(const std::u16string& user, const std::u16string& secret,
                                          const std::string& host, REQUEST_DATA* request) {
    signInAgain = false;
    return SendSignIn(user, secret, host, request);
}

bool CQZ_MivoOnlineAccountSession::SignInAgain(REQUEST_DATA* request) {
    signInAgain = true;
    const std::u16string user = userName;
    const std::u16string secret = password;
    const std::string host = hostValue;
    return SendSignIn(user, secret, host, request);
}

bool CQZ_MivoOnlineAccountSession::SendSignIn(const std::u16string& user,
                                              const std::u16string& secret,
                                              const std::string& host, REQUEST_DATA* request) {
    Reset();
    status = ONLINE_RESULT_NO_REPLY;
    reply.clear();
    replyCut = false;
    if (user.empty() || secret.empty()) return false;
    SetCredentials(user, secret, host);

    const std::u16string accountText = account ? account->accountText : std::u16string();
    const std::string body = "v1=" + BuildSignInPayloadBase64(user, secret, host, accountText);
    CQZ_InternetHttp_Curl* client = GetHttpClient();
    if (!client) return false;

    const CQZ_FilePath logFile = SignInLogFile();
    if (!logFile.IsEmpty() && logFile.Exists()) {
        log.file = logFile;
        client->log = &log;
        // The body carries the password: only the request's name is logged.
        log.Printf("LoginRequest");
    } else {
        client->log = nullptr;
    }
    InstallCallbacks(false);
    const std::string origin = account ? account->GetServiceAddress() : std::string();
    client->SetUrl(origin.c_str(), "/account/share/share_login.php");
    client->SetPostFields(body.c_str(), 0);
    if (request == nullptr || request->asynchronous) {
        if (!client->PerformAsync(ONLINE_REQUEST_SIGN_IN, HTTP_REQUEST_WORKER, request)) {
            DropHttpClient();
            return false;
        }
        return true;
    }
    client->PerformAsync(ONLINE_REQUEST_SIGN_IN, 0, request);
    return true;
}

bool CQZ_MivoOnlineAccountSession::Reset() {
    DropHttpClient();
    userName.clear();
    password.clear();
    hostValue.clear();
    return true;
}

bool CQZ_MivoOnlineAccountSession::BuildSignInToken(const std::u16string& user,
                                                    const std::u16string& secret,
                                                    const std::string& host, std::string& out) {
    if (user.empty() || secret.empty()) return false;
    const std::u16string accountText = account ? account->accountText : std::u16string();
    out += BuildSignInPayloadBase64(user, secret, host, accountText);
    return true;
}

bool CQZ_MivoOnlineAccountSession::CheckSync(std::uint32_t kinds,
                                             const std::vector<std::uint32_t>& ids,
                                             CQZ_MivoDownloadManager* consumer,
                                             REQUEST_DATA* request) {
    if (!IsSignedIn()) {
        status = ONLINE_RESULT_NOT_SIGNED_IN;
        return false;
    }
    syncConsumer = consumer;
    status = ONLINE_RESULT_OK;
    reply.clear();
    replyCut = false;
    InstallCallbacks(false);
    const std::string origin = account->GetServiceAddress();
    http->SetUrl(origin.c_str(), "/account/share/share_sync_check.php");
    std::string body;
    if (kinds & (SYNC_KIND_DESIGNS | SYNC_KIND_FONTS | SYNC_KIND_PATTERNS | SYNC_KIND_DESIGNS_2)) {
        body = "v1=" + std::to_string(ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i)
            body += (i == 0 ? "&v2=" : ";") + std::to_string(ids[i]);
    }
    http->SetPostFields(body.c_str(), 0);
    if (!http->PerformAsync(ONLINE_REQUEST_SYNC, HTTP_REQUEST_WORKER, request)) {
        status = ONLINE_RESULT_NOT_SIGNED_IN;
        return false;
    }
    return true;
}

bool CQZ_MivoOnlineAccountSession::IsSignedIn() {
    return http != nullptr && account != nullptr && account->GetDataStore().IsLoaded() &&
           !userName.empty();
}

std::size_t CQZ_MivoOnlineAccountSession::OnData(const void* bytes, std::size_t size,
                                                 std::size_t count) {
    const std::size_t total = size * count;
    if (replyCut || reply.size() + total > ONLINE_REPLY_LIMIT) {
        replyCut = true;
        return total;
    }
    reply.append(static_cast<const char*>(bytes), total);
    return total;
}

void CQZ_MivoOnlineAccountSession::OnProgress(double total, double done) {
    if (progress) progress->SetPosition(TransferPercent(total, done));
}

bool CQZ_MivoOnlineAccountSession::OnRequestFinished(std::int32_t kind, REQUEST_DATA* request) {
    switch (kind) {
    case ONLINE_REQUEST_SIGN_IN:
        OnSignInFinished(request);
        break;
    case ONLINE_REQUEST_SYNC:
        OnSyncFinished(request);
        break;
    case ONLINE_REQUEST_DOWNLOAD:
        OnDownloadFinished(request);
        break;
    case ONLINE_REQUEST_UPLOAD_CHECK:
        OnUploadCheckFinished(request);
        break;
    case ONLINE_REQUEST_UPLOAD:
        OnUploadFinished(request);
        break;
    case ONLINE_REQUEST_PROJECT_UPLOAD_CHECK:
        OnProjectUploadCheckFinished(request);
        break;
    case ONLINE_REQUEST_PROJECT_UPLOAD:
        OnProjectUploadFinished(request);
        break;
    default:
        break;
    }
    return true;
}

bool CQZ_MivoOnlineAccountSession::ReplyUsable() const {
    return http && http->transferError == 0 && http->responseStatus == 200 && !replyCut;
}

void CQZ_MivoOnlineAccountSession::OnSignInFinished(REQUEST_DATA* request) {
    status = ONLINE_RESULT_NO_REPLY;
    // Only a complete 200 reply is the service's answer: an error page or a
    // captive portal's page is no account data.
    if (ReplyUsable() && reply.size() >= 5) {
        status = ONLINE_RESULT_OK;
        if (request && (request->flags & REQUEST_REMEMBER) && account) {
            if (!account->RememberSignIn(userName, password, reply))
                status = ONLINE_RESULT_NOT_REMEMBERED;
            if (!account->GetDataStore().SetHostValue(hostValue)) status = ONLINE_RESULT_NO_REPLY;
            if (!account->GetDataStore().Load(reply.data(), reply.size()))
                status = ONLINE_RESULT_BAD_ACCOUNT_DATA;
        }
    } else if (ReplyUsable() && !reply.empty()) {
        int code = 0;
        const auto [end, error] = std::from_chars(reply.data(), reply.data() + reply.size(), code);
        if (error != std::errc() || end != reply.data() + reply.size()) {
            status = ONLINE_RESULT_NO_REPLY;
        } else if (code == 14) {
            status = ONLINE_RESULT_BAD_CREDENTIALS;
        } else if (code == 222) {
            status = ONLINE_RESULT_NOT_ACTIVATED;
        } else if (code == 333) {
            status = ONLINE_RESULT_REFUSED;
        } else {
            status = ONLINE_RESULT_NO_REPLY + code;
        }
    }
    if (status != ONLINE_RESULT_OK) {
        userName.clear();
        password.clear();
    }
    if (request) request->result = status;
    const int index = signInAgain ? ONLINE_EVENT_SIGN_IN_AGAIN : ONLINE_EVENT_SIGN_IN;
    events[index].Fire(request);
}

void CQZ_MivoOnlineAccountSession::OnSyncFinished(REQUEST_DATA* request) {
    if (request) request->result = 0;
    status = ONLINE_RESULT_NO_REPLY;
    if (!ReplyUsable()) {
        reply.clear();
    } else if (reply.size() > 3 && syncConsumer &&
               syncConsumer->LoadOrder(reply.data(), reply.size())) {
        status = ONLINE_RESULT_OK;
    }
    int code = 0;
    std::from_chars(reply.data(), reply.data() + reply.size(), code);
    if (request) request->result = code;
    events[ONLINE_EVENT_SYNC].Fire(request);
}

CQZ_InternetHttp_Curl* CQZ_MivoOnlineAccountSession::GetHttpClient() {
    if (!http) {
        auto client = std::make_unique<CQZ_InternetHttp_Curl>();
        client->caFile = OnlineServiceSettings().caFile;
        if (!client->Init()) return nullptr;
        std::lock_guard<std::mutex> lock(httpMutex);
        http = std::move(client);
    }
    return http.get();
}

void CQZ_MivoOnlineAccountSession::WaitForRequest() {
    if (http) http->JoinWorker();
}

bool CQZ_MivoOnlineAccountSession::CancelRequest() {
    std::lock_guard<std::mutex> lock(httpMutex);
    return http && http->Cancel();
}

void CQZ_MivoOnlineAccountSession::DropHttpClient() {
    std::unique_ptr<CQZ_InternetHttp_Curl> old;
    {
        std::lock_guard<std::mutex> lock(httpMutex);
        old = std::move(http);
    }
    // Outside the lock: deleting cancels and waits for the worker, whose
    // finished callback may cancel too.
    old.reset();
}

void CQZ_MivoOnlineAccountSession::InstallCallbacks(bool withProgress) {
    CQZ_InternetHttp_Curl* client = GetHttpClient();
    if (!client) return;
    client->writeCallback = &SessionDataHook;
    client->writeContext = this;
    client->doneCallback = &SessionFinishedHook;
    client->doneContext = this;
    client->progressCallback = nullptr;
    client->progressContext = nullptr;
    // The account's replies are short texts; uploads and downloads widen these.
    client->timeoutSeconds = OnlineServiceSettings().accountRequestSeconds;
    client->maxReplyBytes = ONLINE_REPLY_LIMIT;
    if (withProgress) {
        client->progressContext = this;
        client->progressCallback = &SessionProgressHook;
    }
}

void CQZ_MivoOnlineAccountSession::OnTransferProgress(double, double, double uploadTotal,
                                                      double uploaded) {
    OnProgress(uploadTotal, uploaded);
}
