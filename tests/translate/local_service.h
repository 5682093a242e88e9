// A local HTTPS stand-in for the translation service, run by tls_server.py
// in a process of its own for the life of one test.
#pragma once

#include <sys/types.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tolvane::testing {

class LocalService {
 public:
  LocalService();
  ~LocalService();
  LocalService(const LocalService&) = delete;
  LocalService& operator=(const LocalService&) = delete;

  // "https://127.0.0.1:<port of the listener>" followed by prefix.
  std::string base(std::string_view listener, std::string_view prefix = "") const;
  int port(std::string_view listener) const;
  std::string caFile() const;
  // What a listener or path has written to its log: "proxy", the request
  // lines it has seen, one per line; "endless", how many bytes it sent.
  std::string log(std::string_view name) const;

 private:
  std::string dir_;
  pid_t pid_ = -1;
  nlohmann::json ports_;
};

std::string hex(std::string_view bytes);
std::string unhex(std::string_view digits);

// A port on 127.0.0.1 that nothing listens on.
int closedPort();

}  // namespace tolvane::testing
