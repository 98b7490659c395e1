// bench/decoder_bench.cc: the decoder's two heavy steps on large inputs, the
// byte-list formatting and the AES-128-CBC decryption.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/crypto/aes_cbc.h"
#include "platform/log/log.h"

namespace {

std::vector<unsigned char> RandomBytes(size_t size) {
  std::mt19937 generator(7);
  std::vector<unsigned char> bytes(size);
  for (auto& b : bytes) b = static_cast<unsigned char>(generator());
  return bytes;
}

void BM_FormatByteList(benchmark::State& state) {
  const auto bytes = RandomBytes(static_cast<size_t>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(platform::log::FormatByteList(bytes));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_DecryptAes128Cbc(benchmark::State& state) {
  const auto ciphertext = RandomBytes(static_cast<size_t>(state.range(0)));
  std::vector<unsigned char> plaintext(ciphertext.size());
  const platform::crypto::Key128 key = {1, 2,  3,  4,  5,  6,  7,  8,
                                        9, 10, 11, 12, 13, 14, 15, 16};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        platform::crypto::DecryptAes128Cbc(key, key, ciphertext, plaintext));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_FormatByteList)
    ->Arg(1 << 20)
    ->Arg(64 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecryptAes128Cbc)
    ->Arg(1 << 20)
    ->Arg(64 << 20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
