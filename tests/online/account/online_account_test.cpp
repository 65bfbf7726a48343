// The online account and its session against the stand-in service: sign-in
// replies and their codes, what is sent, what is remembered where, the sync
// request, and a server that nobody vouches for.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/codecs/base64.h"
#include "foundation/prefs/prefs_manager.h"
#include "foundation/prefs/prefs_values.h"
#include "online/account/online_account.h"
#include "online/account/online_protocol.h"
#include "online/download/download_manager.h"
#include "platform/keyring/desktop_keyring.h"
#include "platform/registry/registry.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "tests/online/support/online_test_service.h"

namespace {

using online_testing::OnlineTestService;
using online_testing::Answer;
using online_testing::ServiceReply;
using REQUEST_DATA = CQZ_MivoOnlineAccountSession::REQUEST_DATA;

const char* const kLogin = "/account/share/share_login.php";
const char* const kSync = "/account/share/share_sync_check.php";

// The body of a successful sign-in. It is well past four bytes, the longest reply that still
// counts as a numeric code. The number 42 and the id "anna-42" are what later checks look for in
// the data store, in the settings file and as the key of an enciphered order.
std::string AccountData() {
    ONLINE_ACCOUNT_DATA data;
    data.userNumber = 42;
    data.userId = "anna-42";
    return FormatAccountData(data);
}

// The settings in a private file, the desktop's keyring hidden unless the
// keyring entry of the suite runs the test.
class OnlineAccountTest : public ::testing::Test {
protected:
    // The bus address is copied before it is removed, so TearDown can put it back. An unset
    // variable and an empty one both become "". The store file is redirected before the test body
    // creates an account, and a service that is not ready ends the test here, since a fatal
    // failure in SetUp skips the body.
    void SetUp() override {
        bus_ = std::getenv("DBUS_SESSION_BUS_ADDRESS") ? std::getenv("DBUS_SESSION_BUS_ADDRESS") : "";
        if (!UsesKeyring()) unsetenv("DBUS_SESSION_BUS_ADDRESS");
        platform::RegistrySetStoreFile(dir.path() / "config" / "registry.dat");
        ASSERT_TRUE(service.Ready());
    }
    // Points the registry back to its default file while the temporary folder still exists,
    // because members are destroyed after TearDown. An empty bus_ means there was no address to
    // restore.
    void TearDown() override {
        platform::RegistrySetStoreFile(platform::RegistryDefaultStoreFile());
        if (!bus_.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", bus_.c_str(), 1);
    }
    // SetUp asks this to decide whether the bus address stays in the environment. GoogleTest calls
    // SetUp after construction, so the override of a derived fixture is reached.
    virtual bool UsesKeyring() const { return false; }

    // A sign-in run on this thread; answers the record's result.
    static int SignInNow(CQZ_MivoOnlineAccount& account, const std::u16string& user,
                         const std::u16string& password, int flags, bool* sent = nullptr) {
        // With asynchronous off, SignIn comes back when the exchange is over, so the record can be
        // read and deleted right here. The result starts at -1, so a started sign-in that wrote no
        // result would show up as -1 and not as success. If SignIn refuses to start, the record
        // says nothing and the session's status is returned instead.
        REQUEST_DATA* request = CQZ_MivoOnlineAccountSession::NewRequestData(2);
        request->asynchronous = false;
        request->flags = flags;
        request->result = -1;
        const bool started = account.GetSession().SignIn(user, password,
                                                         OnlineServiceSettings().hostValue, request);
        if (sent) *sent = started;
        const int result = started ? request->result : account.GetSession().GetStatus();
        CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
        return result;
    }
    // Opens its own manager for reading, so the answer comes from the settings and not from the
    // state of an account object under test.
    static bool InFile(const char16_t* name) {
        CQZ_PrefsManager manager;
        manager.OpenKey(PREFS_KEY_PATH, PREFS_HIVE_CURRENT_USER, PREFS_ACCESS_READ);
        return manager.ValueExists(name);
    }

    // Declared before the service, so the folder is destroyed after it.
    testing_support::TempDir dir;
    OnlineTestService service;
    // The session bus address found by SetUp, empty when there was none.
    std::string bus_;
};

TEST_F(OnlineAccountTest, SignInRepliesGiveTheirCodes) {
    struct Case {
        const char* what;
        int status;
        std::string body;
        int result;
    };
    // Status and length decide how a reply is read. With status 200, one to four bytes are a code:
    // "14", "222" and "333" have results of their own, other numbers are added to 100, so "5"
    // gives 105 and "1234" gives 1334. Five bytes already count as account data and give 0. An
    // empty body or another status gives 100, even where the body "14" would otherwise be a known
    // code.
    const Case cases[] = {
        {"wrong password", 200, "14", 7},
        {"not activated", 200, "222", 1},
        {"refused", 200, "333", 2},
        {"another short code", 200, "5", 105},
        {"four bytes are a code", 200, "1234", 1334},
        {"five bytes are account data", 200, "12345", 0},
        {"an empty reply", 200, "", 100},
        {"a server error with a long page", 500, std::string(600, 'x'), 100},
        {"a short page of another status", 404, "14", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServiceReply reply;
        reply.status = c.status;
        reply.body = c.body;
        service.Reply(kLogin, reply);
        // A new account for each case, so no credentials or status carry over from the case
        // before.
        CQZ_MivoOnlineAccount account(0);
        EXPECT_EQ(SignInNow(account, u"anna", u"secret", 0), c.result);
        // A failed sign-in forgets the credentials: signing in again sends nothing.
        const std::size_t before = service.Requests().size();
        REQUEST_DATA* again = CQZ_MivoOnlineAccountSession::NewRequestData(5);
        again->asynchronous = false;
        // Starts exactly when the first sign-in succeeded. The successful case does send a second
        // request, which is why the count is compared for failures alone.
        EXPECT_EQ(account.GetSession().SignInAgain(again), c.result == 0);
        CQZ_MivoOnlineAccountSession::DeleteRequestData(again);
        if (c.result != 0) {
            EXPECT_EQ(service.Requests().size(), before);
        }
    }
}

TEST_F(OnlineAccountTest, TheBodyCarriesTheBase64PayloadUnescapedAndNoAddressDoes) {
    // The fields are joined by colons, each with its tag: user in s1, password in s2, host in s3
    // and the account text in s7.
    EXPECT_EQ(BuildSignInPayload(u"anna", u"pw", "host", u"acct"),
              "s1@anna:s2@pw:s3@host:s4@5:s5@11:s6@15:s7@acct");
    service.Reply(kLogin, Answer(200, "14"));
    CQZ_MivoOnlineAccount account(0);
    account.accountText = u"t\u00e9xt";
    // Chosen so that the Base64 text holds "+", "/" and "=".
    const std::u16string user = u"\u00ff\u00fe>>?";
    const std::u16string password = u"p?>";
    bool sent = false;
    SignInNow(account, user, password, 0, &sent);
    // True although the service answers with a refusal: the return value tells that the request
    // went out, the record tells how it ended.
    ASSERT_TRUE(sent);
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, kLogin);
    // Built from the same inputs the session uses, including the text set on the account above,
    // which SignIn does not take as an argument.
    const std::string base64 = BuildSignInPayloadBase64(user, password,
                                                        OnlineServiceSettings().hostValue,
                                                        account.accountText);
    // Guards the next check: without one of these characters, an escaped and an unescaped body
    // would look the same.
    EXPECT_NE(base64.find_first_of("+/="), std::string::npos);
    EXPECT_EQ(requests[0].body, "v1=" + base64);

    // The token of the store address is the same payload, appended.
    std::string token = "&";
    // The string starts as "&" to show that the token is added behind what is already there.
    ASSERT_TRUE(account.GetSession().BuildSignInToken(user, password,
                                                      OnlineServiceSettings().hostValue, token));
    EXPECT_EQ(token, "&" + base64);
    EXPECT_FALSE(account.GetSession().BuildSignInToken(user, u"", "h", token));

    // Empty fields send nothing.
    EXPECT_FALSE(account.GetSession().SignIn(u"", u"pw", "h", nullptr));
    EXPECT_FALSE(account.GetSession().SignIn(u"anna", u"", "h", nullptr));
    // Still the one request from the start of the test, so neither building tokens nor the two
    // refused sign-ins reached the service.
    EXPECT_EQ(service.Requests().size(), 1u);
}

TEST_F(OnlineAccountTest, AsynchronousSignInsFireTheirEventOnTheWorker) {
    service.Reply(kLogin, Answer(200, AccountData()));
    CQZ_MivoOnlineAccount account(0);
    CQZ_MivoOnlineAccountSession& session = account.GetSession();
    // Static because the handlers are plain function pointers: a lambda converted with + cannot
    // capture, but it can name a static local. The values outlive one run of the test, hence the
    // reset below.
    static int fired[2];
    fired[0] = fired[1] = 0;
    // Stores the result plus one, so 0 means "not fired" and a successful result of 0 is seen as
    // 1.
    session.Event(ONLINE_EVENT_SIGN_IN).AddHandler(+[](REQUEST_DATA* r) { fired[0] = r->result + 1; });
    session.Event(ONLINE_EVENT_SIGN_IN_AGAIN).AddHandler(+[](REQUEST_DATA* r) { fired[1] = r->result + 1; });
    REQUEST_DATA* request = CQZ_MivoOnlineAccountSession::NewRequestData(2);
    request->flags = CQZ_MivoOnlineAccountSession::REQUEST_REMEMBER;
    ASSERT_TRUE(session.SignIn(u"anna", u"secret", OnlineServiceSettings().hostValue, request));
    // The handlers run on the worker, so their marks may be read only after this wait.
    session.WaitForRequest();
    EXPECT_EQ(fired[0], 1);
    EXPECT_EQ(fired[1], 0);
    EXPECT_TRUE(session.IsSignedIn());
    EXPECT_EQ(account.GetDataStore().GetUserId(), "anna-42");

    // Uses the same record again, which is possible because the first request has ended. It must
    // stay alive until the second wait returns.
    ASSERT_TRUE(session.SignInAgain(request));
    session.WaitForRequest();
    EXPECT_EQ(fired[1], 1);
    CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
}

// A sign-in the service holds (one byte, then nothing) is ended at once by
// CancelRequest, whether it runs on the client's worker or is waited for on
// another thread; the service's hold would last half a minute.
// A server that answers twelve bytes a second, above the low-speed floor,
// and one whose reply announces 10 GB: the sign-in ends within its limits
// and says which one it met; the 10 GB are never sent in full.
TEST_F(OnlineAccountTest, ASignInEndsAtItsTimeAndSizeLimits) {
    // A reference to settings that other tests also read, so the old limit is kept and written
    // back in the last line.
    ONLINE_SERVICE_SETTINGS& settings = OnlineServiceSettings();
    const std::int32_t seconds = settings.accountRequestSeconds;
    settings.accountRequestSeconds = 2;
    struct Case {
        const char* what;
        ServiceReply reply;
        std::string error;
    };
    // 600 bytes at 12 a second would take 50 seconds, far beyond both the limit of 2 seconds and
    // the 20 seconds allowed below.
    ServiceReply trickle = Answer(200, std::string(600, '7'));
    trickle.bytesPerSecond = 12;
    ServiceReply flood;
    flood.flood = 10737418240ull;
    const Case cases[] = {
        {"12 bytes a second", trickle, "The request took longer than 2 seconds"},
        {"a 10 GB reply", flood, "The reply is larger than 8388608 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        service.Reply(kLogin, c.reply);
        CQZ_MivoOnlineAccount account(0);
        const auto started = std::chrono::steady_clock::now();
        // Both limits end in the same result code. Which one was met can be told from the client's
        // error text alone.
        EXPECT_EQ(SignInNow(account, u"anna", u"secret", 0), ONLINE_RESULT_NO_REPLY);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
        ASSERT_NE(account.GetSession().GetHttpClient(), nullptr);
        EXPECT_EQ(std::string(account.GetSession().GetHttpClient()->GetErrorText()), c.error)
            << account.GetSession().GetHttpClient()->transferError << " status "
            << account.GetSession().GetHttpClient()->responseStatus;
        EXPECT_FALSE(account.GetSession().IsSignedIn());
    }
    // The server stopped once the client had gone: what the connection's
    // buffers held past the limit, not gigabytes.
    const auto sent = service.Folder() / "flood_sent";
    // The server notices the closed connection some time after the client has given up, so its
    // count is waited for and not read at once.
    ASSERT_TRUE(testing_support::WaitUntil([&] { return std::filesystem::exists(sent); },
                                           std::chrono::seconds(20)));
    std::ifstream count(sent);
    std::uint64_t bytes = 0;
    count >> bytes;
    // 256 MiB leaves ample room for buffers above the client's limit of 8 MiB, and is still a
    // fortieth of the announced 10 GiB.
    EXPECT_LT(bytes, 256ull << 20);
    settings.accountRequestSeconds = seconds;
}

TEST_F(OnlineAccountTest, CancelEndsAHeldSignInAtOnce) {
    ServiceReply held = Answer(200, AccountData());
    held.hold = true;
    service.Reply(kLogin, held);
    for (const bool onWorker : {true, false}) {
        SCOPED_TRACE(onWorker ? "on the client's worker" : "waited for on another thread");
        CQZ_MivoOnlineAccount account(0);
        CQZ_MivoOnlineAccountSession& session = account.GetSession();
        // Written by the signing thread and read by this one.
        std::atomic<bool> ended{false};
        REQUEST_DATA* request = CQZ_MivoOnlineAccountSession::NewRequestData(2);
        request->asynchronous = onWorker;
        request->result = -1;
        // The service keeps the requests of the earlier round, so the wait below looks for growth
        // and not for a fixed count.
        const std::size_t before = service.Requests().size();
        std::thread signing;
        if (onWorker) {
            ASSERT_TRUE(session.SignIn(u"anna", u"secret", OnlineServiceSettings().hostValue, request));
        } else {
            // A synchronous SignIn blocks its caller, so it needs a thread of its own to leave
            // this one free to cancel. The lambda refers to locals of this round, which is why the
            // thread is joined before they go.
            signing = std::thread([&] {
                session.SignIn(u"anna", u"secret", OnlineServiceSettings().hostValue, request);
                ended = true;
            });
        }
        // Cancelling starts once the service has the request. Earlier, the test could cancel a
        // sign-in that was not yet being held.
        ASSERT_TRUE(testing_support::WaitUntil([&] { return service.Requests().size() > before; },
                                               std::chrono::seconds(20)));
        const auto cancelled = std::chrono::steady_clock::now();
        EXPECT_TRUE(session.CancelRequest());
        if (onWorker) {
            session.WaitForRequest();
        } else {
            signing.join();
            EXPECT_TRUE(ended);
        }
        // Ten seconds is generous for a slow machine but well below the service's hold, so a
        // cancel that merely waited for the hold to end would fail.
        EXPECT_LT(std::chrono::steady_clock::now() - cancelled, std::chrono::seconds(10));
        EXPECT_NE(request->result, ONLINE_RESULT_OK);
        EXPECT_FALSE(session.IsSignedIn());
        // The record may go only now: until the wait or the join above, the sign-in could still
        // write to it.
        CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
    }
    service.Release();
}

TEST_F(OnlineAccountTest, SyncBodiesAndReplies) {
    service.Reply(kLogin, Answer(200, AccountData()));
    CQZ_MivoOnlineAccount account(0);
    CQZ_MivoOnlineAccountSession& session = account.GetSession();
    // Refused before signing in, with the reason left in the session's status.
    EXPECT_FALSE(session.CheckSync(1, {}, nullptr, nullptr));
    EXPECT_EQ(session.GetStatus(), ONLINE_RESULT_NOT_SIGNED_IN);
    ASSERT_EQ(SignInNow(account, u"anna", u"secret", CQZ_MivoOnlineAccountSession::REQUEST_REMEMBER), 0);

    struct Case {
        std::uint32_t kinds;
        std::vector<std::uint32_t> ids;
        std::string body;
    };
    // The ids follow in v2, joined by semicolons in the order given: 5, 17, 3 becomes "5;17;3".
    // Without ids v2 is left out altogether, and the last kind sends an empty body even though it
    // has an id.
    const Case cases[] = {
        {SYNC_KIND_DESIGNS | SYNC_KIND_FONTS, {5, 17, 3}, "v1=3&v2=5;17;3"},
        {SYNC_KIND_DESIGNS, {}, "v1=0"},
        {SYNC_KIND_PATTERNS_SECOND, {9}, ""},
    };
    service.Reply(kSync, Answer(200, "148"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        REQUEST_DATA* request = CQZ_MivoOnlineAccountSession::NewRequestData(5);
        ASSERT_TRUE(session.CheckSync(c.kinds, c.ids, nullptr, request));
        // The record is left at its default mode, so the request must have ended before the
        // service's list and the result are read.
        session.WaitForRequest();
        EXPECT_EQ(service.Requests().back().path, kSync);
        EXPECT_EQ(service.Requests().back().body, c.body);
        // A numeric reply reaches the record as it stands, 148, while the session's own status
        // reports that there was no usable reply.
        EXPECT_EQ(request->result, 148);
        EXPECT_EQ(session.GetStatus(), ONLINE_RESULT_NO_REPLY);
        CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
    }

    // An order in the reply fills the consumer.
    const std::string order = EncipherOrder(
        "<order><salesorder><file i=\"7\" k=\"1\" s=\"10\" ft=\"mivo\" c=\"c\" n=\"a.mivo\"/>"
        "</salesorder></order>",
        "anna-42");
    service.Reply(kSync, Answer(200, order));
    // Must outlive the request, which fills it, and is destroyed before the account it points to.
    CQZ_MivoDownloadManager consumer(&account, nullptr);
    REQUEST_DATA* request = CQZ_MivoOnlineAccountSession::NewRequestData(5);
    ASSERT_TRUE(session.CheckSync(1, {1}, &consumer, request));
    session.WaitForRequest();
    EXPECT_EQ(session.GetStatus(), ONLINE_RESULT_OK);
    ASSERT_NE(consumer.FindPending(7), nullptr);
    CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
}

TEST_F(OnlineAccountTest, WithoutAKeyringOnlyTheNameIsRemembered) {
    // The second account talks to its own origin.
    service.Reply(std::string("/second") + kLogin, Answer(200, AccountData()));
    CQZ_MivoOnlineAccount account(1);
    // The sign-in itself succeeds: having nowhere to keep the secrets does not make it fail.
    ASSERT_EQ(SignInNow(account, u"anna", u"secret", CQZ_MivoOnlineAccountSession::REQUEST_REMEMBER), 0);
    // Account 1 keeps its values under names ending in 2, while account 0 uses the bare names.
    EXPECT_TRUE(InFile(u"share_username2"));
    EXPECT_FALSE(InFile(u"stoken2"));
    EXPECT_FALSE(InFile(u"user_ds2"));
    // Searches the raw file for the user id from the reply, which would also find it under a value
    // name not checked above.
    const std::string file = dir.read("config/registry.dat");
    EXPECT_EQ(file.find("anna-42"), std::string::npos);

    // A new object, so what it knows can only come from the store. The name is there, but it is
    // not enough to restore a sign-in.
    CQZ_MivoOnlineAccount next(1);
    EXPECT_EQ(next.GetRememberedUserName(), u"anna");
    EXPECT_FALSE(next.RestoreSignIn(OnlineServiceSettings().hostValue));
    // Succeeds although this account was not signed in, and removes the remembered name.
    EXPECT_TRUE(next.SignOut());
    EXPECT_FALSE(InFile(u"share_username2"));
}

TEST_F(OnlineAccountTest, TheAccountsOwnReplyBufferAndCheck) {
    CQZ_MivoOnlineAccount account(0);
    const std::string chunk(1000, '7');
    EXPECT_EQ(account.OnData(chunk.data(), 1, 1000), 1000u);
    EXPECT_EQ(account.OnData(chunk.data(), 1000, 1), 1000u);
    EXPECT_EQ(account.OnData(chunk.data(), 1, 48), 48u);  // 2,048 would be reached: dropped
    EXPECT_EQ(account.OnData(chunk.data(), 1, 1), 1u);    // and every later chunk
    // Dropped bytes are counted too: 1000 + 1000 + 48 + 1 = 2049. The buffer keeps the first 2000,
    // so its last stored byte is at 1999 and a zero follows.
    EXPECT_EQ(account.replyCount, 2049u);
    EXPECT_EQ(account.replyBuffer[1999], '7');
    EXPECT_EQ(account.replyBuffer[2000], 0);

    service.Reply(kLogin, Answer(200, AccountData()));
    ASSERT_EQ(SignInNow(account, u"anna", u"secret", 0), 0);
    CQZ_MivoOnlineAccount checked(0);
    // The arguments 4 and 6 match the lengths of "anna" and "secret". The value is passed as
    // decimal text, the form in which a reply would bring it.
    const std::string value = std::to_string(ComputeReplyCheckValue(4, 6));
    ASSERT_EQ(SignInNow(checked, u"anna", u"secret", 0), 0);
    checked.OnData(value.data(), 1, value.size());
    EXPECT_TRUE(checked.CheckReply());
    CQZ_MivoOnlineAccount other(0);
    other.OnData("-3", 1, 2);
    EXPECT_FALSE(other.CheckReply());
}

TEST(OnlineUntrustedServer, ASelfSignedServerIsRefused) {
    OnlineTestService service(false);
    ASSERT_TRUE(service.Ready());
    // A good reply is prepared, so a sign-in that got through would succeed and the failure below
    // can only come from the connection being refused.
    service.Reply(kLogin, Answer(200, AccountData()));
    CQZ_MivoOnlineAccount account(0);
    REQUEST_DATA* request = CQZ_MivoOnlineAccountSession::NewRequestData(2);
    request->asynchronous = false;
    // SignIn still reports that it started; the refusal shows in the record's result.
    ASSERT_TRUE(account.GetSession().SignIn(u"anna", u"secret", "h", request));
    EXPECT_EQ(request->result, ONLINE_RESULT_NO_REPLY);
    EXPECT_FALSE(account.GetSession().IsSignedIn());
    // The connection ended before the request was sent, so the name and password did not reach the
    // server.
    EXPECT_TRUE(service.Requests().empty());
    CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
}

// Run by the keyring entry of the suite (a private bus and keyring).
class OnlineKeyringTest : public OnlineAccountTest {
protected:
    // The base runs first because it fills bus_. Without a bus the tests are skipped, unless
    // ZV_REQUIRE_KEYRING is set: then they fail, so a run meant to cover the keyring cannot pass
    // by skipping everything.
    void SetUp() override {
        OnlineAccountTest::SetUp();
        if (bus_.empty()) {
            if (std::getenv("ZV_REQUIRE_KEYRING") != nullptr) FAIL() << "no session bus";
            GTEST_SKIP() << "no desktop keyring (the keyring entry of the suite runs these)";
        }
    }
    bool UsesKeyring() const override { return true; }
};

TEST_F(OnlineKeyringTest, TheSignInLandsInTheKeyringAndNotInTheSettingsFile) {
    service.Reply(kLogin, Answer(200, AccountData()));
    CQZ_MivoOnlineAccount account(0);
    ASSERT_EQ(SignInNow(account, u"anna", u"secret", CQZ_MivoOnlineAccountSession::REQUEST_REMEMBER), 0);
    EXPECT_TRUE(InFile(u"share_username"));
    EXPECT_FALSE(InFile(u"stoken"));
    EXPECT_FALSE(InFile(u"user_ds"));
    // Keyring entries are looked up by the path of the store file together with the value's name,
    // so those of this temporary store are told apart from those of another.
    const std::string store = platform::RegistryStoreFile().string();
    EXPECT_TRUE(platform::LookupInDesktopKeyring({store, "stoken"}).has_value());
    EXPECT_TRUE(platform::LookupInDesktopKeyring({store, "user_ds"}).has_value());

    // A second object with no session of its own: the name, password and user number it reports
    // below were all read back from what the first one stored.
    CQZ_MivoOnlineAccount next(0);
    ASSERT_TRUE(next.RestoreSignIn(OnlineServiceSettings().hostValue));
    EXPECT_EQ(next.GetSession().GetUserName(), u"anna");
    EXPECT_EQ(next.GetSession().GetPassword(), u"secret");
    EXPECT_EQ(next.GetDataStore().GetUserNumber(), 42u);

    // Signing out through one account object removes what another one stored, so a third finds
    // nothing to restore.
    EXPECT_TRUE(next.SignOut());
    EXPECT_FALSE(platform::LookupInDesktopKeyring({store, "stoken"}).has_value());
    CQZ_MivoOnlineAccount gone(0);
    EXPECT_FALSE(gone.RestoreSignIn(OnlineServiceSettings().hostValue));
}

}  // namespace
