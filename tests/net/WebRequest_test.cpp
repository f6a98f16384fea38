// Real downloads against a local server: a routine awaits the result on the main thread;
// a missing file, a body past its bound, a slow server, a truncated body, a closed port and
// addresses that are not http or https all finish with an error text and no body.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/WebRequest.h"
#include "support/EngineFixture.h"
#include "support/LocalServer.h"

namespace nw::test {
namespace {

class WebDownload : public EngineTest {
protected:
    // GoogleTest builds a new fixture for each test, so every test gets its own server, and paths
    // put up in one are not there in the next.
    LocalServer server;
};

// Runs one download as a routine and copies the outcome into plain fields that a test can poll.
// `start()` launches the routine with `url` and `options`, so the build callback has to fill them
// in.
struct Fetcher : Behaviour {
    std::string url;
    WebOptions options;
    bool finished = false;
    std::string text, error;
    long status = -1;
    long resumedFrame = -1;
    Routine<> run() {
        // `r` lives in the coroutine's frame, so it outlasts the wait and can still be read after
        // it.
        WebRequest r = WebRequest::get(url, options);
        co_await r;
        // Nothing suspends between here and the end, so a test polling between frames that sees
        // `finished` finds the other fields filled in too.
        finished = true;
        text = r.text();
        error = r.error();
        status = r.status();
        resumedFrame = Engine::current().frameCount();
    }
    void start() override { startRoutine(run()); }
};

TEST_F(WebDownload, ARoutineAwaitsTheWholeBodyBytesIntact) {
    ASSERT_TRUE(server.ready());
    // The length is given because the bytes hold a NUL: 4 + 3 + 4 = 11. Without it the string
    // would end after "head".
    std::string bytes("head\0\xff\x01tail", 11);
    server.put("/file.bin", bytes);
    Fetcher* f = nullptr;
    build([&](Scene& s) {
        f = &s.create("fetch").addComponent<Fetcher>();
        f->url = server.url("/file.bin");
    });
    ASSERT_TRUE(waitUntil([&] { return f->finished; }));
    EXPECT_EQ(f->error, "");
    EXPECT_EQ(f->status, 200);
    EXPECT_EQ(f->text, bytes);
    EXPECT_GT(f->resumedFrame, 0);  // resumed by a frame, not inside get()
}

TEST_F(WebDownload, FailuresGiveAnErrorAndNoBody) {
    ASSERT_TRUE(server.ready());
    const std::string big(5000, 'x');
    server.put("/big", big);
    server.putSlow("/slow", "late", 3);
    server.putTruncated("/cut", std::string(20000, 'y'));
    server.putStatus("/moved", 301, "<html>moved, but not said where</html>");
    server.putStatus("/odd", 399, "{}");
    server.putStatus("/nothing-here", 204, "");
    struct Case {
        const char* what;
        std::string url;
        size_t maxBytes;
        // A part of the expected message, looked up with `find`, so the wording around it is free
        // to change.
        const char* errorHas;
    };
    const Case cases[] = {
        {"missing file", server.url("/nothing"), 1 << 20, "HTTP 404"},
        {"body past its bound", server.url("/big"), 4096, "larger than 4096"},
        {"redirect with no Location", server.url("/moved"), 1 << 20, "HTTP 301"},
        {"an answer in the 3xx range", server.url("/odd"), 1 << 20, "HTTP 399"},
        {"no content", server.url("/nothing-here"), 1 << 20, "HTTP 204"},
        {"slow server past the time-out", server.url("/slow"), 1 << 20, ""},
        {"truncated body", server.url("/cut"), 1 << 20, ""},
        {"closed port", "http://127.0.0.1:1/x", 1 << 20, ""},
        {"no address", "", 1 << 20, "no address"},
        {"local file", "file:///etc/hostname", 1 << 20, "not an http"},
        {"space in the address", server.url("/big x"), 1 << 20, "not an http"},
    };
    for (const Case& c : cases) {
        Fetcher* f = nullptr;
        // A new Fetcher per case starts with `finished` false, so one case's result can't pass for
        // the next one's.
        build([&](Scene& s) {
            f = &s.create("fetch").addComponent<Fetcher>();
            f->url = c.url;
            f->options.maxBytes = c.maxBytes;
            // Well under the 2 s allowed below, which leaves room for the frames that notice the
            // time-out.
            f->options.timeoutSeconds = 0.5;
        });
        auto began = std::chrono::steady_clock::now();
        ASSERT_TRUE(waitUntil([&] { return f->finished; })) << c.what;
        EXPECT_NE(f->error, "") << c.what;
        EXPECT_NE(f->error.find(c.errorHas), std::string::npos) << c.what << ": " << f->error;
        EXPECT_EQ(f->text, "") << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2)) << c.what;
    }
}

// Drives the requests without a routine: all 12 are started before any is waited for, then polled
// with `isDone()`.
TEST_F(WebDownload, ManyAtOnceAllFinish) {
    ASSERT_TRUE(server.ready());
    std::vector<WebRequest> all;
    for (int i = 0; i < 12; ++i) {
        server.put("/f" + std::to_string(i), "body " + std::to_string(i));
        all.push_back(WebRequest::get(server.url("/f" + std::to_string(i))));
    }
    ASSERT_TRUE(waitUntil([&] {
        for (auto& r : all)
            if (!r.isDone()) return false;
        return true;
    }));
    // Bodies differ by index, so request 7 must hold "body 7" whatever order they finished in.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(all[static_cast<size_t>(i)].text(), "body " + std::to_string(i));
}

}  // namespace
}  // namespace nw::test
