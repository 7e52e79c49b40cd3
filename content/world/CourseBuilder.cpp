/*
 * Turns the plain data of a Course into scene objects. It sets sky, fog and light first, then
 * makes a root and fills it group by group, and ends with the finisher building and the auto-jump
 * zone that points to it. Course points become positions at x = 0, the plane of play. The caller
 * gets pointers to the root, the building and the zone, all of which belong to the tree under the
 * root.
 */
#include "content/world/CourseBuilder.h"

#include "content/PhysicsLayers.h"
#include "content/templates/GrabPointTemplate.h"
#include "content/world/FinisherTemplates.h"
#include "content/world/Obstacles.h"
#include "content/world/PickupTemplates.h"
#include "content/world/Scenery.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/world/Building.h"
#include "game/world/BuildingAutojumpZone.h"

namespace content {

namespace {

using namespace Varko::Environment::Finisher;

void SetLook(const CourseLook& look, engine::Light* light) {
  // These settings are static and not part of the course's tree: another build overwrites them,
  // and removing the root leaves them in force.
  engine::RenderSettings::SetSkyGradient(look.skyTop, look.skyHorizon, look.skyBottom);
  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogColor(look.fogColor);
  engine::RenderSettings::SetFogDistances(look.fogStart, look.fogEnd);
  engine::RenderSettings::SetAmbientLight(look.ambient);
  // Without a light the sky, fog and ambient light are still set; just the sun is left as it is.
  if (!light) return;
  light->SetColor(look.lightColor);
  light->SetIntensity(look.lightIntensity);
  light->transform().SetRotation(engine::Quaternion::Euler(look.lightAngles));
}

engine::Transform& Group(const char* name, engine::GameObject* root) {
  return engine::GameObject::Create(name, &root->transform())->transform();
}

Building* Finisher(const CourseFinisher& finisher, float streetTop, engine::GameObject* root) {
  auto* object = engine::GameObject::Create("Finisher", &root->transform());
  object->transform().SetPosition(finisher.at.At());
  // The second argument is the drop from the facade's foot to the street: a foot at y = 4 over a
  // street top at -6 gives 10.
  AddFinisherLobby(object->transform(), finisher.at.y - streetTop);
  auto* building = object->AddComponent<Building>();
  // No floor is made here; the building receives templates for floor and top together with the
  // height, count and colours to use.
  building->floorPrefab = FinisherFloorTemplate(finisher.floorHeight);
  building->finishPrefab = engine::Resources::LoadTemplate(kFinisherTopTemplate);
  building->floorHeight = finisher.floorHeight;
  building->floorCount = finisher.floorCount;
  building->multPerFloor = finisher.multPerFloor;
  building->colors = finisher.colors;
  return building;
}

BuildingAutojumpZone* AutoJump(const Course& course, Building* building, engine::GameObject* root) {
  const CoursePoint target{course.finisher.at.z + FinisherLayout::kClimbZ,
                           course.finisher.at.y + FinisherLayout::ClimbCentreY(course.finisher.floorHeight)};
  auto* object = engine::GameObject::Create("AutoJumpZone", &root->transform());
  object->SetLayer(PhysicsLayers::Hazard);
  object->transform().SetPosition(target.At());
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  const CoursePoint centre = course.autoJump.Center();
  // The object's origin is the jump target, so the box is shifted back to where the course puts
  // the trigger. With a target at z 102, y 5 and a zone from z 80 to 96, y 0 to 30, the centre
  // becomes {0, 10, -14} and the size {1, 30, 16}. Moving the object alone would move the trigger
  // as well.
  box->SetCenter({0.0f, centre.y - target.y, centre.z - target.z});
  box->SetSize({1.0f, course.autoJump.Size().y, course.autoJump.Size().z});
  auto* zone = object->AddComponent<BuildingAutojumpZone>();
  zone->building = building;
  return zone;
}

}  // namespace

CourseWorld BuildCourse(const Course& course, engine::Light* light) {
  SetLook(course.look, light);
  CourseWorld world;
  world.root = engine::GameObject::Create("Course");
  world::BuildScenery(course, world.root->transform());

  // Each kind gets its group even when its list is empty.
  engine::Transform& grabs = Group("GrabPoints", world.root);
  const engine::Template normal = engine::Resources::LoadTemplate(kGrabPointTemplate);
  const engine::Template thorny = engine::Resources::LoadTemplate(kThornyGrabPointTemplate);
  for (const CourseGrabPoint& point : course.grabPoints) {
    engine::Instantiate(point.kind == CourseGrabPoint::Kind::Thorny ? thorny : normal, point.at.At(), engine::Quaternion::identity(), &grabs);
  }

  engine::Transform& pickups = Group("Pickups", world.root);
  for (const CoursePickup& pickup : course.pickups) {
    // Every type has its row: the table is checked when the templates are registered.
    const PickupKind* kind = FindPickupKind(pickup.type);
    SKYSWING_ASSERT(kind, "a pickup type has no row in the table of pickup kinds");
    // Where the assertion does not stop the program, the pickup is left out and the null row is
    // not dereferenced.
    if (!kind) continue;
    engine::Instantiate(engine::Resources::LoadTemplate(kind->templatePath), pickup.at.At(), engine::Quaternion::identity(), &pickups);
  }

  engine::Transform& obstacles = Group("Obstacles", world.root);
  for (const CourseObstacle& obstacle : course.obstacles) world::BuildObstacle(obstacle, obstacles);

  engine::Transform& zones = Group("DeathZones", world.root);
  for (const CourseRect& zone : course.deathZones) world::BuildDeathZone(zone, zones);

  world.building = Finisher(course.finisher, course.streetTop, world.root);
  // Must follow the line above, since the zone stores the building's pointer.
  world.autoJump = AutoJump(course, world.building, world.root);
  return world;
}

}  // namespace content
