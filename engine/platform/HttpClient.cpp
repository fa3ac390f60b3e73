/*
 * Runs blocking curl transfers on a fixed set of threads and hands the results to the main thread.
 * send queues a request and wakes one worker, which performs the transfer without holding the
 * lock, then posts a closure that lowers the pending count and runs the callback. One mutex guards
 * the queue, the count and the exit flag. Workers also hold it while logging and posting, which
 * lets the exit hook shut off delivery cleanly between two posts.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <cstdlib>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace eng {

namespace {

bool isHttpUrl(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

struct BodySink {
    std::vector<uint8_t>* body;
    size_t cap;
    bool overCap = false;
};

// curl treats a return value other than the offered byte count as a write error. With a cap of 10
// and 8 bytes held, a 4-byte piece is refused whole and the body stays at 8.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t n = size * count;
    if (sink->body->size() + n > sink->cap) {
        sink->overCap = true;
        return 0;  // aborts the transfer
    }
    sink->body->insert(sink->body->end(), data, data + n);
    return n;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    // Never destroyed: workers may still be blocked on the queue when the process ends.
    static HttpClient* instance = new HttpClient();
    return instance;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // A transfer may still run when the process exits. The queue is made before the exit hook is
    // registered, so it outlives the hook; after the hook no worker logs or posts again.
    MainThreadQueue::getInstance();
    std::atexit([] { getInstance()->stopDelivering(); });
    for (int i = 0; i < kMaxTransfers; ++i) workers_.emplace_back([this] { workerLoop(); });
}

// Takes the mutex that workers hold while posting, so when this returns a post under way has
// finished and later ones see the flag.
void HttpClient::stopDelivering() {
    std::lock_guard lock(mutex_);
    exiting_ = true;
}

void HttpClient::send(HttpRequest request) {
    {
        std::lock_guard lock(mutex_);
        // Counted under the same lock that queues the request, so no worker can finish it before
        // it is counted.
        ++pending_;
        queue_.push_back(std::move(request));
    }
    wake_.notify_one();
}

int HttpClient::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

void HttpClient::workerLoop() {
    for (;;) {
        HttpRequest request;
        {
            std::unique_lock lock(mutex_);
            // The predicate covers spurious wakeups and requests queued while no worker was
            // waiting.
            wake_.wait(lock, [this] { return !queue_.empty(); });
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        HttpResponse response = perform(request);
        // Held through the log and the post, so stopDelivering cannot return in the middle of
        // either.
        std::lock_guard lock(mutex_);
        if (exiting_) return;
        if (!response.succeeded) {
            log("HttpClient: GET %s failed: %s", request.url.c_str(), response.error.c_str());
        }
        MainThreadQueue::getInstance()->post(
            [this, callback = std::move(request.onResponse), response = std::move(response)]() {
                {
                    std::lock_guard lock(mutex_);
                    // The count drops just before the callback, whose own request is then no
                    // longer included. The lock is released first, so the callback may call send
                    // or pendingCount.
                    --pending_;
                }
                if (callback) callback(response);
            });
    }
}

HttpResponse HttpClient::perform(const HttpRequest& request) {
    HttpResponse response;
    if (!isHttpUrl(request.url)) {
        response.error = "only http and https URLs are fetched";
        return response;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "curl_easy_init failed";
        return response;
    }
    curl_slist* headers = nullptr;
    for (const auto& h : request.headers) headers = curl_slist_append(headers, h.c_str());

    BodySink sink{&response.body, request.maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for timeouts, which is unsafe with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    // Refuses early when the server announces too large a size; writeBody enforces the cap when no
    // size is announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);

    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.responseCode);
    // curl does not copy the header list, so it is freed only after the transfer.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    // Tested first because an abort by writeBody reaches rc as a mere write error, which would
    // hide the real reason.
    if (sink.overCap || rc == CURLE_FILESIZE_EXCEEDED) {
        response.error = "body larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    } else if (rc != CURLE_OK) {
        response.error = curl_easy_strerror(rc);
    } else if (response.responseCode < 200 || response.responseCode > 299) {
        response.error = "response code " + std::to_string(response.responseCode);
    } else {
        response.succeeded = true;
    }
    // Drops partial data and the bodies of error pages.
    if (!response.succeeded) response.body.clear();
    return response;
}

}  // namespace eng
