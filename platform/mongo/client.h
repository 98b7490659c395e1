// platform/mongo/client.h: the only door to the MongoDB client library.
// Options go in as plain values; the library's handle stays in client.cc.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/context/context.h"
#include "platform/status.h"

namespace platform::mongo {

struct Credential {
  std::string user_name;
  std::string password;  // never logged, never part of an error message
};

// The most pieces a host list may have (a replica set has at most 50
// members); a longer list would cost the driver time and memory that grow
// with the square of its length.
inline constexpr size_t kMaxHosts = 100;

// Every client setting; an unset one takes the library's default.
struct ClientOptions {
  std::vector<std::string> hosts;  // "host", "host:port" or "[ipv6]:port"
  std::optional<bool> direct;      // connect to one host as a single server
  uint64_t max_pool_size = 0;      // per server; 0 sets no limit
  std::chrono::nanoseconds connect_timeout{0};  // 0: library default
  std::chrono::nanoseconds max_idle_time{0};    // 0: library default
  std::optional<Credential> credential;  // authentication database "admin"
  std::optional<std::string> replica_set;
  // Decode BSON arrays read into untyped values as generic lists. The C
  // library decodes into no typed values, so this is kept but changes nothing.
  bool arrays_as_generic_lists = false;
};

// A connected client. Opaque; made only by Connect and never destroyed, so
// that its background monitoring can run until the process ends.
class Client;

// One entry of a client's server list, in the order of ClientOptions::hosts.
struct ServerEntry {
  std::string address;  // lower-cased "host:port", or the piece as given
  bool monitored;       // false: a piece no server can answer to (empty or
                        // malformed); its checks always fail, silently
};
std::vector<ServerEntry> Servers(const Client& client);

// The client library's own start-up, for main to call first: silences the
// driver's logging and removes the name of the driver's shared counters
// segment (see driver_counters.h). The driver makes that segment as soon as
// it is loaded, before main, so the earlier this runs the smaller the window
// in which a killed process leaves it behind. Runs once; Connect calls it too.
void StartUp();

// Checks `options`, builds the client and starts its background monitoring
// of every well-formed host, without waiting for any server and without
// writing any output. Fails, before anything starts, only with:
//   "too many hosts: N (at most 100)" (more than kMaxHosts pieces), then
//   "a direct connection cannot be made if multiple hosts are specified"
//     (direct set to true and more than one host, empty ones included), then
//   "failed to create internal authenticator: error SASLprepping password: "
//     followed by the reason from CheckSaslprep (saslprep.h).
// `ctx` bounds nothing: no step waits. On success `*out` holds the client.
Status Connect(const context::Context& ctx, const ClientOptions& options,
               Client** out);

// Connect behind an interface, so that callers can be tested with a fake.
class Connector {
 public:
  virtual ~Connector() = default;
  virtual Status Connect(const context::Context& ctx,
                         const ClientOptions& options, Client** out) = 0;
};

// The Connector that calls Connect above; lives until the process ends.
Connector& DriverConnector();

}  // namespace platform::mongo
