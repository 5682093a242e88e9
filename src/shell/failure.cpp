/*
 * Turns a caught exception_ptr into text, either for a log line or for the fatal path, which logs
 * it and ends the program through the caution dialog.
 */
#include "shell/failure.h"

#include "i18n/catalogue.h"
#include "shell/dialogs.h"
#include "shell/log.h"

namespace tolvane {

std::string describeFailure(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

void stopOnFailure(std::exception_ptr failure) {
  std::string what = describeFailure(failure);
  logf_("panic: %s", what.c_str());
  fatal(T("Tolvane หยุดทำงาน: ") + what);
}

}  // namespace tolvane
