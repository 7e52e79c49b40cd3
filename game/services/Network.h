#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/services/ServerData.h"

namespace TAK::Main::Core {
class GameCore;
}

namespace TAK::Main::NetworkManager {

class AWSS3Provider;

// The hub's client of the server data: it watches the device's reachability on the hub's
// periodic tick, reads the server-data file once per process, keeps the parsed record for the rest
// of the process (a game restart included) and announces it. Main thread only.
class Network {
 public:
  // Adds the download component to the hub's object and joins the hub's periodic tick.
  explicit Network(Core::GameCore& core);
  ~Network();
  Network(const Network&) = delete;
  Network& operator=(const Network&) = delete;

  engine::Event<> OnOnline;                           // not reachable -> reachable
  engine::Event<> OnOffline;                          // reachable -> not reachable
  engine::Event<const ServerData&> OnRefreshServerData;  // a new record was parsed and stored

  // From the last value the tick saw, not from the device.
  bool IsOnline() const { return _networkReachability != engine::NetworkReachability::NotReachable; }

  // The periodic tick: an online or offline event when reachability crossed that line since the
  // last tick (a change between carrier data and a local network is none). The period is unused.
  void OnUpdateEachTime(float time);
  // Starts the download and returns at once; the answer comes to ReceivedResponse.
  void SendRequest();
  // The download's answer: logged as it came; a record parsed from it is stored and announced.
  void ReceivedResponse(const std::optional<std::string>& response);
  // The version the version gate compares with: the server's when its record is in, otherwise the
  // installed build's.
  std::string GetGameVersion() const;
  const std::optional<ServerData>& GetServerData() const;

  AWSS3Provider* Provider() const { return _provider.Get(); }

 private:
  engine::NetworkReachability _networkReachability;
  engine::Ref<AWSS3Provider> _provider;
  std::optional<ServerData> _serverData;
  engine::Ref<Core::GameCore> core_;
  // Read by the download's completion, which may come after this client is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace TAK::Main::NetworkManager
