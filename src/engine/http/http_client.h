#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// The fields of a form, in the order they are sent.
using HttpForm = std::vector<std::pair<std::string, std::string>>;

/// The outcome of a request, filled in on the frame it ends.
struct HttpReply {
  bool done = false;
  /// 0 when no server answered.
  int status = 0;
  std::string text;
  /// Empty on success. A status of 400 or more is an error too.
  std::string error;
};

/// A request under way: `while (!request->done) co_await NextFrame();`. Dropping it does not cancel the transfer.
using HttpRequest = std::shared_ptr<const HttpReply>;

/// Sends HTTP and HTTPS requests without ever blocking, checking certificates. Destroying it abandons what is left.
class HttpClient {
 public:
  static constexpr float kDefaultTimeoutSeconds = 15;

  HttpClient();
  ~HttpClient();

  /// A time-out of 0 means none.
  HttpRequest Get(const std::string& url, float timeoutSeconds = kDefaultTimeoutSeconds);
  HttpRequest Post(const std::string& url, const HttpForm& form, float timeoutSeconds = kDefaultTimeoutSeconds);

  /// Moves every transfer along. Called once a frame.
  void Poll();
  /// For runs on simulated clocks, which outpace any server: blocks until each request has ended or is that old.
  void WaitForYoungRequests(float seconds);

 private:
  struct Transfer;

  HttpRequest Start(const std::string& url, const HttpForm* form, float timeoutSeconds);

  std::shared_ptr<void> _multi;
  std::vector<std::unique_ptr<Transfer>> _transfers;
};

/// The running engine's client.
HttpClient& Http();

}  // namespace engine
