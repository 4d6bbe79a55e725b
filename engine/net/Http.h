#pragma once

#include <cstddef>
#include <string>

#include "engine/net/HttpRequest.h"

namespace engine {

class FrameLoop;

// Bounds that every request obeys, so that no server can hold a request or fill the memory.
struct HttpLimits {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    size_t maxBodyBytes = 8u << 20;  // a larger reply fails and its transfer is dropped
    long maxRedirects = 5;
};

// The HTTP client (libcurl's multi interface): requests run side by side without threads of the
// game's own and without ever blocking the caller. Poll, once per frame, moves every transfer on
// by what the sockets have ready and finishes those that ended; it does not wait. Only http and
// https addresses are fetched, redirects included; anything else fails at once.
//
// One client per process; main thread only.
class Http {
  public:
    static HttpRequestRef Get(std::string url);
    // POSTs `body` as it stands, with `contentType` as its Content-Type.
    static HttpRequestRef Post(std::string url, std::string body, std::string contentType);

    static void Poll();
    // Polls at the input phase of every frame of the loop; returns the hook id.
    static int Attach(FrameLoop& loop);

    // Requests not yet done.
    static size_t InFlight();
    // Ends every running request as failed ("cancelled").
    static void CancelAll();

    // Read when a request starts.
    static HttpLimits& Limits();
};

}  // namespace engine
