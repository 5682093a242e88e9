// A fresh folder under /tmp, removed with everything in it at the end of scope.
#pragma once

#include <filesystem>
#include <string>

namespace tolvane::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }

 private:
  std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& content);
// Writes a shell script and makes it executable.
void writeScript(const std::filesystem::path& path, const std::string& body);

}  // namespace tolvane::test
