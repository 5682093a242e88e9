// The one HTTPS client of the translation service: JSON POSTs with a time
// limit on the whole exchange, redirects followed, the default trust roots.
#pragma once

#include <curl/curl.h>

#include <mutex>
#include <string>

namespace tolvane {

struct HttpOutcome {
  enum class Kind {
    response,          // a status arrived; the body may be cut short
    unformed,          // the request could not be built; see message
    transportFailure,  // no response: network, name, TLS, time limit, redirects
  };
  Kind kind = Kind::transportFailure;
  long status = 0;
  std::string body;
  std::string message;
};

class HttpClient {
 public:
  // An empty caFile keeps the system's trusted roots.
  explicit HttpClient(const std::string& caFile = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  HttpOutcome postJson(const std::string& url, const std::string& body);

 private:
  std::mutex mutex_;  // one easy handle serves one exchange at a time
  CURL* curl_ = nullptr;
  curl_slist* headers_ = nullptr;
};

}  // namespace tolvane
