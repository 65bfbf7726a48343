#pragma once
// The HTTP conversation of one online account: sign-in, sign-in again with
// the stored credentials, the sign-in token of the store window and the sync
// request. One client serves every request of a session, so the service's
// session cookies carry from the sign-in to the later requests; a session
// carries one request at a time.
//
// Asynchronous requests run on the client's worker thread, and so do the
// result operations and the events: handlers that touch windows post to the
// window's thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/http/internet_http.h"
#include "foundation/files/file_path.h"
#include "foundation/system/multicast_event.h"
#include "foundation/text/log_file.h"

class CQZ_MivoOnlineAccount;
class CQZ_MivoDownloadManager;
class CQZ_MivoDownloadManagerItem;
class CQZ_MivoPublishProgress;
struct PUBLISH_BATCH;
struct PUBLISH_ITEM;

// Result codes of the requests (the session's status and a record's result).
enum : std::int32_t {
    ONLINE_RESULT_OK = 0,
    ONLINE_RESULT_NOT_ACTIVATED = 1,      // sign-in reply 222
    ONLINE_RESULT_REFUSED = 2,            // sign-in reply 333
    ONLINE_RESULT_NOT_REMEMBERED = 3,     // signed in, but the name could not be stored
    ONLINE_RESULT_BAD_ACCOUNT_DATA = 4,   // the reply's account data did not load
    ONLINE_RESULT_BAD_CREDENTIALS = 7,    // sign-in reply 14
    ONLINE_RESULT_NO_REPLY = 100,         // plus n: another short sign-in reply n
    ONLINE_RESULT_SYNC_SIGN_IN_INVALID = 148,
    ONLINE_RESULT_NOT_SIGNED_IN = 1000,
    ONLINE_RESULT_CANCELLED = 1001,
    ONLINE_RESULT_OTHER_USER = 1002,
};

// Event numbers of a session.
enum : int {
    ONLINE_EVENT_SIGN_IN = 0,
    ONLINE_EVENT_SIGN_IN_AGAIN = 1,
    ONLINE_EVENT_SYNC = 2,
    ONLINE_EVENT_PROJECT_UPLOAD_CHECK = 3,
    ONLINE_EVENT_PROJECT_UPLOAD = 4,
    ONLINE_EVENT_UPLOAD_CHECK = 5,
    ONLINE_EVENT_UPLOAD = 6,
    ONLINE_EVENT_DOWNLOAD = 7,
    ONLINE_EVENT_COUNT = 10,
};

// Request kinds given to the client (its finished callback hands them back).
enum : std::int32_t {
    ONLINE_REQUEST_SIGN_IN = 1,
    ONLINE_REQUEST_SYNC = 2,
    ONLINE_REQUEST_DOWNLOAD = 3,
    ONLINE_REQUEST_UPLOAD_CHECK = 4,
    ONLINE_REQUEST_UPLOAD = 5,
    ONLINE_REQUEST_PROJECT_UPLOAD_CHECK = 6,
    ONLINE_REQUEST_PROJECT_UPLOAD = 7,
};

// Result codes of the upload requests (besides those above).
enum : std::int32_t {
    ONLINE_RESULT_UPLOAD_EXISTS = 150,   // the check found items on the service
    ONLINE_RESULT_NOTHING_TO_CHECK = 1003,
};

// What an upload names on the service: the design's or project's identifier
// and whether it replaces the one there.
struct UPLOAD_DESCRIPTION {
    std::u16string id;
    bool replace = false;
};

// Bits of the sync request's kinds (the library index's list types).
enum : std::uint32_t {
    SYNC_KIND_DESIGNS = 0x01,
    SYNC_KIND_FONTS = 0x02,
    SYNC_KIND_PATTERNS = 0x04,
    SYNC_KIND_PATTERNS_SECOND = 0x08,
    SYNC_KIND_DESIGNS_2 = 0x10,
};

// The percentage `done` is of `total`, 0 while either is not positive, at
// most 100.
std::int32_t TransferPercent(double total, double done);

// Replies beyond this are cut off, and a cut reply counts as none.
constexpr std::size_t ONLINE_REPLY_LIMIT = 8u << 20;

class CQZ_MivoOnlineAccountSession {
public:
    // Made by the caller (tags: 1 download window and missing-designs
    // dialog, 2 sign-in window, 4 download manager, 5 main window and store
    // window), handed to one request and freed with DeleteRequestData after
    // its event fired, or at once when the request did not start.
    struct REQUEST_DATA {
        std::int32_t tag = 0;
        std::int32_t flags = 0;  // bit 0: remember the sign-in
        std::unique_ptr<CQZ_FilePath> file;
        bool asynchronous = true;
        std::int32_t result = 0;
        std::u16string text;
    };
    static constexpr std::int32_t REQUEST_REMEMBER = 1;
    static REQUEST_DATA* NewRequestData(std::int32_t tag);
    static void DeleteRequestData(REQUEST_DATA* request);

    explicit CQZ_MivoOnlineAccountSession(CQZ_MivoOnlineAccount* account);
    virtual ~CQZ_MivoOnlineAccountSession();
    CQZ_MivoOnlineAccountSession(const CQZ_MivoOnlineAccountSession&) = delete;
    CQZ_MivoOnlineAccountSession& operator=(const CQZ_MivoOnlineAccountSession&) = delete;

    virtual bool SetCredentials(const std::u16string& user, const std::u16string& password,
                                const std::string& hostValue);
    virtual bool SignInAgain(REQUEST_DATA* request);
    virtual bool SignIn(const std::u16string& user, const std::u16string& password,
                        const std::string& hostValue, REQUEST_DATA* request);
    virtual bool SendSignIn(const std::u16string& user, const std::u16string& password,
                            const std::string& hostValue, REQUEST_DATA* request);
    virtual bool Reset();
    // Appends the Base64 sign-in payload (it holds the password: it goes in
    // a request body, never in an address or a log).
    virtual bool BuildSignInToken(const std::u16string& user, const std::u16string& password,
                                  const std::string& hostValue, std::string& out);
    virtual bool CheckSync(std::uint32_t kinds, const std::vector<std::uint32_t>& ids,
                           CQZ_MivoDownloadManager* consumer, REQUEST_DATA* request);
    virtual bool IsSignedIn();
    virtual std::size_t OnData(const void* bytes, std::size_t size, std::size_t count);
    virtual std::size_t OnHeader(const void*, std::size_t size, std::size_t count) {
        return size * count;
    }
    virtual void OnProgress(double total, double done);
    // The client's report: uploads count here, downloads in the download
    // session.
    virtual void OnTransferProgress(double downloadTotal, double downloaded, double uploadTotal,
                                    double uploaded);
    virtual bool OnRequestFinished(std::int32_t kind, REQUEST_DATA* request);
    virtual void OnSignInFinished(REQUEST_DATA* request);
    virtual void OnSyncFinished(REQUEST_DATA* request);
    virtual void OnDownloadFinished(REQUEST_DATA*) {}
    virtual CQZ_InternetHttp_Curl* GetHttpClient();
    virtual bool Download(CQZ_MivoDownloadManagerItem*, REQUEST_DATA*) { return false; }
    virtual bool CancelDownload() { return false; }

    // Uploads (online/upload/upload_requests.cpp). The checks ask which of
    // the items the service holds already (existingItems); the uploads send
    // one file as a multipart form. The ...Now forms wait for the reply on
    // the caller's thread and fire no event.
    virtual bool CheckUpload(PUBLISH_BATCH& batch, const std::vector<PUBLISH_ITEM*>* items,
                             bool selectionMode, const std::vector<int>* selection);
    virtual bool CheckUploadNow(PUBLISH_BATCH& batch, const std::vector<PUBLISH_ITEM*>* items,
                                bool selectionMode, const std::vector<int>* selection);
    virtual bool Upload(const CQZ_FilePath& file, const UPLOAD_DESCRIPTION& description,
                        CQZ_MivoPublishProgress* sink);
    virtual bool UploadNow(const CQZ_FilePath& file, const UPLOAD_DESCRIPTION& description,
                           CQZ_MivoPublishProgress* sink);
    virtual bool CheckProjectUpload(const std::u16string& projectText, bool flag);
    virtual bool UploadProject(const CQZ_FilePath& file, const UPLOAD_DESCRIPTION& description,
                               CQZ_MivoPublishProgress* sink);
    virtual bool OnUploadCheckFinished(REQUEST_DATA* request);
    virtual bool OnUploadFinished(REQUEST_DATA* request);
    virtual bool OnProjectUploadCheckFinished(REQUEST_DATA* request);
    virtual bool OnProjectUploadFinished(REQUEST_DATA* request);

    TQZ_Event<REQUEST_DATA*>& Event(int index) { return events[index]; }
    std::int32_t GetStatus() const { return status; }
    const std::string& GetReply() const { return reply; }
    CQZ_MivoOnlineAccount* GetAccount() const { return account; }
    const std::u16string& GetUserName() const { return userName; }
    const std::u16string& GetPassword() const { return password; }
    const std::string& GetHostValue() const { return hostValue; }
    // Waits for a request running on the client's worker (not from it).
    void WaitForRequest();
    // Ends the running request at once, from any thread (a sign-in waited
    // for on another thread too): its finished callback still comes, with
    // no reply. False when there is no client.
    bool CancelRequest();

    CQZ_MivoDownloadManager* syncConsumer = nullptr;
    TQZ_Event<REQUEST_DATA*> events[ONLINE_EVENT_COUNT];
    CQZ_LogFile log;
    CQZ_MivoPublishProgress* progress = nullptr;
    // Filled by the upload checks: 0-based positions of the checked items
    // that the service holds already.
    std::vector<std::int32_t> existingItems;
    // The enciphered copy of the design being uploaded: a private file of its
    // own, deleted when its upload ends.
    CQZ_FilePath uploadFile;

protected:
    // Deletes the client (a running request is cancelled first).
    void DropHttpClient();
    // Installs the data and finished callbacks for the next request.
    void InstallCallbacks(bool withProgress);
    // The reply as a service answer: false after a transfer error, a status
    // other than 200 or a reply past the limit.
    bool ReplyUsable() const;
    // Starts the upload check's request; the body is built from the items.
    bool SendUploadCheck(PUBLISH_BATCH& batch, const std::vector<PUBLISH_ITEM*>* items,
                         bool selectionMode, const std::vector<int>* selection, bool wait);
    // Enciphers the design into a fresh private file and fills the form;
    // false (and no file left) when a step fails.
    bool PrepareUpload(const CQZ_FilePath& file, const UPLOAD_DESCRIPTION& description);
    void DeleteUploadFile();
    // What every upload does first: false when nobody is signed in or the
    // file is missing; otherwise the progress sink and a fresh reply.
    bool BeginUpload(const CQZ_FilePath& file, CQZ_MivoPublishProgress* sink);
    // Posts the filled form to `path` on the worker; false (the form's file
    // deleted, status "no reply") when the request could not start.
    bool PostUploadForm(std::int32_t requestKind, const char* path);

    CQZ_MivoOnlineAccount* account;
    // Changed (made, or reset) only under httpMutex, which CancelRequest
    // takes: the client may be replaced on a thread that signs in.
    std::unique_ptr<CQZ_InternetHttp_Curl> http;
    std::mutex httpMutex;
    std::u16string userName;
    std::u16string password;
    std::string hostValue;
    std::string reply;
    bool replyCut = false;
    std::int32_t status = ONLINE_RESULT_NO_REPLY;
    bool signInAgain = false;
};
