#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One HTTP exchange, as its caller sees it while it runs and once it is done. Made by Http
// (Get, Post) and filled in by Http::Poll on the main thread; callers hold it by shared pointer
// and watch `isDone`, typically from a routine that waits across frames.
class HttpRequest {
  public:
    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    // Empty while running and after a success. After a failure: why, in words ("HTTP 404",
    // "Timeout was reached", "response larger than 1048576 bytes", ...). A reply with a status
    // of 400 or above counts as a failure, its body is still kept.
    const std::string& error() const { return error_; }
    bool failed() const { return done_ && !error_.empty(); }
    // The reply's status; 0 when no reply came (refused, timed out before the headers).
    long responseCode() const { return responseCode_; }
    // The body received, byte for byte; what arrived before a failure stays (it may be cut).
    const std::vector<uint8_t>& body() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }

  private:
    friend class Http;
    friend struct HttpTransfer;
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    std::string url_;
    bool done_ = false;
    std::string error_;
    long responseCode_ = 0;
    std::vector<uint8_t> body_;
};

using HttpRequestRef = std::shared_ptr<const HttpRequest>;

}  // namespace engine
