/*
 * Turns an ordered_json tree into text with a recursive walk that appends to one string, and puts
 * text on disk through a temporary sibling file. The walk prints plain values exactly as the
 * library dumps them, so floats must be rounded before they enter the tree.
 */
#include "engine/content/json_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

namespace engine {

using nlohmann::ordered_json;

namespace {

void Indent(int depth, std::string& out) { out.append(static_cast<size_t>(depth) * 2, ' '); }

void Write(const ordered_json& value, int depth, std::string& out) {
  const bool structured = value.is_object() || value.is_array();
  if (!structured) {
    out += value.dump();
    return;
  }
  const char* brackets = value.is_object() ? "{}" : "[]";
  if (value.empty()) {
    out += brackets;
    return;
  }
  // One nested element is enough to break an array over lines: [1, 2] stays flat, while [1, [2]]
  // puts its two elements on lines of their own.
  const bool flat = value.is_array() && std::none_of(value.begin(), value.end(), [](const ordered_json& element) {
                      return element.is_object() || element.is_array();
                    });
  out += brackets[0];
  if (flat) {
    for (size_t i = 0; i < value.size(); ++i) {
      if (i > 0) out += ", ";
      out += value[i].dump();
    }
    out += brackets[1];
    return;
  }
  bool first = true;
  for (const auto& [key, member] : value.items()) {
    out += first ? "\n" : ",\n";
    first = false;
    Indent(depth + 1, out);
    // Dumping the key as a JSON string adds its quotes and escapes. For an array, items() yields
    // indices as keys, which must stay out of the text.
    if (value.is_object()) out += ordered_json(key).dump() + ": ";
    Write(member, depth + 1, out);
  }
  out += '\n';
  Indent(depth, out);
  out += brackets[1];
}

}  // namespace

double JsonFloat(float value) {
  const double rounded = std::round(static_cast<double>(value) * 10000.0) / 10000.0;
  // -0.00004 rounds to -0.0, which compares equal to 0.0.
  return rounded == 0.0 ? 0.0 : rounded;
}

ordered_json JsonVec3(const Vector3& value) {
  return ordered_json::array({JsonFloat(value.x), JsonFloat(value.y), JsonFloat(value.z)});
}

std::string WriteJson(const ordered_json& document) {
  std::string out;
  Write(document, 0, out);
  out += '\n';
  return out;
}

bool SaveTextFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (!ec) return true;
  std::filesystem::remove(temporary, ec);
  return false;
}

}  // namespace engine
