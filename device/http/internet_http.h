#pragma once
// CQZ_InternetHttp: the HTTP client of the online account services, and
// CQZ_InternetHttp_Curl, its libcurl implementation (the library loaded by
// the first Init, which without it fails with the reason in the error text).
// A request is a plain one (GET, or POST of a prepared body) or a multipart
// form post; it runs on the caller's thread or on a worker, and reports its
// body, progress and end through callbacks. The server's certificate and
// host name are verified.
//
// No transfer waits for ever: a connection not made within 30 seconds fails,
// and so does a transfer that moves fewer than 10 bytes a second for 60
// seconds in a row (a server that accepts and never answers, or answers a
// byte at a time). A request may have a limit on its whole time and on the
// size of its reply too: past either it ends at once, with an error that
// says which. Cancel, and deleting the client, end a running transfer at
// once, whatever flags it was started with.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/files/file_path.h"

class CQZ_LogFile;
struct CURL_LIBRARY;

enum : std::uint32_t {
    HTTP_REQUEST_HEADERS = 1,   // collect the response headers
    HTTP_REQUEST_PROGRESS = 2,  // report progress (and allow cancelling)
    HTTP_REQUEST_WORKER = 4,    // run on a worker thread
};

// The time limits every client starts with.
constexpr std::int32_t kHttpConnectTimeoutSeconds = 30;
constexpr std::int32_t kHttpLowSpeedBytesPerSecond = 10;
constexpr std::int32_t kHttpLowSpeedSeconds = 60;

enum : std::int32_t {
    HTTP_FIELD_TEXT = 0,
    HTTP_FIELD_FILE = 1,  // the value is the path of a file to upload
};

struct HTTP_FORM_FIELD {
    std::u16string name;
    std::u16string value;
    CQZ_FilePath path;
    std::int32_t kind = HTTP_FIELD_TEXT;
};
using HTTP_FORM_FIELD_LIST = std::vector<std::unique_ptr<HTTP_FORM_FIELD>>;

// An empty field (empty texts and path, kind 0).
void InitNameValuePair(HTTP_FORM_FIELD& field);
void ClearNameValueList(HTTP_FORM_FIELD_LIST& list);

struct HTTP_HEADER_ENTRY {
    std::string name;
    std::string value;
};

// The response headers as they arrive, line by line, over any block split.
struct HTTP_HEADER_LIST {
    std::vector<HTTP_HEADER_ENTRY> entries;
    bool filling = false;  // the last entry is being filled
    std::int32_t state = 0;  // 0 name, 1 value
    std::int32_t carriageReturns = 0;

    void Clear();
    void Feed(const char* data, std::size_t length);
};

// Both look-ups read the headers of the final response only (those after the
// last status line, so a redirection's own headers never count) and match
// header names in any case (HTTP/2 sends them in lower case).
//
// The file name a "Content-Disposition" header names, reduced to a base name
// that is safe to use in a folder: no folder parts, no control characters, not
// "." or "..". False when no header names one or nothing usable is left.
bool GetContentDispositionFileName(const HTTP_HEADER_LIST& headers, std::u16string& fileName);
// The first "Content-Length" as an unsigned number; false when absent or not
// a number.
bool GetContentLength(const HTTP_HEADER_LIST& headers, std::uint64_t& length);
// The media type of the first "Content-Type" ("text/html"), in lower case
// without its parameters; false when absent or empty.
bool GetContentType(const HTTP_HEADER_LIST& headers, std::string& mediaType);

using HttpWriteCallback = void (*)(const void* data, std::size_t count, void* context);
using HttpProgressCallback = void (*)(double downloadTotal, double downloaded, double uploadTotal,
                                      double uploaded, void* context);
using HttpDoneCallback = void (*)(std::int32_t requestId, void* requestData, void* context);

class CQZ_InternetHttp {
public:
    CQZ_InternetHttp() = default;
    virtual ~CQZ_InternetHttp();
    CQZ_InternetHttp(const CQZ_InternetHttp&) = delete;
    CQZ_InternetHttp& operator=(const CQZ_InternetHttp&) = delete;

    virtual bool Init() { return true; }
    virtual bool Cleanup() { return true; }
    virtual void* GetHandle() { return nullptr; }
    virtual bool SetUrl(const char*, const char*) { return false; }
    // With flag 1 every name and value between the "&" and "=" separators is
    // URL-escaped; a value that itself holds "&" or "=" needs EncodeFormPairs.
    virtual bool SetPostFields(const char*, std::uint32_t) { return false; }
    virtual bool SetOption(std::int32_t) { return false; }
    virtual bool PerformAsync(std::int32_t, std::uint32_t, void*) { return false; }
    virtual bool Perform() { return false; }
    virtual bool PostFormAsync(std::int32_t, std::uint32_t, void*) { return false; }
    virtual bool PostForm() { return false; }
    virtual bool PostFormNow() { return false; }
    virtual bool Cancel() { return false; }
    virtual void NotifyDone();
    virtual void NotifyFormDone();

    // Waits for a worker started by an asynchronous call (nothing when called
    // on that worker itself).
    void JoinWorker();
    // True on the thread of the running worker: a request started there (from
    // a finished callback) runs on it at once instead of on a new worker.
    bool OnWorkerThread() const;
    // Before the client goes: waits for the worker, or, called on the worker
    // itself (from its finished callback), lets it finish on its own.
    void ReleaseWorker();
    bool IsCancelled() const { return cancelled.load(); }

    HttpWriteCallback writeCallback = nullptr;
    void* writeContext = nullptr;
    HttpProgressCallback progressCallback = nullptr;
    void* progressContext = nullptr;
    HttpDoneCallback doneCallback = nullptr;
    void* doneContext = nullptr;
    HttpDoneCallback formDoneCallback = nullptr;
    void* formDoneContext = nullptr;
    CQZ_LogFile* log = nullptr;
    HTTP_FORM_FIELD_LIST formFields;
    HTTP_HEADER_LIST headers;
    std::int32_t timeoutSeconds = 0;  // of the whole request; 0: none
    // The most reply bytes a request takes (0: no limit); a reply that
    // announces more is refused before its body, one that runs past it is
    // cut off there and fails.
    std::uint64_t maxReplyBytes = 0;
    // A connection not made in this time fails (0: the library's own limit).
    std::int32_t connectTimeoutSeconds = kHttpConnectTimeoutSeconds;
    // A transfer slower than this many bytes a second for that many seconds
    // in a row fails (0: no such limit).
    std::int32_t lowSpeedBytesPerSecond = kHttpLowSpeedBytesPerSecond;
    std::int32_t lowSpeedSeconds = kHttpLowSpeedSeconds;
    std::int32_t requestId = 0;
    std::uint32_t requestFlags = 0;
    void* requestData = nullptr;
    // Set by the user-interface thread, read by the worker's progress report.
    std::atomic<bool> cancelled{false};
    // Of the last request, set before its finished callback: the transfer's
    // error (0 none) and the final response's status (0 without a response).
    std::int32_t transferError = 0;
    std::int32_t responseStatus = 0;
    // The last request ended at its time or size limit (the error text says which).
    bool limitMet = false;

protected:
    std::thread worker;
};

class CQZ_InternetHttp_Curl : public CQZ_InternetHttp {
public:
    ~CQZ_InternetHttp_Curl() override;

    bool Init() override;
    bool Cleanup() override;
    void* GetHandle() override { return handle; }
    bool SetUrl(const char* base, const char* path) override;
    bool SetPostFields(const char* text, std::uint32_t flags) override;
    bool SetOption(std::int32_t option) override;
    bool PerformAsync(std::int32_t id, std::uint32_t flags, void* data) override;
    bool Perform() override;
    bool PostFormAsync(std::int32_t id, std::uint32_t flags, void* data) override;
    bool PostForm() override;
    bool PostFormNow() override;
    // Ends the running transfer at once (its connection is shut down) from
    // any thread; false without a handle.
    bool Cancel() override;

    virtual std::size_t OnWrite(const char* data, std::size_t size, std::size_t count);
    virtual std::size_t OnHeader(const char* data, std::size_t size, std::size_t count);
    virtual int OnProgress(double downloadTotal, double downloaded, double uploadTotal,
                           double uploaded);

    // The certificate authorities to trust instead of the system's (tests).
    std::string caFile;
    const char* GetErrorText() const { return errorText; }

private:
    friend struct HttpSocketHooks;
    // The request itself; the public calls clear the cancel flag first, the
    // asynchronous ones before their worker starts (a Cancel right after
    // them must not be lost).
    bool RunRequest();
    bool RunForm();
    void SetTimeLimits();
    // The transfer's result, a cancelled one told as such.
    void KeepResult(int result);

    char errorText[256] = {};
    // Reply bytes of the running request, for the size limit.
    std::uint64_t receivedBytes = 0;
    bool replyTooLong = false;
    std::chrono::steady_clock::time_point startedAt;
    // The library's open connections, shut down by Cancel.
    std::mutex socketsMutex;
    std::vector<int> openSockets;
    bool forwardProgress = false;
    const CURL_LIBRARY* curl = nullptr;  // loaded by Init
    void* handle = nullptr;              // CURL*
    std::string postBody;
};

// The body text with each name and value of its "name=value&..." pairs
// URL-escaped (flag 1 of SetPostFields).
std::string EscapePostFields(const char* text);
// A body of "name=value" pairs joined by "&", each name and value
// URL-escaped, so a value holding "&" or "=" arrives as one value.
std::string EncodeFormPairs(const std::vector<std::pair<std::string, std::string>>& pairs);
