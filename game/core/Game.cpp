/*
 * Runs each step for the framework's components first and then for the player's progress, which
 * sits in a class-level slot and so outlives any single Game object.
 */
#include "game/core/Game.h"

#include "game/player/MPlayer.h"

namespace TAK {

std::unique_ptr<::Player::MPlayer> Game::_instancePlayer;

Game::Game() = default;
Game::~Game() = default;

::Player::IPlayer* Game::Player() { return _instancePlayer.get(); }

void Game::TryColdStart() {}

void Game::Create() {
  BaseLoaderComponents::Create();
  // Destroys the player of the previous start, so a pointer taken from Player() earlier must be
  // fetched again.
  _instancePlayer = std::make_unique<::Player::MPlayer>();
}

void Game::Init() {
  BaseLoaderComponents::Init();
  if (_instancePlayer) _instancePlayer->Init();
}

void Game::Start() {
  BaseLoaderComponents::Start();
  if (_instancePlayer) _instancePlayer->Start();
}

void Game::PrepareClear() {
  BaseLoaderComponents::PrepareClear();
  if (_instancePlayer) _instancePlayer->PrepareClear();
}

void Game::Clear() {
  BaseLoaderComponents::Clear();
  if (_instancePlayer) _instancePlayer->Clear();
}

}  // namespace TAK
