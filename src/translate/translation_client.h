// A client of the translation service at a given base address.
#pragma once

#include <string>
#include <string_view>

#include "common/result.h"
#include "translate/http_client.h"

namespace tolvane {

class TranslationClient {
 public:
  // The program uses the product site and the system's trusted roots; another
  // base address and a CA file let a local test service stand in for them.
  explicit TranslationClient(std::string_view baseAddress, const std::string& caFile = {});

  Result translate(std::string_view text);

 private:
  std::string endpoint_;
  HttpClient http_;
};

}  // namespace tolvane
