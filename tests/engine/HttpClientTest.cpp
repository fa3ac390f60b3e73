/*
 * Checks the HTTP client against a test server run by the test itself: answers, failures, body
 * caps and the limit on parallel transfers. A test registers handlers on the server, sends
 * requests and then calls drainUntil, during which the response callbacks run on the waiting
 * thread. Server handlers run on the server's threads, so state they share is locked, or read only
 * after the answer has arrived.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "engine/platform/HttpClient.h"
#include "tests/kit/TestServer.h"

namespace {

// `response` stays empty until the callback has run, so callers check it before they read it.
// `thread` records where the callback ran.
struct Answer {
    std::optional<eng::HttpResponse> response;
    std::thread::id thread;
};

// Sends `request` and waits for its answer on this (the main) thread.
Answer fetch(eng::HttpRequest request) {
    Answer answer;
    // Replaces any handler already set in the request.
    request.onResponse = [&answer](const eng::HttpResponse& r) {
        answer.response = r;
        answer.thread = std::this_thread::get_id();
    };
    eng::HttpClient::getInstance()->send(std::move(request));
    drainUntil([&] { return answer.response.has_value(); });
    return answer;
}

eng::HttpRequest get(const std::string& url) {
    eng::HttpRequest r;
    r.url = url;
    r.headers = {"Content-Type: application/json; charset=utf-8"};
    return r;
}

TEST(HttpClient, SuccessDeliversCodeBodyAndHeadersOnTheMainThread) {
    TestServer server;
    // Written on a server thread and read only after fetch has returned.
    std::string seenHeader;
    server.http().Get("/info", [&](const httplib::Request& req, httplib::Response& res) {
        seenHeader = req.get_header_value("Content-Type");
        res.set_content("{\"ok\":1}", "application/json");
    });
    Answer a = fetch(get(server.url("/info")));
    ASSERT_TRUE(a.response);
    EXPECT_TRUE(a.response->succeeded);
    EXPECT_EQ(a.response->responseCode, 200);
    EXPECT_EQ(std::string(a.response->body.begin(), a.response->body.end()), "{\"ok\":1}");
    EXPECT_EQ(a.thread, std::this_thread::get_id());
    EXPECT_EQ(seenHeader, "application/json; charset=utf-8");
    // By the time the answer is delivered the request no longer counts as pending.
    EXPECT_EQ(eng::HttpClient::getInstance()->pendingCount(), 0);
}

TEST(HttpClient, FailuresAreReportedOnTheMainThread) {
    TestServer server;
    server.http().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
    server.http().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // Four times the 150 ms that this request allows, so the client gives up first.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        res.set_content("late", "text/plain");
    });
    server.http().Get("/big", [](const httplib::Request&, httplib::Response& res) {
        // 5000 bytes against a cap of 4096, with the length known from the headers.
        res.set_content(std::string(5000, 'x'), "text/plain");
    });
    server.http().Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
        // No length announced up front: the cap has to stop the transfer as it streams.
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            const std::string block(1000, 'y');
            // 10 blocks make 10000 bytes. Four of them (4000) still fit under the 4096 cap, and
            // the fifth crosses it.
            for (int i = 0; i < 10; ++i) sink.write(block.data(), block.size());
            sink.done();
            return true;
        });
    });

    // A port that was just free: nothing listens there.
    std::string refusedUrl;
    {
        // The server picks a port and gives it up at the end of this scope, leaving an address
        // that refuses connections.
        TestServer closed;
        refusedUrl = closed.url("/x");
    }

    struct Case {
        const char* name;
        eng::HttpRequest request;
        // The expected status: 0 when no HTTP answer came, or -1 where the test leaves the code
        // open.
        long code;
    };
    eng::HttpRequest slow = get(server.url("/slow"));
    slow.timeoutMs = 150;
    eng::HttpRequest big = get(server.url("/big"));
    big.maxBodyBytes = 4096;
    eng::HttpRequest chunked = get(server.url("/chunked"));
    chunked.maxBodyBytes = 4096;
    Case cases[] = {{"404", get(server.url("/missing")), 404}, {"timeout", slow, 0},
                    {"refused", get(refusedUrl), 0},           {"over the cap", big, -1},
                    {"over the cap, chunked", chunked, -1},    {"not http", get("file:///etc/passwd"), 0},
                    {"ftp", get("ftp://127.0.0.1/x"), 0}};
    for (auto& c : cases) {
        Answer a = fetch(c.request);
        ASSERT_TRUE(a.response) << c.name;
        EXPECT_FALSE(a.response->succeeded) << c.name;
        // Holds for the 404 as well, although the server sends "not here" with it: a failed
        // response carries no body.
        EXPECT_TRUE(a.response->body.empty()) << c.name;
        EXPECT_FALSE(a.response->error.empty()) << c.name;
        if (c.code >= 0) {
            EXPECT_EQ(a.response->responseCode, c.code) << c.name;
        }
        EXPECT_EQ(a.thread, std::this_thread::get_id()) << c.name;
    }
}

TEST(HttpClient, ManyRequestsAllAnswerWithAFewTransfersAtATime) {
    TestServer server;
    // Guards `running` and `peak`, which several server threads change at once.
    std::mutex m;
    int running = 0, peak = 0;
    server.http().Get(R"(/n/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(m);
            // Counts this request before comparing, so a lone request gives a peak of 1.
            peak = std::max(peak, ++running);
        }
        // Keeps each request open long enough for others to overlap with it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        {
            std::lock_guard lock(m);
            --running;
        }
        res.set_content(req.matches[1].str(), "text/plain");
    });
    // Needs no lock, as the response callbacks run on this thread.
    int answered = 0;
    for (int i = 0; i < 10; ++i) {
        eng::HttpRequest r = get(server.url("/n/" + std::to_string(i)));
        r.onResponse = [&answered, i](const eng::HttpResponse& res) {
            EXPECT_TRUE(res.succeeded);
            // The server echoes the number from the path, so an answer handed to the wrong request
            // would show.
            EXPECT_EQ(std::string(res.body.begin(), res.body.end()), std::to_string(i));
            ++answered;
        };
        eng::HttpClient::getInstance()->send(std::move(r));
    }
    ASSERT_TRUE(drainUntil([&] { return answered == 10; }));
    // An upper bound only; the test does not demand that transfers really overlap.
    EXPECT_LE(peak, eng::HttpClient::kMaxTransfers);
}

}  // namespace
