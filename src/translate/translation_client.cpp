/*
 * Sends one text to the service's translate endpoint and turns the outcome into a Result:
 * mostlyThai picks the target language, requestBody builds the JSON, HttpClient posts it, and
 * decodeReply reads the body.
 */
#include "translate/translation_client.h"

#include "i18n/catalogue.h"
#include "translate/reply.h"
#include "translate/request_body.h"
#include "translate/translate.h"

namespace tolvane {

TranslationClient::TranslationClient(std::string_view baseAddress, const std::string& caFile)
    : endpoint_(std::string(baseAddress) + "/api/translate"), http_(caFile) {}

Result TranslationClient::translate(std::string_view text) {
  const std::string_view to = mostlyThai(text) ? "en" : "th";
  HttpOutcome outcome = http_.postJson(endpoint_, requestBody(text, to));
  switch (outcome.kind) {
    case HttpOutcome::Kind::unformed:
      return Result::failure(std::move(outcome.message));
    case HttpOutcome::Kind::transportFailure:
      return Result::failure(T("เชื่อมต่ออินเทอร์เน็ตไม่ได้"));
    case HttpOutcome::Kind::response:
      break;
  }
  // A 429 gets its own message before the body is read, whatever the body holds.
  if (outcome.status == 429) return Result::failure(T("ระบบแปลใช้ครบโควตาแล้ว ลองใหม่ภายหลัง"));
  Reply reply = decodeReply(outcome.body);
  // Success needs both status 200 and non-empty text; any other status, or a 200 with empty or
  // missing text, gets the general failure message.
  if (outcome.status == 200 && !reply.text.empty()) return Result::success(std::move(reply.text));
  return Result::failure(T("แปลไม่สำเร็จ"));
}

}  // namespace tolvane
