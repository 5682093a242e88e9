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

#include <cstdlib>
#include <set>
#include <stdexcept>

#include "common/utf8.h"
#include "core/quote.h"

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

// SpiderMonkey allows one context per thread and crashes in its static
// destructors if the process ends with a context alive, so one context
// serves every engine and is torn down by an exit handler.
struct Runtime {
  JSContext* cx = nullptr;
  std::set<engine*> live;
};

// Never destroyed: an engine may outlive the exit handler.
Runtime& runtime() {
  static Runtime* rt = new Runtime;
  return *rt;
}

JSClass globalClass = {"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps};

// Makes the shared context on first use; `exitHandler` then runs at exit.
JSContext* context(void (*exitHandler)()) {
  Runtime& rt = runtime();
  if (rt.cx) return rt.cx;
  if (!JS_Init()) throw std::runtime_error("script engine could not start");
  rt.cx = JS_NewContext(JS::DefaultHeapMaxBytes);
  if (!rt.cx || !JS::InitSelfHostedCode(rt.cx)) {
    throw std::runtime_error("script engine could not start");
  }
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

std::string toUtf8(JSContext* cx, JS::HandleValue value) {
  JS::RootedString str(cx, JS::ToString(cx, value));
  if (!str) return {};
  std::u16string units(JS_GetStringLength(str), u'\0');
  if (!JS_CopyStringChars(cx, mozilla::Range<char16_t>(units.data(), units.size()), str)) {
    return {};
  }
  return utf16ToUtf8(units);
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
  if (!e->vm->global) return {nullptr, takeError(cx, false)};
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

  JSContext* cx = runtime().cx;
  JSAutoRealm inRealm(cx, vm->global);
  const std::u16string units = utf8ToUtf16(text);
  JS::RootedString arg(cx, JS_NewUCStringCopyN(cx, units.data(), units.size()));
  if (!arg) return Result::failure(takeError(cx, false));

  JS::RootedValueArray<1> args(cx);
  args[0].setString(arg);
  JS::RootedValue out(cx);
  if (!JS::Call(cx, JS::UndefinedHandleValue, found->second->value, args, &out)) {
    return Result::failure(takeError(cx, false));
  }
  std::string converted = toUtf8(cx, out);
  if (text.size() + converted.size() > kCollectAfterBytes) {
    JS::PrepareForFullGC(cx);
    JS::NonIncrementalGC(cx, JS::GCOptions::Shrink, JS::GCReason::API);
  }
  return Result::success(std::move(converted));
}

}  // namespace tolvane
