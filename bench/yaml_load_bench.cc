// bench/yaml_load_bench.cc: YAML settings files of about 10 MB, the sizes a
// hostile or careless file reaches: time to load (or refuse) each, and the
// process's peak resident memory so far ("peak_rss_mb"; run one benchmark
// at a time with --benchmark_filter to read it for that one).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "platform/settings/formats/formats.h"

namespace {

constexpr size_t kFileSize = 10 << 20;

std::string Repeated(const std::string& piece, size_t size) {
  std::string out;
  while (out.size() < size) out += piece;
  return out;
}

// About 50000 members "keyN: <190 x's>".
std::string TableOfLongTexts() {
  std::string out;
  for (int i = 0; out.size() < kFileSize; ++i) {
    out += "key" + std::to_string(i) + ": \"" + std::string(190, 'x') + "\"\n";
  }
  return out;
}

std::string Input(int shape) {
  switch (shape) {
    case 0:
      return TableOfLongTexts();
    case 1:  // one integer of ten million digits
      return "k: " + Repeated("1234567890", kFileSize);
    case 2:  // a list of values, refused at the value cap
      return Repeated("- item\n", kFileSize);
    case 3:  // nothing but flow lists opened, refused at the depth limit
      return Repeated("[", kFileSize);
    case 4:  // one flow list on one line, refused at the read-ahead bound
      return "[" + Repeated("1, ", kFileSize) + "]";
    default:  // one quoted text of escapes, refused at the read-ahead bound
      return "k: \"" + Repeated("ab\\n", kFileSize) + "\"";
  }
}

void BM_LoadYaml(benchmark::State& state) {
  const std::string text = Input(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    platform::settings::Value root;
    benchmark::DoNotOptimize(platform::settings::ParseYaml(text, &root));
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_LoadYaml)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
