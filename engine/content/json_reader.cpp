#include "engine/content/json_reader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

namespace engine {

using nlohmann::json;

std::string ContentError::ToString() const {
  return jsonPath.empty() ? file + ": " + message : file + ": " + jsonPath + ": " + message;
}

JsonNode::JsonNode(const json& value, std::string path, JsonReader& reader)
    : value_(&value), path_(std::move(path)), reader_(&reader) {}

void JsonNode::Report(std::string message) const { reader_->Report(path_, std::move(message)); }

template <>
std::optional<std::string> JsonNode::Get<std::string>() const {
  if (value_->is_string()) return value_->get<std::string>();
  Report(std::string("expected a string, found ") + value_->type_name());
  return std::nullopt;
}

template <>
std::optional<int> JsonNode::Get<int>() const {
  if (!value_->is_number()) {
    Report(std::string("expected an integer, found ") + value_->type_name());
    return std::nullopt;
  }
  // Hand-edited files write 5.0 for 5; that is still the integer the author meant.
  const double number = value_->get<double>();
  if (number != std::floor(number)) {
    Report("expected an integer, found " + value_->dump());
    return std::nullopt;
  }
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
    Report("integer out of range: " + value_->dump());
    return std::nullopt;
  }
  return static_cast<int>(number);
}

template <>
std::optional<float> JsonNode::Get<float>() const {
  if (!value_->is_number()) {
    Report(std::string("expected a number, found ") + value_->type_name());
    return std::nullopt;
  }
  const double number = value_->get<double>();
  if (std::abs(number) > std::numeric_limits<float>::max()) {
    Report("number out of range: " + value_->dump());
    return std::nullopt;
  }
  return static_cast<float>(number);
}

template <>
std::optional<bool> JsonNode::Get<bool>() const {
  if (value_->is_boolean()) return value_->get<bool>();
  Report(std::string("expected true or false, found ") + value_->type_name());
  return std::nullopt;
}

template <>
std::optional<Vector3> JsonNode::Get<Vector3>() const {
  if (!value_->is_array() || value_->size() != 3) {
    Report(value_->is_array() ? "expected [x, y, z], found an array of " + std::to_string(value_->size())
                              : std::string("expected [x, y, z], found ") + value_->type_name());
    return std::nullopt;
  }
  Vector3 result{0.f};
  bool complete = true;
  const std::vector<JsonNode> axes = Elements();
  for (int axis = 0; axis < 3; ++axis) {
    const std::optional<float> coordinate = axes[axis].Get<float>();
    if (coordinate) result[axis] = *coordinate;
    complete = complete && coordinate.has_value();
  }
  return complete ? std::optional<Vector3>(result) : std::nullopt;
}

std::vector<JsonNode> JsonNode::Elements() const {
  std::vector<JsonNode> elements;
  if (!value_->is_array()) {
    Report(std::string("expected an array, found ") + value_->type_name());
    return elements;
  }
  elements.reserve(value_->size());
  for (size_t i = 0; i < value_->size(); ++i) {
    elements.emplace_back((*value_)[i], path_ + "[" + std::to_string(i) + "]", *reader_);
  }
  return elements;
}

bool JsonNode::IsObject() const {
  if (value_->is_object()) return true;
  Report(std::string("expected an object, found ") + value_->type_name());
  return false;
}

std::optional<JsonNode> JsonNode::Member(std::string_view key, bool required) const {
  const std::string memberPath = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  if (!IsObject()) return std::nullopt;
  const auto found = value_->find(key);
  if (found == value_->end()) {
    if (required) reader_->Report(memberPath, "missing field");
    return std::nullopt;
  }
  return JsonNode(*found, memberPath, *reader_);
}

std::vector<JsonNode> JsonNode::RequiredArray(std::string_view key) const {
  const std::optional<JsonNode> member = Member(key, true);
  return member ? member->Elements() : std::vector<JsonNode>{};
}

std::vector<JsonNode> JsonNode::OptionalArray(std::string_view key) const {
  const std::optional<JsonNode> member = Member(key, false);
  return member ? member->Elements() : std::vector<JsonNode>{};
}

std::optional<JsonNode> JsonNode::RequiredObject(std::string_view key) const {
  std::optional<JsonNode> member = Member(key, true);
  return member && member->IsObject() ? member : std::nullopt;
}

std::optional<JsonNode> JsonNode::OptionalObject(std::string_view key) const {
  std::optional<JsonNode> member = Member(key, false);
  return member && member->IsObject() ? member : std::nullopt;
}

void JsonNode::RejectUnknownMembers(std::initializer_list<std::string_view> known) const {
  if (!value_->is_object()) return;
  for (const auto& [key, unused] : value_->items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      reader_->Report(path_.empty() ? key : path_ + "." + key, "unknown field");
    }
  }
}

std::optional<json> JsonReader::Parse(std::string_view text) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& error) {
    // what() is "[json.exception.parse_error.101] parse error at line 3, column 5: ..."; the bracketed id
    // means nothing to an author.
    const std::string_view what = error.what();
    const size_t idEnd = what.find("] ");
    Report("", "not JSON: " + std::string(idEnd == std::string_view::npos ? what : what.substr(idEnd + 2)));
    return std::nullopt;
  }
}

std::optional<json> JsonReader::Load(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Report("", "cannot be read: no such file " + path.string());
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.is_open() || in.bad()) {
    Report("", "cannot be read: " + path.string());
    return std::nullopt;
  }
  return Parse(text);
}

void JsonReader::Report(std::string jsonPath, std::string message) {
  errors_.push_back({file_, std::move(jsonPath), std::move(message)});
}

}  // namespace engine
