#include "translate/translate.h"

#include "common/site.h"
#include "translate/translation_client.h"

namespace tolvane {

Result Translate(std::string_view text) {
  // The one process-wide client, made on first use and kept for the life of
  // the process so its connections can be reused.
  static TranslationClient client(kSiteBase);
  return client.translate(text);
}

}  // namespace tolvane
