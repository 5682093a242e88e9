// The client against a real HTTPS service on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "local_service.h"
#include "translate/translate.h"
#include "translate/translation_client.h"

namespace tolvane {
namespace {

using testing::closedPort;
using testing::hex;
using testing::LocalService;
using testing::unhex;

// The three messages outcomes are compared against: kNoConnection for transport, TLS and redirect
// failures, kFailed for unusable replies, and kQuota for status 429.
const std::string kNoConnection = "No internet connection";
const std::string kFailed = "Translation failed";
const std::string kQuota = "Translation quota reached. Please try again later.";

// Each test gets its own LocalService, so a server process starts and stops around every test.
class TranslateService : public ::testing::Test {
 protected:
  Result translateAt(const std::string& prefix, const std::string& text = "Hello",
                     const std::string& listener = "main") {
    // A new client per call, aimed at the chosen listener's base plus prefix and given the
    // service's CA file.
    TranslationClient client(service.base(listener, prefix), service.caFile());
    return client.translate(text);
  }

  // What the echo path saw of the request that `text` made.
  nlohmann::json echoed(const std::string& prefix, const std::string& text) {
    const Result r = translateAt(prefix, text);
    EXPECT_TRUE(r.ok()) << *r.error;
    return r.ok() ? nlohmann::json::parse(r.text) : nlohmann::json::object();
  }

  LocalService service;
};

TEST_F(TranslateService, SendsOneCompactJsonPostWithOnlyItsOwnHeaders) {
  // The first text mixes < > with the invalid byte 0xff, which is sent as U+FFFD and goes to Thai;
  // the Thai text goes to English.
  const struct {
    std::string text;
    std::string body;
  } cases[] = {
      {"Hi <b>\"you\"</b>\n\xff",
       R"({"from":"","text":"Hi \u003cb\u003e\"you\"\u003c/b\u003e\n�","to":"th"})"},
      {"สวัสดี", R"({"from":"","text":"สวัสดี","to":"en"})"},
  };
  for (const auto& c : cases) {
    const nlohmann::json seen = echoed("/echo", c.text);
    EXPECT_EQ(seen["method"], "POST");
    EXPECT_EQ(seen["path"], "/echo/api/translate");
    // The echo path reports the body in hex, so unhex restores the exact bytes sent.
    EXPECT_EQ(unhex(seen["body"].get<std::string>()), c.body);

    std::map<std::string, std::string> headers;
    // Headers land in a map by name, so the set check below compares distinct names.
    for (const auto& h : seen["headers"]) headers[h[0]] = h[1];
    // Host, Content-Length and Accept come from curl itself; nothing else
    // (no Expect, no User-Agent, no chunking) may be added.
    const std::set<std::string> names = {"Host", "Accept", "Content-Type", "X-Client",
                                         "Content-Length"};
    std::set<std::string> got;
    for (const auto& [name, value] : headers) got.insert(name);
    EXPECT_EQ(got, names);
    EXPECT_EQ(headers["Content-Type"], "application/json");
    EXPECT_EQ(headers["X-Client"], "Tolvane");
    // Content-Length must be the UTF-8 byte size of the body, not its character count.
    EXPECT_EQ(headers["Content-Length"], std::to_string(c.body.size()));
  }
}

TEST_F(TranslateService, OutcomeFollowsTheStatusAndTheText) {
  const struct {
    int status;
    std::string body;
    std::optional<std::string> text;  // else the error below
    std::string error;
  } cases[] = {
      {200, R"({"text":"Hello"})", "Hello", ""},
      {200, R"({"text":"  สวัสดี \n","error":"ignored"})", "  สวัสดี \n", ""},
      {200, R"({"TEXT":"Hi","extra":1})", "Hi", ""},
      {200, R"({"text":"hola","confidence":1e400})", "hola", ""},
      {200, "\xEF\xBB\xBF" R"({"text":"Hello"})", std::nullopt, kFailed},
      {200, R"({"text":""})", std::nullopt, kFailed},
      {200, R"({"text":null})", std::nullopt, kFailed},
      {200, R"({"text":42})", std::nullopt, kFailed},
      {200, R"({"translation":"Hi"})", std::nullopt, kFailed},
      {200, "not json", std::nullopt, kFailed},
      {200, "", std::nullopt, kFailed},
      {201, R"({"text":"Hello"})", std::nullopt, kFailed},
      {429, R"({"text":"Hello"})", std::nullopt, kQuota},
      {429, "", std::nullopt, kQuota},
      {500, R"({"text":"Hello","error":"boom"})", std::nullopt, kFailed},
      {302, R"({"text":"Hello"})", std::nullopt, kFailed},  // no Location: nothing to follow
  };
  for (const auto& c : cases) {
    // Status and hex-encoded body travel in the path, so 429 with an empty body gives /reply/429/
    // and any byte, the BOM included, reaches the client as given.
    const Result r = translateAt("/reply/" + std::to_string(c.status) + "/" + hex(c.body));
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
    if (c.text) {
      EXPECT_TRUE(r.ok());
      EXPECT_EQ(r.text, *c.text);
    } else {
      EXPECT_EQ(r.error, c.error);
      EXPECT_EQ(r.text, "");
    }
  }
}

TEST_F(TranslateService, AReplyBeyondSixteenMegabytesEndsTheTransferAsAFailure) {
  // 15 << 20 is 15 MiB and 17 << 20 is 17 MiB, one on each side of the sixteen-megabyte bound.
  EXPECT_EQ(translateAt("/large/" + std::to_string(15 << 20)).text, "hola");
  EXPECT_EQ(translateAt("/large/" + std::to_string(17 << 20)).error, kFailed);

  EXPECT_EQ(translateAt("/endless").error, kFailed);
  std::string sent;
  // Polls the endless log up to 600 times at 50 ms, about 30 seconds, until it holds the count of
  // bytes sent.
  for (int i = 0; i < 600 && sent.empty(); ++i) {
    sent = service.log("endless");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_FALSE(sent.empty());
  // 64LL << 20 is 64 MiB; the check only requires the server's sent count to stay below it.
  EXPECT_LT(std::stoll(sent), 64LL << 20) << "the client read on past the bound";
}

TEST_F(TranslateService, FollowsUpToTenRedirectsKeepingThePost) {
  // Ten hops keep the method, path and body intact; an eleventh is reported as no connection, not
  // as a bad reply.
  const nlohmann::json seen = echoed("/redirect/10/echo", "Hello");
  EXPECT_EQ(seen["method"], "POST");
  EXPECT_EQ(seen["path"], "/echo/api/translate");
  EXPECT_EQ(unhex(seen["body"].get<std::string>()), R"({"from":"","text":"Hello","to":"th"})");

  EXPECT_EQ(translateAt("/redirect/11/echo").error, kNoConnection);
}

TEST_F(TranslateService, NeverSendsTheTextOverPlainHttp) {
  EXPECT_EQ(translateAt("/downgrade").error, kNoConnection);

  std::string plain = service.base("plain", "/echo");
  plain.replace(0, plain.find(':'), "http");
  EXPECT_EQ(TranslationClient(plain).translate("Hello").error, kNoConnection);
}

TEST_F(TranslateService, UnreachableOrUntrustedServiceMeansNoConnection) {
  EXPECT_EQ(translateAt("/echo", "Hello", "untrusted").error, kNoConnection);
  EXPECT_EQ(translateAt("/echo", "Hello", "wrongname").error, kNoConnection);

  // Built without the CA file, the client must not accept the test certificate.
  TranslationClient systemRoots(service.base("main", "/echo"));
  EXPECT_EQ(systemRoots.translate("Hello").error, kNoConnection);

  // Nothing listens on the port from closedPort, so the connection is refused.
  TranslationClient refused("https://127.0.0.1:" + std::to_string(closedPort()), service.caFile());
  EXPECT_EQ(refused.translate("Hello").error, kNoConnection);
}

TEST_F(TranslateService, MalformedBaseAddressReportsItsOwnMessage) {
  for (const std::string base : {"https://[::1", "no scheme here"}) {
    const Result r = TranslationClient(base).translate("Hello");
    ASSERT_FALSE(r.ok());
    // A malformed address must give a message of its own that quotes the address, distinct from
    // the no-connection message.
    EXPECT_NE(r.error, kNoConnection);
    EXPECT_NE(r.error->find(base), std::string::npos) << *r.error;
  }
}

TEST_F(TranslateService, ProductClientGoesToTheSiteThroughTheEnvironmentProxy) {
  // no_proxy is cleared in both casings so no host bypasses the proxy, and https_proxy is set in
  // both casings so either spelling is found.
  unsetenv("no_proxy");
  unsetenv("NO_PROXY");
  const std::string proxy = "http://127.0.0.1:" + std::to_string(service.port("proxy"));
  setenv("https_proxy", proxy.c_str(), 1);
  setenv("HTTPS_PROXY", proxy.c_str(), 1);

  // Translate uses the product's own address; the proxy log shows one CONNECT to that host on port
  // 443, and the call still ends as no connection.
  EXPECT_EQ(Translate("Hello").error, kNoConnection);
  EXPECT_EQ(service.log("proxy"), "CONNECT quenmora.example:443 HTTP/1.1\n");
  // Cleared again so later tests in this process do not go through the proxy.
  unsetenv("https_proxy");
  unsetenv("HTTPS_PROXY");
}

// Each of these waits out the ten-second limit; ctest runs them side by side.
class TimeLimit : public TranslateService {
 protected:
  // Passes when the call fails with the expected error after 9 to 20 seconds, leaving slack on
  // both sides of the ten-second limit.
  void expectGivesUpAfterTenSeconds(const std::string& prefix, const std::string& listener,
                                    const std::string& error) {
    const auto start = std::chrono::steady_clock::now();
    const Result r = translateAt(prefix, "Hello", listener);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.error, error);
    EXPECT_GE(took.count(), 9.0);
    EXPECT_LT(took.count(), 20.0);
  }
};

TEST_F(TimeLimit, SilentPeerBeforeTheHandshake) {
  expectGivesUpAfterTenSeconds("", "silent", kNoConnection);
}

TEST_F(TimeLimit, ServiceThatNeverAnswers) {
  expectGivesUpAfterTenSeconds("/hang", "main", kNoConnection);
}

// The status line has already arrived, so the message follows it and is kFailed rather than
// kNoConnection.
TEST_F(TimeLimit, BodyCutShortAfterTheStatusFollowsTheStatus) {
  expectGivesUpAfterTenSeconds("/stall", "main", kFailed);
}

}  // namespace
}  // namespace tolvane
