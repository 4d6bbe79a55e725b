/*
 * Runs a cpp-httplib server on a background thread for tests of the client side. The constructor
 * registers the routes, binds a port and returns once the accept loop runs, so Url is usable at
 * once. Handlers run on the server's threads and share the served files, hit counts and recorded
 * posts with the test under one mutex. The destructor has to wake stalled handlers before it can
 * stop and join the server.
 */
#include "tests/engine/net/LoopbackServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace engine::testing {

struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    // Guards closing, files, hits and posts. The port needs no lock, since it is set before the
    // thread starts and only read later.
    mutable std::mutex mutex;
    std::condition_variable released;
    bool closing = false;
    std::map<std::string, std::pair<int, std::string>, std::less<>> files;  // status, body
    // The transparent comparison lets Hits search by string_view without building a string.
    std::map<std::string, int, std::less<>> hits;
    std::vector<Post> posts;

    // Takes the mutex itself, so a handler must call it before locking; the mutex is not recursive
    // and would deadlock.
    void Count(const std::string& path) {
        std::lock_guard lock(mutex);
        ++hits[path];
    }

    // httplib tries routes in the order they were added, so the fixed paths must precede the
    // catch-all. It follows that Serve cannot replace the GET answer of a fixed path such as
    // /missing.
    void Routes() {
        server.Get("/missing", [this](const httplib::Request& q, httplib::Response& r) {
            Count(q.path);
            r.status = 404;
            r.set_content("no such file", "text/plain");
        });
        server.Get("/broken", [this](const httplib::Request& q, httplib::Response& r) {
            Count(q.path);
            r.status = 500;
            r.set_content("server fault", "text/plain");
        });
        server.Get("/truncated", [this](const httplib::Request& q, httplib::Response& r) {
            Count(q.path);
            r.set_content_provider(1000, "application/octet-stream",
                                   [](size_t offset, size_t, httplib::DataSink& sink) {
                                       // The first call, at offset 0, sends 100 of the 1000 bytes
                                       // announced; the next comes with offset 100 and gives up,
                                       // leaving the client 900 short.
                                       if (offset > 0) return false;  // drops the connection
                                       std::string part(100, 'x');
                                       sink.write(part.data(), part.size());
                                       return true;
                                   });
        });
        server.Get("/stall", [this](const httplib::Request& q, httplib::Response& r) {
            Count(q.path);
            std::unique_lock lock(mutex);
            // Waiting releases the mutex, so other handlers and the test carry on meanwhile. The
            // predicate also covers closing having been set before the wait began.
            released.wait(lock, [this] { return closing; });
            r.status = 503;
        });
        server.Get("/huge", [this](const httplib::Request& q, httplib::Response& r) {
            Count(q.path);
            // Chunked transfer announces no length, so a client learns the size only by counting
            // what arrives.
            r.set_chunked_content_provider("application/octet-stream",
                                           [](size_t offset, httplib::DataSink& sink) {
                                               std::string chunk(64 * 1024, 'h');
                                               // A bound of its own, should a client never stop.
                                               if (offset > (256u << 20)) return false;
                                               // A failed write, as when the client has hung up,
                                               // ends the stream.
                                               return sink.write(chunk.data(), chunk.size());
                                           });
        });
        server.Get("/redirect", [this](const httplib::Request& q, httplib::Response& r) {
            Count(q.path);
            r.set_redirect(q.get_param_value("to"));
        });
        server.Get(".*", [this](const httplib::Request& q, httplib::Response& r) {
            Count(q.path);
            std::lock_guard lock(mutex);
            auto it = files.find(q.path);
            if (it == files.end()) {
                r.status = 404;
                r.set_content("no such file", "text/plain");
                return;
            }
            r.status = it->second.first;
            r.set_content(it->second.second, "application/octet-stream");
        });
        server.Post(".*", [this](const httplib::Request& q, httplib::Response& r) {
            {
                // Recorded before the reply is sent, so a client that has its answer will find the
                // post in Posts().
                std::lock_guard lock(mutex);
                posts.push_back({q.path, q.get_header_value("Content-Type"), q.body});
            }
            r.set_content("{\"status\":0}", "application/json");
        });
    }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    impl_->Routes();
    // One request per connection, so that stopping never waits out a kept-alive connection.
    impl_->server.set_keep_alive_max_count(1);
    // Binding happens on the caller's thread, so the port is known, or the failure thrown, before
    // any thread starts.
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) throw std::runtime_error("loopback server: cannot bind 127.0.0.1");
    // The socket listens from here on; connections wait until the thread accepts them.
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // Stopping a server that has not started its loop yet would not stop it.
    while (!impl_->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    {
        // Changing the flag under the lock keeps a handler from missing the wake-up between its
        // check and its wait. A handler left waiting would keep the server's loop from ending, and
        // join would hang.
        std::lock_guard lock(impl_->mutex);
        impl_->closing = true;
    }
    impl_->released.notify_all();
    impl_->server.stop();
    impl_->thread.join();
}

std::string LoopbackServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

std::string LoopbackServer::RefusedUrl() {
    // A port that was free a moment ago: bound, read back and closed without listening.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system to choose a free one, which getsockname then reads back in
    // network byte order.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/nothing";
}

// May be called while the server runs; a second call for the same path replaces the answer.
void LoopbackServer::Serve(std::string path, std::string body, int status) {
    std::lock_guard lock(impl_->mutex);
    impl_->files[std::move(path)] = {status, std::move(body)};
}

// Uses find so that asking about an unrequested path gives 0 without adding an entry.
int LoopbackServer::Hits(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->hits.find(path);
    return it == impl_->hits.end() ? 0 : it->second;
}

// Returns a copy made under the lock, which later requests cannot change.
std::vector<LoopbackServer::Post> LoopbackServer::Posts() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->posts;
}

}  // namespace engine::testing
