// How object handles appear in JSON (field reflection). The automation layer installs a
// describer that adds screen positions and more; the default gives id, name and path.
#pragma once
#include <functional>

#include "engine/core/Convert.h"

namespace wh {

void SetObjectDescriber(std::function<Json(const GameObject*)> describer);
Json DefaultObjectDescriptor(const GameObject* object);

}  // namespace wh
