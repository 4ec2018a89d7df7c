#pragma once
// Delayed and repeating calls by name, in game time. Scheduling a name again replaces the pending call.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Component;

class InvokeScheduler {
 public:
  void Invoke(const Component* owner, std::string name, double at, std::function<void()> call, float repeatRate = 0.f);
  void Cancel(const Component* owner, std::string_view name);
  void CancelAll(const Component* owner);
  bool IsInvoking(const Component* owner, std::string_view name) const;
  bool IsInvoking(const Component* owner) const;
  // Fires every call that is due at game time `now`, in the order they fall due.
  void Run(double now);

 private:
  struct Pending {
    const Component* owner;
    std::string name;
    double at;
    float repeatRate;
    std::function<void()> call;
    uint64_t order;
    bool cancelled = false;
  };
  std::vector<Pending> pending_;
  uint64_t nextOrder_ = 0;
};

}  // namespace engine
