#include "core/engine.h"

#include <jsapi.h>
#include <js/CallAndConstruct.h>
#include <js/CompilationAndEvaluation.h>
#include <js/Conversions.h>
#include <js/ErrorReport.h>
#include <js/Exception.h>
#include <js/GCAPI.h>
#include <js/Initialization.h>
#include <js/SourceText.h>
#include <js/String.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <stdexcept>

#include "common/utf8.h"
#include "core/quote.h"
#include "core/watchdog.h"

extern const char tolvane_core_script[];
extern const std::size_t tolvane_core_script_size;

namespace tolvane {
namespace {

constexpr const char* kModes[] = {"swap", "braille", "morse", "romanize"};

// A conversion leaves garbage a few times the size of its text. Past this
// many bytes of text in or out, a full collection (a few milliseconds) runs
// at once, so memory stays flat over many large conversions instead of
// growing until the engine's own schedule collects.
constexpr std::size_t kCollectAfterBytes = 64 * 1024;

// The script heap's ceiling. The engine's default, 32 MB, refuses texts of a
// few megabytes and slows 1 MB ones with collections; at this size a 10 MB
// text converts in every mode (see the large rows of the core benchmark),
// while a runaway call is still refused long before it takes the machine's
// memory.
constexpr std::uint32_t kHeapMaxBytes = 128 * 1024 * 1024;

// SpiderMonkey allows one context per thread and crashes in its static
// destructors if the process ends with a context alive, so one context
// serves every engine and is torn down by an exit handler.
struct Runtime {
  JSContext* cx = nullptr;
  Watchdog* watchdog = nullptr;  // asks the context to stop an overlong call
  std::set<engine*> live;
};

// Never destroyed: an engine may outlive the exit handler.
Runtime& runtime() {
  static Runtime* rt = new Runtime;
  return *rt;
}

JSClass globalClass = {"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps};

// Called by the engine at safe points once an interrupt was requested, by the
// watchdog or by the engine itself; false ends the running call.
bool continueCall(JSContext*) { return !runtime().watchdog->expired(); }

// Makes the shared context on first use; `exitHandler` then runs at exit.
JSContext* context(void (*exitHandler)()) {
  Runtime& rt = runtime();
  if (rt.cx) return rt.cx;
  if (!JS_Init()) throw std::runtime_error("script engine could not start");
  rt.cx = JS_NewContext(kHeapMaxBytes);
  if (!rt.cx || !JS::InitSelfHostedCode(rt.cx) || !JS_AddInterruptCallback(rt.cx, continueCall)) {
    throw std::runtime_error("script engine could not start");
  }
  JSContext* cx = rt.cx;
  rt.watchdog = new Watchdog([cx] { JS_RequestInterruptCallback(cx); });
  std::atexit(exitHandler);
  return rt.cx;
}

// Takes the pending exception and renders it the way the engine prints it.
std::string takeError(JSContext* cx, bool withLine) {
  JS::ExceptionStack stack(cx);
  if (!JS::StealPendingExceptionStack(cx, &stack)) return "uncatchable script error";
  JS::ErrorReportBuilder report(cx);
  if (!report.init(cx, stack, JS::ErrorReportBuilder::WithSideEffects)) {
    JS_ClearPendingException(cx);
    return "script error";
  }
  std::string text = report.toStringResult().c_str();
  if (withLine && report.report() && report.report()->lineno > 0) {
    text += " (line " + std::to_string(report.report()->lineno) + ")";
  }
  return text;
}

// A full, shrinking collection: the garbage of the last call goes at once,
// and its memory back to the system.
void collectGarbage(JSContext* cx) {
  JS::PrepareForFullGC(cx);
  JS::NonIncrementalGC(cx, JS::GCOptions::Shrink, JS::GCReason::API);
  // A minor collection that overran the heap's ceiling switches the nursery
  // off for good; every later allocation then goes to the main heap, and a
  // second oversized call would take minutes to fail instead of seconds.
  // Leaving a scope that disables the nursery switches it back on.
  { JS::AutoDisableGenerationalGC enableOnExit(cx); }
}

// The error of a failed call. The garbage goes with it: after a call that
// exhausted the heap, the engine would otherwise refuse every call until its
// next scheduled collection, which it spaces a minute apart.
Result failedCall(JSContext* cx) {
  Result failed = Result::failure(takeError(cx, false));
  collectGarbage(cx);
  return failed;
}

// A size in megabytes with one decimal, rounded up, so a text just over the
// bound never reads as the bound itself.
std::string megabytes(std::size_t bytes) {
  constexpr std::size_t kMB = 1 << 20;
  const std::size_t tenths = (bytes * 10 + kMB - 1) / kMB;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

// The script's ToString of `value` as UTF-8; false with the exception
// pending when the value has no text (a Symbol, a throwing toString).
bool toUtf8(JSContext* cx, JS::HandleValue value, std::string& out) {
  JS::RootedString str(cx, JS::ToString(cx, value));
  if (!str) return false;
  std::u16string units(JS_GetStringLength(str), u'\0');
  if (!JS_CopyStringChars(cx, mozilla::Range<char16_t>(units.data(), units.size()), str)) {
    return false;
  }
  out = utf16ToUtf8(units);
  return true;
}

}  // namespace

struct engine::realm {
  explicit realm(JSContext* cx) : global(cx) {}
  JS::PersistentRootedObject global;
};

struct engine::function {
  explicit function(JSContext* cx, JSObject* fn) : value(cx, JS::ObjectValue(*fn)) {}
  JS::PersistentRootedValue value;
};

void engine::shutDown() {
  Runtime& rt = runtime();
  for (engine* e : rt.live) {
    e->fns.clear();
    e->vm.reset();
  }
  JS_DestroyContext(rt.cx);
  rt.cx = nullptr;
  JS_ShutDown();
}

engine::engine() { runtime().live.insert(this); }

engine::~engine() {
  fns.clear();
  vm.reset();
  runtime().live.erase(this);
}

EngineOrError newEngine() {
  return newEngineFromSource(std::string_view(tolvane_core_script, tolvane_core_script_size));
}

EngineOrError newEngineFromSource(std::string_view source) {
  JSContext* cx = context(&engine::shutDown);
  std::unique_ptr<engine> e(new engine());
  e->vm = std::make_unique<engine::realm>(cx);

  JS::RealmOptions options;
  e->vm->global = JS_NewGlobalObject(cx, &globalClass, nullptr, JS::FireOnNewGlobalHook, options);
  if (!e->vm->global) {
    // No realm to read the exception in: only its kind is known.
    const bool outOfMemory = JS_IsThrowingOutOfMemory(cx);
    JS_ClearPendingException(cx);
    return {nullptr, outOfMemory ? "out of memory" : "script global object could not be made"};
  }
  JSAutoRealm inRealm(cx, e->vm->global);

  JS::CompileOptions compile(cx);
  compile.setFileAndLine("", 1);
  JS::SourceText<mozilla::Utf8Unit> text;
  if (!text.init(cx, source.data(), source.size(), JS::SourceOwnership::Borrowed)) {
    return {nullptr, takeError(cx, false)};
  }
  JS::RootedValue ignored(cx);
  if (!JS::Evaluate(cx, compile, text, &ignored)) return {nullptr, takeError(cx, true)};

  JS::RootedValue tv(cx);
  JS::RootedObject exports(cx);
  if (!JS_GetProperty(cx, e->vm->global, "TV", &tv)) throw std::runtime_error(takeError(cx, false));
  // The embedded script always defines TV; a source without it is a fault
  // of the program, not an error to show as a start-up message.
  if (tv.isNullOrUndefined()) {
    throw std::runtime_error(std::string("TV is ") + (tv.isNull() ? "null" : "undefined"));
  }
  if (!JS_ValueToObject(cx, tv, &exports)) throw std::runtime_error(takeError(cx, false));
  for (const char* name : kModes) {
    JS::RootedValue member(cx);
    if (!JS_GetProperty(cx, exports, name, &member)) return {nullptr, takeError(cx, false)};
    if (!member.isObject() || !JS::IsCallable(&member.toObject())) {
      return {nullptr, std::string("TV.") + name + " missing"};
    }
    e->fns.emplace(name, std::make_unique<engine::function>(cx, &member.toObject()));
  }
  return {std::move(e), {}};
}

Result engine::Run(std::string_view mode, std::string_view text) {
  const auto found = fns.find(mode);
  if (found == fns.end()) return Result::failure("unknown mode " + quoted(mode));
  if (text.size() > kMaxTextBytes) {
    return Result::failure("text too large to convert: " + megabytes(text.size()) + ", the limit is " +
                           megabytes(kMaxTextBytes));
  }

  JSContext* cx = runtime().cx;
  Watchdog& watchdog = *runtime().watchdog;
  JSAutoRealm inRealm(cx, vm->global);
  const std::u16string units = utf8ToUtf16(text);
  JS::RootedString arg(cx, JS_NewUCStringCopyN(cx, units.data(), units.size()));
  if (!arg) return failedCall(cx);

  JS::RootedValueArray<1> args(cx);
  args[0].setString(arg);
  JS::RootedValue out(cx);
  std::string converted;
  watchdog.arm(Watchdog::Clock::now() + kCallTimeLimit);
  const bool done = JS::Call(cx, JS::UndefinedHandleValue, found->second->value, args, &out) &&
                    toUtf8(cx, out, converted);
  if (watchdog.disarm() && !done) {
    JS_ClearPendingException(cx);
    collectGarbage(cx);
    return Result::failure("conversion stopped: it ran longer than " + std::to_string(kCallTimeLimit.count()) +
                           " s");
  }
  if (!done) return failedCall(cx);
  if (text.size() + converted.size() > kCollectAfterBytes) collectGarbage(cx);
  return Result::success(std::move(converted));
}

}  // namespace tolvane
