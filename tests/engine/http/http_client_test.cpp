/*
 * Runs the HTTP client against a test server and checks form encoding, the errors of failed
 * requests, and that an unanswered request blocks neither polling nor destruction. The fixture
 * gives every test its own server and client. Await lets the client work, expects the request to
 * be done and returns a copy of its reply.
 */
#include "engine/http/http_client.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/test_server.h"

namespace engine {
namespace {

class HttpClientTest : public testing::Test {
 protected:
  HttpReply Await(const HttpRequest& request) {
    client->WaitForYoungRequests(20);
    EXPECT_TRUE(request->done);
    return *request;
  }

  // Declared before the client, so it is destroyed after it and is still there while the client
  // shuts down.
  support::TestServer server;
  std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>();
};

TEST_F(HttpClientTest, PostsAnEncodedFormEvenWhenNobodyKeepsTheRequest) {
  server.Answer("fine");
  // The returned request is dropped at once, so the client itself has to keep the post alive until
  // it is sent.
  client->Post(server.Url() + "/form", {{"z", "a b&c=\"é\""}, {"a", ""}});
  const HttpReply reply = Await(client->Get(server.Url() + "/text"));

  EXPECT_EQ(reply.text, "fine");
  EXPECT_EQ(reply.error, "");
  const auto posts = server.Requests("/form");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(posts[0].body, "z=a%20b%26c%3D%22%C3%A9%22&a=");
}

TEST_F(HttpClientTest, ReportsEveryKindOfFailure) {
  server.Answer("sorry", 503);
  EXPECT_EQ(Await(client->Get(server.Url())).error, "HTTP status 503");
  // 5 << 20 is 5,242,880 bytes. A body of that size must give an error and an empty text, which is
  // why the working address is among the failing ones below.
  server.Answer(std::string(5 << 20, 'x'));
  for (const std::string& url : {server.Url(), server.DeadUrl(), std::string("file:///etc/passwd"), std::string()}) {
    const HttpReply reply = Await(client->Get(url));
    EXPECT_NE(reply.error, "") << url;
    EXPECT_EQ(reply.text, "") << url;
  }
  server.Hang();
  EXPECT_NE(Await(client->Get(server.Url(), 0.05f)).error, "");
}

TEST_F(HttpClientTest, AHangingServerHoldsUpNeitherFramesNorQuitting) {
  server.Hang();
  const auto start = std::chrono::steady_clock::now();
  const HttpRequest request = client->Get(server.Url() + "/slow");
  while (server.Requests("/slow").empty() && !request->done) client->Poll();
  client->Poll();
  // The client goes while its request is still open. The test's own handle stays readable and must
  // not be marked done.
  client.reset();

  EXPECT_FALSE(request->done);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
}  // namespace engine
