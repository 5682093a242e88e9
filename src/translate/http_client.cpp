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
// The translation of the largest selection a user makes fits easily; a reply
// that goes on beyond it would only fill memory until the time limit.
constexpr std::size_t kMaxBody = 16 << 20;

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

// A body beyond the bound is dropped whole and ends the transfer at once: the
// reply then reads as one cut short.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& ex = *static_cast<Exchange*>(user);
  const std::size_t n = size * count;
  if (n > kMaxBody - ex.body.size()) {
    ex.body = std::string();
    return 0;
  }
  ex.body.append(data, n);
  return n;
}

// What is wrong with an address; libcurl itself says so only from 7.80 on.
const char* addressProblem(CURLUcode rc) {
  switch (rc) {
    case CURLUE_MALFORMED_INPUT:
      return "malformed address";
    case CURLUE_BAD_PORT_NUMBER:
      return "port number is not a decimal number from 0 to 65535";
    case CURLUE_UNSUPPORTED_SCHEME:
      return "unsupported scheme";
    case CURLUE_NO_HOST:
      return "no host name";
    case CURLUE_OUT_OF_MEMORY:
      return "out of memory";
    default:
      return "unusable address";
  }
}

HttpOutcome unformed(const std::string& url, CURLUcode rc) {
  HttpOutcome out;
  out.kind = HttpOutcome::Kind::unformed;
  out.message = "invalid address \"" + url + "\": " + addressProblem(rc);
  return out;
}

}  // namespace

// Needs libcurl 7.64.1, the system libcurl of macOS 11, or later: nothing here
// is newer than the URL API (7.62.0).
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
  curl_easy_setopt(curl_, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTPS));
  curl_easy_setopt(curl_, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTPS));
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
  // The address is checked here, then handed to libcurl as the text it was
  // read back as, never as the CURLU handle: libcurl 7.64.1 keeps the handle's
  // pointer after the transfer and frees it at the next one and again at
  // cleanup. One handle kept for good is no way out either, since 7.64.1
  // writes a redirect's target into it.
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  if (parsed == nullptr) return {};
  if (const CURLUcode rc = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0)) {
    return unformed(url, rc);
  }
  char* checked = nullptr;
  if (const CURLUcode rc = curl_url_get(parsed.get(), CURLUPART_URL, &checked, 0)) {
    return unformed(url, rc);
  }
  const std::unique_ptr<char, decltype(&curl_free)> address(checked, curl_free);

  const std::lock_guard lock(mutex_);
  if (curl_ == nullptr) return {};
  Exchange ex;
  curl_easy_setopt(curl_, CURLOPT_URL, address.get());
  curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl_, CURLOPT_HEADERDATA, &ex);
  curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &ex);
  const CURLcode rc = curl_easy_perform(curl_);

  if (rc != CURLE_OK && !ex.responseArrived()) return {};
  HttpOutcome out;
  out.kind = HttpOutcome::Kind::response;
  out.status = ex.status;
  out.body = std::move(ex.body);
  return out;
}

}  // namespace tolvane
