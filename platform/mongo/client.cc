// platform/mongo/client.cc: Connect over the MongoDB C driver's client pool.
// Nothing made here is ever destroyed and the driver's clean-up is never
// called: its monitor threads run until the process ends.
#include "platform/mongo/client.h"

#include <mongoc/mongoc.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <string>

#include "platform/mongo/driver_counters.h"
#include "platform/mongo/host.h"
#include "platform/mongo/saslprep.h"

namespace platform::mongo {

class Client {
 public:
  std::vector<ServerEntry> servers;
  std::vector<std::string> uri_hosts;    // the monitored ones, encoded
  mongoc_client_pool_t* pool = nullptr;  // none when no host is monitored
};

namespace {

constexpr char kMultipleHostsText[] =
    "a direct connection cannot be made if multiple hosts are specified";
constexpr char kSaslprepPrefix[] =
    "failed to create internal authenticator: error SASLprepping password: ";
constexpr uint32_t kNoPoolLimit = std::numeric_limits<uint32_t>::max();

#define FIELDSIFT_STRINGIFY2(x) #x
#define FIELDSIFT_STRINGIFY(x) FIELDSIFT_STRINGIFY2(x)
#if defined(__clang__)
constexpr char kToolchain[] =
    "CXX=Clang " FIELDSIFT_STRINGIFY(__clang_major__) "." FIELDSIFT_STRINGIFY(
        __clang_minor__) "." FIELDSIFT_STRINGIFY(__clang_patchlevel__);
#elif defined(__GNUC__)
constexpr char kToolchain[] =
    "CXX=GNU " FIELDSIFT_STRINGIFY(__GNUC__) "." FIELDSIFT_STRINGIFY(
        __GNUC_MINOR__) "." FIELDSIFT_STRINGIFY(__GNUC_PATCHLEVEL__);
#else
constexpr char kToolchain[] = "CXX=unknown";
#endif

void DiscardDriverLog(mongoc_log_level_t, const char*, const char*, void*) {}

// By default the driver prints failed monitor checks to standard output and
// connection-string warnings to standard error; neither is ours to show.
// mongoc_init has already run when the library loaded (and with it the
// counters segment was made); calling it again is harmless and makes sure
// the segment exists before its name is removed.
void StartUpOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    mongoc_log_set_handler(DiscardDriverLog, nullptr);
    mongoc_init();
    RemoveDriverCountersName();
  });
}

// The driver prepends appended platform text to its own, hence the
// separator at the end. Allowed once, before the first monitor starts.
void AppendToolchainOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::string platform = std::string(kToolchain) + " / ";
    mongoc_handshake_data_append(nullptr, nullptr, platform.c_str());
  });
}

Status CheckOptions(const ClientOptions& options) {
  // The driver copies the whole host list into the monitor of every server,
  // so its cost grows with the square of the list's length: 1,000 hosts
  // take seconds to start and 10,000 never finish.
  if (options.hosts.size() > kMaxHosts) {
    return Status::Error("too many hosts: " +
                         std::to_string(options.hosts.size()) + " (at most " +
                         std::to_string(kMaxHosts) + ")");
  }
  // Counted before the driver sees the list: it merges hosts that differ
  // only in case and would count what is left, with its own text.
  if (options.direct.value_or(false) && options.hosts.size() > 1) {
    return Status::Error(kMultipleHostsText);
  }
  if (options.credential) {
    // The driver prepares the password only at login and gives one text
    // for every refusal; this check keeps the reasons apart.
    Status s = CheckSaslprep(options.credential->password);
    if (!s.ok()) return Status::Error(kSaslprepPrefix + s.message());
  }
  return Status();
}

std::string UriText(const std::vector<std::string>& hosts) {
  std::string text = "mongodb://";
  for (size_t i = 0; i < hosts.size(); ++i) {
    if (i > 0) text += ',';
    text += hosts[i];
  }
  return text + "/";
}

// The driver may still read a well-formed piece in its own way; a piece it
// cannot read on its own must not spoil the list for the others.
bool DriverAccepts(const std::string& uri_host) {
  mongoc_uri_t* uri =
      mongoc_uri_new_with_error(UriText({uri_host}).c_str(), nullptr);
  if (uri == nullptr) return false;
  mongoc_uri_destroy(uri);
  return true;
}

void AddServers(const std::vector<std::string>& hosts, Client* client) {
  for (const std::string& piece : hosts) {
    HostAddress parsed;
    bool monitored =
        ParseHostPiece(piece, &parsed) && DriverAccepts(parsed.uri_text);
    client->servers.push_back({monitored ? parsed.address : piece, monitored});
    if (monitored) client->uri_hosts.push_back(parsed.uri_text);
  }
}

int32_t Milliseconds(std::chrono::nanoseconds span) {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(span).count();
  return static_cast<int32_t>(
      std::clamp<int64_t>(ms, 1, std::numeric_limits<int32_t>::max()));
}

Status SetterFailed(const char* what) {
  return Status::Error(std::string("set ") + what);
}

Status ApplyCredential(const Credential& credential, mongoc_uri_t* uri) {
  if (!mongoc_uri_set_username(uri, credential.user_name.c_str()))
    return SetterFailed("user name");
  if (!mongoc_uri_set_password(uri, credential.password.c_str()))
    return SetterFailed("password");
  if (!mongoc_uri_set_auth_source(uri, "admin"))
    return SetterFailed("auth source");
  return Status();
}

Status ApplyOptions(const ClientOptions& options, mongoc_uri_t* uri) {
  if (options.direct &&
      !mongoc_uri_set_option_as_bool(uri, MONGOC_URI_DIRECTCONNECTION,
                                     *options.direct)) {
    return SetterFailed("direct connection");
  }
  if (options.connect_timeout.count() > 0 &&
      !mongoc_uri_set_option_as_int32(uri, MONGOC_URI_CONNECTTIMEOUTMS,
                                      Milliseconds(options.connect_timeout))) {
    return SetterFailed("connect timeout");
  }
  // Accepted but not enforced by driver 1.23; no connection for database
  // work is opened by this program, so nothing depends on it.
  if (options.max_idle_time.count() > 0 &&
      !mongoc_uri_set_option_as_int32(uri, MONGOC_URI_MAXIDLETIMEMS,
                                      Milliseconds(options.max_idle_time))) {
    return SetterFailed("maximum idle time");
  }
  if (options.credential) {
    if (Status s = ApplyCredential(*options.credential, uri); !s.ok()) return s;
  }
  if (options.replica_set &&
      !mongoc_uri_set_option_as_utf8(uri, MONGOC_URI_REPLICASET,
                                     options.replica_set->c_str())) {
    return SetterFailed("replica set name");
  }
  return Status();
}

// The driver reads 0 as 1, and mongoc_client_pool_max_size(pool, 0) would
// block every checkout, so "no limit" is the largest value it takes.
uint32_t DriverPoolLimit(uint64_t max_pool_size) {
  if (max_pool_size == 0 || max_pool_size > kNoPoolLimit) return kNoPoolLimit;
  return static_cast<uint32_t>(max_pool_size);
}

Status CreatePool(const ClientOptions& options, Client* client) {
  bson_error_t error;
  mongoc_uri_t* uri =
      mongoc_uri_new_with_error(UriText(client->uri_hosts).c_str(), &error);
  if (uri == nullptr) return Status::Error(error.message);
  Status applied = ApplyOptions(options, uri);
  if (applied.ok())
    client->pool = mongoc_client_pool_new_with_error(uri, &error);
  mongoc_uri_destroy(uri);  // the pool keeps its own copy
  if (!applied.ok()) return applied;
  if (client->pool == nullptr) return Status::Error(error.message);
  mongoc_client_pool_max_size(client->pool,
                              DriverPoolLimit(options.max_pool_size));
  return Status();
}

// The first checkout starts one monitor thread per server; nothing else
// in this program would ever check a client out.
void StartMonitoring(mongoc_client_pool_t* pool) {
  mongoc_client_t* client = mongoc_client_pool_try_pop(pool);
  if (client != nullptr) mongoc_client_pool_push(pool, client);
}

class DriverConnectorImpl : public Connector {
 public:
  Status Connect(const context::Context& ctx, const ClientOptions& options,
                 Client** out) override {
    return mongo::Connect(ctx, options, out);
  }
};

}  // namespace

std::vector<ServerEntry> Servers(const Client& client) {
  return client.servers;
}

void StartUp() { StartUpOnce(); }

Status Connect(const context::Context&, const ClientOptions& options,
               Client** out) {
  StartUpOnce();  // for callers that never called StartUp
  if (Status s = CheckOptions(options); !s.ok()) return s;
  auto client = std::make_unique<Client>();
  AddServers(options.hosts, client.get());
  if (!client->uri_hosts.empty()) {
    AppendToolchainOnce();
    if (Status s = CreatePool(options, client.get()); !s.ok()) return s;
    StartMonitoring(client->pool);
  }
  *out = client.release();
  return Status();
}

Connector& DriverConnector() {
  static Connector* connector = new DriverConnectorImpl;
  return *connector;
}

}  // namespace platform::mongo
