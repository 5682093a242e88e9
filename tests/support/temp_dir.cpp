/*
 * Creates a unique directory with mkdtemp and removes it recursively on destruction, ignoring
 * errors. The helpers read a whole file, write one after creating its parent directories, and
 * write a shell script its owner can run.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tolvane::test {

TempDir::TempDir() {
  std::string pattern = "/tmp/tolvane-test-XXXXXX";
  // mkdtemp rewrites the XXXXXX in place, so `pattern` then holds the created path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  // Truncates any earlier content.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

void writeScript(const std::filesystem::path& path, const std::string& body) {
  writeFile(path, "#!/bin/sh\n" + body + "\n");
  // Mode 744 lets the owner run the script directly by path.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
}

}  // namespace tolvane::test
