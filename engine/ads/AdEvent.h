// A callback list of the ad network. Subscribing returns a token for the matching unsubscribe;
// a handler removed while an event is being delivered is not called by that delivery.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace wh {

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  std::uint64_t Subscribe(Handler handler) {
    const std::uint64_t token = next_++;
    handlers_.emplace_back(token, std::move(handler));
    return token;
  }
  void Unsubscribe(std::uint64_t token) {
    handlers_.erase(
        std::remove_if(handlers_.begin(), handlers_.end(), [&](const auto& h) { return h.first == token; }),
        handlers_.end());
  }
  std::size_t size() const { return handlers_.size(); }

  void Emit(const Args&... args) {
    const auto snapshot = handlers_;
    for (const auto& [token, handler] : snapshot)
      if (Subscribed(token)) handler(args...);
  }

 private:
  bool Subscribed(std::uint64_t token) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [&](const auto& h) { return h.first == token; });
  }
  std::vector<std::pair<std::uint64_t, Handler>> handlers_;
  std::uint64_t next_ = 1;
};

}  // namespace wh
