// platform/settings/default_reader.cc: the process-wide settings reader.
#include "platform/settings/default_reader.h"

#include <cstdlib>
#include <mutex>

#include "platform/settings/overrides.h"

namespace platform::settings {
namespace {

constexpr char kFileVariable[] = "FIELDSIFT_CONFIG_FILE";
constexpr char kDirectoryVariable[] = "FIELDSIFT_CONFIG_DIR";

std::mutex g_mutex;
// Guarded by g_mutex. A second SetOverrides deletes the earlier record and replaces it, and
// DefaultReader copies it.
Overrides* g_overrides = nullptr;  // set by SetOverrides, never freed
Reader* g_reader = nullptr;        // made once, never destroyed

Overrides FromCommandLineAndEnvironment(int argc, char** argv) {
  return ReadOverrides(argc, argv, std::getenv(kFileVariable),
                       std::getenv(kDirectoryVariable));
}

}  // namespace

void SetOverrides(int argc, char** argv) {
  std::lock_guard lock(g_mutex);
  // Once the reader exists its options are fixed, so later overrides are dropped rather than
  // recorded unused.
  if (g_reader != nullptr) return;
  delete g_overrides;
  g_overrides = new Overrides(FromCommandLineAndEnvironment(argc, argv));
}

Reader& DefaultReader() {
  std::lock_guard lock(g_mutex);
  if (g_reader == nullptr) {
    // Without SetOverrides, argc 0 and a null argv leave only the environment variables to give
    // the file and directory.
    Overrides overrides = g_overrides != nullptr
                              ? *g_overrides
                              : FromCommandLineAndEnvironment(0, nullptr);
    ReaderOptions options;
    options.file = overrides.file;
    options.directory = overrides.directory;
    // Made under the lock, so threads racing on first use all get the one reader.
    g_reader = new Reader(std::move(options));
  }
  return *g_reader;
}

}  // namespace platform::settings
