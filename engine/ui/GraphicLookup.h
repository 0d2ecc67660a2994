// The Graphic side of the components met on one walk over the UI. Any component class that
// derives from Graphic is drawn and hit-tested, with no list of graphic classes to keep: which
// classes are graphics is asked of the world once per walk (it keeps the answer per class), so
// a component costs a few class compares. The walks run several times a frame over the whole
// UI, so even the graphics are not cast one by one: where a class keeps its Graphic part is
// learnt from its first component on the walk and reused for the others of the very same
// dynamic type.
#pragma once
#include <cstddef>
#include <new>
#include <typeinfo>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace wh {

class GraphicLookup {
 public:
  explicit GraphicLookup(const World& world) {
    for (const TypeInfo* t : world.ClassesOf<Graphic>()) classes_.push_back({t, nullptr, 0});
  }

  // The component as a Graphic, or null when its class is none.
  const Graphic* operator()(const Component& component) const {
    const TypeInfo* type = &component.Type();
    for (Class& c : classes_) {
      if (c.type != type) continue;
      const char* base = reinterpret_cast<const char*>(&component);
      if (c.dynamicType == &typeid(component))
        return std::launder(reinterpret_cast<const Graphic*>(base + c.offset));
      const Graphic* g = dynamic_cast<const Graphic*>(&component);
      if (g) {
        c.dynamicType = &typeid(component);
        c.offset = reinterpret_cast<const char*>(g) - base;
      }
      return g;
    }
    return nullptr;
  }

 private:
  struct Class {
    const TypeInfo* type;
    const std::type_info* dynamicType;  // whose layout `offset` was read from
    std::ptrdiff_t offset;              // of the Graphic part from the Component part
  };
  mutable std::vector<Class> classes_;
};

}  // namespace wh
