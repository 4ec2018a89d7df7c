/*
 * Turns one shipped text into a damaged copy per call. Next starts again from the untouched text
 * each time and applies one to three changes, either to the parsed JSON tree or to the raw
 * characters. The choices are drawn through Below from a single generator, so adding, removing or
 * reordering a draw changes the mutants a seed produces from there on.
 */
#include "content_mutator.h"

#include <array>

namespace fuzz {

using nlohmann::json;

std::string ContentMutator::Next() {
  const std::size_t count = 1 + Below(3);
  std::string text = shipped_;
  for (std::size_t i = 0; i < count; ++i) {
    // The false makes a failed parse return a discarded value instead of throwing. An earlier
    // round may have broken the text, and then only raw changes remain possible.
    json document = json::parse(text, nullptr, false);
    if (!document.is_discarded() && Below(10) < 7) {
      MutateDocument(document);
      text = document.dump();
    } else {
      MutateText(text);
    }
  }
  // Nesting far deeper than any tree a recursive walk survives, written as text: the game only ever
  // parses it, while this mutator would have to walk it to write it.
  if (Below(10) == 0) {
    const std::size_t depth = 1 + Below(100000);
    text.insert(Below(text.size()), std::string(depth, '[') + "1" + std::string(depth, ']'));
  }
  return text;
}

// A random node on a random walk down from the root; the walk may stop anywhere.
json& ContentMutator::PickNode(json& root) {
  json* node = &root;
  // Stops at a scalar or an empty container, otherwise with one chance in five at each level, so
  // the root itself can be picked and replaced.
  while ((node->is_object() || node->is_array()) && !node->empty() && Below(5) != 0) {
    auto it = node->begin();
    std::advance(it, static_cast<std::ptrdiff_t>(Below(node->size())));
    node = &*it;
  }
  return *node;
}

json ContentMutator::Extreme() {
  // Values sit on both sides of type limits: 2147483647 fits a 32-bit int and 2147483648 does not,
  // 3.4e38 fits a float and 3.5e38 does not.
  static const std::array<json, 24> kValues = {
      0,      -1,      1,      2147483647, -2147483648LL, 2147483648LL, 4294967296.0, 1e10,   -1e10,
      3.4e38, -3.4e38, 3.5e38, 1e39,       1e308,         -1e308,       1e-45,        1e-300, 0.5,
      360.0,  -720.0,  99,     100,        1e6,           -0.0};
  return kValues[Below(kValues.size())];
}

void ContentMutator::MutateDocument(json& document) {
  json& node = PickNode(document);
  switch (Below(9)) {
    case 0:
    case 1:
    case 2: node = Extreme(); break;
    case 3: {
      static const std::array<json, 6> kOthers = {nullptr, true, "Spiral_9", json::array(), json::object(), "1e400"};
      node = kOthers[Below(kOthers.size())];
      break;
    }
    case 4:
      if (node.is_object() && !node.empty()) {
        auto it = node.begin();
        std::advance(it, static_cast<std::ptrdiff_t>(Below(node.size())));
        node.erase(it);
      }
      break;
    case 5:
      if (node.is_array() && !node.empty()) {
        // Lists many times longer than any the game ships.
        const json element = node[Below(node.size())];
        const std::size_t copies = 1 + Below(2000);
        // The element was copied first, since push_back may move the list's storage and leave a
        // reference into it dangling.
        for (std::size_t i = 0; i < copies; ++i) node.push_back(element);
      }
      break;
    case 6:
      if (node.is_object()) node["unexpected" + std::to_string(Below(100))] = Extreme();
      break;
    case 7: {
      // Nesting where a reader expects a value.
      json nested = Extreme();
      const std::size_t depth = 1 + Below(200);
      for (std::size_t i = 0; i < depth; ++i) nested = json::array({std::move(nested)});
      node = std::move(nested);
      break;
    }
    default:
      if (node.is_array() && node.size() > 1)
        node.erase(node.begin() + static_cast<std::ptrdiff_t>(Below(node.size())));
      break;
  }
}

void ContentMutator::MutateText(std::string& text) {
  // Cutting at position 0 can leave nothing, and the cases below need an index that names a real
  // character.
  if (text.empty()) {
    text = "{";
    return;
  }
  const std::size_t at = Below(text.size());
  switch (Below(6)) {
    case 0: text[at] = static_cast<char>(Below(256)); break;
    case 1: text.resize(at); break;
    case 2: text.erase(at, 1 + Below(64)); break;
    case 3: {
      const std::string chunk = text.substr(at, 1 + Below(256));
      text.insert(at, chunk);
      break;
    }
    case 4: {
      static const std::array<const char*, 8> kNumbers = {"1e400", "-1e400", "1e39", "4294967296",
                                                          "NaN",   "00012",  "0x10", "1.7976931348623157e309"};
      text.insert(at, kNumbers[Below(kNumbers.size())]);
      break;
    }
    // The literal holds seven characters, so Below(7) cannot pick its terminating null.
    default: text.insert(at, std::string(1 + Below(8), "[{\"],:0"[Below(7)])); break;
  }
}

}  // namespace fuzz
