/*
 * Keeps the cash balance in the player prefs and caches no copy in the component, so every read
 * sees the last stored value. Credits and debits are computed in 64 bits and clamped to the int
 * range before storing. Awake keeps a single wallet alive across scenes and grants the starting
 * coins when no balance has ever been stored.
 */
#include "game/race_ui/cash_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/scene/find_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"

namespace game {
namespace {

constexpr int kStartingCash = 100;  // coins
const std::string kKey(CashManager::hashKeyCash);

int Stored() { return engine::PlayerPrefs::GetInt(kKey, 0); }

// Late-level rewards reach the top of the range; a balance stops there instead of wrapping negative.
int Saturated(int64_t balance) {
  return static_cast<int>(
      std::clamp<int64_t>(balance, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Store(int balance) { engine::PlayerPrefs::SetInt(kKey, balance); }

}  // namespace

CashManager* CashManager::Instance() {
  if (!instance) instance = engine::FindObjectOfType<CashManager>();
  // Set here as well: inside a scene build the new wallet's Awake runs only when the build closes.
  if (!instance) instance = &engine::CreateGameObject("CashManager").AddComponent<CashManager>();
  return instance;
}

void CashManager::Awake() {
  if (instance && instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  // The missing key marks a new player, not a zero balance, so a wallet spent down to 0 gets no
  // second grant.
  if (!engine::PlayerPrefs::HasKey(kKey)) AddCash(kStartingCash);
}

void CashManager::OnDestroy() {
  // A duplicate destroyed by Awake must not clear the pointer to the surviving wallet.
  if (instance == this) instance = nullptr;
}

int CashManager::GetTotalCash() const { return Stored(); }

void CashManager::AddCash(int cashValue) {
  int balance = Stored();
  // Zero and negative amounts store nothing but still raise the event, with the unchanged balance.
  if (cashValue >= 1) {
    balance = Saturated(int64_t{balance} + cashValue);
    Store(balance);
  }
  onCashUpdate.Invoke(balance);
}

void CashManager::ConsumeCash(int price) {
  const int balance = Stored();
  // An unaffordable price is dropped without an event; callers that need to know must ask
  // CanConsumeCash first.
  if (balance < price) return;
  const int left = Saturated(int64_t{balance} - price);
  Store(left);
  onCashUpdate.Invoke(left);
}

bool CashManager::CanConsumeCash(int price) const { return Stored() >= price; }

void CashManager::UpdateTotalCash(int cash) { Store(Saturated(int64_t{Stored()} + cash)); }

void CashManager::CallOnCashUpdate() { onCashUpdate.Invoke(Stored()); }

}  // namespace game
