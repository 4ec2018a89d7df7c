#pragma once
// Seeded mutations of a content file, as a careless or hostile modder would make them: values swapped
// for numbers at and past the edges of every range, for other kinds of value, lists blown up or nested
// deep, keys dropped or added, and bytes flipped, cut or repeated. The same seed gives the same file.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace fuzz {

class ContentMutator {
 public:
  ContentMutator(std::string shipped, std::uint32_t seed) : shipped_(std::move(shipped)), random_(seed) {}

  // One to three mutations stacked on the shipped text.
  std::string Next();

 private:
  void MutateDocument(nlohmann::json& document);
  void MutateText(std::string& text);
  nlohmann::json& PickNode(nlohmann::json& root);
  nlohmann::json Extreme();
  std::size_t Below(std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }

  std::string shipped_;
  std::mt19937 random_;
};

}  // namespace fuzz
