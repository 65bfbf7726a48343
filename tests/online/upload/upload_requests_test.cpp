// The upload requests against the stand-in service: the multipart forms in
// the service's field order, the pass phrase under the account's RSA key
// (deciphered here with openssl) and the design under the pass phrase, the
// private upload file that goes after every upload, the checks' bodies and
// the reply tables of every operation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/codecs/base64.h"
#include "foundation/codecs/crypto.h"
#include "foundation/files/program_folders.h"
#include "online/account/online_account.h"
#include "online/account/online_protocol.h"
#include "online/publish/publish_batch.h"
#include "online/publish/publish_item.h"
#include "online/upload/upload_protocol.h"
#include "platform/registry/registry.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "tests/online/support/online_test_service.h"
#include "ui/progress/progress_reports.h"

namespace {

using online_testing::Answer;
using online_testing::OnlineTestService;
using REQUEST_DATA = CQZ_MivoOnlineAccountSession::REQUEST_DATA;

// Checks each operation from two sides: the request body read back from the service's log, and the
// outcome given by an event, by GetStatus or by the return value. The fixture makes an RSA key
// pair, passes the public half to the session in the sign-in reply and keeps the private half for
// Decipher, so the sign-in has to come before any upload. Upload, UploadProject, CheckUpload and
// CheckProjectUpload finish in the background and need WaitForRequest before results or log are
// read. UploadNow and CheckUploadNow answer on return and fire no event.
const char* const kLogin = "/account/share/share_login.php";
const char* const kUploadCheck = "/account/share/share_uploadcheck.php";
const char* const kUpload = "/account/share/share_upload3.php";
const char* const kProjectCheck = "/account/share/share_uploadprojcheck.php";
const char* const kProjectUpload = "/account/share/share_uploadproj.php";

// A plain form field has an empty fileName; the uploaded file's part has one.
struct FormPart {
    std::string name;
    std::string fileName;
    std::string content;
};

// Takes the text between the quotes after key=. For "name" the value starts 6 characters past the
// match: four for the key, two for the equals sign and the quote. Since filename= also contains
// name=, this relies on the name standing before the file name in the header. An absent key gives
// an empty string.
std::string HeaderValue(const std::string& headers, const std::string& key) {
    const std::size_t at = headers.find(key + "=\"");
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size() + 2;
    return headers.substr(start, headers.find('"', start) - start);
}

// The parts of a multipart body, in the order they were sent.
std::vector<FormPart> ParseMultipart(const std::string& body) {
    std::vector<FormPart> parts;
    const std::size_t lineEnd = body.find("\r\n");
    if (lineEnd == std::string::npos) return parts;
    // The first line is the delimiter with its leading dashes, so the parser does not need the
    // Content-Type header.
    const std::string boundary = body.substr(0, lineEnd);
    std::size_t at = lineEnd + 2;
    for (;;) {
        const std::size_t headersEnd = body.find("\r\n\r\n", at);
        if (headersEnd == std::string::npos) break;
        const std::string headers = body.substr(at, headersEnd - at);
        // The line break before a delimiter belongs to the delimiter, not to the content, so it is
        // part of the search text. The search starts right after the blank line, so an empty field
        // is found too and gives empty content.
        const std::size_t next = body.find("\r\n" + boundary, headersEnd + 4);
        // A last part without a closing delimiter is dropped, and the name comparison in the test
        // then fails.
        if (next == std::string::npos) break;
        parts.push_back({HeaderValue(headers, "name"), HeaderValue(headers, "filename"),
                         body.substr(headersEnd + 4, next - headersEnd - 4)});
        at = next + 2 + boundary.size();
        // Two dashes after the delimiter mark the end of the form; otherwise a line break follows,
        // and the step of 2 below skips it.
        if (body.compare(at, 2, "--") == 0) break;
        at += 2;
    }
    return parts;
}

// Lets a test compare the whole field order at once and see all the names when it differs.
std::vector<std::string> Names(const std::vector<FormPart>& parts) {
    std::vector<std::string> names;
    for (const FormPart& part : parts) names.push_back(part.name);
    return names;
}

std::string Base64Of(const std::string& text) {
    CQZ_ByteVector out;
    Base64Encode(text.data(), text.size(), out);
    return std::string(out.begin(), out.end());
}

// Reads two digits per byte, most significant byte first: "010001" gives 1, 0, 1. A single digit
// left at the end is ignored, and a pair that does not begin with a hexadecimal digit makes stoi
// throw.
std::vector<std::uint8_t> Hex(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

class RecordingSink : public CQZ_MivoPublishProgress {
public:
    void SetRange(int minimum, int maximum) override {
        rangeMinimum = minimum;
        rangeMaximum = maximum;
    }
    void SetPosition(int position) override { lastPosition = position; }
    // Starting at -1 tells a sink that was never called from one that was given 0.
    int rangeMinimum = -1;
    int rangeMaximum = -1;
    int lastPosition = -1;
};

// Members are destroyed in reverse order, so the account and its session go while the server is
// still running.
class UploadRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        bus_ = bus ? bus : "";
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        platform::RegistrySetStoreFile(dir.path() / "config" / "registry.dat");
        ASSERT_TRUE(service.Ready());
        const std::string d = testing_support::shellQuote(dir.path().string());
        // A new key for every test. The private half stays in this folder, where Decipher finds
        // it.
        ASSERT_EQ(testing_support::runCommand("cd " + d +
                                              " && openssl genpkey -algorithm RSA -pkeyopt "
                                              "rsa_keygen_bits:2048 -out upload.key 2>/dev/null")
                      .exitCode,
                  0);
        const auto modulus =
            testing_support::runCommand("openssl rsa -in " + d + "/upload.key -noout -modulus");
        ASSERT_EQ(modulus.exitCode, 0);
        // openssl prints "Modulus=" followed by the digits and a line end; only the digits are
        // kept. A 2048-bit modulus gives 512 digits, which Hex turns into 256 bytes.
        std::string hex = modulus.output.substr(modulus.output.find('=') + 1);
        while (!hex.empty() && (hex.back() == '\n' || hex.back() == '\r')) hex.pop_back();

        ONLINE_ACCOUNT_DATA data;
        data.userNumber = 42;
        data.userId = "anna-42";
        data.keyModulus = Hex(hex);
        // The bytes of 65537, the exponent openssl uses by default: 1 * 65536 + 0 * 256 + 1. It
        // has to match the key made above, or Decipher could not undo what the session enciphers.
        data.keyExponent = {1, 0, 1};
        service.Reply(kLogin, Answer(200, FormatAccountData(data)));
        REQUEST_DATA* request = CQZ_MivoOnlineAccountSession::NewRequestData(2);
        // Makes SignIn return with the reply already in, so the session holds the key before the
        // test body begins.
        request->asynchronous = false;
        request->flags = CQZ_MivoOnlineAccountSession::REQUEST_REMEMBER;
        ASSERT_TRUE(session().SignIn(u"anna", u"secret", OnlineServiceSettings().hostValue, request));
        ASSERT_EQ(request->result, 0);
        CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
        ASSERT_TRUE(session().IsSignedIn());
        // One handler serves events 3 to 6, so results lists outcomes in order of arrival without
        // saying which event each came from.
        for (int event = 3; event <= 6; ++event)
            session().Event(event).AddHandler(this, &UploadRequestsTest::OnEvent);
    }
    void TearDown() override {
        // The session holds a pointer to this fixture for each handler, so they are removed while
        // both are still alive.
        for (int event = 3; event <= 6; ++event) session().Event(event).RemoveHandlersOf(this);
        platform::RegistrySetStoreFile(platform::RegistryDefaultStoreFile());
        if (!bus_.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", bus_.c_str(), 1);
    }
    CQZ_MivoOnlineAccountSession& session() { return account.GetSession(); }
    // The event handler frees the session's record, as publishing does.
    void OnEvent(REQUEST_DATA* request) {
        // Read before the record is freed. An event without a record is noted as -1, so it still
        // counts as an event.
        results.push_back(request ? request->result : -1);
        CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
    }
    CQZ_FilePath WriteFile(const std::string& name, const std::string& content) {
        CQZ_FilePath file;
        file.SetPathUtf8(dir.write(name, content).string());
        return file;
    }
    // Undoes the Base64 first, since openssl is to read the raw cipher from a file, then decrypts
    // with the private key. The padding mode has to be the one the session enciphers with.
    std::string Decipher(const std::string& cipherBase64) {
        CQZ_ByteVector cipher;
        Base64DecodeCounted(cipherBase64.data(), cipherBase64.size(), cipher);
        const std::filesystem::path in = dir.write(
            "cipher.bin", std::string(cipher.begin(), cipher.end()));
        const std::string d = testing_support::shellQuote(dir.path().string());
        const auto run = testing_support::runCommand(
            "openssl pkeyutl -decrypt -inkey " + d + "/upload.key -pkeyopt rsa_padding_mode:pkcs1 -in " +
            testing_support::shellQuote(in.string()));
        // An EXPECT, because the ASSERT macros can only be used in functions returning void. On
        // failure the caller's check of the length stops the test.
        EXPECT_EQ(run.exitCode, 0);
        return run.output;
    }
    // Looks in the folder GetTempFolder reports, not in the fixture's own folder.
    static bool TempFileExists(const std::string& name) {
        CQZ_FilePath folder;
        GetTempFolder(folder);
        return std::filesystem::exists(std::filesystem::path(folder.GetPathUtf8()) / name);
    }

    testing_support::TempDir dir;
    OnlineTestService service;
    CQZ_MivoOnlineAccount account{0};
    std::vector<std::int32_t> results;
    std::string bus_;
};

TEST_F(UploadRequestsTest, TheDesignGoesEncipheredInTheServicesFieldOrderFromAPrivateFile) {
    std::string design;
    // As 7 and 256 share no factor, 256 steps run through every byte value once, so the design
    // holds zero bytes, quotes and line breaks. Its 5000 bytes are 312 cipher blocks of 16 and 8
    // bytes more, so the last block is a partial one.
    for (int i = 0; i < 5000; ++i) design += static_cast<char>(i * 7);
    const CQZ_FilePath file = WriteFile("Spring.mivoz", design);
    service.Reply(kUpload, Answer(200, "0"));

    std::string passPhrases[2];
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        RecordingSink sink;
        // The first round replaces an existing design and the second does not; this alone adds or
        // removes the "replace" field.
        UPLOAD_DESCRIPTION description{u"design-7", round == 0};
        ASSERT_TRUE(session().Upload(file, description, &sink));
        // Also keeps the sink valid: it lives for one round, and the upload reports to it until it
        // has ended.
        session().WaitForRequest();
        EXPECT_EQ(sink.rangeMinimum, 0);
        EXPECT_EQ(sink.rangeMaximum, 100);
        EXPECT_EQ(sink.lastPosition, 100);  // the whole file went
        // Exactly one event per upload, counted over both rounds.
        ASSERT_EQ(results.size(), static_cast<std::size_t>(round + 1));
        EXPECT_EQ(results.back(), 0);
        EXPECT_EQ(session().GetStatus(), 0);

        const auto request = service.Requests().back();
        EXPECT_EQ(request.path, kUpload);
        const std::vector<FormPart> parts = ParseMultipart(request.body);
        const std::vector<std::string> expected =
            round == 0 ? std::vector<std::string>{"userid", "mivo", "mivoid", "replace",
                                                  "upload_file1", "submit"}
                       : std::vector<std::string>{"userid", "mivo", "mivoid", "upload_file1",
                                                  "submit"};
        // An ASSERT, since the parts are read by index from here on.
        ASSERT_EQ(Names(parts), expected);
        EXPECT_EQ(parts[0].content, "anna-42");
        EXPECT_EQ(parts[2].content, "design-7");
        // Index 3 is "replace" in this round only; in the second it is the file.
        if (round == 0) {
            EXPECT_EQ(parts[3].content, "1");
        }
        EXPECT_EQ(parts.back().content, "send");

        // The pass phrase: 32 lower-case hexadecimal characters under the
        // account's key; the design under the pass phrase.
        const std::string passPhrase = Decipher(parts[1].content);
        ASSERT_EQ(passPhrase.size(), 32u);
        EXPECT_EQ(passPhrase.find_first_not_of("0123456789abcdef"), std::string::npos);
        passPhrases[round] = passPhrase;
        // The file comes just before "submit" in both layouts: index 4 of six parts, index 3 of
        // five.
        const FormPart& upload = parts[parts.size() - 2];
        // Enciphering adds a fixed number of bytes whatever the design's length.
        ASSERT_EQ(upload.content.size(), design.size() + CIPHER_OVERHEAD_BYTES);
        CQZ_Bytes plain = DecryptAesCtr(reinterpret_cast<const std::uint8_t*>(upload.content.data()),
                                        upload.content.size(),
                                        reinterpret_cast<const std::uint8_t*>(passPhrase.data()),
                                        false);
        ASSERT_TRUE(plain);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(plain.get()), design.size()), design);

        // A file of its own, gone once the upload ended.
        EXPECT_NE(upload.fileName, "mivou.mivoz");
        // rfind with position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(upload.fileName.rfind("mivou-", 0), 0u) << upload.fileName;
        EXPECT_FALSE(TempFileExists(upload.fileName));
        // The session has let go of the path as well, not just removed the file.
        EXPECT_TRUE(session().uploadFile.IsEmpty());
    }
    // Each upload gets a pass phrase of its own, even for the same file and id.
    EXPECT_NE(passPhrases[0], passPhrases[1]);
}

TEST_F(UploadRequestsTest, TheProjectGoesAsItIsWithoutAPassPhrase) {
    const CQZ_FilePath file = WriteFile("Garden.mesk6", "project bytes");
    service.Reply(kProjectUpload, Answer(200, "0"));
    ASSERT_TRUE(session().UploadProject(file, UPLOAD_DESCRIPTION{u"proj-3", false}, nullptr));
    session().WaitForRequest();
    ASSERT_EQ(results, std::vector<std::int32_t>{0});
    const std::vector<FormPart> parts = ParseMultipart(service.Requests().back().body);
    // Without a "mivo" field, the one that carries the enciphered pass phrase of a design.
    ASSERT_EQ(Names(parts), (std::vector<std::string>{"userid", "mivoid", "upload_file1", "submit"}));
    EXPECT_EQ(parts[1].content, "proj-3");
    EXPECT_EQ(parts[2].content, "project bytes");
    // The project is sent from the user's own file under its own name, so, unlike a design's
    // private copy, it must still be there afterwards.
    EXPECT_EQ(parts[2].fileName, "Garden.mesk6");
    EXPECT_TRUE(std::filesystem::exists(file.GetPathUtf8()));
}

TEST_F(UploadRequestsTest, UploadRepliesGiveTheirCodes) {
    const CQZ_FilePath design = WriteFile("a.mivoz", "design");
    const CQZ_FilePath project = WriteFile("a.mesk6", "project");
    struct Case {
        const char* reply;
        std::int32_t upload;        // the event's result of Upload
        std::int32_t uploadNow;     // UploadNow's status
        bool uploadNowAnswer;
        std::int32_t projectUpload; // the event's result of the project upload
    };
    // The reply is judged as text: "0" is success, "00" is not. Other codes of a design have 1000
    // added, so "7" becomes 1007, while a project keeps the 7. "555" is a failure for Upload but a
    // success for UploadNow. "222" and "333" map to 1001 and 1002 everywhere, and an empty reply
    // gives 1000.
    const Case cases[] = {
        {"0", 0, 0, true, 0},
        {"00", 1000, 1000, false, 0},
        {"555", 1000, 0, true, 0},
        {"222", 1001, 1001, false, 1001},
        {"333", 1002, 1002, false, 1002},
        {"7", 1007, 1007, false, 7},
        {"", 1000, 1000, false, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        service.Reply(kUpload, Answer(200, c.reply));
        service.Reply(kProjectUpload, Answer(200, c.reply));
        // Emptied for each case, so that the sizes checked below count this case's events alone.
        results.clear();
        ASSERT_TRUE(session().Upload(design, UPLOAD_DESCRIPTION{u"d", false}, nullptr));
        session().WaitForRequest();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.upload);
        EXPECT_EQ(session().GetStatus(), c.upload);

        // Counted just before UploadNow, to show that it sends exactly one request.
        const std::size_t sent = service.Requests().size();
        EXPECT_EQ(session().UploadNow(design, UPLOAD_DESCRIPTION{u"d", false}, nullptr),
                  c.uploadNowAnswer);
        EXPECT_EQ(session().GetStatus(), c.uploadNow);
        EXPECT_EQ(service.Requests().size(), sent + 1);
        EXPECT_EQ(results.size(), 1u);  // no event
        // The private file is given up after a refused upload too, as most of these cases are
        // refusals.
        EXPECT_TRUE(session().uploadFile.IsEmpty());

        ASSERT_TRUE(session().UploadProject(project, UPLOAD_DESCRIPTION{u"p", false}, nullptr));
        session().WaitForRequest();
        ASSERT_EQ(results.size(), 2u);
        EXPECT_EQ(results[1], c.projectUpload);
    }
    // A server error page is no reply.
    service.Reply(kUpload, Answer(500, "0"));
    results.clear();
    ASSERT_TRUE(session().Upload(design, UPLOAD_DESCRIPTION{u"d", false}, nullptr));
    session().WaitForRequest();
    EXPECT_EQ(results, std::vector<std::int32_t>{1000});
}

TEST_F(UploadRequestsTest, ChecksSendTheTitlesAndReadTheExistingItems) {
    PUBLISH_BATCH batch;
    const char* titles[] = {"Rose", "Tulip", "Lily"};
    for (const char* title : titles) {
        auto item = std::make_unique<PUBLISH_ITEM>();
        item->title = CQZ_String::FromUtf8(title);
        batch.items.push_back(std::move(item));
    }
    // A reply with a list holds the code, the number of ids and the ids: 150, then 2, then 7 and
    // 9.
    service.Reply(kUploadCheck, Answer(200, "150;2;7;9"));
    ASSERT_TRUE(session().CheckUpload(batch, nullptr, false, nullptr));
    session().WaitForRequest();
    EXPECT_EQ(results, std::vector<std::int32_t>{150});
    EXPECT_EQ(session().existingItems, (std::vector<std::int32_t>{7, 9}));
    EXPECT_EQ(service.Requests().back().body,
              "v1=" + Base64Of(BuildUploadCheckPayload(42, 0, 3, false)) + "&t1=" +
                  Base64Of("Rose") + "&t2=" + Base64Of("Tulip") + "&t3=" + Base64Of("Lily"));
    // The user number 42 appears as 3042. After it come the mode (s2), the number of titles (s5)
    // and the flag (s6).
    EXPECT_EQ(BuildUploadCheckPayload(42, 1, 2, true), "s1@3042:s2@1:s5@2:s6@1");

    // In selection mode the titles follow the selection, counted from t1.
    service.Reply(kUploadCheck, Answer(200, "150;3;0;2"));
    // Indexes into the batch, in the order to be sent: 2 is Lily and becomes t1, 0 is Rose and
    // becomes t2. Tulip is left out.
    const std::vector<int> selection{2, 0};
    batch.mode = 1;
    ASSERT_TRUE(session().CheckUpload(batch, nullptr, true, &selection));
    session().WaitForRequest();
    // The reply announced three ids but held two. The background check reports this as 1000 and
    // keeps the list from the earlier reply.
    EXPECT_EQ(results.back(), 1000);
    EXPECT_EQ(session().existingItems, (std::vector<std::int32_t>{7, 9}));
    EXPECT_EQ(service.Requests().back().body,
              "v1=" + Base64Of(BuildUploadCheckPayload(42, 1, 2, true)) + "&t1=" +
                  Base64Of("Lily") + "&t2=" + Base64Of("Rose"));

    struct Case {
        const char* reply;
        std::int32_t checkResult;
        std::int32_t nowStatus;
        bool nowAnswer;
    };
    // With a bare code the two checks differ: CheckUpload reports it as it is, while
    // CheckUploadNow adds 100, so "5" gives 5 and 105, and "150" gives 150 and 250. Zero stays
    // zero and is the one reply answered with true. An empty or unreadable reply is 1000 for both.
    const Case cases[] = {
        {"150", 150, 250, false}, {"0", 0, 0, true},   {"5", 5, 105, false},
        {"", 1000, 1000, false},  {"x;;", 1000, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        service.Reply(kUploadCheck, Answer(200, c.reply));
        ASSERT_TRUE(session().CheckUpload(batch, nullptr, false, nullptr));
        session().WaitForRequest();
        EXPECT_EQ(results.back(), c.checkResult);
        EXPECT_EQ(session().CheckUploadNow(batch, nullptr, false, nullptr), c.nowAnswer);
        EXPECT_EQ(session().GetStatus(), c.nowStatus);
    }
    // The waited-for check: a right count replaces the list, a wrong one
    // keeps it; both report 150 and false.
    const std::size_t events = results.size();
    service.Reply(kUploadCheck, Answer(200, "150;2;0;2"));
    EXPECT_FALSE(session().CheckUploadNow(batch, nullptr, false, nullptr));
    EXPECT_EQ(session().GetStatus(), 150);
    EXPECT_EQ(session().existingItems, (std::vector<std::int32_t>{0, 2}));
    // Announces three ids and holds one. Here the status stays 150, where the background check
    // gives 1000.
    service.Reply(kUploadCheck, Answer(200, "150;3;1"));
    EXPECT_FALSE(session().CheckUploadNow(batch, nullptr, false, nullptr));
    EXPECT_EQ(session().GetStatus(), 150);
    EXPECT_EQ(session().existingItems, (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(results.size(), events);

    // Nothing to check.
    PUBLISH_BATCH empty;
    EXPECT_FALSE(session().CheckUpload(empty, nullptr, false, nullptr));
    EXPECT_EQ(session().GetStatus(), ONLINE_RESULT_NOTHING_TO_CHECK);
    // Selection mode without a selection counts as nothing to check, although the batch itself has
    // items.
    EXPECT_FALSE(session().CheckUpload(batch, nullptr, true, nullptr));
    EXPECT_EQ(session().GetStatus(), ONLINE_RESULT_NOTHING_TO_CHECK);
}

TEST_F(UploadRequestsTest, TheProjectCheckFiresItsEventEvenWithoutAReply) {
    service.Reply(kProjectCheck, Answer(200, ""));
    // The title goes into the payload as UTF-8, so the last letter takes two bytes, C3 84, before
    // the Base64 step.
    ASSERT_TRUE(session().CheckProjectUpload(u"Garden Ä", true));
    session().WaitForRequest();
    EXPECT_EQ(results, std::vector<std::int32_t>{1000});
    EXPECT_EQ(service.Requests().back().body,
              "v1=" + Base64Of("s1@3042:s5@Garden \xC3\x84:s6@1"));
    service.Reply(kProjectCheck, Answer(200, "150;1;0"));
    ASSERT_TRUE(session().CheckProjectUpload(u"Garden", false));
    session().WaitForRequest();
    EXPECT_EQ(results.back(), 150);
}

TEST_F(UploadRequestsTest, NothingIsSentWhenNotSignedIn) {
    const CQZ_FilePath design = WriteFile("a.mivoz", "design");
    // An account of its own that never signs in, beside the fixture's, which is signed in.
    CQZ_MivoOnlineAccount other(0);
    CQZ_MivoOnlineAccountSession& idle = other.GetSession();
    PUBLISH_BATCH batch;
    const std::size_t sent = service.Requests().size();
    // The batch is empty as well, yet the status names the missing sign-in: that check comes
    // before the one for an empty batch.
    EXPECT_FALSE(idle.CheckUpload(batch, nullptr, false, nullptr));
    EXPECT_EQ(idle.GetStatus(), ONLINE_RESULT_NOT_SIGNED_IN);
    // The file exists, so the refusal can only come from the missing sign-in.
    EXPECT_FALSE(idle.Upload(design, UPLOAD_DESCRIPTION{}, nullptr));
    EXPECT_EQ(idle.GetStatus(), ONLINE_RESULT_NOT_SIGNED_IN);
    EXPECT_FALSE(idle.CheckProjectUpload(u"p", false));
    EXPECT_FALSE(idle.UploadProject(design, UPLOAD_DESCRIPTION{}, nullptr));
    // UploadNow and CheckUploadNow refuse without touching the status, so a caller has to go by
    // their return value.
    const std::int32_t before = idle.GetStatus();
    EXPECT_FALSE(idle.UploadNow(design, UPLOAD_DESCRIPTION{}, nullptr));
    EXPECT_FALSE(idle.CheckUploadNow(batch, nullptr, false, nullptr));
    EXPECT_EQ(idle.GetStatus(), before);
    // A missing file is refused by a signed-in session too.
    CQZ_FilePath missing;
    missing.SetPathUtf8((dir.path() / "gone.mivoz").string());
    EXPECT_FALSE(session().Upload(missing, UPLOAD_DESCRIPTION{}, nullptr));
    // The same code as for a missing sign-in, so the status alone does not tell the two refusals
    // apart.
    EXPECT_EQ(session().GetStatus(), ONLINE_RESULT_NOT_SIGNED_IN);
    // Compared once at the end, so it covers every refused call above, the missing file included.
    EXPECT_EQ(service.Requests().size(), sent);
}

TEST(UploadProtocol, PassPhrasesAreFreshHexAndReplyNumbersSkipEmptyPieces) {
    const auto first = MakeUploadPassPhrase();
    const auto second = MakeUploadPassPhrase();
    // Making a pass phrase can fail, so both results are checked before they are dereferenced.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), 32u);
    EXPECT_NE(*first, *second);
    // Empty pieces are dropped and the rest move up: the 2 follows the 150 directly although a
    // piece between them is empty, and the last semicolon adds nothing.
    EXPECT_EQ(ParseReplyNumbers("150;;2;7;9;"), (std::vector<std::int32_t>{150, 2, 7, 9}));
    EXPECT_TRUE(ParseReplyNumbers("").empty());
    CQZ_FilePath a;
    CQZ_FilePath b;
    ASSERT_TRUE(MakePrivateUploadFile(a));
    // Made while the first file still exists, so the second has to get another name.
    ASSERT_TRUE(MakePrivateUploadFile(b));
    EXPECT_NE(a.GetPathUtf8(), b.GetPathUtf8());
    // Reading and writing for the owner and nothing for group or others; the mask leaves out the
    // special mode bits.
    EXPECT_EQ(std::filesystem::status(a.GetPathUtf8()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The files exist as soon as they are made, so whoever asks for one has to delete it.
    a.DeleteFile();
    b.DeleteFile();
}

}  // namespace
