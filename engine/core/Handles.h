// Typed names of steps and invokables. A class declares each name once, beside its member:
//
//   static constexpr wh::StepHandle kMergeItem{"MergeItem", &GameManager::MergeItem};
//   static constexpr wh::InvokeHandle kEnableBtns{"EnableBtns", &MenuManager::EnableBtns};
//
// and uses the same constant in its Describe table (t.Step(kMergeItem)) and at every start
// (StartCoroutine(kMergeItem, 0), Invoke(kEnableBtns, 1.0f)). The compiler checks the owner
// class and the argument types; the name is what the automation protocol and the log see.
#pragma once
#include <string_view>

#include "engine/core/Routine.h"

namespace wh {

template <class T, class... Args>
struct StepHandle {
  std::string_view name;
  Routine (T::*member)(Args...);
};
template <class T, class... Args>
StepHandle(std::string_view, Routine (T::*)(Args...)) -> StepHandle<T, Args...>;

template <class T>
struct InvokeHandle {
  std::string_view name;
  void (T::*member)();
};
template <class T>
InvokeHandle(std::string_view, void (T::*)()) -> InvokeHandle<T>;

}  // namespace wh
