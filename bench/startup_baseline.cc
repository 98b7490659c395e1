// bench/startup_baseline.cc: a process that starts and ends through the
// exit path without the MongoDB driver, to subtract from driver timings.
#include "platform/process/process.h"

int main() {
  platform::process::Init();
  platform::process::Exit(0);
}
