#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "game/player/PlayerCamera.h"
#include "tests/game/player/PhysicsStepFixture.h"

using engine::GameObject;
using engine::ParticleSystem;
using Varko::Player::PlayerCamera;

namespace {

// A rig with its two wind effects (idle until asked for) and three pieces of confetti.
class CameraRig : public player_testing::PhysicsStepFixture {
 protected:
  PlayerCamera* rig = nullptr;
  ParticleSystem* right = nullptr;
  ParticleSystem* left = nullptr;
  std::vector<GameObject*> pieces;

  void SetUp() override {
    PhysicsStepFixture::SetUp();
    GameObject* root = GameObject::Create("rig");
    rig = root->AddComponent<PlayerCamera>();
    right = Wind(root, "rightWind");
    left = Wind(root, "leftWind");
    rig->rightWind = right;
    rig->leftWind = left;
    for (const char* name : {"confetti0", "confetti1", "confetti2"}) {
      GameObject* piece = GameObject::Create(name, &root->transform());
      piece->SetActive(false);
      pieces.push_back(piece);
      rig->confetti.emplace_back(piece);
    }
  }
  static ParticleSystem* Wind(GameObject* root, const char* name) {
    auto* wind = GameObject::Create(name, &root->transform())->AddComponent<ParticleSystem>();
    wind->SetPlayOnAwake(false);
    wind->Stop();
    return wind;
  }
};

TEST_F(CameraRig, AWindKeepsItsSideUntilItIsStopped) {
  rig->ActivateWind(true);
  EXPECT_TRUE(right->IsPlaying());
  EXPECT_FALSE(left->IsPlaying());
  rig->ActivateWind(false);  // a turn at high speed
  EXPECT_TRUE(right->IsPlaying());
  EXPECT_FALSE(left->IsPlaying());

  rig->DeactivateWind();
  EXPECT_FALSE(right->IsPlaying());
  EXPECT_FALSE(left->IsPlaying());
  rig->ActivateWind(false);
  EXPECT_FALSE(right->IsPlaying());
  EXPECT_TRUE(left->IsPlaying());
  rig->DeactivateWind();
  rig->DeactivateWind();
  EXPECT_FALSE(left->IsPlaying());
}

TEST_F(CameraRig, ConfettiShowsEveryPieceAlsoThoseShownAlready) {
  pieces[1]->SetActive(true);
  rig->StartConfetti();
  for (GameObject* piece : pieces) EXPECT_TRUE(piece->ActiveSelf()) << piece->Name();
  rig->StartConfetti();
  for (GameObject* piece : pieces) EXPECT_TRUE(piece->ActiveSelf()) << piece->Name();
}

}  // namespace
