/*
 * Turns two outside signals into events for the rest of the game: reachability changes seen on the
 * hub's tick, and the server data fetched by the download component. SendRequest hands the
 * provider a completion that leads to ReceivedResponse, which parses, checks and stores the record
 * before it raises OnRefreshServerData. An empty, unparsable or overlong answer leaves the stored
 * record as it was. GetGameVersion falls back to the installed version when the connection is
 * disabled or no record is stored.
 */
#include "game/services/Network.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/core/GameCore.h"
#include "game/services/AWSS3Provider.h"
#include "game/services/GlobalSettings.h"
#include "platform/json/JsonRecord.h"
#include "platform/text/LogExcerpt.h"

namespace TAK::Main::NetworkManager {
namespace {

constexpr const char* kConnectionDisabled = "Connection with server disabled!";
// "1.2.3" and "1.2.3.9" are short: a longer text is no version, only bytes to store.
constexpr size_t kMaxVersionText = 64;
constexpr size_t kLoggedAnswer = 80;
constexpr size_t kQuotedVersion = 40;

bool ConnectionServerEnabled() { return Config::GlobalSettings::Instance().Config().ConnectionServerEnabled(); }

}  // namespace

// Reachability is read here so that the first tick compares with a real value and raises nothing
// unless it changed.
Network::Network(Core::GameCore& core) : _networkReachability(engine::Application::InternetReachability()), core_(&core) {
  _serverData.reset();
  _provider = core.gameObject().AddComponent<AWSS3Provider>();
  core.OnUpdateEachTime.Add(this, &Network::OnUpdateEachTime);
}

Network::~Network() {
  *alive_ = false;
  if (core_) core_->OnUpdateEachTime.Remove(this, &Network::OnUpdateEachTime);
}

void Network::OnUpdateEachTime(float) {
  // One reading: a second one could differ from the first and announce a change that never was.
  const engine::NetworkReachability now = engine::Application::InternetReachability();
  if (now == _networkReachability) return;
  // IsOnline works on the stored value, so it has to be asked before the next line overwrites it.
  const bool wasOnline = IsOnline();
  _networkReachability = now;
  if (wasOnline == IsOnline()) return;
  if (wasOnline) {
    OnOffline.Raise();
  } else {
    OnOnline.Raise();
  }
}

void Network::SendRequest() {
  if (!ConnectionServerEnabled()) {
    engine::Debug::LogWarning(kConnectionDisabled);
    return;
  }
  if (!_provider) return;
  // The completion holds its own share of the flag, which therefore outlives the client; it is
  // tested before anything is reached through `this`.
  _provider->GetObject([this, alive = alive_](std::optional<std::string> text) {
    if (*alive) ReceivedResponse(text);
  });
}

void Network::ReceivedResponse(const std::optional<std::string>& response) {
  // The answer comes from outside: only a short, printable excerpt of it reaches the log.
  Core::GameCore::Log(platform::LogExcerpt(response.value_or(""), kLoggedAnswer));
  if (!response || response->empty()) return;
  try {
    std::optional<ServerData> parsed = platform::JsonRecord::FromJson<ServerData>(*response);
    // Text that yields no record takes the same path as a parser exception, to the log line in the
    // catch.
    if (!parsed) throw std::runtime_error("not a server-data record");
    if (parsed->version.size() > kMaxVersionText) {
      engine::Debug::LogWarning("Network: the server's version text of " + std::to_string(parsed->version.size()) +
                                " characters is refused (at most " + std::to_string(kMaxVersionText) +
                                "): " + platform::LogExcerpt(parsed->version, kQuotedVersion));
      return;
    }
    _serverData = std::move(parsed);
    const ServerData record = *_serverData;  // a subscriber may replace the stored one
    OnRefreshServerData.Raise(record);
  } catch (const std::exception&) {
    Core::GameCore::Log("Network: Error deserialization!");
  }
}

std::string Network::GetGameVersion() const {
  // The setting wins over a stored record here, while GetServerData only warns and still returns
  // the record.
  if (!ConnectionServerEnabled()) {
    engine::Debug::LogWarning(kConnectionDisabled);
    return engine::Application::Version();
  }
  if (_serverData) return _serverData->version;
  Core::GameCore::Log("Server Data is null");
  return engine::Application::Version();
}

const std::optional<ServerData>& Network::GetServerData() const {
  if (!ConnectionServerEnabled()) engine::Debug::LogWarning(kConnectionDisabled);
  return _serverData;
}

}  // namespace TAK::Main::NetworkManager
