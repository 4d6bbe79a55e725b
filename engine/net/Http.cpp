/*
 * Runs HTTP transfers on the caller's thread through libcurl's multi interface, with libcurl
 * itself loaded at run time. Start makes a request, configures an easy handle and files the
 * transfer in a map under that handle. Poll then drives all transfers: Receive appends arriving
 * bytes to the request's body, and Complete works out the result and drops the transfer. Callers
 * share the request object, so it outlives the transfer that fills it.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/SharedLibrary.h"
#include "engine/time/FrameLoop.h"

namespace engine {

// libcurl, loaded with the first request: a run that asks for nothing (headless, the bot, most
// tests) maps neither it nor the TLS, LDAP and SSH libraries it brings along.
#define ZORVAN_CURL_FUNCTIONS(X) \
    X(global_init)               \
    X(global_cleanup)            \
    X(multi_init)                \
    X(multi_cleanup)             \
    X(multi_add_handle)          \
    X(multi_remove_handle)       \
    X(multi_perform)             \
    X(multi_info_read)           \
    X(easy_init)                 \
    X(easy_cleanup)              \
    X(easy_setopt)               \
    X(easy_getinfo)              \
    X(easy_strerror)             \
    X(slist_append)              \
    X(slist_free_all)

struct CurlLibrary {
    std::unique_ptr<SharedLibrary> library;
// Expands to one pointer per listed function, typed from curl's own header, so a new call needs
// only a new name in the list.
#define ZORVAN_CURL_POINTER(name) decltype(&::curl_##name) name = nullptr;
    ZORVAN_CURL_FUNCTIONS(ZORVAN_CURL_POINTER)
#undef ZORVAN_CURL_POINTER

    // False (with the reason in `why`) when the library or one of its functions is missing.
    bool Load(std::string& why) {
        library = std::make_unique<SharedLibrary>("libcurl.so.4");
#define ZORVAN_CURL_FIND(name) library->Find(name, "curl_" #name);
        ZORVAN_CURL_FUNCTIONS(ZORVAN_CURL_FIND)
#undef ZORVAN_CURL_FIND
        why = library->why();
        return library->ok();
    }
};

// One running transfer: the request it fills and what libcurl needs kept alive beside it.
struct HttpTransfer {
    // Stays null for a request that fails before its handle is made; easy and headers are then
    // null too, so the destructor does not use it.
    const CurlLibrary* curl = nullptr;
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    size_t maxBody = 0;
    bool tooLarge = false;
    // libcurl writes here while the transfer runs, so the buffer must live as long as the easy
    // handle.
    char errorText[CURL_ERROR_SIZE] = {};

    static std::shared_ptr<HttpRequest> NewRequest(std::string url) {
        // Plain new, because the constructor is private to friends and std::make_shared could not
        // call it.
        return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url)));
    }

    ~HttpTransfer() {
        // The handle goes first because it still refers to the header list. It must already be out
        // of the multi handle, which Complete and CancelAll see to.
        if (easy) curl->easy_cleanup(easy);
        if (headers) curl->slist_free_all(headers);
    }

    // False, with nothing kept, when the body would pass its cap.
    bool Append(const char* data, size_t n) {
        std::vector<uint8_t>& body = request->body_;
        if (body.size() + n > maxBody) {
            tooLarge = true;
            return false;
        }
        body.insert(body.end(), data, data + n);
        return true;
    }
    void Finish(long responseCode, std::string error) {
        request->responseCode_ = responseCode;
        request->error_ = std::move(error);
        // Set last, after the status and error that callers read once the request is done.
        request->done_ = true;
    }
};

namespace {

bool IsHttpUrl(std::string_view url) {
    auto startsWith = [url](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != scheme[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

std::string TooLargeText(size_t cap) {
    return "response larger than " + std::to_string(cap) + " bytes";
}

size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<HttpTransfer*>(user);
    size_t n = size * count;
    // Taking less than was given makes libcurl end the transfer with a write error.
    return transfer->Append(data, n) ? n : 0;
}

class Client {
  public:
    ~Client() {
        // Easy handles have to leave the multi handle before it is cleaned up, and global cleanup
        // comes after both.
        CancelAll();
        if (!multi_) return;
        curl_.multi_cleanup(multi_);
        curl_.global_cleanup();
    }

    HttpRequestRef Start(std::string url, const std::string* postBody, const std::string& type) {
        auto transfer = std::make_unique<HttpTransfer>();
        transfer->request = HttpTransfer::NewRequest(url);
        HttpRequestRef request = transfer->request;
        if (!IsHttpUrl(url)) {
            // A request refused here is already done when the caller gets it, and never enters the
            // map, so Poll does not see it.
            transfer->Finish(0, "only http and https addresses are fetched: " + url);
            Log::Error("HTTP " + request->error());
            return request;
        }
        if (!Ready()) {
            transfer->Finish(0, unavailable_);
            Log::Error("HTTP " + request->error());
            return request;
        }
        transfer->curl = &curl_;
        transfer->maxBody = limits_.maxBodyBytes;
        CURL* easy = curl_.easy_init();
        transfer->easy = easy;
        curl_.easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_.easy_setopt(easy, CURLOPT_MAXREDIRS, limits_.maxRedirects);
        curl_.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
        curl_.easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
        // Stops a reply whose announced length is over the cap. Append checks the bytes that
        // really arrive, which also covers replies that announce no length.
        curl_.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                          static_cast<curl_off_t>(limits_.maxBodyBytes));
        // Keeps libcurl from using signals for its timeouts.
        curl_.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
        // The raw pointer stays valid when the unique_ptr moves into the map, because the transfer
        // itself does not move.
        curl_.easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        curl_.easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        if (postBody) {
            transfer->headers = curl_.slist_append(nullptr, ("Content-Type: " + type).c_str());
            // An empty value removes the Expect header, with which libcurl could otherwise hold
            // back a larger body while waiting for the server's go-ahead.
            transfer->headers = curl_.slist_append(transfer->headers, "Expect:");
            curl_.easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
            // The size must be set before the body is copied; without it libcurl would measure the
            // body as a C string and cut it at the first zero byte.
            curl_.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                              static_cast<curl_off_t>(postBody->size()));
            curl_.easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, postBody->c_str());
        }
        curl_.multi_add_handle(multi_, easy);
        transfers_.emplace(easy, std::move(transfer));
        return request;
    }

    void Poll() {
        // Also keeps an idle Poll from calling through pointers that are null until libcurl has
        // been loaded.
        if (transfers_.empty()) return;
        int running = 0;
        curl_.multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = curl_.multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The message is not valid once its handle has been removed, so Complete gets the
            // handle and result by value.
            Complete(message->easy_handle, message->data.result);
        }
    }

    void CancelAll() {
        for (auto& [easy, transfer] : transfers_) {
            curl_.multi_remove_handle(multi_, easy);
            // Bytes received so far remain in the body; only the status is reported as 0.
            transfer->Finish(0, "cancelled");
        }
        transfers_.clear();
    }

    size_t InFlight() const { return transfers_.size(); }
    HttpLimits& limits() { return limits_; }

  private:
    // Loads libcurl and starts it, at the first request; false for good when it cannot.
    bool Ready() {
        if (multi_) return true;
        // A failed load leaves its reason here, so later requests fail with the same text without
        // trying again.
        if (!unavailable_.empty()) return false;
        if (!curl_.Load(unavailable_)) return false;
        curl_.global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_.multi_init();
        if (!multi_) unavailable_ = "libcurl would not start";
        return multi_ != nullptr;
    }

    void Complete(CURL* easy, CURLcode result) {
        auto it = transfers_.find(easy);
        if (it == transfers_.end()) return;
        // Ownership moves to a local, so the handle is still alive for the calls below and is
        // cleaned up on return, after its removal from the multi handle.
        std::unique_ptr<HttpTransfer> transfer = std::move(it->second);
        transfers_.erase(it);
        curl_.multi_remove_handle(multi_, easy);

        long code = 0;
        curl_.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        std::string error;
        // The cap is tested first because a body refused by Append reaches this point as a general
        // write error. The status is judged only when the transfer itself succeeded: a 404 then
        // gives the error "HTTP 404" and keeps its code and body.
        if (transfer->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            error = TooLargeText(transfer->maxBody);
        } else if (result != CURLE_OK) {
            error = transfer->errorText[0] ? transfer->errorText : curl_.easy_strerror(result);
        } else if (code >= 400) {
            error = "HTTP " + std::to_string(code);
        }
        transfer->Finish(code, std::move(error));
    }

    CurlLibrary curl_;         // first in, last out
    std::string unavailable_;  // why there is no libcurl, once that is known
    CURLM* multi_ = nullptr;
    std::map<CURL*, std::unique_ptr<HttpTransfer>> transfers_;
    HttpLimits limits_;
};

Client& Instance() {
    // Built on first use and destroyed at program exit, which cancels whatever is still running.
    static Client client;
    return client;
}

}  // namespace

HttpRequestRef Http::Get(std::string url) {
    // A null body is what makes Start leave the request a GET.
    return Instance().Start(std::move(url), nullptr, {});
}

HttpRequestRef Http::Post(std::string url, std::string body, std::string contentType) {
    // The body needs to live only until Start returns, since libcurl takes its own copy there.
    return Instance().Start(std::move(url), &body, contentType);
}

void Http::Poll() {
    Instance().Poll();
}

int Http::Attach(FrameLoop& loop) {
    return loop.AddHook(FrameLoop::Phase::Input, [] { Poll(); });
}

size_t Http::InFlight() {
    return Instance().InFlight();
}

void Http::CancelAll() {
    Instance().CancelAll();
}

HttpLimits& Http::Limits() {
    return Instance().limits();
}

}  // namespace engine
