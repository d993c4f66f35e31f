/*
 * Runs an HTTP server on a thread of its own and answers each GET or POST with the body and status
 * set last. Handlers and the test share one state under one mutex: a handler records its request,
 * waits while the server is told to hang, then reads the answer. Answer both sets that answer and
 * releases the handlers that wait.
 */
#include "support/test_server.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace support {

struct TestServer::State {
  httplib::Server server;
  std::thread thread;
  int port = 0;

  std::mutex mutex;
  std::condition_variable released;
  bool hanging = false;
  std::string body;
  int status = 200;
  std::vector<Request> requests;
};

TestServer::TestServer() : _state(std::make_unique<State>()) {
  const auto serve = [&state = *_state](const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(state.mutex);
    // Recorded before the wait, so a test can see a request that is still hanging.
    state.requests.push_back({request.method,
                              request.path,
                              request.get_header_value("Content-Type"),
                              request.body,
                              {request.params.begin(), request.params.end()}});
    // The wait gives up the mutex, without which Answer could not get in. The body and status are
    // read afterwards, so a released request gets the new answer.
    state.released.wait(lock, [&] { return !state.hanging; });
    response.status = state.status;
    response.set_content(state.body, "text/plain");
  };
  // A connection closes after one response, so no idle one keeps a worker thread busy.
  _state->server.Get(".*", serve).Post(".*", serve).set_keep_alive_max_count(1);
  _state->port = _state->server.bind_to_any_port("127.0.0.1");
  // The port is bound before the thread starts, so Url is right from the beginning. The
  // constructor then waits until the server runs, so that a later stop has something to stop.
  _state->thread = std::thread([this] { _state->server.listen_after_bind(); });
  while (!_state->server.is_running()) std::this_thread::yield();
}

TestServer::~TestServer() {
  // Handlers that still hang must be released first, or stopping and joining would wait for them
  // forever.
  Answer("");
  _state->server.stop();
  _state->thread.join();
}

std::string TestServer::Url() const { return "http://127.0.0.1:" + std::to_string(_state->port); }

void TestServer::Answer(std::string body, int status) {
  const std::lock_guard lock(_state->mutex);
  _state->body = std::move(body);
  _state->status = status;
  _state->hanging = false;
  _state->released.notify_all();
}

void TestServer::Hang() {
  const std::lock_guard lock(_state->mutex);
  _state->hanging = true;
}

// Filters a copy and leaves the record whole, so asking again returns the same requests and any
// newer ones.
std::vector<TestServer::Request> TestServer::Requests(const std::string& path) const {
  const std::lock_guard lock(_state->mutex);
  std::vector<Request> found = _state->requests;
  std::erase_if(found, [&](const Request& request) { return request.path != path; });
  return found;
}

}  // namespace support
