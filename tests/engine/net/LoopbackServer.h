#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::testing {

// An HTTP server on an ephemeral port of 127.0.0.1, on threads of its own, for tests of the
// client side. It serves what the test puts under a path, records every POST, and has paths
// that fail on purpose:
//   /missing    404 with the body "no such file"
//   /broken     500 with the body "server fault"
//   /truncated  announces 1000 bytes, sends 100, then closes the connection
//   /stall      answers nothing until the server is destroyed
//   /huge       streams bytes without end until the client gives up
//   /redirect?to=URL  302 to URL
class LoopbackServer {
  public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:<port>" + path.
    std::string Url(std::string_view path) const;
    // An address on 127.0.0.1 where nothing listens.
    static std::string RefusedUrl();

    // GETs of `path` (its query aside) answer `body` with `status`.
    void Serve(std::string path, std::string body, int status = 200);
    // GET requests that reached `path`.
    int Hits(std::string_view path) const;

    struct Post {
        std::string path;
        std::string contentType;
        std::string body;
    };
    std::vector<Post> Posts() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::testing
