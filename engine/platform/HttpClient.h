// HTTP GET requests on worker threads, answered on the main thread.
//
// Transfers run on a small pool of worker threads (at most kMaxTransfers at once); each
// response callback is posted to MainThreadQueue and so runs at the main thread's next turn.
// Only http and https URLs are fetched; anything else fails without a transfer. Redirects are not
// followed. A body larger than the request's cap aborts the transfer and fails.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

struct HttpResponse {
    bool succeeded = false;     // the transfer completed with a 2xx code and within the cap
    long responseCode = 0;      // 0 when no answer came
    std::vector<uint8_t> body;  // empty unless succeeded
    std::string error;          // why it failed, for the log
};

struct HttpRequest {
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    long connectTimeoutMs = 5000;
    long timeoutMs = 15000;  // the whole transfer
    size_t maxBodyBytes = 4 * 1024 * 1024;
    std::function<void(const HttpResponse&)> onResponse;  // runs on the main thread
};

class HttpClient {
public:
    static constexpr int kMaxTransfers = 3;

    static HttpClient* getInstance();

    // Queues the request and returns at once.
    void send(HttpRequest request);

    // Requests queued or in transfer whose answers have not been posted yet.
    int pendingCount() const;

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();
    void workerLoop();
    void stopDelivering();
    static HttpResponse perform(const HttpRequest& request);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<HttpRequest> queue_;
    std::vector<std::thread> workers_;
    int pending_ = 0;
    bool exiting_ = false;
};

}  // namespace eng
