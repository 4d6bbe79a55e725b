#include "engine/net/Http.h"

#include <curl/curl.h>

#include <map>
#include <memory>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/time/FrameLoop.h"

namespace engine {

// One running transfer: the request it fills and what libcurl needs kept alive beside it.
struct HttpTransfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    size_t maxBody = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    static std::shared_ptr<HttpRequest> NewRequest(std::string url) {
        return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url)));
    }

    ~HttpTransfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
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
    Client() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }
    ~Client() {
        CancelAll();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    HttpRequestRef Start(std::string url, const std::string* postBody, const std::string& type) {
        auto transfer = std::make_unique<HttpTransfer>();
        transfer->request = HttpTransfer::NewRequest(url);
        HttpRequestRef request = transfer->request;
        if (!IsHttpUrl(url)) {
            transfer->Finish(0, "only http and https addresses are fetched: " + url);
            Log::Error("HTTP " + request->error());
            return request;
        }
        transfer->maxBody = limits_.maxBodyBytes;
        CURL* easy = curl_easy_init();
        transfer->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits_.maxRedirects);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(limits_.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        if (postBody) {
            transfer->headers = curl_slist_append(nullptr, ("Content-Type: " + type).c_str());
            transfer->headers = curl_slist_append(transfer->headers, "Expect:");
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(postBody->size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, postBody->c_str());
        }
        curl_multi_add_handle(multi_, easy);
        transfers_.emplace(easy, std::move(transfer));
        return request;
    }

    void Poll() {
        if (transfers_.empty()) return;
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Complete(message->easy_handle, message->data.result);
        }
    }

    void CancelAll() {
        for (auto& [easy, transfer] : transfers_) {
            curl_multi_remove_handle(multi_, easy);
            transfer->Finish(0, "cancelled");
        }
        transfers_.clear();
    }

    size_t InFlight() const { return transfers_.size(); }
    HttpLimits& limits() { return limits_; }

  private:
    void Complete(CURL* easy, CURLcode result) {
        auto it = transfers_.find(easy);
        if (it == transfers_.end()) return;
        std::unique_ptr<HttpTransfer> transfer = std::move(it->second);
        transfers_.erase(it);
        curl_multi_remove_handle(multi_, easy);

        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        std::string error;
        if (transfer->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            error = TooLargeText(transfer->maxBody);
        } else if (result != CURLE_OK) {
            error = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(result);
        } else if (code >= 400) {
            error = "HTTP " + std::to_string(code);
        }
        transfer->Finish(code, std::move(error));
    }

    CURLM* multi_ = nullptr;
    std::map<CURL*, std::unique_ptr<HttpTransfer>> transfers_;
    HttpLimits limits_;
};

Client& Instance() {
    static Client client;
    return client;
}

}  // namespace

HttpRequestRef Http::Get(std::string url) {
    return Instance().Start(std::move(url), nullptr, {});
}

HttpRequestRef Http::Post(std::string url, std::string body, std::string contentType) {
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
