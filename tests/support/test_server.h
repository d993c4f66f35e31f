#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace support {

/// A real HTTP server on loopback that gives every request the same answer and remembers what it was sent.
class TestServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
    std::map<std::string, std::string> form;
  };

  TestServer();
  ~TestServer();

  /// Such as "http://127.0.0.1:40123".
  std::string Url() const;
  /// An address where nothing listens.
  static std::string DeadUrl() { return "http://127.0.0.1:1"; }

  void Answer(std::string body, int status = 200);
  /// Accepts requests from now on, but never answers them.
  void Hang();
  /// Those received so far for that path.
  std::vector<Request> Requests(const std::string& path) const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace support
