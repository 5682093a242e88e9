#include "translate/translate.h"

#include "common/site.h"
#include "translate/translation_client.h"

namespace tolvane {

namespace {

// The one process-wide client. It is made while the program loads, before
// main and so before any other thread exists, which is when libcurl's global
// set-up is safe; it is never destroyed, so a process that ends from another
// thread cannot pull it from under a request.
TranslationClient& processClient = *new TranslationClient(kSiteBase);

}  // namespace

Result Translate(std::string_view text) { return processClient.translate(text); }

}  // namespace tolvane
