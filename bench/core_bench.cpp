// Times the conversion engine: building it, and one Run per mode on texts of
// the kind each mode expects, at 1 kB and 100 kB, and once each at 1 MB and at
// the size bound (10 MB) with the process's peak memory during that one call;
// then one call per mode a byte over the bound, which is refused at once.
//   build/bench/core_bench [--benchmark_filter=…]
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "common/utf8.h"
#include "core/engine.h"

namespace tolvane {

engine& sharedEngine() {
  static std::unique_ptr<engine> built = [] {
    auto [e, error] = newEngine();
    if (!e) {
      std::fprintf(stderr, "newEngine: %s\n", error.c_str());
      std::exit(1);
    }
    return std::move(e);
  }();
  return *built;
}

namespace {

// `sample` repeated to `bytes` bytes, cut at a character boundary.
std::string textOf(std::string_view sample, std::size_t bytes) {
  std::string out;
  while (out.size() < bytes) out += sample;
  std::size_t end = 0;
  for (std::size_t i = 0; i < bytes;) {
    nextCodePoint(out, i);
    if (i <= bytes) end = i;
  }
  out.resize(end);
  return out;
}

// A line of /proc/self/status such as "VmHWM:  1234 kB", in MiB.
double statusMiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::strtod(line.c_str() + std::strlen(field), nullptr) / 1024;
  }
  return 0;
}

// Sets the process's peak resident size back to its current size, so the
// peak read after one call is that call's own.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_NewEngine(benchmark::State& state) {
  for (auto _ : state) {
    auto built = newEngine();
    benchmark::DoNotOptimize(built.eng.get());
  }
}
BENCHMARK(BM_NewEngine)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15)
    ->ReportAggregatesOnly(true);

void BM_Run(benchmark::State& state, const char* mode, std::string_view sample) {
  const std::string text = textOf(sample, static_cast<std::size_t>(state.range(0)));
  engine& e = sharedEngine();
  for (auto _ : state) {
    Result r = e.Run(mode, text);
    benchmark::DoNotOptimize(r.text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// One call on a large text: its time, the process's peak resident size
// during it (input and output copies included) and how far that peak rose
// above the size before the call. A call that the engine refuses is labelled
// with its error.
void BM_RunLarge(benchmark::State& state, const char* mode, std::string_view sample) {
  const std::string text = textOf(sample, static_cast<std::size_t>(state.range(0)));
  engine& e = sharedEngine();
  const double before = statusMiB("VmRSS:");
  resetPeak();
  for (auto _ : state) {
    Result r = e.Run(mode, text);
    if (!r.ok()) state.SetLabel("failed: " + *r.error);
    benchmark::DoNotOptimize(r.text.data());
  }
  const double peak = statusMiB("VmHWM:");
  state.counters["peak_MiB"] = peak;
  state.counters["grew_MiB"] = peak - before;
}

// A call that the heap's ceiling refuses, repeated: each refusal should cost
// what the first one does, and leave the engine as it was.
void BM_RefusedCall(benchmark::State& state) {
  static const EngineOrError hog = newEngineFromSource(
      "var TV = {swap: function () { var kept = [];"
      " for (;;) kept.push('abcdefghijklmnopqr' + kept.length); },"
      " braille: String, morse: String, romanize: String};");
  if (!hog.eng) {
    state.SkipWithError(hog.error.c_str());
    return;
  }
  resetPeak();
  for (auto _ : state) {
    if (hog.eng->Run("swap", "").ok()) state.SkipWithError("the heap was not exhausted");
  }
  state.counters["peak_MiB"] = statusMiB("VmHWM:");
}
BENCHMARK(BM_RefusedCall)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

constexpr std::string_view kEnglish =
    "The quick brown fox jumps over the lazy dog, and then it rests. Is it 10 o'clock? ";
constexpr std::string_view kKeys = "l;ylfuh'ko hk'mujvkdiy[ej^wxw,kgwfh ";
constexpr std::string_view kMorseCode = ".... . .-.. .-.. --- / .-- --- .-. .-.. -.. / ";
constexpr std::string_view kThaiProse =
    "กรุงเทพมหานครเป็นเมืองหลวงของประเทศไทย มีแม่น้ำเจ้าพระยาไหลผ่านกลางเมือง "
    "นักท่องเที่ยวนิยมไปวัดพระแก้วและตลาดน้ำ ภาษาไทยเขียนต่อกันโดยไม่เว้นวรรคระหว่างคำ ";
// Thai as it is usually written: whole phrases without a space, so one word
// is as long as the text.
constexpr std::string_view kThaiUnspaced =
    "กรุงเทพมหานครเป็นเมืองหลวงของประเทศไทยมีแม่น้ำเจ้าพระยาไหลผ่านกลางเมือง"
    "นักท่องเที่ยวนิยมไปวัดพระแก้วและตลาดน้ำภาษาไทยเขียนต่อกันโดยไม่เว้นวรรคระหว่างคำ";
constexpr std::string_view kEnglishCells =
    "⠞⠓⠑ ⠟⠥⠊⠉⠅ ⠃⠗⠕⠺⠝ ⠋⠕⠭ ⠚⠥⠍⠏⠎ ⠕⠧⠑⠗ ⠞⠓⠑ ⠇⠁⠵⠽ ⠙⠕⠛⠂ ⠼⠁⠚ ⠕⠄⠉⠇⠕⠉⠅⠦ ";
// The braille of the first line of kThaiProse.
constexpr std::string_view kThaiCells =
    "⠛⠗⠉⠻⠋⠾⠹⠍⠓⠡⠝⠥⠗⠋⠯⠄⠝⠍⠟⠻⠓⠇⠺⠻⠅⠕⠻⠯⠗⠁⠋⠾⠠⠎⠱⠾⠽ "
    "⠍⠆⠣⠍⠔⠝⠵⠲⠚⠖⠲⠹⠗⠁⠽⠡⠱⠓⠇⠏⠔⠡⠝⠛⠇⠡⠻⠍⠟⠻ ";

// "ก-" repeated: one token of many short segments.
constexpr std::string_view kSeparated = "ก-";

#define TOLVANE_BENCH_RUN(name, mode, sample) \
  BENCHMARK_CAPTURE(BM_Run, name, mode, sample)->Arg(1 << 10)->Arg(100 << 10)->Unit(benchmark::kMicrosecond)
#define TOLVANE_BENCH_LARGE(name, mode, sample)                                      \
  BENCHMARK_CAPTURE(BM_RunLarge, name, mode, sample)->Arg(1 << 20)->Arg(kMaxTextBytes) \
      ->Iterations(1)->Unit(benchmark::kMillisecond)
#define TOLVANE_BENCH(name, mode, sample) \
  TOLVANE_BENCH_RUN(name, mode, sample);  \
  TOLVANE_BENCH_LARGE(name, mode, sample)

TOLVANE_BENCH(swap_keys, "swap", kKeys);
TOLVANE_BENCH(morse_encode, "morse", kEnglish);
TOLVANE_BENCH(morse_decode, "morse", kMorseCode);
TOLVANE_BENCH(braille_english, "braille", kEnglish);
TOLVANE_BENCH(braille_thai, "braille", kThaiProse);
TOLVANE_BENCH(braille_read_english, "braille", kEnglishCells);
TOLVANE_BENCH(braille_read_thai, "braille", kThaiCells);
TOLVANE_BENCH(romanize_english, "romanize", kEnglish);
TOLVANE_BENCH(romanize_thai, "romanize", kThaiProse);
TOLVANE_BENCH(romanize_thai_unspaced, "romanize", kThaiUnspaced);
TOLVANE_BENCH(romanize_separated, "romanize", kSeparated);

// ASCII, so the text is exactly one byte over.
#define TOLVANE_BENCH_OVER_BOUND(mode)                                                            \
  BENCHMARK_CAPTURE(BM_RunLarge, mode##_over_bound, #mode, kEnglish)->Arg(kMaxTextBytes + 1) \
      ->Iterations(1)->Unit(benchmark::kMillisecond)

TOLVANE_BENCH_OVER_BOUND(swap);
TOLVANE_BENCH_OVER_BOUND(morse);
TOLVANE_BENCH_OVER_BOUND(braille);
TOLVANE_BENCH_OVER_BOUND(romanize);

}  // namespace
}  // namespace tolvane

// The first engine of a process also starts the script runtime: that is the
// cost the program pays at start, so it is measured on its own first.
int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  tolvane::sharedEngine();
  const std::chrono::duration<double, std::milli> cold = std::chrono::steady_clock::now() - start;
  std::printf("first newEngine in this process (cold start): %.2f ms\n", cold.count());

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
