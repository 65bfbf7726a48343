// The download queue: store orders, the queue's order of work, and downloads
// from the stand-in service filed into the library's download folders, with
// the replies that must not count as a finished file.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "foundation/text/wide_string.h"
#include "online/account/online_account.h"
#include "online/account/online_protocol.h"
#include "online/download/download_manager.h"
#include "platform/registry/registry.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "tests/online/support/design_containers.h"
#include "tests/online/support/online_test_service.h"

namespace {

using online_testing::Answer;
using online_testing::DesignContainer;
using online_testing::OnlineTestService;
using online_testing::ServiceReply;
namespace fs = std::filesystem;

const char* const kLogin = "/account/share/share_login.php";
const char* const kDownload = "/account/share/share_download.php";
// This id ties the sign-in to the orders: AccountData reports it to the account and Order
// enciphers with it, so an order loads because both use the same value.
const char* const kUserId = "anna-42";

// Body of a successful sign-in reply. The user number 42 comes back in DownloadKey as the base of
// v1, so the two must be changed together.
std::string AccountData() {
    ONLINE_ACCOUNT_DATA data;
    data.userNumber = 42;
    data.userId = kUserId;
    return FormatAccountData(data);
}

// Wraps the item elements in the order's XML frame and enciphers the whole under kUserId;
// LoadOrder takes the result as it stands.
std::string Order(const std::string& items) {
    return EncipherOrder("<order><salesorder>" + items + "</salesorder></order>", kUserId);
}

// One item of an order, with every number derived from the id: id 2 gives i="2", k="20" and the
// name item2.x. DownloadKey derives its v2 and v3 by the same rule. Further attributes, such as a
// collection's cn and a, go in through extra.
std::string FileElement(int id, const std::string& type, const std::string& extra = "") {
    return "<file i=\"" + std::to_string(id) + "\" k=\"" + std::to_string(id * 10) +
           "\" s=\"100\" ft=\"" + type + "\" c=\"c\" n=\"item" + std::to_string(id) + ".x\" " +
           extra + "/>";
}

// The reply key of one item's download request.
std::string DownloadKey(int id, const std::string& type) {
    // For id 1 of type mivo this ends in v2=1, v3=10 and v4=mivo, the i, k and ft of FileElement.
    // A reply registered under a key that differs in one of them would not belong to the item's
    // request.
    return std::string(kDownload) + "#v1=" + std::to_string(42 + DOWNLOAD_USER_NUMBER_OFFSET) +
           "&v2=" + std::to_string(id) + "&v3=" + std::to_string(id * 10) + "&v4=" + type;
}

// The name in the Content-Disposition header is the one a download is filed under, not the order's
// n attribute: item1.x of the order lands as Spring.mivo when the header says so.
ServiceReply FileReply(const std::string& name, const std::string& body) {
    ServiceReply reply = Answer(200, body);
    reply.headers = {{"Content-Disposition", "attachment; filename=\"" + name + "\""}};
    return reply;
}

// Gives each test its own registry file, download folders, service and signed-in account. The
// folder list, the registry store and the environment belong to the whole process, so SetUp saves
// or redirects them and TearDown puts them back.
class DownloadManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        // An unset variable is kept as an empty string, which TearDown takes as nothing to
        // restore.
        bus_ = bus ? bus : "";
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        // Has to come before the sign-in below, which asks to be remembered: what it stores then
        // goes to the temporary directory and not to the user's own registry file.
        platform::RegistrySetStoreFile(dir.path() / "config" / "registry.dat");
        APP_FOLDERS& folders = GetAppFolders();
        for (int index : {APP_FOLDER_DESIGN_DOWNLOADS, APP_FOLDER_PROJECT_DOWNLOADS,
                          APP_FOLDER_PATTERN_DOWNLOADS, APP_FOLDER_FONT_DOWNLOADS}) {
            // The former path is saved before it is replaced; TearDown walks this map, so a folder
            // added to the list above is restored without further code.
            saved_[index] = folders.folders[index].GetPath();
            const fs::path folder = dir.path() / ("downloads" + std::to_string(index));
            fs::create_directories(folder);
            folders.folders[index].SetPathUtf8(folder.string());
        }
        // A fatal failure here skips the test body, but TearDown still runs and finds the folders
        // above already saved.
        ASSERT_TRUE(service.Ready());
        // The login reply must be in place before SignIn sends its request.
        service.Reply(kLogin, Answer(200, AccountData()));
        REQUEST_DATA* request = CQZ_MivoOnlineAccountSession::NewRequestData(5);
        // A synchronous request has its result filled in when SignIn returns, which is why it can
        // be checked and deleted right after.
        request->asynchronous = false;
        request->flags = CQZ_MivoOnlineAccountSession::REQUEST_REMEMBER;
        ASSERT_TRUE(account.GetSession().SignIn(u"anna", u"secret", "h", request));
        ASSERT_EQ(request->result, 0);
        CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
    }
    void TearDown() override {
        for (auto& [index, path] : saved_) GetAppFolders().folders[index].SetPath(path);
        platform::RegistrySetStoreFile(platform::RegistryDefaultStoreFile());
        if (!bus_.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", bus_.c_str(), 1);
    }
    using REQUEST_DATA = CQZ_MivoOnlineAccountSession::REQUEST_DATA;

    fs::path Folder(int index) const { return dir.path() / ("downloads" + std::to_string(index)); }
    // Polls until the manager has no work left. A result of false means that 60 seconds passed, so
    // callers assert it before they look at items or files.
    static bool Idle(CQZ_MivoDownloadManager& manager) {
        return testing_support::WaitUntil([&] { return !manager.IsBusy(); }, std::chrono::seconds(60));
    }
    // An order of one design of that id, its reply served; true once the
    // manager is idle again.
    bool DownloadOne(CQZ_MivoDownloadManager& manager, int id, const ServiceReply& reply) {
        // False comes back both for an order that does not load and for a manager that stays busy.
        // The manager is expected to be empty, since callers then look at item 0.
        const std::string order = Order(FileElement(id, "mivo"));
        if (!manager.LoadOrder(order.data(), order.size())) return false;
        // Registered before Start, so that the download's request cannot arrive ahead of its
        // reply.
        service.Reply(DownloadKey(id, "mivo"), reply);
        manager.Start();
        return Idle(manager);
    }
    // A file that cannot be opened reads as an empty string, so comparing with a body that is not
    // empty also proves that the file exists.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Where a download of that name is written before it is filed.
    static fs::path TempFile(const char* name) {
        CQZ_FilePath path;
        CQZ_String wide;
        wide.AssignUtf8(name);
        MakeTempFilePath(path, wide.c_str(), true);
        return path.GetPathUtf8();
    }

    // Declared first and therefore destroyed last: the account and the service are gone before
    // their directory is removed.
    testing_support::TempDir dir;
    OnlineTestService service;
    CQZ_MivoOnlineAccount account{0};
    // Former paths of the download folders, by their index in the application's folder list.
    std::map<int, std::u16string> saved_;
    std::string bus_;
};

TEST_F(DownloadManagerTest, AnOrderQueuesItsItemsAndCollectionDesignsLandInTheirSubFolder) {
    CQZ_MivoDownloadManager manager(&account, nullptr);
    // No data at all is refused, and it adds nothing to the count of items checked below.
    ASSERT_TRUE(manager.LoadOrder(nullptr, 0) == false);
    // Six elements go in and three come out. The note is no item, while a project element is taken
    // just like a file element. The project's k of 30 is written by hand to fit DownloadKey(3,
    // ...), which expects ten times the id.
    const std::string order =
        Order(FileElement(1, "mivo2", "cn=\"Spring\" a=\"Anna\"") + "<note/>" +
              "<file i=\"0\" k=\"1\" s=\"1\" ft=\"mivo\" c=\"c\" n=\"zero.x\"/>" +
              "<file i=\"5\" k=\"1\" s=\"1\" ft=\"mivo\" c=\"c\"/>" + FileElement(2, "MESK5") +
              "<project i=\"3\" k=\"30\" s=\"1\" ft=\"mivofont2\" c=\"c\" n=\"f.x\"/>");
    ASSERT_TRUE(manager.LoadOrder(order.data(), order.size()));
    ASSERT_EQ(manager.GetItems().size(), 3u);  // id 0 and the one without a name are skipped
    // The folder name is the collection's cn followed by its a in brackets.
    EXPECT_EQ(manager.GetItem(0)->FormatFolderName(), u"Spring (Anna)");

    const std::string spring = DesignContainer("Spring");
    service.Reply(DownloadKey(1, "mivo2"), FileReply("Spring.mivo", spring));
    service.Reply(DownloadKey(2, "MESK5"), FileReply("p.mesk", "project bytes"));
    service.Reply(DownloadKey(3, "mivofont2"), FileReply("f.mivofont", "font bytes"));
    // The handler captures nothing and so needs a counter with static storage; atomic lets it
    // count on whichever thread the handler runs.
    static std::atomic<int> done{0};
    // A static keeps its value when the test is repeated within one process, so it starts from
    // zero by hand.
    done = 0;
    manager.SetItemDoneHandler([](CQZ_MivoDownloadManagerItem*, void*) { ++done; }, nullptr);
    EXPECT_TRUE(manager.Start());
    ASSERT_TRUE(Idle(manager));
    EXPECT_EQ(done, 3);
    for (auto* item : manager.GetItems()) EXPECT_EQ(item->GetState(), DOWNLOAD_FINISHED);
    // SetUp made just the downloads folder itself; the collection's sub-folder has to be created
    // when the design is filed.
    const fs::path design = Folder(APP_FOLDER_DESIGN_DOWNLOADS) / "Spring (Anna)" / "Spring.mivo";
    EXPECT_EQ(Read(design), spring);
    // The item must point to the filed copy, no longer to the temporary file it was received in.
    EXPECT_EQ(manager.GetItem(0)->GetFilePath().GetPathUtf8(), design.string());
    // The type picks the folder: MESK5 goes to the projects and mivofont2 to the fonts. Both
    // bodies are plain words and still finish, so the check that opens a file as a design does not
    // reach these types.
    EXPECT_EQ(Read(Folder(APP_FOLDER_PROJECT_DOWNLOADS) / "p.mesk"), "project bytes");
    EXPECT_EQ(Read(Folder(APP_FOLDER_FONT_DOWNLOADS) / "f.mivofont"), "font bytes");
}

TEST_F(DownloadManagerTest, RepliesThatAreNoCompleteFileAreReported) {
    // One reply and what the item must look like afterwards. Rows that finish leave reason at its
    // empty default, which is then also what the test demands of them.
    struct Case {
        const char* what;
        ServiceReply reply;
        int state;
        const char* filed;  // the file in "Design Downloads", or none
        std::u16string reason = u"";  // why it failed, as the list shows it
    };
    ServiceReply truncated = FileReply("cut.mivo", "only part");
    // The reply announces 5000 bytes and brings 9, so the end of the transfer alone must not count
    // as success.
    truncated.length = "5000";
    ServiceReply unmeasured = FileReply("open.mivo", DesignContainer("whole"));
    // Without an announced length there is nothing to measure against, and the body counts as
    // whole when the transfer ends.
    unmeasured.length = "none";
    ServiceReply lowerCase = Answer(200, DesignContainer("lower"));
    // Header names have no fixed case in HTTP, so the file name must be found under this spelling
    // too.
    lowerCase.headers = {{"content-disposition", "attachment; filename=\"low.mivo\""}};
    // Long enough to show the limit of a reason: of 300 letters the first 77 are kept and three
    // dots follow, 80 characters in all.
    ServiceReply failed = FileReply("error.mivo", std::string(300, 'e'));
    failed.status = 500;
    // Just the last part of the name may count: ../../escape.mivo is filed as escape.mivo inside
    // the downloads folder.
    ServiceReply climbing = FileReply("../../escape.mivo", DesignContainer("climbing"));
    ServiceReply dotDot = FileReply("..", "nothing");
    ServiceReply nameless = Answer(200, "no name");
    // An empty body has no words to show, so the reason falls back to a fixed text.
    ServiceReply empty = FileReply("empty.mivo", "");
    ServiceReply moved;
    moved.redirect = "/final";
    // Error pages that a server or a proxy sends in place of the file.
    const std::string page = "<!DOCTYPE html><html><body>Not signed in</body></html>";
    const std::u16string page16 = u"the store sent a web page instead of the file";
    ServiceReply htmlPage = FileReply("page.mivo", page);
    htmlPage.headers.push_back({"Content-Type", "Text/HTML; charset=utf-8"});
    // The line break and the spaces ahead of the doctype must not hide the page.
    ServiceReply untypedPage = FileReply("untyped.mivo", "\r\n  " + page);
    // Here the type claims a binary file and the body is HTML; the body decides.
    ServiceReply typedPage = FileReply("typed.mivo", page);
    typedPage.headers.push_back({"Content-Type", "application/octet-stream"});
    // The status comes first: the reason names the 404 and neither quotes the page nor calls it
    // one, unlike the plain text of the 500 above.
    ServiceReply missingPage = FileReply("missing.mivo", page);
    missingPage.status = 404;
    missingPage.headers.push_back({"Content-Type", "text/html"});
    // An XML declaration in front keeps this from counting as a web page even though an html
    // element follows. The different reason shows which of the two checks refused it.
    ServiceReply xml = FileReply("notes.mivo", "<?xml version=\"1.0\"?><html/>");
    xml.headers.push_back({"Content-Type", "application/octet-stream"});
    const Case cases[] = {
        {"a cut-short transfer", truncated, DOWNLOAD_FAILED, nullptr, u"cut off"},
        {"no length: the whole body", unmeasured, DOWNLOAD_FINISHED, "open.mivo"},
        {"lower-case headers", lowerCase, DOWNLOAD_FINISHED, "low.mivo"},
        {"a server error", failed, DOWNLOAD_FAILED, nullptr, std::u16string(77, u'e') + u"..."},
        {"folder parts are dropped", climbing, DOWNLOAD_FINISHED, "escape.mivo"},
        // A name that names no file: the reply is the store's words.
        {"a dot-dot name", dotDot, DOWNLOAD_FAILED, nullptr, u"nothing"},
        {"no file name", nameless, DOWNLOAD_FAILED, nullptr, u"no name"},
        {"length 0, nothing written", empty, DOWNLOAD_FAILED, nullptr, u"refused by the store"},
        {"a redirection with a length of its own", moved, DOWNLOAD_FINISHED, "final.mivo"},
        {"an HTML page with a file name", htmlPage, DOWNLOAD_FAILED, nullptr, page16},
        {"an HTML page without a type", untypedPage, DOWNLOAD_FAILED, nullptr, page16},
        {"an HTML page typed as a file", typedPage, DOWNLOAD_FAILED, nullptr, page16},
        {"a missing file's HTML page", missingPage, DOWNLOAD_FAILED, nullptr,
         u"refused by the store (404)"},
        // Past the page check, it is opened as a design, and is none.
        {"an XML file is no page", xml, DOWNLOAD_FAILED, nullptr,
         u"damaged: the file does not open as a design"},
    };
    // The target of the redirecting case, registered once before any case runs.
    service.Reply("/final", FileReply("final.mivo", DesignContainer("final")));
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets an id of its own, from 11 on, and with it a reply key of its own, so no
        // case can be answered by the reply of an earlier one.
        ++id;
        // A new manager for each case keeps its item at index 0; the signed-in account is shared
        // by all of them.
        CQZ_MivoDownloadManager manager(&account, nullptr);
        ASSERT_TRUE(DownloadOne(manager, id, c.reply));
        CQZ_MivoDownloadManagerItem* item = manager.GetItem(0);
        EXPECT_EQ(item->GetState(), c.state);
        EXPECT_EQ(item->GetFailureReason(), c.reason);
        // The list's bar: full for a filed design, empty for a refused one
        // even when every byte of it arrived.
        EXPECT_EQ(item->GetShownProgress(), c.state == DOWNLOAD_FINISHED ? 100 : 0);
        if (c.filed) {
            const fs::path file = Folder(APP_FOLDER_DESIGN_DOWNLOADS) / c.filed;
            EXPECT_TRUE(fs::exists(file));
            EXPECT_EQ(item->GetFilePath().GetPathUtf8(), file.string());
        } else {
            EXPECT_TRUE(item->GetFilePath().IsEmpty());
        }
    }
    // Nothing stayed in the temporary folder: refused replies are deleted,
    // finished ones filed.
    for (const char* name : {"cut.mivo", "open.mivo", "low.mivo", "error.mivo", "escape.mivo",
                             "empty.mivo", "final.mivo", "page.mivo", "untyped.mivo",
                             "typed.mivo", "missing.mivo", "notes.mivo"})
        EXPECT_FALSE(fs::exists(TempFile(name))) << name;
    // Nothing reached a folder beside the downloads folder.
    EXPECT_FALSE(fs::exists(dir.path() / "escape.mivo"));
    EXPECT_FALSE(fs::exists(Folder(APP_FOLDER_DESIGN_DOWNLOADS).parent_path() / "escape.mivo"));
}

// A transfer that ends well may still bring no design: each is opened as
// the library opens it before it is filed, and a damaged one fails with its
// reason and leaves nothing behind. An expired order says so.
TEST_F(DownloadManagerTest, DamagedDesignsAndExpiredOrdersFailWithTheirReasonAndAreNotFiled) {
    const std::string whole = DesignContainer("Rose");
    const std::size_t count = online_testing::NodeCountAt(whole);
    // The offset is used as an index below, so a container without a node count has to end the
    // test here.
    ASSERT_NE(count, std::string::npos);
    std::string garbage = whole;
    // Everything from the node count on is overwritten and the bytes before it stay. The pattern
    // is fixed, so each run sees the same damage: offset 100 gives 15107, whose low byte is 3.
    for (std::size_t i = count; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 151 + 7) & 0xFF);
    std::string flipped = whole;
    // Starts four bytes later than the garbage, which leaves the node count as it was. The file
    // therefore still opens and is refused for its points, with a reason of its own.
    for (std::size_t i = count + 4; i < flipped.size(); ++i)
        flipped[i] = static_cast<char>(~flipped[i]);
    // No file name, so the text is shown as the reason, without its line break.
    ServiceReply expired = Answer(200, "expired\n");
    struct Case {
        const char* what;
        ServiceReply reply;
        std::u16string reason;
    };
    const std::u16string unreadable = u"damaged: the file does not open as a design";
    // The cut keeps 53 percent of the bytes: 530 of 1000. The row with 0x7fffffff states over two
    // thousand million points in a file that holds far fewer, which must end as a refusal like any
    // other unreadable design.
    const Case cases[] = {
        // Cut short, with an honest length: every byte that was sent arrived.
        {"cut short", FileReply("rose.mivo", whole.substr(0, whole.size() * 53 / 100)), unreadable},
        {"garbage where its design belongs", FileReply("rose.mivo", garbage), unreadable},
        {"flipped bytes after its thumbnail", FileReply("rose.mivo", flipped),
         u"damaged: the design's points are no usable numbers"},
        {"a point count of 0x7fffffff",
         FileReply("rose.mivo", online_testing::WithNumberAt(whole, count, 0x7fffffff)),
         unreadable},
        {"an expired order", expired, u"expired"},
    };
    int id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        CQZ_MivoDownloadManager manager(&account, nullptr);
        ASSERT_TRUE(DownloadOne(manager, id, c.reply));
        CQZ_MivoDownloadManagerItem* item = manager.GetItem(0);
        EXPECT_EQ(item->GetState(), DOWNLOAD_FAILED);
        EXPECT_EQ(item->GetFailureReason(), c.reason);
        EXPECT_TRUE(item->GetFilePath().IsEmpty());
        // An empty folder says more than a missing rose.mivo: nothing was filed under some other
        // free name either.
        EXPECT_TRUE(fs::is_empty(Folder(APP_FOLDER_DESIGN_DOWNLOADS)));
        EXPECT_FALSE(fs::exists(TempFile("rose.mivo")));
    }
    // The whole design is filed.
    CQZ_MivoDownloadManager manager(&account, nullptr);
    // The same bytes undamaged pass, which ties the failures above to the damage and not to the
    // container.
    ASSERT_TRUE(DownloadOne(manager, 60, FileReply("rose.mivo", whole)));
    EXPECT_EQ(manager.GetItem(0)->GetState(), DOWNLOAD_FINISHED);
    EXPECT_EQ(manager.GetItem(0)->GetFailureReason(), u"");
    EXPECT_EQ(Read(Folder(APP_FOLDER_DESIGN_DOWNLOADS) / "rose.mivo"), whole);
}

TEST_F(DownloadManagerTest, ATakenNameIsFiledUnderAFreeOneAndUnsafeSubFoldersAreRefused) {
    // The stream is a temporary and closes at the end of this statement, so the older file is
    // complete before the download starts.
    std::ofstream(Folder(APP_FOLDER_DESIGN_DOWNLOADS) / "Spring.mivo") << "older";
    CQZ_MivoDownloadManager manager(&account, nullptr);
    // The second item's collection fields hold dots and a slash. It must fail rather than be filed
    // under a tidied folder name.
    const std::string order = Order(FileElement(1, "mivo") +
                                    FileElement(2, "mivo", "cn=\"..\" a=\"x/..\""));
    ASSERT_TRUE(manager.LoadOrder(order.data(), order.size()));
    const std::string newer = DesignContainer("newer");
    service.Reply(DownloadKey(1, "mivo"), FileReply("Spring.mivo", newer));
    // A sound design, so that its failure can come from the folder name and not from its content.
    service.Reply(DownloadKey(2, "mivo"), FileReply("Other.mivo", DesignContainer("other")));
    manager.Start();
    ASSERT_TRUE(Idle(manager));
    EXPECT_EQ(Read(Folder(APP_FOLDER_DESIGN_DOWNLOADS) / "Spring.mivo"), "older");
    // The number goes in front of the extension, so the file keeps its type.
    EXPECT_EQ(Read(Folder(APP_FOLDER_DESIGN_DOWNLOADS) / "Spring (2).mivo"), newer);
    EXPECT_EQ(manager.GetItem(1)->GetState(), DOWNLOAD_FAILED);
    EXPECT_FALSE(fs::exists(Folder(APP_FOLDER_DESIGN_DOWNLOADS).parent_path() / "Other.mivo"));
    // The refused file does not stay behind in the temporary folder.
    EXPECT_TRUE(manager.GetItem(1)->GetFilePath().IsEmpty());
    EXPECT_FALSE(fs::exists(TempFile("Other.mivo")));
    EXPECT_EQ(manager.GetItem(1)->GetShownProgress(), 0);
}

TEST_F(DownloadManagerTest, StopCancelsTheRunningDownloadAndItemsMayBeEditedMeanwhile) {
    CQZ_MivoDownloadManager manager(&account, nullptr);
    const std::string order = Order(FileElement(1, "mivo") + FileElement(2, "mivo"));
    ASSERT_TRUE(manager.LoadOrder(order.data(), order.size()));
    ServiceReply held = FileReply("held.mivo", std::string(200000, 'h'));
    // The reply is held back until Release, which keeps the item in the downloading state for as
    // long as the test needs it.
    held.hold = true;
    service.Reply(DownloadKey(1, "mivo"), held);
    manager.Start();
    // Items are separate objects behind pointers, so this one stays valid while the list grows and
    // shrinks below.
    CQZ_MivoDownloadManagerItem* first = manager.GetItem(0);
    ASSERT_TRUE(testing_support::WaitUntil([&] { return first->GetState() == DOWNLOAD_DOWNLOADING; },
                                           std::chrono::seconds(30)));
    // The window edits the list while the download runs.
    for (int i = 0; i < 50; ++i) {
        // AddItem hands the item over to the manager; the test deletes none of them. Of the 50,
        // those with an odd i stay, and a removed one is not touched again.
        auto* extra = new CQZ_MivoDownloadManagerItem(&manager);
        extra->SetId(100 + i);
        manager.AddItem(extra);
        if (i % 2 == 0) manager.RemoveItem(extra);
    }
    // Stop has to come before Release: the other way round the transfer could end normally before
    // it is cancelled.
    manager.Stop();
    service.Release();
    ASSERT_TRUE(Idle(manager));
    EXPECT_EQ(first->GetState(), DOWNLOAD_CANCELLED);
    EXPECT_EQ(manager.GetItem(1)->GetState(), DOWNLOAD_WAITING);  // the queue halted
    EXPECT_FALSE(fs::exists(Folder(APP_FOLDER_DESIGN_DOWNLOADS) / "held.mivo"));

    // Removing the downloading item cancels it; it goes when its transfer ends.
    service.Reply(DownloadKey(2, "mivo"), held);
    // Release leaves this file behind. While it exists a held reply is not held, so it goes before
    // the second download begins.
    fs::remove(service.Folder() / "release");
    // The false does not mean that the item was turned down: the wait below sees it downloading.
    ASSERT_TRUE(manager.StartDownload(manager.GetItem(1)) == false);
    CQZ_MivoDownloadManagerItem* second = manager.GetItem(1);
    ASSERT_TRUE(testing_support::WaitUntil([&] { return second->GetState() == DOWNLOAD_DOWNLOADING; },
                                           std::chrono::seconds(30)));
    EXPECT_TRUE(manager.RemoveItem(second));
    service.Release();
    ASSERT_TRUE(Idle(manager));
    // The pointer is just looked up here, not followed, because the item may be gone by now.
    EXPECT_EQ(manager.IndexOf(second), -1);
}

TEST_F(DownloadManagerTest, AFailedSignInFailsTheItemAndFreesTheManager) {
    CQZ_MivoDownloadManager manager(&account, nullptr);
    const std::string order = Order(FileElement(1, "mivo"));
    ASSERT_TRUE(manager.LoadOrder(order.data(), order.size()));
    // Replaces the good login reply of SetUp with "14", a refusal. No reply for the item's
    // download is registered yet.
    service.Reply(kLogin, Answer(200, "14"));
    manager.Start();
    ASSERT_TRUE(Idle(manager));
    EXPECT_EQ(manager.GetItem(0)->GetState(), DOWNLOAD_FAILED);
    // Not blocked: the next start tries again.
    service.Reply(kLogin, Answer(200, AccountData()));
    service.Reply(DownloadKey(1, "mivo"), FileReply("again.mivo", DesignContainer("again")));
    // No item is waiting now, so the queue turns to the failed one, by the rule that FindNext is
    // tested for below.
    EXPECT_TRUE(manager.Start());
    ASSERT_TRUE(Idle(manager));
    EXPECT_EQ(manager.GetItem(0)->GetState(), DOWNLOAD_FINISHED);
}

// The queue's own rules, without a service.
TEST(DownloadQueue, FindNextAdoptItemsAndOrderFraming) {
    CQZ_MivoOnlineAccount account(0);
    CQZ_MivoDownloadManager manager(&account, nullptr);
    // Queues an item in the given state without an order. The manager owns it from AddItem on; the
    // returned pointer serves for comparing and for changing its state.
    const auto add = [](CQZ_MivoDownloadManager& m, std::uint32_t id, int state) {
        auto* item = new CQZ_MivoDownloadManagerItem(&m);
        item->SetId(id);
        item->SetState(state);
        m.AddItem(item);
        return item;
    };
    auto* failed = add(manager, 1, DOWNLOAD_FAILED);
    auto* waitingA = add(manager, 2, DOWNLOAD_WAITING);
    auto* finished = add(manager, 3, DOWNLOAD_FINISHED);
    auto* waitingB = add(manager, 4, DOWNLOAD_WAITING);
    struct Case {
        CQZ_MivoDownloadManagerItem* after;
        CQZ_MivoDownloadManagerItem* next;
    };
    // With no item to start from the search begins at the top, passes over the failed id 1 and
    // finds id 2. After id 2 or id 3 it finds id 4.
    const Case cases[] = {
        {nullptr, waitingA}, {waitingA, waitingB}, {finished, waitingB},
        {waitingB, waitingA},  // wraps to the first waiting one
    };
    for (const Case& c : cases) EXPECT_EQ(manager.FindNext(c.after), c.next);
    // The queue now reads failed, finished, finished, cancelled, with nothing waiting.
    waitingA->SetState(DOWNLOAD_FINISHED);
    waitingB->SetState(DOWNLOAD_CANCELLED);
    EXPECT_EQ(manager.FindNext(waitingB), failed);  // retried only when none waits

    CQZ_MivoDownloadManager other(&account, nullptr);
    add(other, 1, DOWNLOAD_WAITING);   // failed here: dropped
    add(other, 3, DOWNLOAD_WAITING);   // finished here: taken
    add(other, 9, DOWNLOAD_WAITING);   // new: taken
    EXPECT_TRUE(manager.AdoptItems(other));
    // The other manager ends up empty, although one of its three items was dropped and not taken
    // over.
    EXPECT_FALSE(other.HasItems());
    ASSERT_EQ(manager.GetItems().size(), 6u);
    // Id 3 is now in the list twice, finished at index 2 and waiting at index 4.
    EXPECT_EQ(manager.GetItem(4)->GetId(), 3u);
    // An adopted item must name its new manager, since the old one may be destroyed before it.
    EXPECT_EQ(manager.GetItem(5)->GetManager(), &manager);
    // Takes ids 2 and 3, the finished ones, and leaves 1, 4, the adopted 3 and 9. The pointers
    // waitingA and finished must not be used from here on.
    manager.RemoveFinished();
    EXPECT_EQ(manager.GetItems().size(), 4u);

    // Framing: the ";" within the first 15 characters, the length in reach.
    const std::string bad[] = {"", "12345", std::string(15, '1') + ";abc", "99;abc", "3;abc",
                               "x;" + std::string(10, 'A')};
    // The row of 15 digits has its ";" as the 16th character, just out of reach. "99;abc" promises
    // more than follows. In "3;abc" the length does fit the three characters, and the text is
    // refused all the same.
    for (const std::string& text : bad) EXPECT_FALSE(manager.LoadOrder(text.data(), text.size())) << text;

    CQZ_MivoDownloadManagerItem parsed;
    // Five fields parted by colons, the name last and in UTF-8: the bytes c3 a9 become one
    // character.
    EXPECT_TRUE(parsed.ParseText("12:3:400:mivo:Caf\xc3\xa9.svg"));
    EXPECT_EQ(parsed.GetName(), u"Caf\u00e9.svg");
    // Taken from the name, without its dot, and not from the type field, which says mivo.
    EXPECT_EQ(parsed.GetExtension(), u"svg");
    // The rules of an order's items hold here too: no id of 0, no empty name, and no field left
    // out.
    EXPECT_FALSE(parsed.ParseText("0:3:400:mivo:x"));
    EXPECT_FALSE(parsed.ParseText("12:3:400:mivo:"));
    EXPECT_FALSE(parsed.ParseText("12:3"));
}

}  // namespace
