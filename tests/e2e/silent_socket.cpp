/*
 * Makes a unix stream socket at the given path that listens but never accepts, so clients connect
 * and wait; the destructor closes it.
 */
#include "silent_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <stdexcept>

namespace tolvane::e2e {

SilentSocket::SilentSocket(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path needs room for the path plus a closing NUL; the zeroed address supplies that NUL,
  // because the copy stops one byte short.
  if (path.native().size() >= sizeof address.sun_path) {
    throw std::runtime_error("socket path too long: " + path.string());
  }
  path.native().copy(address.sun_path, sizeof address.sun_path - 1);
  fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) throw std::runtime_error("no socket");
  if (bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 16) != 0) {
    close(fd_);
    throw std::runtime_error("cannot listen at " + path.string());
  }
}

SilentSocket::~SilentSocket() { close(fd_); }

}  // namespace tolvane::e2e
