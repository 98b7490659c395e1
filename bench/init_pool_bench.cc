// bench/init_pool_bench.cc: times the two InitPool calls of start-up (a
// settings host list, then the default endpoint) inside one process.
#include <chrono>
#include <cstdio>

#include "lodekit/mongodb/mongodb.h"
#include "platform/process/process.h"

namespace {

double MicrosecondsOf(lodekit::mongodb::MongodbSim* record) {
  auto start = std::chrono::steady_clock::now();
  record->InitPool();
  std::chrono::duration<double, std::micro> spent =
      std::chrono::steady_clock::now() - start;
  return spent.count();
}

}  // namespace

int main() {
  platform::process::Init();
  auto* first = new lodekit::mongodb::MongodbSim;
  first->MongodbAddr = "127.0.0.1:27017,127.0.0.1:27018";
  auto* second = new lodekit::mongodb::MongodbSim;
  second->MongodbAddr = "127.0.0.1:27002";
  second->Size = 10;
  second->DbName = "zvk_data";
  double first_us = MicrosecondsOf(first);
  double second_us = MicrosecondsOf(second);
  std::printf("first InitPool %.0f us, second InitPool %.0f us\n", first_us,
              second_us);
  platform::process::Exit(0);
}
