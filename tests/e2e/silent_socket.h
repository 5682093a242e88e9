// A unix socket that listens and never accepts: the kernel completes each
// connection into its backlog, so a client connects and then waits for an
// answer that never comes.
#pragma once

#include <filesystem>

namespace tolvane::e2e {

class SilentSocket {
 public:
  explicit SilentSocket(const std::filesystem::path& path);
  ~SilentSocket();
  SilentSocket(const SilentSocket&) = delete;
  SilentSocket& operator=(const SilentSocket&) = delete;

 private:
  int fd_;
};

}  // namespace tolvane::e2e
