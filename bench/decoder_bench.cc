// bench/decoder_bench.cc: the decoder's heavy steps on large inputs, each
// through the function the tool runs: the byte-list formatting on one
// thread, the AES-128-CBC decryption, and the two together on every core.
// Throughput is in input bytes, and "time_per_input_MiB" gives the time per
// MiB of input.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/crypto/aes_cbc.h"
#include "platform/decoder/decoder.h"
#include "platform/log/byte_list.h"
#include "platform/memory/bytes.h"

namespace {

const platform::crypto::Key128 kKey = {1, 2,  3,  4,  5,  6,  7,  8,
                                       9, 10, 11, 12, 13, 14, 15, 16};

// Reports the throughput per input byte and the time per input MiB.
void CountInput(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * state.range(0));
  state.counters["time_per_input_MiB"] =
      benchmark::Counter(static_cast<double>(state.range(0)) / (1 << 20),
                         benchmark::Counter::kIsIterationInvariantRate |
                             benchmark::Counter::kInvert);
}

platform::memory::Bytes RandomBytes(size_t size) {
  std::mt19937 generator(7);
  platform::memory::Bytes bytes(size);
  for (auto& b : bytes) b = static_cast<unsigned char>(generator());
  return bytes;
}

// Both passes of ByteListLine over the tool's slices, on one thread.
void FormatOnOneThread(std::span<const unsigned char> all) {
  platform::log::ByteListLine line("2025/05/09 08:04:40 ", all.size(),
                                   platform::decoder::kSliceSize);
  auto slice = [&](size_t i) {
    return all.subspan(line.SliceBegin(i),
                       line.SliceEnd(i) - line.SliceBegin(i));
  };
  for (size_t i = 0; i < line.slice_count(); ++i) line.Measure(i, slice(i));
  line.Place();
  for (size_t i = 0; i < line.slice_count(); ++i) line.Write(i, slice(i));
  benchmark::DoNotOptimize(line.text().data());
}

// The line's memory is fresh in every iteration, as in a run. One untimed
// round first: memory a virtual machine's guest touches for the first time
// costs the host's work too, which would swamp a single timed iteration.
void BM_ByteListLine(benchmark::State& state) {
  const auto bytes = RandomBytes(static_cast<size_t>(state.range(0)));
  FormatOnOneThread(bytes);
  for (auto _ : state) FormatOnOneThread(bytes);
  CountInput(state);
}

void BM_DecryptAes128Cbc(benchmark::State& state) {
  const auto ciphertext = RandomBytes(static_cast<size_t>(state.range(0)));
  std::vector<unsigned char> plaintext(ciphertext.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        platform::crypto::DecryptAes128Cbc(kKey, kKey, ciphertext, plaintext));
    benchmark::ClobberMemory();
  }
  CountInput(state);
}

// What the tool runs between reading the data file and writing the line,
// with `range(1)` threads (0: every usable core). The data is copied afresh
// outside the timing, since it is decrypted in place and given back. One
// untimed round first, as for BM_ByteListLine.
void BM_DecryptToByteList(benchmark::State& state) {
  const auto ciphertext = RandomBytes(static_cast<size_t>(state.range(0)));
  platform::decoder::Options options;
  options.threads = static_cast<size_t>(state.range(1));
  auto decode = [&](platform::memory::Bytes data) {
    platform::log::ByteListLine line;
    benchmark::DoNotOptimize(platform::decoder::DecryptToByteList(
        kKey, kKey, data, "2025/05/09 08:04:40 ", &line, options));
    benchmark::DoNotOptimize(line.text().data());
  };
  decode(ciphertext);
  for (auto _ : state) {
    state.PauseTiming();
    platform::memory::Bytes data = ciphertext;
    state.ResumeTiming();
    decode(std::move(data));
  }
  CountInput(state);
}

BENCHMARK(BM_ByteListLine)
    ->Arg(1 << 20)
    ->Arg(64 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecryptAes128Cbc)
    ->Arg(1 << 20)
    ->Arg(64 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecryptToByteList)
    ->Args({1 << 20, 0})
    ->Args({64 << 20, 1})
    ->Args({64 << 20, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
