// The HTTP client on libcurl's easy interface.
#include "device/http/internet_http.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "device/http/curl_library.h"
#include "foundation/text/log_file.h"
#include "foundation/text/wide_string.h"

namespace {

CURL* Easy(void* handle) {
    return static_cast<CURL*>(handle);
}

std::size_t ForwardWrite(char* data, std::size_t size, std::size_t count, void* client) {
    return static_cast<CQZ_InternetHttp_Curl*>(client)->OnWrite(data, size, count);
}

std::size_t ForwardHeader(char* data, std::size_t size, std::size_t count, void* client) {
    return static_cast<CQZ_InternetHttp_Curl*>(client)->OnHeader(data, size, count);
}

int ForwardProgress(void* client, curl_off_t downloadTotal, curl_off_t downloaded,
                    curl_off_t uploadTotal, curl_off_t uploaded) {
    return static_cast<CQZ_InternetHttp_Curl*>(client)->OnProgress(
        static_cast<double>(downloadTotal), static_cast<double>(downloaded),
        static_cast<double>(uploadTotal), static_cast<double>(uploaded));
}

std::string Utf8Of(const std::u16string& text) {
    CQZ_String converted;
    converted.Assign(text);
    return converted.ToUtf8String();
}

std::string EscapeComponent(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

// Strips blanks on both ends.
std::string Trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// ASCII case only: header names are ASCII, and the user's locale must not
// change what matches.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameNameAnyCase(const std::string& name, const char* wanted) {
    std::size_t i = 0;
    for (; wanted[i] != 0; ++i) {
        if (i >= name.size() || AsciiLower(name[i]) != AsciiLower(wanted[i])) return false;
    }
    return i == name.size();
}

// The first entry of the final response: the one after its status line.
std::size_t FinalResponseStart(const HTTP_HEADER_LIST& headers) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < headers.entries.size(); ++i)
        if (headers.entries[i].name.rfind("HTTP/", 0) == 0) start = i + 1;
    return start;
}

}  // namespace

void InitNameValuePair(HTTP_FORM_FIELD& field) {
    field = HTTP_FORM_FIELD{};
}

void ClearNameValueList(HTTP_FORM_FIELD_LIST& list) {
    list.clear();
}

void HTTP_HEADER_LIST::Clear() {
    entries.clear();
    filling = false;
    state = 0;
    carriageReturns = 0;
}

void HTTP_HEADER_LIST::Feed(const char* data, std::size_t length) {
    if (!filling) {
        entries.emplace_back();
        filling = true;
        state = 0;
    }
    std::string collected;
    auto flush = [&] {
        HTTP_HEADER_ENTRY& entry = entries.back();
        (state == 0 ? entry.name : entry.value) += collected;
        collected.clear();
    };
    for (std::size_t i = 0; i < length; ++i) {
        const char c = data[i];
        if (c == '\r') {
            ++carriageReturns;
        } else if (c == '\n') {
            // A bare line feed does not end the line.
            if (carriageReturns == 0) continue;
            flush();
            carriageReturns = 0;
            entries.emplace_back();
            state = 0;
        } else if (c == ':' && state == 0) {
            flush();
            state = 1;
        } else {
            collected.push_back(c);
        }
    }
    flush();
}

bool GetContentDispositionFileName(const HTTP_HEADER_LIST& headers, std::u16string& fileName) {
    for (std::size_t i = FinalResponseStart(headers); i < headers.entries.size(); ++i) {
        const HTTP_HEADER_ENTRY& entry = headers.entries[i];
        if (!SameNameAnyCase(entry.name, "Content-Disposition")) continue;
        std::size_t at = entry.value.find("filename=\"");
        std::size_t skip = 10;
        if (at == std::string::npos) {
            at = entry.value.find("filename=");
            skip = 9;
        }
        if (at == std::string::npos) continue;
        std::string name = entry.value.substr(at + skip);
        const std::size_t quote = name.rfind('"');
        if (quote != std::string::npos) name.erase(quote);
        // The server names the file; only its last part is kept, so a name
        // cannot reach outside the folder the caller saves into.
        const std::size_t slash = name.find_last_of("/\\");
        if (slash != std::string::npos) name.erase(0, slash + 1);
        std::string safe;
        for (unsigned char c : name)
            if (c >= 0x20 && c != 0x7F && c != ':') safe.push_back(static_cast<char>(c));
        safe = Trimmed(safe);
        if (safe.empty() || safe == "." || safe == "..") return false;
        CQZ_String wide;
        wide.AssignUtf8(safe.c_str());
        fileName = wide.c_str();
        return true;
    }
    return false;
}

bool GetContentLength(const HTTP_HEADER_LIST& headers, std::uint64_t& length) {
    for (std::size_t i = FinalResponseStart(headers); i < headers.entries.size(); ++i) {
        const HTTP_HEADER_ENTRY& entry = headers.entries[i];
        if (!SameNameAnyCase(entry.name, "Content-Length")) continue;
        const std::string digits = Trimmed(entry.value);
        if (digits.empty() || digits.size() > 19) return false;
        std::uint64_t value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
        length = value;
        return true;
    }
    return false;
}

bool GetContentType(const HTTP_HEADER_LIST& headers, std::string& mediaType) {
    for (std::size_t i = FinalResponseStart(headers); i < headers.entries.size(); ++i) {
        const HTTP_HEADER_ENTRY& entry = headers.entries[i];
        if (!SameNameAnyCase(entry.name, "Content-Type")) continue;
        std::string type = Trimmed(entry.value.substr(0, entry.value.find(';')));
        for (char& c : type)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (type.empty()) return false;
        mediaType = type;
        return true;
    }
    return false;
}

std::string EscapePostFields(const char* text) {
    std::string out;
    if (!text) return out;
    std::string part;
    for (const char* p = text;; ++p) {
        if (*p == '&' || *p == '=' || *p == 0) {
            out += EscapeComponent(part);
            part.clear();
            if (*p == 0) break;
            out.push_back(*p);
        } else {
            part.push_back(*p);
        }
    }
    return out;
}

std::string EncodeFormPairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out;
    for (const auto& [name, value] : pairs) {
        if (!out.empty()) out.push_back('&');
        out += EscapeComponent(name);
        out.push_back('=');
        out += EscapeComponent(value);
    }
    return out;
}

CQZ_InternetHttp::~CQZ_InternetHttp() {
    ReleaseWorker();
}

void CQZ_InternetHttp::ReleaseWorker() {
    // Ended from its own finished callback: the worker only returns after
    // that, touching nothing of this object, so it is let go.
    if (OnWorkerThread()) {
        worker.detach();
        return;
    }
    JoinWorker();
}

void CQZ_InternetHttp::JoinWorker() {
    if (worker.joinable() && !OnWorkerThread()) worker.join();
}

bool CQZ_InternetHttp::OnWorkerThread() const {
    return worker.joinable() && worker.get_id() == std::this_thread::get_id();
}

void CQZ_InternetHttp::NotifyDone() {
    if (doneCallback) doneCallback(requestId, requestData, doneContext);
}

void CQZ_InternetHttp::NotifyFormDone() {
    if (formDoneCallback) formDoneCallback(requestId, requestData, formDoneContext);
}

// The library's sockets, known to the client so that Cancel can end a
// transfer that waits on one: shutting it down wakes the library at once.
struct HttpSocketHooks {
    static curl_socket_t Open(void* context, curlsocktype, curl_sockaddr* address) {
        auto* client = static_cast<CQZ_InternetHttp_Curl*>(context);
        const int socket =
            ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        if (socket < 0) return CURL_SOCKET_BAD;
        std::lock_guard<std::mutex> lock(client->socketsMutex);
        client->openSockets.push_back(socket);
        // A Cancel that came before the connection was made ends it too.
        if (client->cancelled) ::shutdown(socket, SHUT_RDWR);
        return socket;
    }
    static int Close(void* context, curl_socket_t socket) {
        auto* client = static_cast<CQZ_InternetHttp_Curl*>(context);
        // Closed under the lock: Cancel never shuts down a number that has
        // meanwhile been given to another file.
        std::lock_guard<std::mutex> lock(client->socketsMutex);
        auto& open = client->openSockets;
        open.erase(std::remove(open.begin(), open.end(), socket), open.end());
        return ::close(socket);
    }
};

CQZ_InternetHttp_Curl::~CQZ_InternetHttp_Curl() {
    // The worker uses the handle: it ends before the handle goes, and a
    // transfer it waits on ends now rather than when the server pleases.
    Cancel();
    ReleaseWorker();
    Cleanup();
}

bool CQZ_InternetHttp_Curl::Init() {
    Cleanup();
    std::string why;
    curl = GetCurlLibrary(&why);
    if (!curl) {
        std::snprintf(errorText, sizeof errorText, "%s", why.c_str());
        return false;
    }
    CURL* easy = curl->easyInit();
    if (!easy) return false;
    handle = easy;
    errorText[0] = 0;
    // The cookie engine on, no cookie file read or written.
    curl->easySetopt(easy, CURLOPT_COOKIEFILE, "");
    curl->easySetopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl->easySetopt(easy, CURLOPT_HEADER, 0L);
    curl->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easySetopt(easy, CURLOPT_MAXREDIRS, 20L);
    curl->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easySetopt(easy, CURLOPT_WRITEFUNCTION, &ForwardWrite);
    curl->easySetopt(easy, CURLOPT_WRITEDATA, this);
    curl->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easySetopt(easy, CURLOPT_OPENSOCKETFUNCTION, &HttpSocketHooks::Open);
    curl->easySetopt(easy, CURLOPT_OPENSOCKETDATA, this);
    curl->easySetopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &HttpSocketHooks::Close);
    curl->easySetopt(easy, CURLOPT_CLOSESOCKETDATA, this);
    // The cancel flag is read by the progress function, which runs during
    // every request (name look-ups included), not only those that report.
    curl->easySetopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl->easySetopt(easy, CURLOPT_XFERINFOFUNCTION, &ForwardProgress);
    curl->easySetopt(easy, CURLOPT_XFERINFODATA, this);
    // The account services carry passwords: the server must prove who it is.
    curl->easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) curl->easySetopt(easy, CURLOPT_CAINFO, caFile.c_str());
    return true;
}

bool CQZ_InternetHttp_Curl::Cleanup() {
    if (handle) curl->easyCleanup(Easy(handle));
    handle = nullptr;
    return true;
}

bool CQZ_InternetHttp_Curl::SetUrl(const char* base, const char* path) {
    if (!handle || !base) return false;
    std::string url = base;
    if (path) url += path;
    return curl->easySetopt(Easy(handle), CURLOPT_URL, url.c_str()) == CURLE_OK;
}

bool CQZ_InternetHttp_Curl::SetPostFields(const char* text, std::uint32_t flags) {
    if (!handle) return false;
    postBody = (flags & 1) ? EscapePostFields(text) : std::string(text ? text : "");
    curl->easySetopt(Easy(handle), CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody.size()));
    return curl->easySetopt(Easy(handle), CURLOPT_POSTFIELDS, postBody.c_str()) == CURLE_OK;
}

bool CQZ_InternetHttp_Curl::SetOption(std::int32_t option) {
    if (!handle) return false;
    if (option == 1) curl->easySetopt(Easy(handle), CURLOPT_HTTPGET, 1L);
    return true;
}

bool CQZ_InternetHttp_Curl::PerformAsync(std::int32_t id, std::uint32_t flags, void* data) {
    JoinWorker();
    requestId = id;
    requestFlags = flags;
    requestData = data;
    cancelled = false;
    if ((flags & HTTP_REQUEST_WORKER) && !OnWorkerThread()) {
        worker = std::thread([this] { RunRequest(); });
        return true;
    }
    RunRequest();
    return true;
}

bool CQZ_InternetHttp_Curl::Perform() {
    cancelled = false;
    return RunRequest();
}

void CQZ_InternetHttp_Curl::SetTimeLimits() {
    CURL* easy = Easy(handle);
    curl->easySetopt(easy, CURLOPT_TIMEOUT, static_cast<long>(std::max(timeoutSeconds, 0)));
    curl->easySetopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(std::max(connectTimeoutSeconds, 0)));
    const bool lowSpeed = lowSpeedBytesPerSecond > 0 && lowSpeedSeconds > 0;
    curl->easySetopt(easy, CURLOPT_LOW_SPEED_LIMIT, lowSpeed ? static_cast<long>(lowSpeedBytesPerSecond) : 0L);
    curl->easySetopt(easy, CURLOPT_LOW_SPEED_TIME, lowSpeed ? static_cast<long>(lowSpeedSeconds) : 0L);
    curl->easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxReplyBytes));
    receivedBytes = 0;
    replyTooLong = false;
    startedAt = std::chrono::steady_clock::now();
}

void CQZ_InternetHttp_Curl::KeepResult(int result) {
    long status = 0;
    curl->easyGetinfo(Easy(handle), CURLINFO_RESPONSE_CODE, &status);
    // A cancelled transfer may end in the error its shut-down connection
    // gave; it is told as the abort it is.
    if (result != CURLE_OK && cancelled) {
        result = CURLE_ABORTED_BY_CALLBACK;
        if (errorText[0] == 0) std::snprintf(errorText, sizeof errorText, "%s", "Cancelled");
    }
    // The library's own words name neither limit.
    limitMet = false;
    if (result == CURLE_FILESIZE_EXCEEDED || (result == CURLE_WRITE_ERROR && replyTooLong)) {
        limitMet = true;
        result = CURLE_FILESIZE_EXCEEDED;
        std::snprintf(errorText, sizeof errorText, "The reply is larger than %llu bytes",
                      static_cast<unsigned long long>(maxReplyBytes));
    } else if (result == CURLE_OPERATION_TIMEDOUT && timeoutSeconds > 0 &&
               std::chrono::steady_clock::now() - startedAt >=
                   std::chrono::seconds(timeoutSeconds)) {
        limitMet = true;
        std::snprintf(errorText, sizeof errorText, "The request took longer than %d seconds",
                      static_cast<int>(timeoutSeconds));
    }
    transferError = static_cast<std::int32_t>(result);
    responseStatus = static_cast<std::int32_t>(status);
}

bool CQZ_InternetHttp_Curl::RunRequest() {
    if (!handle) return false;
    CURL* easy = Easy(handle);
    errorText[0] = 0;
    transferError = 0;
    responseStatus = 0;
    if (requestFlags & HTTP_REQUEST_HEADERS) {
        headers.Clear();
        curl->easySetopt(easy, CURLOPT_HEADERFUNCTION, &ForwardHeader);
        curl->easySetopt(easy, CURLOPT_HEADERDATA, this);
    }
    forwardProgress = (requestFlags & HTTP_REQUEST_PROGRESS) != 0;
    SetTimeLimits();
    KeepResult(cancelled ? CURLE_ABORTED_BY_CALLBACK : curl->easyPerform(easy));
    forwardProgress = false;
    curl->easySetopt(easy, CURLOPT_HEADERFUNCTION, nullptr);
    curl->easySetopt(easy, CURLOPT_HEADERDATA, nullptr);
    // Logged first: the finished callback may end the client's owner.
    const std::int32_t result = transferError;
    if (result != CURLE_OK && log) {
        log->Printf("CURL Err: %d", static_cast<int>(result));
        log->Printf("%s", errorText);
    }
    NotifyDone();
    return result == CURLE_OK;
}

bool CQZ_InternetHttp_Curl::PostFormAsync(std::int32_t id, std::uint32_t flags, void* data) {
    JoinWorker();
    requestId = id;
    requestFlags = flags;
    requestData = data;
    cancelled = false;
    if ((flags & HTTP_REQUEST_WORKER) && !OnWorkerThread()) {
        worker = std::thread([this] {
            RunForm();
            NotifyFormDone();
        });
        return true;
    }
    RunForm();
    NotifyFormDone();
    return true;
}

bool CQZ_InternetHttp_Curl::RunForm() {
    if (!handle) return false;
    CURL* easy = Easy(handle);
    curl_mime* form = curl->mimeInit(easy);
    for (const auto& field : formFields) {
        curl_mimepart* part = curl->mimeAddpart(form);
        const std::string name = Utf8Of(field->name);
        const std::string value = Utf8Of(field->value);
        curl->mimeName(part, name.c_str());
        if (field->kind == HTTP_FIELD_FILE)
            curl->mimeFiledata(part, value.c_str());
        else
            curl->mimeData(part, value.data(), value.size());
    }
    curl_slist* extra = curl->slistAppend(nullptr, "Expect:");
    curl->easySetopt(easy, CURLOPT_HTTPHEADER, extra);
    curl->easySetopt(easy, CURLOPT_MIMEPOST, form);
    errorText[0] = 0;
    transferError = 0;
    responseStatus = 0;
    forwardProgress = true;
    SetTimeLimits();
    // Read by the finished callback like those of the plain requests.
    KeepResult(cancelled ? CURLE_ABORTED_BY_CALLBACK : curl->easyPerform(easy));
    forwardProgress = false;
    curl->easySetopt(easy, CURLOPT_MIMEPOST, nullptr);
    curl->easySetopt(easy, CURLOPT_HTTPHEADER, nullptr);
    curl->mimeFree(form);
    curl->slistFreeAll(extra);
    return true;
}

bool CQZ_InternetHttp_Curl::PostForm() {
    cancelled = false;
    RunForm();
    NotifyFormDone();
    return true;
}

bool CQZ_InternetHttp_Curl::PostFormNow() {
    cancelled = false;
    RunForm();
    return true;
}

bool CQZ_InternetHttp_Curl::Cancel() {
    if (!handle) return false;
    cancelled = true;
    std::lock_guard<std::mutex> lock(socketsMutex);
    for (int socket : openSockets) ::shutdown(socket, SHUT_RDWR);
    return true;
}

std::size_t CQZ_InternetHttp_Curl::OnWrite(const char* data, std::size_t size, std::size_t count) {
    const std::size_t length = size * count;
    if (maxReplyBytes > 0 && length > maxReplyBytes - std::min(receivedBytes, maxReplyBytes)) {
        // Nothing past the limit is handed on; a short answer ends the transfer.
        replyTooLong = true;
        return 0;
    }
    receivedBytes += length;
    if (writeCallback) writeCallback(data, length, writeContext);
    return length;
}

std::size_t CQZ_InternetHttp_Curl::OnHeader(const char* data, std::size_t size, std::size_t count) {
    headers.Feed(data, size * count);
    return size * count;
}

int CQZ_InternetHttp_Curl::OnProgress(double downloadTotal, double downloaded, double uploadTotal,
                                      double uploaded) {
    if (cancelled) return -1;
    if (forwardProgress && progressCallback)
        progressCallback(downloadTotal, downloaded, uploadTotal, uploaded, progressContext);
    return 0;
}
