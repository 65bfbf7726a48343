// The upload operations of the account session: the upload checks, the
// enciphered design upload and the project upload.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/codecs/base64.h"
#include "foundation/codecs/crypto.h"
#include "foundation/text/wide_string.h"
#include "online/account/online_account.h"
#include "online/account/online_protocol.h"
#include "online/account/online_session.h"
#include "online/publish/publish_batch.h"
#include "online/publish/publish_item.h"
#include "online/upload/upload_protocol.h"
#include "ui/progress/progress_reports.h"

namespace {

constexpr const char* kUploadCheckPath = "/account/share/share_uploadcheck.php";
constexpr const char* kUploadPath = "/account/share/share_upload3.php";
constexpr const char* kProjectCheckPath = "/account/share/share_uploadprojcheck.php";
constexpr const char* kProjectUploadPath = "/account/share/share_uploadproj.php";

std::string UploadBase64(std::string_view bytes) {
    CQZ_ByteVector text;
    Base64Encode(bytes.data(), bytes.size(), text);
    return std::string(text.begin(), text.end());
}

std::u16string UploadWide(const std::string& utf8) {
    return std::u16string(CQZ_String::FromUtf8(utf8).view());
}

void AddUploadField(HTTP_FORM_FIELD_LIST& list, const char16_t* name, const std::u16string& value,
              std::int32_t kind = HTTP_FIELD_TEXT) {
    auto field = std::make_unique<HTTP_FORM_FIELD>();
    InitNameValuePair(*field);
    field->name = name;
    field->value = value;
    field->kind = kind;
    list.push_back(std::move(field));
}

// The form of an upload in the service's order; `cipherText` empty for a
// project (no "mivo" field).
void FillUploadForm(HTTP_FORM_FIELD_LIST& list, const std::string& userId,
                    const std::string& cipherText, const UPLOAD_DESCRIPTION& description,
                    const CQZ_FilePath& file) {
    ClearNameValueList(list);
    AddUploadField(list, u"userid", UploadWide(userId));
    if (!cipherText.empty()) AddUploadField(list, u"mivo", UploadWide(cipherText));
    AddUploadField(list, u"mivoid", description.id);
    if (description.replace) AddUploadField(list, u"replace", u"1");
    AddUploadField(list, u"upload_file1", file.GetPath(), HTTP_FIELD_FILE);
    AddUploadField(list, u"submit", u"send");
}

// A design upload's reply: 0 only for the one byte "0".
std::int32_t UploadReplyCode(const std::string& reply) {
    if (reply == "0") return ONLINE_RESULT_OK;
    const std::vector<std::int32_t> numbers = ParseReplyNumbers(reply);
    const std::int32_t n = numbers.empty() ? 0 : numbers.front();
    if (n == 222) return 1001;
    if (n == 333) return 1002;
    if (n == 555) return 1000;
    return 1000 + n;
}

}  // namespace

bool CQZ_MivoOnlineAccountSession::SendUploadCheck(PUBLISH_BATCH& batch,
                                                   const std::vector<PUBLISH_ITEM*>* items,
                                                   bool selectionMode,
                                                   const std::vector<int>* selection, bool wait) {
    status = ONLINE_RESULT_OK;
    reply.clear();
    replyCut = false;
    const std::size_t listSize = items ? items->size() : batch.items.size();
    const auto itemAt = [&](std::size_t at) -> PUBLISH_ITEM* {
        if (at >= listSize) return nullptr;
        return items ? (*items)[at] : batch.items[at].get();
    };
    std::size_t count = listSize;
    if (selectionMode) {
        if (selection == nullptr) {
            status = ONLINE_RESULT_NOTHING_TO_CHECK;
            return false;
        }
        count = selection->size();
    }
    if (count < 1) {
        status = ONLINE_RESULT_NOTHING_TO_CHECK;
        return false;
    }
    std::vector<PUBLISH_ITEM*> checked;
    for (std::size_t i = 0; i < count; ++i) {
        const int position = selectionMode ? (*selection)[i] : static_cast<int>(i);
        PUBLISH_ITEM* item = position < 0 ? nullptr : itemAt(static_cast<std::size_t>(position));
        // A position past the list names nothing to check.
        if (item == nullptr) {
            status = ONLINE_RESULT_NOTHING_TO_CHECK;
            return false;
        }
        checked.push_back(item);
    }
    if (account->GetDataStore().GetUploadKey().modulus.empty()) return false;

    const int mode = (batch.mode == 1 || batch.bundle != 0) ? 1 : 0;
    std::string body = "v1=" + UploadBase64(BuildUploadCheckPayload(
                                   account->GetDataStore().GetUserNumber(), mode, count, selectionMode));
    for (std::size_t i = 0; i < checked.size(); ++i)
        body += "&t" + std::to_string(i + 1) + "=" + UploadBase64(checked[i]->title.ToUtf8String());

    CQZ_InternetHttp_Curl* client = GetHttpClient();
    if (!client) {
        status = ONLINE_RESULT_NO_REPLY;
        return false;
    }
    InstallCallbacks(false);
    client->SetUrl(account->GetServiceAddress().c_str(), kUploadCheckPath);
    client->SetPostFields(body.c_str(), 0);
    if (wait) {
        // Read here once complete: no finished callback, no event.
        client->doneCallback = nullptr;
        return client->PerformAsync(ONLINE_REQUEST_UPLOAD_CHECK, 0, nullptr);
    }
    REQUEST_DATA* request = NewRequestData(0);
    if (!client->PerformAsync(ONLINE_REQUEST_UPLOAD_CHECK, HTTP_REQUEST_WORKER, request)) {
        DeleteRequestData(request);
        status = ONLINE_RESULT_NO_REPLY;
        return false;
    }
    return true;
}

bool CQZ_MivoOnlineAccountSession::CheckUpload(PUBLISH_BATCH& batch,
                                               const std::vector<PUBLISH_ITEM*>* items,
                                               bool selectionMode,
                                               const std::vector<int>* selection) {
    if (!IsSignedIn()) {
        status = ONLINE_RESULT_NOT_SIGNED_IN;
        return false;
    }
    return SendUploadCheck(batch, items, selectionMode, selection, false);
}

bool CQZ_MivoOnlineAccountSession::OnUploadCheckFinished(REQUEST_DATA* request) {
    const std::vector<std::int32_t> numbers =
        ParseReplyNumbers(ReplyUsable() ? std::string_view(reply) : std::string_view());
    bool answer = false;
    if (numbers.empty()) {
        status = ONLINE_RESULT_NOT_SIGNED_IN;
    } else if (numbers.size() >= 2 && numbers[0] == ONLINE_RESULT_UPLOAD_EXISTS) {
        if (static_cast<std::int64_t>(numbers.size()) == std::int64_t{numbers[1]} + 2) {
            existingItems.assign(numbers.begin() + 2, numbers.end());
            status = ONLINE_RESULT_UPLOAD_EXISTS;
        } else {
            status = ONLINE_RESULT_NOT_SIGNED_IN;
        }
    } else {
        status = numbers[0];
        answer = true;
    }
    if (request) request->result = status;
    events[ONLINE_EVENT_UPLOAD_CHECK].Fire(request);
    return answer;
}

bool CQZ_MivoOnlineAccountSession::CheckUploadNow(PUBLISH_BATCH& batch,
                                                  const std::vector<PUBLISH_ITEM*>* items,
                                                  bool selectionMode,
                                                  const std::vector<int>* selection) {
    if (!IsSignedIn()) return false;
    if (!SendUploadCheck(batch, items, selectionMode, selection, true)) return false;
    const std::vector<std::int32_t> numbers =
        ParseReplyNumbers(ReplyUsable() ? std::string_view(reply) : std::string_view());
    if (numbers.empty()) {
        status = ONLINE_RESULT_NOT_SIGNED_IN;
        return false;
    }
    if (numbers.size() >= 2 && numbers[0] == ONLINE_RESULT_UPLOAD_EXISTS) {
        if (static_cast<std::int64_t>(numbers.size()) == std::int64_t{numbers[1]} + 2)
            existingItems.assign(numbers.begin() + 2, numbers.end());
        status = ONLINE_RESULT_UPLOAD_EXISTS;
        return false;
    }
    if (numbers[0] == 0) {
        status = ONLINE_RESULT_OK;
        return true;
    }
    status = ONLINE_RESULT_NO_REPLY + numbers[0];
    return false;
}

void CQZ_MivoOnlineAccountSession::DeleteUploadFile() {
    if (!uploadFile.IsEmpty()) uploadFile.DeleteFile();
    uploadFile = CQZ_FilePath();
}

bool CQZ_MivoOnlineAccountSession::PrepareUpload(const CQZ_FilePath& file,
                                                 const UPLOAD_DESCRIPTION& description) {
    std::optional<std::string> passPhrase = MakeUploadPassPhrase();
    if (!passPhrase) return false;
    const RSA_PUBLIC_KEY key = account->GetDataStore().GetUploadKey();
    if (key.modulus.empty()) return false;
    CIPHER_BLOCK* block = RsaEncryptPkcs1(reinterpret_cast<const std::uint8_t*>(passPhrase->data()),
                                          passPhrase->size(), key);
    if (block == nullptr) return false;
    const std::string cipherText = UploadBase64(
        std::string_view(reinterpret_cast<const char*>(block->bytes), block->count));
    FreeCipherBlock(block);

    // Each upload has a file of its own, so two uploads never share one and
    // nobody else can read or swap it.
    DeleteUploadFile();
    CQZ_FilePath target;
    bool ready = MakePrivateUploadFile(target);
    if (ready) {
        uploadFile = target;
        static_assert(AES_KEY_BYTES == 32, "the pass phrase's 32 characters are the key");
        ready = EncryptToFile(reinterpret_cast<const std::uint8_t*>(passPhrase->data()), file,
                              uploadFile);
    }
    std::fill(passPhrase->begin(), passPhrase->end(), '\0');
    if (!ready) {
        DeleteUploadFile();
        return false;
    }
    FillUploadForm(http->formFields, account->GetDataStore().GetUserId(), cipherText, description,
                   uploadFile);
    return true;
}

bool CQZ_MivoOnlineAccountSession::BeginUpload(const CQZ_FilePath& file,
                                               CQZ_MivoPublishProgress* sink) {
    if (!IsSignedIn() || file.IsEmpty() || !file.Exists()) return false;
    progress = sink;
    if (sink) sink->SetRange(0, 100);
    reply.clear();
    replyCut = false;
    status = ONLINE_RESULT_OK;
    return true;
}

bool CQZ_MivoOnlineAccountSession::PostUploadForm(std::int32_t requestKind, const char* path) {
    InstallCallbacks(true);
    http->timeoutSeconds = OnlineServiceSettings().uploadRequestSeconds;
    http->formDoneCallback = http->doneCallback;
    http->formDoneContext = http->doneContext;
    http->SetUrl(account->GetServiceAddress().c_str(), path);
    REQUEST_DATA* request = NewRequestData(0);
    if (!http->PostFormAsync(requestKind, HTTP_REQUEST_WORKER | HTTP_REQUEST_PROGRESS, request)) {
        DeleteRequestData(request);
        DeleteUploadFile();
        status = ONLINE_RESULT_NO_REPLY;
        return false;
    }
    return true;
}

bool CQZ_MivoOnlineAccountSession::Upload(const CQZ_FilePath& file,
                                          const UPLOAD_DESCRIPTION& description,
                                          CQZ_MivoPublishProgress* sink) {
    if (!BeginUpload(file, sink)) {
        status = ONLINE_RESULT_NOT_SIGNED_IN;
        return false;
    }
    http->JoinWorker();
    if (!PrepareUpload(file, description)) return false;
    return PostUploadForm(ONLINE_REQUEST_UPLOAD, kUploadPath);
}

bool CQZ_MivoOnlineAccountSession::OnUploadFinished(REQUEST_DATA* request) {
    DeleteUploadFile();
    ClearNameValueList(http->formFields);
    bool answer = true;
    if (!ReplyUsable() || reply.empty()) {
        status = ONLINE_RESULT_NOT_SIGNED_IN;
        answer = false;
    } else {
        status = UploadReplyCode(reply);
    }
    if (request) request->result = status;
    events[ONLINE_EVENT_UPLOAD].Fire(request);
    return answer;
}

bool CQZ_MivoOnlineAccountSession::UploadNow(const CQZ_FilePath& file,
                                             const UPLOAD_DESCRIPTION& description,
                                             CQZ_MivoPublishProgress* sink) {
    if (!BeginUpload(file, sink)) return false;
    http->JoinWorker();
    if (!PrepareUpload(file, description)) return false;
    InstallCallbacks(true);
    http->timeoutSeconds = OnlineServiceSettings().uploadRequestSeconds;
    http->formDoneCallback = nullptr;
    http->SetUrl(account->GetServiceAddress().c_str(), kUploadPath);
    http->PostFormNow();
    // The enciphered copy goes as soon as it was sent.
    DeleteUploadFile();
    ClearNameValueList(http->formFields);
    if (!ReplyUsable() || reply.empty()) {
        status = ONLINE_RESULT_NOT_SIGNED_IN;
        return false;
    }
    if (reply == "0" || ParseReplyNumbers(reply) == std::vector<std::int32_t>{555}) {
        status = ONLINE_RESULT_OK;
        return true;
    }
    status = UploadReplyCode(reply);
    return false;
}

bool CQZ_MivoOnlineAccountSession::CheckProjectUpload(const std::u16string& projectText,
                                                      bool flag) {
    if (!IsSignedIn()) {
        status = ONLINE_RESULT_NOT_SIGNED_IN;
        return false;
    }
    status = ONLINE_RESULT_OK;
    reply.clear();
    replyCut = false;
    // The check sends no key, but only an account that has one may upload.
    if (account->GetDataStore().GetUploadKey().modulus.empty()) return false;
    InstallCallbacks(false);
    http->SetUrl(account->GetServiceAddress().c_str(), kProjectCheckPath);
    CQZ_String text;
    text.Assign(projectText);
    const std::string body =
        "v1=" + UploadBase64(BuildProjectCheckPayload(account->GetDataStore().GetUserNumber(),
                                                    text.ToUtf8String(), flag));
    http->SetPostFields(body.c_str(), 0);
    REQUEST_DATA* request = NewRequestData(0);
    if (!http->PerformAsync(ONLINE_REQUEST_PROJECT_UPLOAD_CHECK, HTTP_REQUEST_WORKER, request)) {
        DeleteRequestData(request);
        status = ONLINE_RESULT_NO_REPLY;
        return false;
    }
    return true;
}

bool CQZ_MivoOnlineAccountSession::OnProjectUploadCheckFinished(REQUEST_DATA* request) {
    const std::vector<std::int32_t> numbers =
        ParseReplyNumbers(ReplyUsable() ? std::string_view(reply) : std::string_view());
    status = numbers.empty() ? ONLINE_RESULT_NOT_SIGNED_IN : numbers.front();
    if (request) request->result = status;
    events[ONLINE_EVENT_PROJECT_UPLOAD_CHECK].Fire(request);
    return true;
}

bool CQZ_MivoOnlineAccountSession::UploadProject(const CQZ_FilePath& file,
                                                 const UPLOAD_DESCRIPTION& description,
                                                 CQZ_MivoPublishProgress* sink) {
    if (!BeginUpload(file, sink)) {
        status = ONLINE_RESULT_NOT_SIGNED_IN;
        return false;
    }
    FillUploadForm(http->formFields, account->GetDataStore().GetUserId(), std::string(),
                   description, file);
    return PostUploadForm(ONLINE_REQUEST_PROJECT_UPLOAD, kProjectUploadPath);
}

bool CQZ_MivoOnlineAccountSession::OnProjectUploadFinished(REQUEST_DATA* request) {
    ClearNameValueList(http->formFields);
    bool answer = true;
    if (!ReplyUsable() || reply.empty()) {
        status = ONLINE_RESULT_NOT_SIGNED_IN;
        answer = false;
    } else if (reply != "0") {
        const std::vector<std::int32_t> numbers = ParseReplyNumbers(reply);
        const std::int32_t n = numbers.empty() ? 0 : numbers.front();
        if (n == 222) status = 1001;
        else if (n == 333) status = 1002;
        else if (n != 555) status = n;
    }
    if (request) request->result = status;
    events[ONLINE_EVENT_PROJECT_UPLOAD].Fire(request);
    return answer;
}
