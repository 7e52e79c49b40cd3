/*
 * Gives the engine one factory per start-up class, stored under that class's template path.
 * Registering creates no object; a factory does so when it runs.
 */
#include "platform/startup/PlatformTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "platform/startup/AnalyticsStartup.h"
#include "platform/startup/AttributionStartup.h"
#include "platform/startup/SocialSdkStartup.h"

namespace platform {
namespace {

template <class Startup>
void RegisterOne(const char* objectName) {
  // The lambda keeps the bare pointer, so objectName must outlive the registration; the string
  // literals passed by Register do.
  engine::Resources::RegisterTemplate(Startup::kTemplatePath, [objectName] {
    engine::GameObject* object = engine::GameObject::Create(objectName);
    object->AddComponent<Startup>();
    return object;
  });
}

}  // namespace

void PlatformTemplates::Register() {
  RegisterOne<AttributionStartup>("AttributionTracker");
  RegisterOne<AnalyticsStartup>("AnalyticsSettings");
  RegisterOne<SocialSdkStartup>("SocialSdkStartup");
}

}  // namespace platform
