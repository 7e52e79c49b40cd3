/*
 * Keeps the record of the last announced version and tells listeners when it is newer than the
 * installed build. Start feeds it once from the network client, or from the installed version when
 * there is no client, then subscribes to later server records; both routes meet in TryUpdateData.
 * That writes the text into the record, compares it through IsNewerVersion, and saves and raises
 * only for a newer one. Init has to load the record before Start, since TryUpdateData writes into
 * it.
 */
#include "game/services/MUpdateGame.h"

#include <charconv>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "game/core/GameCore.h"
#include "game/services/Network.h"
#include "platform/text/LogExcerpt.h"

namespace TAK::UpdateGame {
namespace {

// Part `index` of a dotted version as a number, or nothing when it is missing or not a plain
// non-negative 32-bit decimal.
std::optional<int> VersionPart(std::string_view version, int index) {
  for (int i = 0; i < index; ++i) {
    const size_t dot = version.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    version.remove_prefix(dot + 1);
  }
  version = version.substr(0, version.find('.'));
  int value = 0;
  const char* end = version.data() + version.size();
  const auto [ptr, ec] = std::from_chars(version.data(), end, value);
  // from_chars accepts a minus sign and stops quietly at the first non-digit, so "-0" and "3b"
  // need the extra tests; a number too large for int arrives as an error in ec.
  if (version.empty() || version[0] == '-' || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

constexpr size_t kQuoted = 40;  // of a version text in a warning

std::string_view Trimmed(std::string_view text) {
  static constexpr std::string_view kSpace = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

void WarnUncomparable(std::string_view version, int index) {
  engine::Debug::LogWarning("CUpdateGame: the version \"" + platform::LogExcerpt(version, kQuoted) + "\" has no number at part " +
                            std::to_string(index + 1) + "; taken as not newer");
}

}  // namespace

using Main::Core::GameCore;

MUpdateGame::MUpdateGame() = default;
MUpdateGame::~MUpdateGame() { LeaveNetwork(); }

void MUpdateGame::Start() {
  GameCore* hub = GameCore::Instance();
  Main::NetworkManager::Network* network = hub ? hub->Network() : nullptr;
  TryUpdateData(network ? network->GetGameVersion() : engine::Application::Version());
  if (network) {
    // A repeated Start would otherwise subscribe the same handler twice.
    LeaveNetwork();
    network->OnRefreshServerData.Add(this, &MUpdateGame::OnRefreshServerData);
    networkHub_ = hub;
  }
}

void MUpdateGame::OnRefreshServerData(const ServerData& serverData) { TryUpdateData(serverData.version); }

void MUpdateGame::TryUpdateData(const std::string& version) {
  GameCore::Log("CUpdateGame: TryUpdateData version: " + version);
  State().value().GameVersion = version;
  // The comparison reads the record just written, so an older or unreadable version replaces it in
  // memory but is neither saved nor announced here.
  if (!IsRaiseVersion()) return;
  Save(true);
  onRaiseVersion_.Raise();
}

bool MUpdateGame::IsRaiseVersion() const {
  return State() && IsNewerVersion(engine::Application::Version(), State()->GameVersion);
}

bool MUpdateGame::IsNewerVersion(std::string_view installed, std::string_view offered) {
  installed = Trimmed(installed);
  offered = Trimmed(offered);
  for (int index = 0; index < 3; ++index) {
    const std::optional<int> mine = VersionPart(installed, index);
    const std::optional<int> theirs = VersionPart(offered, index);
    if (!mine || !theirs) {
      WarnUncomparable(mine ? offered : installed, index);
      return false;
    }
    // The first differing part decides: with 1.9.0 installed, 1.10.0 is newer because 9 < 10, and
    // with 1.5.0 installed, a bare 2 is newer before its missing parts are looked at.
    if (*mine < *theirs) return true;
    if (*mine > *theirs) return false;
  }
  return false;
}

void MUpdateGame::PrepareClearComponent() { LeaveNetwork(); }

void MUpdateGame::LeaveNetwork() {
  if (networkHub_ && networkHub_->Network()) {
    networkHub_->Network()->OnRefreshServerData.Remove(this, &MUpdateGame::OnRefreshServerData);
  }
  networkHub_ = nullptr;
}

}  // namespace TAK::UpdateGame
