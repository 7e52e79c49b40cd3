/*
 * Each object makes its own token, which Refs keep past its destruction and then read as dead.
 */
#include "engine/core/Object.h"

#include "engine/core/Runtime.h"

namespace engine {

Object::Object() : token_(std::make_shared<LifeToken>()), id_(Runtime::NextId()) {}
Object::~Object() { token_->alive = false; }
void Object::Destroy(Object* object, float delay) { Runtime::ScheduleDestroy(object, delay); }

}  // namespace engine
