// The HTTP client against servers on the loopback address that the tests
// start themselves: header parsing, escaped form bodies, a multipart echo,
// cancelling, and a TLS server whose certificate nobody vouches for.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/wait.h>

#include "device/http/curl_library.h"
#include "device/http/internet_http.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "tests/device/http/loopback_http_server.h"

namespace {

using testing_support::TempDir;

// Each string goes in as a block of its own, so a test chooses where the incoming bytes are cut.
HTTP_HEADER_LIST HeadersOf(const std::vector<std::string>& blocks) {
    HTTP_HEADER_LIST list;
    for (const std::string& block : blocks) list.Feed(block.data(), block.size());
    return list;
}

// The same response is parsed once for each possible cut, so a line end split between CR and LF,
// or a name cut in half, has to give the same entries as an uncut feed.
TEST(HttpHeaders, LinesNamesAndValuesOverAnySplit) {
    const std::string response =
        "HTTP/1.1 302 Found\r\nLocation: http://host:8080/a\r\nContent-Length:  1234 \r\n"
        "X-Joined: one\ntwo\r\n\r\n";
    // The range takes in both ends: split 0 feeds an empty first block and split size() an empty
    // second one, and neither may disturb the list.
    for (std::size_t split = 0; split <= response.size(); ++split) {
        SCOPED_TRACE(split);
        HTTP_HEADER_LIST list = HeadersOf({response.substr(0, split), response.substr(split)});
        // An ASSERT, because the indexing below would run past the end of a shorter list. It asks
        // for at least four entries: the status line and three headers.
        ASSERT_GE(list.entries.size(), 4u);
        EXPECT_EQ(list.entries[0].name, "HTTP/1.1 302 Found");
        // The status line has no colon, so the whole line becomes the name and the value stays
        // empty.
        EXPECT_EQ(list.entries[0].value, "");
        EXPECT_EQ(list.entries[1].name, "Location");
        // The line is cut at its first colon. The later colons of the address stay in the value,
        // and so does the space after the header name.
        EXPECT_EQ(list.entries[1].value, " http://host:8080/a");
        // A bare line feed does not end a line.
        EXPECT_EQ(list.entries[3].name, "X-Joined");
        // The line feed inside the value is dropped, not turned into a space: "one", LF, "two"
        // reads as "onetwo".
        EXPECT_EQ(list.entries[3].value, " onetwo");
        std::uint64_t length = 0;
        // The raw value has two spaces before the number and one after it, so reading the length
        // has to step over both.
        EXPECT_TRUE(GetContentLength(list, length));
        EXPECT_EQ(length, 1234u);
    }
}

// The file name comes from the server, so the table fixes what may be left of it: the last path
// part, cut at either kind of slash. "../../etc/x.svg" becomes "x.svg", while ".." leaves no
// usable name and the lookup reports false.
TEST(HttpHeaders, ContentDispositionAndLengthCases) {
    struct Case {
        const char* what;
        std::string headers;
        bool named;
        std::u16string name;
    };
    const std::vector<Case> cases = {
        {"quoted name", "Content-Disposition: attachment; filename=\"design one.svg\"\r\n", true,
         u"design one.svg"},
        {"bare name", "Content-Disposition: attachment; filename=plain.svg\r\n", true, u"plain.svg"},
        {"folder parts are dropped", "Content-Disposition: attachment; filename=\"../../etc/x.svg\"\r\n",
         true, u"x.svg"},
        {"backslash folders too", "Content-Disposition: attachment; filename=\"..\\..\\y.svg\"\r\n",
         true, u"y.svg"},
        {"a bare dot-dot is refused", "Content-Disposition: attachment; filename=\"..\"\r\n", false,
         u""},
        {"no file name", "Content-Disposition: inline\r\n", false, u""},
        {"names match in any case", "content-disposition: attachment; filename=a\r\n", true, u"a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HTTP_HEADER_LIST list = HeadersOf({c.headers});
        std::u16string name;
        EXPECT_EQ(GetContentDispositionFileName(list, name), c.named);
        // The name is compared just for the cases that find one; what the output holds after a
        // failed lookup is not fixed here.
        if (c.named) {
            EXPECT_EQ(name, c.name);
        }
    }

    // With redirections only the final response's headers count; a
    // non-number is none.
    HTTP_HEADER_LIST redirected = HeadersOf(
        {"HTTP/1.1 301 Moved\r\nContent-Length: 5\r\nContent-Disposition: attachment; "
         "filename=moved.svg\r\n\r\nHTTP/2 200\r\ncontent-length: 9\r\n\r\n"});
    std::uint64_t length = 0;
    EXPECT_TRUE(GetContentLength(redirected, length));
    // Two responses arrive in one block. The second status line starts afresh, so the 5 of the
    // redirection gives way to the 9 of the final response.
    EXPECT_EQ(length, 9u);
    std::u16string movedName;
    // The final response names no file, so "moved.svg" from the redirection must not show through.
    EXPECT_FALSE(GetContentDispositionFileName(redirected, movedName));
    // "12a" is refused as a whole; reading its leading digits as 12 would give a wrong length.
    EXPECT_FALSE(GetContentLength(HeadersOf({"Content-Length: 12a\r\n"}), length));
}

// The parameters after the semicolon and the spaces around the type are cut off before it is
// lower-cased. If nothing is left, as with "; charset=x", the header counts as absent.
TEST(HttpHeaders, ContentTypeIsTheFinalResponsesMediaTypeInLowerCase) {
    const struct {
        const char* what;
        const char* headers;
        bool typed;
        const char* type;
    } cases[] = {
        {"with parameters", "Content-Type: Text/HTML; charset=UTF-8\r\n", true, "text/html"},
        {"bare", "content-type:application/octet-stream\r\n", true, "application/octet-stream"},
        {"spaces around", "Content-Type:   image/png  \r\n", true, "image/png"},
        {"empty", "Content-Type: ; charset=x\r\n", false, ""},
        {"none", "Content-Length: 3\r\n", false, ""},
        {"a redirection's own type does not count",
         "HTTP/1.1 302 Found\r\nContent-Type: text/html\r\n\r\nHTTP/1.1 200 OK\r\n\r\n", false,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A marker value, so that the check below can tell an untouched output from one that was
        // emptied.
        std::string type = "unchanged";
        EXPECT_EQ(GetContentType(HeadersOf({c.headers}), type), c.typed);
        // On failure the caller's string has to keep what it held before the call.
        EXPECT_EQ(type, c.typed ? c.type : "unchanged");
    }
}

TEST(HttpPostFields, EscapingKeepsEachValueWhole) {
    // The space is sent as %20 and the plus as %2B, because a form decoder reads a bare plus as a
    // space.
    EXPECT_EQ(EscapePostFields("a b+c"), "a%20b%2Bc");
    // Here the body is already joined, so "&" and "=" are taken as structure and left alone. The
    // percent sign is escaped, otherwise "%y" would look like a broken escape.
    EXPECT_EQ(EscapePostFields("user=a b&pass=x%y+z"), "user=a%20b&pass=x%25y%2Bz");
    // Pairs are escaped before they are joined, so a value may itself hold "&" and "=". Values
    // that can contain these have to go through this function, as EscapePostFields can't tell them
    // from separators.
    EXPECT_EQ(EncodeFormPairs({{"user", "me"}, {"pass", "a&b=c"}}), "user=me&pass=a%26b%3Dc");
}

// Builds a complete 200 response with a length that matches the body. The extra headers are pasted
// in as they are, so each of them must bring its own CRLF. "Connection: close" agrees with the
// server, which closes the socket after one reply.
std::string Reply(const std::string& headers, const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + headers +
           "Connection: close\r\n\r\n" + body;
}

// A write callback whose context must point to a std::string. It appends by count, so zero bytes
// in the body are kept.
void AppendBody(const void* data, std::size_t count, void* context) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), count);
}

// A caller may want to name the target file when the first body block arrives, so the headers have
// to be readable by then and not just at the end.
TEST(HttpClient, GetCollectsHeadersBeforeTheBody) {
    LoopbackHttpServer server([](const LoopbackRequest&) {
        return Reply("Content-Disposition: attachment; filename=\"cut.svg\"\r\n", "<svg/>");
    });
    CQZ_InternetHttp_Curl client;
    ASSERT_TRUE(client.Init());
    // The address comes in two parts here, a base without a path and the path itself; the request
    // line checked at the end shows them joined.
    ASSERT_TRUE(client.SetUrl(server.Url("").c_str(), "/design"));
    struct Seen {
        CQZ_InternetHttp_Curl* client;
        std::string body;
        std::u16string nameAtFirstWrite;
    } seen{&client, {}, {}};
    client.writeContext = &seen;
    // The lambda captures nothing and reaches its state through the context pointer, which is why
    // Seen carries the client along.
    client.writeCallback = [](const void* data, std::size_t count, void* context) {
        auto* s = static_cast<Seen*>(context);
        // The body is still empty on the first call, so this takes the name as it stands before
        // any data has been stored.
        if (s->body.empty()) GetContentDispositionFileName(s->client->headers, s->nameAtFirstWrite);
        s->body.append(static_cast<const char*>(data), count);
    };
    int done = 0;
    client.doneContext = &done;
    client.doneCallback = [](std::int32_t id, void*, void* context) { *static_cast<int*>(context) = id; };
    // Perform takes no arguments, so the id and the flags are set on the client beforehand. The id
    // comes back through doneCallback, which turns done from 0 into 7.
    client.requestId = 7;
    client.requestFlags = HTTP_REQUEST_HEADERS;
    EXPECT_TRUE(client.Perform());
    EXPECT_EQ(seen.body, "<svg/>");
    EXPECT_EQ(seen.nameAtFirstWrite, u"cut.svg");
    EXPECT_EQ(done, 7);
    std::uint64_t length = 0;
    ASSERT_TRUE(GetContentLength(client.headers, length));
    // Reply declared 6 bytes for "<svg/>", and the same number must have been written.
    EXPECT_EQ(length, seen.body.size());
    EXPECT_NE(server.LastRequest().head.find("GET /design HTTP/1.1"), std::string::npos);
}

TEST(HttpClient, PostedValuesArriveWhole) {
    // The server sends back the body it received; the test itself looks at the recorded request.
    LoopbackHttpServer server([](const LoopbackRequest& r) { return Reply("", r.body); });
    CQZ_InternetHttp_Curl client;
    ASSERT_TRUE(client.Init());
    ASSERT_TRUE(client.SetUrl(server.Url("/login").c_str(), nullptr));
    const std::string body = EncodeFormPairs({{"user", "me"}, {"pass", "a&b=c"}});
    // The second argument is 0 and still the whole string has to arrive, as the pairs below show.
    ASSERT_TRUE(client.SetPostFields(body.c_str(), 0));
    // Called without HTTP_REQUEST_WORKER. The next line reads the server's record without waiting,
    // so the request must be over when this returns.
    EXPECT_TRUE(client.PerformAsync(1, 0, nullptr));
    const std::string arrived = server.LastRequest().body;
    // Split the way a form decoder does: "&" between pairs, "=" inside one.
    std::vector<std::string> pairs;
    std::size_t from = 0;
    // For "user=me&pass=a%26b%3Dc" the separator is found at 7, "user=me" is stored and from moves
    // to 8. The next search finds nothing, and the rest is added after the loop.
    for (std::size_t at; (at = arrived.find('&', from)) != std::string::npos; from = at + 1)
        pairs.push_back(arrived.substr(from, at - from));
    pairs.push_back(arrived.substr(from));
    // An unescaped "&" in the password would give three pairs here: "user=me", "pass=a" and "b=c".
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1], "pass=a%26b%3Dc");
    EXPECT_NE(server.LastRequest().head.find("POST /login"), std::string::npos);
}

TEST(HttpClient, MultipartFormSendsTextAndFileParts) {
    TempDir dir;
    // The count of 10 is needed: built from the literal alone, the string would end at the zero
    // byte and hold just "file".
    const auto file = dir.write("upload.bin", std::string("file\0bytes", 10));
    LoopbackHttpServer server([](const LoopbackRequest& r) { return Reply("", r.body); });
    CQZ_InternetHttp_Curl client;
    ASSERT_TRUE(client.Init());
    ASSERT_TRUE(client.SetUrl(server.Url("/upload").c_str(), nullptr));
    auto text = std::make_unique<HTTP_FORM_FIELD>();
    text->name = u"title";
    text->value = u"Caf\u00e9 & more";
    client.formFields.push_back(std::move(text));
    auto upload = std::make_unique<HTTP_FORM_FIELD>();
    upload->name = u"file";
    // For a file field the value is the path to read from, not the content to send; the kind set
    // below makes the difference.
    upload->value = file.u16string();
    upload->kind = HTTP_FIELD_FILE;
    client.formFields.push_back(std::move(upload));
    std::string echoed;
    client.writeCallback = &AppendBody;
    client.writeContext = &echoed;
    int formDone = 0;
    client.formDoneContext = &formDone;
    // Counts the calls instead of setting a flag, so a callback that came twice would be noticed.
    client.formDoneCallback = [](std::int32_t, void*, void* c) { ++*static_cast<int*>(c); };
    ASSERT_TRUE(client.PostFormAsync(3, HTTP_REQUEST_WORKER, nullptr));
    // The worker writes formDone and echoed, so it must have ended before the test reads them.
    client.JoinWorker();
    EXPECT_EQ(formDone, 1);
    const LoopbackRequest request = server.LastRequest();
    EXPECT_NE(request.head.find("multipart/form-data"), std::string::npos);
    // libcurl can announce a larger post with "Expect: 100-continue" and then wait for an interim
    // answer. The loopback server sends none, so the header has to be left out.
    EXPECT_EQ(request.head.find("Expect:"), std::string::npos);
    // The accented letter arrives as its two UTF-8 bytes. The ampersand is plain, since multipart
    // parts are separated by a boundary and need no escaping.
    EXPECT_NE(echoed.find("name=\"title\"\r\n\r\nCaf\xc3\xa9 & more\r\n"), std::string::npos);
    // Just the last part of the path is sent as file name; the local folder stays private to the
    // sender.
    EXPECT_NE(echoed.find("name=\"file\"; filename=\"upload.bin\""), std::string::npos);
    EXPECT_NE(echoed.find(std::string("file\0bytes", 10)), std::string::npos);
    // The reply equals the recorded body, which covers both directions, zero byte included.
    EXPECT_EQ(echoed, request.body);
}

TEST(HttpClient, ACancelledRequestEndsAtItsNextProgressReport) {
    std::mutex gate;
    // Locked before the server exists, so that no reply can slip out ahead of the cancel.
    gate.lock();
    LoopbackHttpServer server([&gate](const LoopbackRequest&) {
        // Held until the client has given up.
        std::lock_guard<std::mutex> released(gate);
        return Reply("", "late body");
    });
    CQZ_InternetHttp_Curl client;
    ASSERT_TRUE(client.Init());
    ASSERT_TRUE(client.SetUrl(server.Url("/slow").c_str(), nullptr));
    std::string body;
    client.writeCallback = &AppendBody;
    client.writeContext = &body;
    int reports = 0;
    client.progressContext = &reports;
    client.progressCallback = [](double, double, double, double, void* c) { ++*static_cast<int*>(c); };
    client.requestFlags = HTTP_REQUEST_PROGRESS;
    bool result = true;
    // Perform blocks until the transfer ends, so it runs on a thread of its own while the test
    // cancels from this one.
    std::thread request([&] { result = client.Perform(); });
    // Waits until the server has the whole request, so the cancel hits a transfer that is waiting
    // for its answer and not one yet to start.
    ASSERT_TRUE(server.WaitForRequest(30));
    const int reportsBefore = reports;
    EXPECT_TRUE(client.Cancel());
    // Joined while the gate is still shut: no reply can have come, so Perform returns because of
    // the cancel.
    request.join();
    // The responder is blocked on this mutex, and the server's destructor joins the thread it runs
    // on; left locked, the test would hang there.
    gate.unlock();
    EXPECT_FALSE(result);
    EXPECT_TRUE(client.IsCancelled());
    EXPECT_EQ(reports, reportsBefore);
    EXPECT_EQ(body, "");
    EXPECT_NE(std::string(client.GetErrorText()), "");
}

// A finished callback may start the next request (it runs on the same
// worker) and may end the client itself.
TEST(HttpClient, TheFinishedCallbackChainsARequestAndMayEndTheClient) {
    LoopbackHttpServer server([](const LoopbackRequest&) { return Reply("", "ok"); });
    // Shared by the worker and the test thread. The client pointer doubles as the end signal: null
    // means that the client has been deleted.
    struct Chain {
        CQZ_InternetHttp_Curl* client = nullptr;
        int finished = 0;
        bool sameThread = false;
        std::thread::id first;
        std::mutex lock;
        std::condition_variable ended;
    } chain;
    // On the heap, because the callback deletes it.
    chain.client = new CQZ_InternetHttp_Curl;
    ASSERT_TRUE(chain.client->Init());
    ASSERT_TRUE(chain.client->SetUrl(server.Url("/a").c_str(), nullptr));
    chain.client->doneContext = &chain;
    chain.client->doneCallback = [](std::int32_t, void*, void* context) {
        auto* c = static_cast<Chain*>(context);
        EXPECT_EQ(c->client->responseStatus, 200);
        EXPECT_EQ(c->client->transferError, 0);
        // The first call starts request 2 and leaves; the second one, for that request, ends the
        // client.
        if (++c->finished == 1) {
            c->first = std::this_thread::get_id();
            EXPECT_TRUE(c->client->OnWorkerThread());
            // Starts the next request from inside the callback of the one just finished, so the
            // client must be ready for new work before it calls back.
            c->client->PerformAsync(2, HTTP_REQUEST_WORKER, nullptr);
            return;
        }
        c->sameThread = std::this_thread::get_id() == c->first;
        // The destructor runs on the very thread it would otherwise join, and a thread that joins
        // itself can't finish.
        delete c->client;  // from its own worker
        // Taken after the delete, so the test thread sees the null pointer once the destructor is
        // through, not while it is still running.
        std::lock_guard<std::mutex> hold(c->lock);
        c->client = nullptr;
        // Notified with the lock held: the test can't wake and leave the scope that owns chain
        // before this call has returned.
        c->ended.notify_all();
    };
    ASSERT_TRUE(chain.client->PerformAsync(1, HTTP_REQUEST_WORKER, nullptr));
    std::unique_lock<std::mutex> hold(chain.lock);
    // The predicate covers a chain that ends before the wait begins, when the notification would
    // find nobody waiting. The limit turns a hang into a failure.
    ASSERT_TRUE(chain.ended.wait_for(hold, std::chrono::seconds(30), [&] { return chain.client == nullptr; }));
    EXPECT_EQ(chain.finished, 2);
    EXPECT_TRUE(chain.sameThread);
}

// Before Init there is no handle, and the calls have to report false instead of using it. After
// Init the same SetOption call succeeds.
TEST(HttpClient, SetOptionAndCallsWithoutAHandle) {
    CQZ_InternetHttp_Curl client;
    EXPECT_FALSE(client.SetOption(1));
    EXPECT_FALSE(client.Cancel());
    EXPECT_FALSE(client.Perform());
    ASSERT_TRUE(client.Init());
    EXPECT_TRUE(client.SetOption(2));
}

// The library is loaded by the first client: without it every client fails
// to start and says which file it missed, and nothing else fails; with the
// system's library back, clients start and fetch again.
TEST(HttpClient, WithoutTheLibraryAClientFailsToStartAndSaysWhy) {
    LoopbackHttpServer server([](const LoopbackRequest&) { return Reply("", "back"); });
    // Earlier tests in this process may have loaded the library already, so the new name must take
    // effect even then.
    SetCurlLibraryName("/nonexistent/libcurl.so.4");
    // Tried twice, so that a remembered failure still gives the second client the full message.
    for (int attempt = 0; attempt < 2; ++attempt) {
        CQZ_InternetHttp_Curl client;
        EXPECT_FALSE(client.Init());
        EXPECT_NE(std::string(client.GetErrorText()).find("/nonexistent/libcurl.so.4"),
                  std::string::npos)
            << client.GetErrorText();
        EXPECT_FALSE(client.SetUrl(server.Url("/").c_str(), nullptr));
        EXPECT_FALSE(client.Perform());
    }
    std::string why;
    // The loader itself reports the same reason, which is where a caller without a client can get
    // it.
    EXPECT_EQ(GetCurlLibrary(&why), nullptr);
    EXPECT_NE(why.find("/nonexistent/libcurl.so.4"), std::string::npos);

    // The name holds for the whole process, so it has to be put back before other tests create
    // clients.
    SetCurlLibraryName(nullptr);
    CQZ_InternetHttp_Curl client;
    ASSERT_TRUE(client.Init()) << client.GetErrorText();
    std::string body;
    client.writeCallback = &AppendBody;
    client.writeContext = &body;
    ASSERT_TRUE(client.SetUrl(server.Url("/").c_str(), nullptr));
    EXPECT_TRUE(client.Perform()) << client.GetErrorText();
    EXPECT_EQ(body, "back");
}

// An HTTPS server whose certificate is self-signed: the client refuses it,
// and takes it only when told to trust that very certificate.
TEST(HttpClient, AServerWithAnUntrustedCertificateIsRefused) {
    TempDir dir;
    const std::string key = (dir / "key.pem").string();
    const std::string cert = (dir / "cert.pem").string();
    auto made = testing_support::runCommand(
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout " + testing_support::shellQuote(key) +
        " -out " + testing_support::shellQuote(cert) + " 2>/dev/null");
    ASSERT_EQ(made.exitCode, 0);

    // A free port: bound, read, released; s_server takes it next.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind lets the system choose a free one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t size = sizeof address;
    // Writes the chosen port into address, which is used again below to connect to the server.
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    const int port = ntohs(address.sin_port);
    // Closed before the fork, as s_server could not bind the port while this socket holds it.
    close(probe);

    pid_t server = fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
        const std::string accept = "127.0.0.1:" + std::to_string(port);
        // The three standard streams are pointed at /dev/null, so the server neither reads the
        // test's input nor writes into its output.
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-accept", accept.c_str(),
               "-key", key.c_str(), "-cert", cert.c_str(), static_cast<char*>(nullptr));
        // Reached when openssl could not be started. _exit skips the exit handlers and the
        // buffered output that the child copied from the test process.
        _exit(127);
    }
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/";
    // Wait (bounded) for the server to listen.
    bool listening = false;
    // At most 200 tries with 50 ms between them, so about 10 seconds.
    for (int tries = 0; tries < 200 && !listening; ++tries) {
        // A new socket for each try, because one whose connect failed can't be relied on for
        // another.
        int s = socket(AF_INET, SOCK_STREAM, 0);
        listening = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(s);
        if (!listening) usleep(50 * 1000);
    }
    ASSERT_TRUE(listening);

    CQZ_InternetHttp_Curl refusing;
    ASSERT_TRUE(refusing.Init());
    ASSERT_TRUE(refusing.SetUrl(url.c_str(), nullptr));
    std::string body;
    refusing.writeCallback = &AppendBody;
    refusing.writeContext = &body;
    EXPECT_FALSE(refusing.Perform());
    // The refusal comes during the handshake, before any of the page could be delivered.
    EXPECT_EQ(body, "");

    CQZ_InternetHttp_Curl trusting;
    // A self-signed certificate is its own issuer, so the file itself can serve as the list of
    // trusted authorities.
    trusting.caFile = cert;
    ASSERT_TRUE(trusting.Init());
    ASSERT_TRUE(trusting.SetUrl(url.c_str(), nullptr));
    trusting.writeCallback = &AppendBody;
    trusting.writeContext = &body;
    EXPECT_TRUE(trusting.Perform()) << trusting.GetErrorText();
    EXPECT_NE(body, "");

    kill(server, SIGTERM);
    // Collects the ended child, which would otherwise stay behind as a zombie while the tests go
    // on.
    waitpid(server, nullptr, 0);
}

}  // namespace
