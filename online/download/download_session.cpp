#include "online/download/download_session.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/files/program_folders.h"
#include "online/account/online_account.h"
#include "online/account/online_protocol.h"
#include "online/download/download_item.h"
#include "ui/progress/progress_reports.h"
#include "platform/text/utf.h"

namespace {

// The status of the final response, from its status line; 0 before one.
int FinalStatus(const HTTP_HEADER_LIST& headers) {
    int status = 0;
    for (const HTTP_HEADER_ENTRY& entry : headers.entries) {
        if (entry.name.rfind("HTTP/", 0) != 0) continue;
        const std::size_t space = entry.name.find(' ');
        status = space == std::string::npos ? 0 : std::atoi(entry.name.c_str() + space + 1);
    }
    return status;
}

// Whether the reply is a web page: an error page that a server or a proxy
// sends in place of the file, with the file's name or without. The store's
// files (designs, fonts, patterns, projects) are never pages.
bool IsWebPage(const HTTP_HEADER_LIST& headers, const void* bytes, std::size_t size) {
    std::string type;
    if (GetContentType(headers, type) && (type == "text/html" || type == "application/xhtml+xml"))
        return true;
    const auto* text = static_cast<const char*>(bytes);
    std::size_t at = 0;
    while (at < size && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' ||
                         text[at] == '\n'))
        ++at;
    for (const std::string_view start : {std::string_view("<!doctype html"),
                                         std::string_view("<html")}) {
        if (size - at < start.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < start.size() && same; ++i) {
            char c = text[at + i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            same = c == start[i];
        }
        if (same) return true;
    }
    return false;
}

// The store's refusal as the list shows it: its first line, printable
// characters only; the status when it says nothing.
std::u16string RefusalReason(const std::string& text, int status) {
    std::string line;
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            if (!line.empty()) break;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        line += byte >= 0x20 && byte != 0x7f ? c : ' ';
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.size() > 80) line = line.substr(0, 77) + "...";
    const std::u16string words = platform::Utf8ToUtf16(line);
    if (!words.empty()) return words;
    return status != 0 && status != 200
               ? u"refused by the store (" + platform::Utf8ToUtf16(std::to_string(status)) + u")"
               : u"refused by the store";
}

}  // namespace

CQZ_MivoOnlineAccountSessionDownload::CQZ_MivoOnlineAccountSessionDownload(
    CQZ_MivoOnlineAccount* owner)
    : CQZ_MivoOnlineAccountSession(owner) {
    if (owner) {
        CQZ_MivoOnlineAccountSession& main = owner->GetSession();
        SetCredentials(main.GetUserName(), main.GetPassword(), main.GetHostValue());
    }
}

CQZ_MivoOnlineAccountSessionDownload::~CQZ_MivoOnlineAccountSessionDownload() {
    DropHttpClient();
    CloseOutput();
}

bool CQZ_MivoOnlineAccountSessionDownload::RunsOnThisThread() const {
    return http && http->OnWorkerThread();
}

bool CQZ_MivoOnlineAccountSessionDownload::Download(CQZ_MivoDownloadManagerItem* target,
                                                    REQUEST_DATA* request) {
    written = 0;
    item = target;
    if (!item) {
        status = ONLINE_RESULT_NOT_SIGNED_IN;
        return false;
    }
    status = ONLINE_RESULT_NOT_SIGNED_IN;
    reply.clear();
    replyCut = false;
    CQZ_InternetHttp_Curl* client = GetHttpClient();
    if (!client || !account) {
        item->SetState(DOWNLOAD_FAILED);
        return false;
    }
    const std::uint32_t number = account->GetDataStore().GetUserNumber() + DOWNLOAD_USER_NUMBER_OFFSET;
    const std::string body = "v1=" + std::to_string(number) + "&v2=" + std::to_string(item->GetId()) +
                             "&v3=" + std::to_string(item->GetK()) +
                             "&v4=" + platform::Utf16ToUtf8(item->GetFileType());
    InstallCallbacks(true);
    // The order says how large the file is; a reply far larger is no file
    // of the order. The margin leaves room for a design the store changed
    // after the order was made.
    const ONLINE_SERVICE_SETTINGS& settings = OnlineServiceSettings();
    client->timeoutSeconds = settings.downloadRequestSeconds;
    client->maxReplyBytes = item->GetSize() > 0
                                ? 2 * static_cast<std::uint64_t>(item->GetSize()) + (1u << 20)
                                : settings.downloadSizeCap;
    const std::string origin = account->GetServiceAddress();
    client->SetUrl(origin.c_str(), "/account/share/share_download.php");
    client->SetPostFields(body.c_str(), 0);
    CloseOutput();
    fileMode = true;
    refused = false;
    fileName.clear();
    refusalText.clear();
    refusalReason.clear();
    item->SetFailureReason(u"");
    tempPath.SetPath(u"");
    item->SetState(DOWNLOAD_DOWNLOADING);
    if (cancelRequested) client->Cancel();
    if (!client->PerformAsync(ONLINE_REQUEST_DOWNLOAD,
                              HTTP_REQUEST_HEADERS | HTTP_REQUEST_PROGRESS | HTTP_REQUEST_WORKER,
                              request)) {
        item->SetState(DOWNLOAD_FAILED);
        return false;
    }
    return true;
}

bool CQZ_MivoOnlineAccountSessionDownload::CancelDownload() {
    cancelRequested = true;
    if (!http) return false;
    return http->Cancel();
}

void CQZ_MivoOnlineAccountSessionDownload::OnProgress(double total, double done) {
    if (!item) return;
    item->SetProgress(done > 0 && total > 0 ? TransferPercent(total, done) : 0);
}

void CQZ_MivoOnlineAccountSessionDownload::OnTransferProgress(double downloadTotal,
                                                              double downloaded, double,
                                                              double) {
    // A cancel that came while the sign-in ran reaches this transfer too.
    if (cancelRequested && http) http->Cancel();
    OnProgress(downloadTotal, downloaded);
}

std::size_t CQZ_MivoOnlineAccountSessionDownload::OnData(const void* bytes, std::size_t size,
                                                         std::size_t count) {
    if (!fileMode) return CQZ_MivoOnlineAccountSession::OnData(bytes, size, count);
    const std::size_t total = size * count;
    if (output == nullptr && !refused) {
        // Only a 200 reply that names its file, and is no web page, is written.
        refused = true;
        // Why not, when not: the store's own words for a reply that is no
        // file, else what was wrong with the file.
        refusalReason.clear();
        const int status = http ? FinalStatus(http->headers) : 0;
        if (http && IsWebPage(http->headers, bytes, total)) {
            refusalReason = status == 200 ? u"the store sent a web page instead of the file"
                                          : RefusalReason(std::string(), status);
        } else if (status == 200 && GetContentDispositionFileName(http->headers, fileName)) {
            if (!IsSafeEntryName(fileName) || !MakeTempFilePath(tempPath, fileName.c_str(), true)) {
                refusalReason = u"the file's name cannot be used";
            } else if ((output = std::fopen(tempPath.GetPathUtf8().c_str(), "wb")) == nullptr) {
                refusalReason = u"the file cannot be written";
            } else {
                refused = false;
                if (item) item->SetFilePath(tempPath);
            }
        }
        // Any other reply is the store's words: kept below.
    }
    if (output == nullptr && refused) {
        // The store's refusal says why, in a short text: kept for the list.
        if (refusalText.size() < kRefusalTextLimit)
            refusalText.append(static_cast<const char*>(bytes),
                               std::min(total, kRefusalTextLimit - refusalText.size()));
        return total;
    }
    if (output != nullptr && total > 0) {
        if (std::fwrite(bytes, 1, total, output) != total) {
            // A full disk: the transfer ends failed.
            CloseOutput();
            refused = true;
            return 0;
        }
        written += total;
    }
    return total;
}

void CQZ_MivoOnlineAccountSessionDownload::CloseOutput() {
    if (output != nullptr) std::fclose(output);
    output = nullptr;
}

void CQZ_MivoOnlineAccountSessionDownload::OnDownloadFinished(REQUEST_DATA* request) {
    const bool opened = output != nullptr;
    CloseOutput();
    const bool cancelled = cancelRequested || (http && http->IsCancelled());
    const bool answered = http && http->responseStatus == 200 && opened && !refused;
    std::uint64_t length = 0;
    const bool hasLength = http && GetContentLength(http->headers, length);
    bool finished = false;
    if (hasLength) {
        // All bytes of a known length count, even when a cancel came late.
        finished = answered && written > 0 && written == length;
    } else {
        finished = answered && http->transferError == 0 && !cancelled;
    }
    std::int32_t result = ONLINE_RESULT_OK;
    if (finished) {
        if (item) item->SetState(DOWNLOAD_FINISHED);
    } else {
        result = cancelled ? ONLINE_RESULT_CANCELLED : ONLINE_RESULT_NO_REPLY;
        if (item && !cancelled) {
            std::u16string reason;
            if (http && http->limitMet) {
                reason = platform::Utf8ToUtf16(http->GetErrorText());
            } else if (!refusalReason.empty()) {
                reason = refusalReason;
            } else if (!answered && (!http || http->transferError == 0)) {
                reason = RefusalReason(refusalText, http ? http->responseStatus : 0);
            } else if (opened && hasLength && written < length) {
                reason = u"cut off";
            } else if (http && http->transferError != 0) {
                reason = platform::Utf8ToUtf16(http->GetErrorText());
            } else {
                reason = RefusalReason(refusalText, http ? http->responseStatus : 0);
            }
            item->SetFailureReason(reason);
        }
        if (item) {
            item->SetState(cancelled ? DOWNLOAD_CANCELLED : DOWNLOAD_FAILED);
            item->SetFilePath(CQZ_FilePath());
        }
        if (!tempPath.IsEmpty()) tempPath.DeleteFile();
    }
    status = result;
    if (request) request->result = result;
    events[ONLINE_EVENT_DOWNLOAD].Fire(request);
    events[ONLINE_EVENT_DOWNLOAD].RemoveAllHandlers();
}
