#pragma once
// Named layers, shared by every scene as project settings, and bit masks of them.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;

  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int bits) : value(bits) {}
  constexpr operator int() const { return value; }

  // -1 when no layer carries the name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static const std::string& LayerToName(int layer);
  // Unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
