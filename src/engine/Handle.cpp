/*
 * Ties each object's lifetime to the record its handles consult.
 */
#include "engine/Handle.h"

namespace engine {

Object::Object() : life_(std::make_shared<Life>()) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
