// lodekit/mongodb/pool_probe.cc: a test program that sets up the pool records
// named on its command line and then ends through the process exit path.
//
//   pool_probe [--wait] key=value... [-- key=value...]...
//
// Each group describes one record; keys are addr, size, user, password,
// replset and direct (0 or 1). With --wait the program reads standard input
// to its end before it ends, so a test decides how long monitors run.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "lodekit/mongodb/mongodb.h"
#include "platform/mongo/client.h"
#include "platform/process/process.h"

namespace {

using lodekit::mongodb::MongodbSim;

bool SetField(std::string_view argument, MongodbSim* record) {
  size_t equals = argument.find('=');
  if (equals == std::string_view::npos) return false;
  std::string_view key = argument.substr(0, equals);
  std::string value(argument.substr(equals + 1));
  if (key == "addr")
    record->MongodbAddr = value;
  else if (key == "size")
    record->Size = std::atoll(value.c_str());
  else if (key == "user")
    record->UserName = value;
  else if (key == "password")
    record->Password = value;
  else if (key == "replset")
    record->ReplSet = value;
  else if (key == "direct")
    record->Direct = value == "1";
  else
    return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  platform::mongo::StartUp();  // as fieldsift does, before anything can end it
  platform::process::Init();
  bool wait = argc > 1 && std::string_view(argv[1]) == "--wait";
  // Kept for the life of the process, as the real start-up keeps its records.
  auto* records = new std::vector<MongodbSim>(1);
  for (int i = wait ? 2 : 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--") {
      records->emplace_back();
    } else if (!SetField(argv[i], &records->back())) {
      platform::process::Fail("pool_probe: bad argument");
    }
  }
  for (MongodbSim& record : *records) record.InitPool();
  if (wait) {
    while (std::cin.get() != std::char_traits<char>::eof()) {
    }
  }
  platform::process::Exit(0);
}
