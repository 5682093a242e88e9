/*
 * Starts the TLS test server script under the configured Python, passing it the OpenSSL path and a
 * new temporary directory. It then reads one JSON line from the script's stdout that maps each
 * listener name to its port. Ports, the CA file and logs are all read from that line and that
 * directory. The destructor stops and reaps the child before deleting the directory, and hex and
 * unhex convert bytes to lowercase digit pairs and back.
 */
#include "local_service.h"

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tolvane::testing {

namespace {

constexpr int kStartLimitMs = 30'000;

// Reads one byte at a time so nothing past the newline is taken from the pipe; each byte may wait
// up to kStartLimitMs, and end of input before the newline throws.
std::string readFirstLine(int fd) {
  std::string line;
  char c;
  while (true) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, kStartLimitMs) <= 0) throw std::runtime_error("test service did not start");
    if (read(fd, &c, 1) != 1) throw std::runtime_error("test service exited at start");
    if (c == '\n') return line;
    line += c;
  }
}

}  // namespace

LocalService::LocalService() {
  char dirTemplate[] = "/tmp/tolvane-tls-XXXXXX";
  if (mkdtemp(dirTemplate) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = dirTemplate;

  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::string python = TOLVANE_TEST_PYTHON, script = TOLVANE_TEST_TLS_SERVER,
              openssl = TOLVANE_TEST_OPENSSL;
  char* argv[] = {python.data(), script.data(), openssl.data(), dir_.data(), nullptr};
  const int rc = posix_spawn(&pid_, python.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end is closed at once, so a child that exits early gives end of input
  // rather than a wait for the full timeout.
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    pid_ = -1;
    throw std::runtime_error("could not run " + python);
  }
  try {
    ports_ = nlohmann::json::parse(readFirstLine(out[0]));
  } catch (...) {
    close(out[0]);
    throw;
  }
  close(out[0]);
}

LocalService::~LocalService() {
  if (pid_ > 0) {
    // The blocking waitpid reaps the child before its directory is removed below.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

int LocalService::port(std::string_view listener) const {
  return ports_.at(std::string(listener)).get<int>();
}

std::string LocalService::base(std::string_view listener, std::string_view prefix) const {
  return "https://127.0.0.1:" + std::to_string(port(listener)) + std::string(prefix);
}

std::string LocalService::caFile() const { return dir_ + "/ca.pem"; }

std::string LocalService::log(std::string_view name) const {
  std::ifstream in(dir_ + "/" + std::string(name) + ".log");
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Each byte becomes two digits, high nibble first; the bytes E0 B8 give "e0b8".
std::string hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
  }
  return out;
}

std::string unhex(std::string_view digits) {
  std::string out;
  // Reads digit pairs; a lone trailing digit is ignored.
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    out += static_cast<char>(std::stoi(std::string(digits.substr(i, 2)), nullptr, 16));
  }
  return out;
}

// Binding to port 0 has the kernel pick a free loopback port, which getsockname reads back; the
// socket never listens and is closed before returning.
int closedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  bind(fd, reinterpret_cast<sockaddr*>(&addr), len);
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace tolvane::testing
