#pragma once
// The player's one cash balance. It lives in the stored settings and is re-read on every operation;
// listeners learn of changes through one static event.
#include <string_view>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace game {

class CashManager : public engine::Component {
 public:
  static constexpr std::string_view hashKeyCash = "TotalCash";
  // Raised with the balance after a change.
  inline static engine::Event<int> onCashUpdate;
  inline static CashManager* instance = nullptr;

  // The live wallet; found among the loaded objects or created when there is none.
  static CashManager* Instance();

  void Awake() override;
  void OnDestroy() override;

  int GetTotalCash() const;
  void AddCash(int cashValue);
  void ConsumeCash(int price);
  bool CanConsumeCash(int price) const;
  // Credits without an event; the race result screens use it.
  void UpdateTotalCash(int cash);
  void CallOnCashUpdate();
};

}  // namespace game
