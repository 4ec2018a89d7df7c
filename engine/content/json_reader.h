#pragma once
// Validating reads of authored JSON. Every problem is collected with its file and JSON path, and the read
// carries on with the caller's default, so one pass lists all of a file's faults instead of the first.
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct ContentError {
  std::string file;
  std::string jsonPath;  // empty when the problem is the whole document
  std::string message;

  // "content/levels.json: Levels[42].trackData[3].trackType: unknown kind \"Spiral_9\""
  std::string ToString() const;
  bool operator==(const ContentError&) const = default;
};

class JsonReader;

// One value of a document with its path ("Levels[3].trackData"). A node does not own its value: the
// parsed document must outlive it.
class JsonNode {
 public:
  JsonNode(const nlohmann::json& value, std::string path, JsonReader& reader);

  const nlohmann::json& value() const { return *value_; }
  const std::string& path() const { return path_; }
  void Report(std::string message) const;

  // This value as T (std::string, int, float, bool, Vector3 as [x, y, z]); a wrong type is reported.
  template <class T>
  std::optional<T> Get() const;
  template <class T>
  T As(T fallback) const {
    return Get<T>().value_or(std::move(fallback));
  }
  // This value as T (int, float, or Vector3 checked axis by axis) when it lies within [min, max];
  // a value outside is reported as "must lie within min..max, found v".
  template <class T>
  std::optional<T> GetWithin(T min, T max) const;
  // A name turned into a kind by `parse` (a std::optional<E>(std::string_view) callable).
  template <class E, class Parse>
  E AsKind(Parse parse, E fallback) const {
    const std::optional<std::string> name = Get<std::string>();
    if (!name) return fallback;
    if (const std::optional<E> kind = parse(*name)) return *kind;
    Report("unknown kind \"" + *name + "\"");
    return fallback;
  }
  // Elements of this array, each with its own path; empty (and reported) when this is not an array.
  std::vector<JsonNode> Elements() const;
  // The first `most` elements; a longer array is reported as "N <what>, at most M".
  std::vector<JsonNode> ElementsAtMost(size_t most, std::string_view what) const;
  // False (and reported) when this is not an object.
  bool IsObject() const;

  // Members of this object. A missing required member is reported as "missing field"; an optional one
  // silently takes the fallback, but a present one of the wrong type is still reported.
  std::optional<JsonNode> Member(std::string_view key, bool required) const;
  template <class T>
  T Required(std::string_view key, T fallback) const {
    const std::optional<JsonNode> member = Member(key, true);
    return member ? member->As<T>(std::move(fallback)) : fallback;
  }
  template <class T>
  T Optional(std::string_view key, T fallback) const {
    const std::optional<JsonNode> member = Member(key, false);
    return member ? member->As<T>(std::move(fallback)) : fallback;
  }
  template <class T>
  T RequiredWithin(std::string_view key, T min, T max, T fallback) const {
    const std::optional<JsonNode> member = Member(key, true);
    if (!member) return fallback;
    return member->GetWithin<T>(min, max).value_or(std::move(fallback));
  }
  template <class E, class Parse>
  E RequiredKind(std::string_view key, Parse parse, E fallback) const {
    const std::optional<JsonNode> member = Member(key, true);
    return member ? member->AsKind(parse, fallback) : fallback;
  }
  std::vector<JsonNode> RequiredArray(std::string_view key) const;
  std::vector<JsonNode> OptionalArray(std::string_view key) const;
  // The member when it is present and an object.
  std::optional<JsonNode> RequiredObject(std::string_view key) const;
  std::optional<JsonNode> OptionalObject(std::string_view key) const;

  // Reports every member whose key is not listed: a misspelt optional key would otherwise be ignored.
  void RejectUnknownMembers(std::initializer_list<std::string_view> known) const;

 private:
  const nlohmann::json* value_;
  std::string path_;
  JsonReader* reader_;
};

template <>
std::optional<std::string> JsonNode::Get<std::string>() const;
template <>
std::optional<int> JsonNode::Get<int>() const;
template <>
std::optional<float> JsonNode::Get<float>() const;
template <>
std::optional<bool> JsonNode::Get<bool>() const;
template <>
std::optional<Vector3> JsonNode::Get<Vector3>() const;

template <>
std::optional<int> JsonNode::GetWithin<int>(int min, int max) const;
template <>
std::optional<float> JsonNode::GetWithin<float>(float min, float max) const;
template <>
std::optional<Vector3> JsonNode::GetWithin<Vector3>(Vector3 min, Vector3 max) const;

// "12", "0.5", "1e+10": a number as an author wrote it.
std::string NumberText(double value);

// The problems of one file. `file` is the name shown in messages ("content/levels.json").
class JsonReader {
 public:
  explicit JsonReader(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  // Empty when the text is not JSON; the problem names the parse error's line and column.
  std::optional<nlohmann::json> Parse(std::string_view text);
  // Reads and parses the file at `path`; a file that cannot be read is reported as such.
  std::optional<nlohmann::json> Load(const std::filesystem::path& path);
  JsonNode Root(const nlohmann::json& document) { return JsonNode(document, "", *this); }

  void Report(std::string jsonPath, std::string message);
  const std::vector<ContentError>& errors() const { return errors_; }
  bool ok() const { return errors_.empty(); }

 private:
  std::string file_;
  std::vector<ContentError> errors_;
};

}  // namespace engine
