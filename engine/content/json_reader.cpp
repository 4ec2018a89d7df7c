/*
 * Parses JSON and reads typed values out of it, collecting problems with the values instead of
 * stopping at the first. JsonReader turns a file or text into a document, and JsonNodes walk it,
 * each carrying the path to its value. A failed read puts file, path and message into the reader's
 * errors_ and returns an empty result, so the caller can go on with a default. The larger reads
 * build on Get, Member and Elements, which report their own failures.
 */
#include "engine/content/json_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

namespace engine {

using nlohmann::json;

std::string ContentError::ToString() const {
  return jsonPath.empty() ? file + ": " + message : file + ": " + jsonPath + ": " + message;
}

// The node keeps plain pointers, so the reader must outlive it just as the document must.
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
  // The range is checked on the double, which holds every int exactly, because casting a value
  // beyond int is undefined behaviour: 3000000000 is reported here.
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
  // 1e39 is a valid double but exceeds the largest float, about 3.4e38, so it is reported rather
  // than converted.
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
  // Content holds thousands of points: the usual all-numbers case needs no per-axis node to report through.
  Vector3 result{0.f};
  const auto isCoordinate = [](const json& axis) {
    return axis.is_number() && std::abs(axis.get<double>()) <= std::numeric_limits<float>::max();
  };
  if (std::all_of(value_->begin(), value_->end(), isCoordinate)) {
    for (int axis = 0; axis < 3; ++axis) result[axis] = static_cast<float>((*value_)[axis].get<double>());
    return result;
  }
  // All three axes are read even after a failure, so [1, "a", null] is reported at both [1] and
  // [2]. The size check above is what makes indexing the axes valid.
  bool complete = true;
  const std::vector<JsonNode> axes = Elements();
  for (int axis = 0; axis < 3; ++axis) {
    const std::optional<float> coordinate = axes[axis].Get<float>();
    if (coordinate) result[axis] = *coordinate;
    complete = complete && coordinate.has_value();
  }
  return complete ? std::optional<Vector3>(result) : std::nullopt;
}

std::string NumberText(double value) {
  char text[32];
  // %g keeps six significant digits, so a float 0.1, slightly more than 0.1 as a double, still
  // prints as 0.1, and 1234567 prints as 1.23457e+06.
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

template <>
std::optional<int> JsonNode::GetWithin<int>(int min, int max) const {
  const std::optional<int> value = Get<int>();
  // Get has already reported a wrong type or a fraction, so nothing is added here. Both limits are
  // themselves allowed.
  if (!value) return std::nullopt;
  if (*value >= min && *value <= max) return value;
  Report("must lie within " + std::to_string(min) + ".." + std::to_string(max) + ", found " + std::to_string(*value));
  return std::nullopt;
}

template <>
std::optional<float> JsonNode::GetWithin<float>(float min, float max) const {
  const std::optional<float> value = Get<float>();
  if (!value) return std::nullopt;
  if (*value >= min && *value <= max) return value;
  Report("must lie within " + NumberText(min) + ".." + NumberText(max) + ", found " + NumberText(*value));
  return std::nullopt;
}

template <>
std::optional<Vector3> JsonNode::GetWithin<Vector3>(Vector3 min, Vector3 max) const {
  const std::optional<Vector3> value = Get<Vector3>();
  if (!value) return std::nullopt;
  bool inside = true;
  std::vector<JsonNode> axes;
  for (int axis = 0; axis < 3; ++axis) {
    if ((*value)[axis] >= min[axis] && (*value)[axis] <= max[axis]) continue;
    // Axis nodes serve only to give a report its path, so they are built at the first axis outside
    // its limits and reused for the others.
    if (axes.empty()) axes = Elements();
    axes[static_cast<size_t>(axis)].Report("must lie within " + NumberText(min[axis]) + ".." + NumberText(max[axis]) +
                                           ", found " + NumberText((*value)[axis]));
    inside = false;
  }
  return inside ? value : std::nullopt;
}

std::vector<JsonNode> JsonNode::Elements() const {
  std::vector<JsonNode> elements;
  if (!value_->is_array()) {
    Report(std::string("expected an array, found ") + value_->type_name());
    return elements;
  }
  elements.reserve(value_->size());
  for (size_t i = 0; i < value_->size(); ++i) {
    // Each node refers into the array itself, not to a copy; element 3 of "Levels" gets the path
    // "Levels[3]".
    elements.emplace_back((*value_)[i], path_ + "[" + std::to_string(i) + "]", *reader_);
  }
  return elements;
}

std::vector<JsonNode> JsonNode::ElementsAtMost(size_t most, std::string_view what) const {
  std::vector<JsonNode> elements = Elements();
  if (elements.size() > most) {
    // The report goes against the array, not the surplus elements. With 12 elements and a limit of
    // 10, the first 10 are kept and reading goes on.
    Report(std::to_string(elements.size()) + " " + std::string(what) + ", at most " + std::to_string(most));
    elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(most), elements.end());
  }
  return elements;
}

bool JsonNode::IsObject() const {
  if (value_->is_object()) return true;
  Report(std::string("expected an object, found ") + value_->type_name());
  return false;
}

std::optional<JsonNode> JsonNode::Member(std::string_view key, bool required) const {
  // Built before the lookup because a missing member has no node of its own to report through. The
  // root's path is empty, so its members start without a dot.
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
  // Absence passes silently, but a present null is a value and is reported as not an array.
  const std::optional<JsonNode> member = Member(key, false);
  return member ? member->Elements() : std::vector<JsonNode>{};
}

std::optional<JsonNode> JsonNode::RequiredObject(std::string_view key) const {
  std::optional<JsonNode> member = Member(key, true);
  // IsObject runs only on a member that was found, so a missing one gives a single report.
  return member && member->IsObject() ? member : std::nullopt;
}

std::optional<JsonNode> JsonNode::OptionalObject(std::string_view key) const {
  std::optional<JsonNode> member = Member(key, false);
  return member && member->IsObject() ? member : std::nullopt;
}

void JsonNode::RejectUnknownMembers(std::initializer_list<std::string_view> known) const {
  // A value that is not an object is passed over without a report; IsObject and Member do report
  // it.
  if (!value_->is_object()) return;
  for (const auto& [key, unused] : value_->items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      reader_->Report(path_.empty() ? key : path_ + "." + key, "unknown field");
    }
  }
}

namespace {

// Builds the document like json::parse, but keeps where a failure happened: a number beyond double range
// is an out_of_range error that carries no position of its own.
class PositionedDomParser : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  using json_sax_dom_parser::json_sax_dom_parser;
  // Hides the base class's handler without being virtual, which works because sax_parse is a
  // template that calls the parser by its own type. Returning false ends the parse and makes
  // sax_parse return false.
  bool parse_error(std::size_t position, const std::string& /*lastToken*/, const nlohmann::detail::exception& error) {
    position_ = position;
    what_ = error.what();
    return false;
  }
  std::size_t position() const { return position_; }
  const std::string& what() const { return what_; }

 private:
  std::size_t position_ = 0;
  std::string what_;
};

// "line 3, column 5" of a byte offset, counted as the JSON parser counts them.
std::string LineAndColumn(std::string_view text, std::size_t position) {
  const std::string_view before = text.substr(0, std::min(position, text.size()));
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
  const std::size_t column = lineStart == std::string_view::npos ? before.size() : before.size() - lineStart - 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::optional<json> JsonReader::Parse(std::string_view text) {
  json document;
  // false turns off the base parser's exceptions, so failures show in the return value or
  // is_errored.
  PositionedDomParser parser(document, false);
  if (json::sax_parse(text, &parser) && !parser.is_errored()) return document;
  // what() is "[json.exception.parse_error.101] parse error at line 3, column 5: ..."; the bracketed id
  // means nothing to an author.
  std::string_view what = parser.what();
  const size_t idEnd = what.find("] ");
  if (idEnd != std::string_view::npos) what.remove_prefix(idEnd + 2);
  std::string message = "not JSON: " + std::string(what);
  // Syntax errors already state their position; an overflowing number such as 1e999 does not, so
  // it is worked out from the offset the parser kept.
  if (what.find(" at line ") == std::string_view::npos) message += " at " + LineAndColumn(text, parser.position());
  Report("", std::move(message));
  return std::nullopt;
}

std::optional<json> JsonReader::Load(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code overload does not throw: a directory, a missing file and a path that cannot be
  // examined all end here.
  if (!std::filesystem::is_regular_file(path, ec)) {
    Report("", "cannot be read: no such file " + path.string());
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // An empty file passes this check; Parse then reports it as not JSON.
  if (!in.is_open() || in.bad()) {
    Report("", "cannot be read: " + path.string());
    return std::nullopt;
  }
  return Parse(text);
}

void JsonReader::Report(std::string jsonPath, std::string message) {
  // Problems stay in the order they were found, and file_ is the name given to the reader, not the
  // path Load opened.
  errors_.push_back({file_, std::move(jsonPath), std::move(message)});
}

}  // namespace engine
