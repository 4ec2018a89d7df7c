#pragma once
// A list of listeners called in the order they were added: game events and button clicks.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using ListenerId = uint64_t;  // 0 is never handed out

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // An empty function is not added and gets id 0.
  ListenerId AddListener(Listener listener) {
    if (!listener) return 0;
    ListenerId id = ++lastId_;
    listeners_.push_back({id, std::make_shared<const Listener>(std::move(listener))});
    return id;
  }

  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }

  void RemoveAllListeners() { listeners_.clear(); }

  // Calls the listeners present when the call starts, so listeners may add or remove listeners
  // (or clear the list) without disturbing this call; the change shows from the next one.
  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    std::vector<std::shared_ptr<const Listener>> snapshot;
    snapshot.reserve(listeners_.size());
    for (const Entry& e : listeners_) snapshot.push_back(e.call);
    for (const auto& call : snapshot) (*call)(args...);
  }

  int listenerCount() const { return static_cast<int>(listeners_.size()); }

 private:
  struct Entry {
    ListenerId id;
    std::shared_ptr<const Listener> call;
  };
  std::vector<Entry> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace engine
