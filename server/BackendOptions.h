#pragma once
// Settings of the stand-in back end.
#include "server/BackendCatalog.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace jambry::backend {

struct BackendOptions {
    // Loopback only unless changed on purpose.
    std::string host = "127.0.0.1";
    // Event batches are appended to "events.jsonl" here; none: kept in memory only.
    std::optional<std::filesystem::path> dataDir;
    // How long a login token stays valid.
    std::chrono::seconds tokenLifetime{3600};
    // How long a session of the account service (cloud save) stays valid.
    std::chrono::seconds accountTokenLifetime{86400};
    // Tuning values of the login reply.
    std::int32_t logBatchSize = 10;
    std::int32_t delayTimeSendScore = 20;
    std::int32_t delaySendTimePlay = 0;
    // Sender intervals of the configuration reply, in milliseconds.
    std::int32_t backgroundInterval = 5000;
    std::int32_t backgroundIntervalMax = 10000;
    // The free text of the configuration reply.
    std::string configData;
    // The country the geo lookup answers.
    std::string geoCountry = "US";
    // Devices that the login reply marks as test devices.
    std::vector<std::string> testDeviceIds;
    // One log line per request (URLs redacted, bodies never logged).
    bool logRequests = false;
    // The app key the campaign server knows (the game's cross-promotion setting).
    std::string campaignAppKey = "b1e4c07f9a2d3e8f6c5b1a0d";
    // Ranking events, house ads, the ads settings, the app update and gift codes; "catalog.json" of
    // the data folder replaces it at start when present.
    BackendCatalog catalog;
    // Largest request body accepted.
    std::size_t maxBodyBytes = 1 << 20;
    // Properties one request may set, and properties one user may hold.
    std::size_t maxPropertyKeysPerRequest = 1000;
    std::size_t maxPropertiesPerUser = 5000;
    // Connections served at once (a thread each; the pool grows to this on demand, and further
    // connections wait for a free one).
    std::size_t maxConnections = 128;
    // How long the server waits for the next bytes of a request, and for the next request on a
    // kept-alive connection, before it drops the connection.
    std::chrono::milliseconds readTimeout{5000};
    std::chrono::seconds keepAliveTimeout{2};
    // Reports and records kept in memory for reading back (logins, session times, SDK versions,
    // house-ad and campaign reports): the oldest half goes when full.
    std::size_t maxKeptRecords = 10000;
    // Received events kept in memory (the oldest half goes when full); the events file keeps all.
    std::size_t maxKeptEvents = 100000;
    // Batch ids remembered for dropping a page sent again (the oldest half goes when full); with a
    // data folder they are also kept in "batch_ids.txt", which is cut to the ids remembered when
    // the oldest go and at start, where only the latest are read back.
    std::size_t maxKeptBatchIds = 200000;
};

}  // namespace jambry::backend
