/*
 * Runs HTTP requests side by side on one curl multi handle. Get and Post go through Start, which
 * sets up a Transfer and returns its shared reply; Poll moves the transfers along, fills in the
 * replies of those that ended and drops them. Transfers advance only inside Poll, so whoever waits
 * for a reply must let frames go by.
 */
#include "engine/http/http_client.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "engine/base/static.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

/// Far above any reply the game expects; it stops a server that never stops talking.
constexpr std::size_t kMaxReplyBytes = 4 << 20;
constexpr long kMaxRedirects = 5;
constexpr long kFirstErrorStatus = 400;

std::string Escape(const std::string& text) {
  const std::unique_ptr<char, decltype(&curl_free)> escaped(
      curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size())), &curl_free);
  return escaped.get();
}

// The fields a = "1 2" and b = "&" become a=1%202&b=%26. Escaping keeps a & or = inside a value
// from being read as a separator.
std::string Encode(const HttpForm& form) {
  std::string body;
  for (const auto& [name, value] : form) {
    if (!body.empty()) body += '&';
    body += Escape(name) + '=' + Escape(value);
  }
  return body;
}

// Taking fewer bytes than offered makes curl end the transfer with an error, so an oversized reply
// fails instead of arriving cut short.
std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* reply) {
  std::string& text = static_cast<HttpReply*>(reply)->text;
  if (text.size() + count > kMaxReplyBytes) return 0;
  text.append(bytes, count);
  return count;
}

}  // namespace

// Owns one curl handle while its request is under way. The handle must leave the multi handle
// before its clean-up. The reply is shared, so it outlives the transfer in the caller's hands.
struct HttpClient::Transfer {
  explicit Transfer(CURLM* owner) : multi(owner) {}
  ~Transfer() {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
  }

  void Finish(CURLcode result) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    reply->status = static_cast<int>(status);
    if (result != CURLE_OK) {
      reply->error = curl_easy_strerror(result);
      // A broken transfer may have left part of a body, which is dropped. An HTTP error status
      // keeps its text.
      reply->text.clear();
    } else if (status >= kFirstErrorStatus) {
      reply->error = fmt::format("HTTP status {}", status);
    }
    reply->done = true;
  }

  CURLM* multi;
  CURL* easy = curl_easy_init();
  std::shared_ptr<HttpReply> reply = std::make_shared<HttpReply>();
  Clock::time_point started = Clock::now();
};

HttpClient::HttpClient() = default;
// Members are destroyed in reverse order, so the transfers take their handles out of _multi while
// it still exists.
HttpClient::~HttpClient() = default;

HttpRequest HttpClient::Get(const std::string& url, float timeoutSeconds) {
  return Start(url, nullptr, timeoutSeconds);
}

HttpRequest HttpClient::Post(const std::string& url, const HttpForm& form, float timeoutSeconds) {
  return Start(url, &form, timeoutSeconds);
}

HttpRequest HttpClient::Start(const std::string& url, const HttpForm* form, float timeoutSeconds) {
  if (!_multi) {
    [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi.reset(curl_multi_init(), &curl_multi_cleanup);
  }
  const Transfer& transfer = *_transfers.emplace_back(std::make_unique<Transfer>(_multi.get()));
  CURL* easy = transfer.easy;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A request that began on https cannot be redirected to plain http.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, url.starts_with("http:") ? "http,https" : "https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(timeoutSeconds, 0.f) * 1000));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Otherwise giving up on a request waits for its name look-up to end.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.reply.get());
  // Curl has to copy the body, because Encode's string is gone after this line.
  if (form) curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, Encode(*form).c_str());
  curl_multi_add_handle(_multi.get(), easy);
  return transfer.reply;
}

void HttpClient::Poll() {
  if (_transfers.empty()) return;
  int count = 0;
  curl_multi_perform(_multi.get(), &count);
  while (const CURLMsg* message = curl_multi_info_read(_multi.get(), &count)) {
    const auto ended = std::ranges::find(_transfers, message->easy_handle, &Transfer::easy);
    (*ended)->Finish(message->data.result);
    // This destroys the Transfer and removes its handle, which invalidates message, so the result
    // has to be read before.
    _transfers.erase(ended);
  }
}

void HttpClient::WaitForYoungRequests(float seconds) {
  constexpr int kSliceMilliseconds = 5;
  const std::chrono::duration<float> patience(seconds);
  // Start appends and Poll keeps the order, so the last transfer is the youngest. With a patience
  // of 2 seconds and requests 3 and 1 seconds old, the wait lasts about one second more at most.
  while (!_transfers.empty() && Clock::now() - _transfers.back()->started < patience) {
    curl_multi_poll(_multi.get(), nullptr, 0, kSliceMilliseconds, nullptr);
    Poll();
  }
}

HttpClient& Http() {
  static Static<HttpClient> client;
  return *client;
}

}  // namespace engine
