#include "translate/http_client.h"

#include <charconv>
#include <cstddef>
#include <memory>
#include <string_view>

#include "common/ascii.h"

namespace tolvane {

namespace {

constexpr long kTimeLimitMs = 10'000;
constexpr long kMaxRedirects = 10;

// libcurl is initialised once per process, by whichever client comes first.
bool curlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

// What has arrived so far of the response currently being read.
struct Exchange {
  std::string body;
  long status = 0;
  bool headersDone = false;
  bool hasLocation = false;

  // A complete head of a response that will not be followed elsewhere: from
  // here on a failure only cuts the body short.
  bool responseArrived() const {
    const bool followed = status >= 300 && status < 400 && hasLocation;
    return headersDone && status >= 200 && !followed;
  }
};

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& ex = *static_cast<Exchange*>(user);
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    const auto space = line.find(' ');
    ex = Exchange{};
    if (space != std::string_view::npos) {
      std::from_chars(line.data() + space + 1, line.data() + line.size(), ex.status);
    }
  } else if (line == "\r\n" || line == "\n") {
    ex.headersDone = true;
  } else if (equalsIgnoringAsciiCase(line.substr(0, 9), "location:")) {
    ex.hasLocation = true;
  }
  return line.size();
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  static_cast<Exchange*>(user)->body.append(data, size * count);
  return size * count;
}

HttpOutcome unformed(const std::string& url, CURLUcode rc) {
  HttpOutcome out;
  out.kind = HttpOutcome::Kind::unformed;
  out.message = "invalid address \"" + url + "\": " + curl_url_strerror(rc);
  return out;
}

}  // namespace

HttpClient::HttpClient(const std::string& caFile) {
  if (!curlReady()) return;
  curl_ = curl_easy_init();
  if (curl_ == nullptr) return;
  // Only the service's own headers; an empty Expect stops curl from
  // announcing larger bodies with "Expect: 100-continue".
  for (const char* h : {"Content-Type: application/json", "X-Client: Tolvane", "Expect:"}) {
    headers_ = curl_slist_append(headers_, h);
  }
  curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
  curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, kTimeLimitMs);
  curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl_, CURLOPT_MAXREDIRS, kMaxRedirects);
  // The user's text never leaves in the clear, not even after a redirect.
  curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl_, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  // A proxy's CONNECT answer must not pass for the service's response head.
  curl_easy_setopt(curl_, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl_, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, onBody);
  if (!caFile.empty()) curl_easy_setopt(curl_, CURLOPT_CAINFO, caFile.c_str());
}

HttpClient::~HttpClient() {
  if (curl_ != nullptr) curl_easy_cleanup(curl_);
  curl_slist_free_all(headers_);
}

HttpOutcome HttpClient::postJson(const std::string& url, const std::string& body) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  if (parsed == nullptr) return {};
  if (const CURLUcode rc = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0)) {
    return unformed(url, rc);
  }

  const std::lock_guard lock(mutex_);
  if (curl_ == nullptr) return {};
  Exchange ex;
  curl_easy_setopt(curl_, CURLOPT_CURLU, parsed.get());
  curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl_, CURLOPT_HEADERDATA, &ex);
  curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &ex);
  const CURLcode rc = curl_easy_perform(curl_);
  curl_easy_setopt(curl_, CURLOPT_CURLU, nullptr);

  if (rc != CURLE_OK && !ex.responseArrived()) return {};
  HttpOutcome out;
  out.kind = HttpOutcome::Kind::response;
  out.status = ex.status;
  out.body = std::move(ex.body);
  return out;
}

}  // namespace tolvane
