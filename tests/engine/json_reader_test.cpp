/*
 * Reads JSON text through JsonReader and JsonNode and checks both the values returned and the
 * problems recorded. Parse or Load yields a document, Root wraps it, and each typed read either
 * returns the value or takes the fallback and adds an error to the reader. Reading goes on after a
 * problem, so one pass over a content file can report several. Errors pile up in the reader across
 * reads and loads, and their text is compared in full because it tells content authors which file
 * and member to correct.
 */
#include "engine/content/json_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "testkit/temp_dir.h"

namespace engine {
namespace {

enum class Kind { Small, Large };

// Returning nullopt for a name outside the set is what makes RequiredKind report an unknown kind.
// Matching is exact, including case.
std::optional<Kind> ParseKind(std::string_view name) {
  if (name == "Small") return Kind::Small;
  if (name == "Large") return Kind::Large;
  return std::nullopt;
}

// Keeps the order in which the problems were recorded, which the comparisons below depend on.
std::vector<std::string> Messages(const JsonReader& reader) {
  std::vector<std::string> lines;
  for (const ContentError& error : reader.errors()) lines.push_back(error.ToString());
  return lines;
}

TEST(JsonReaderTest, ReadsEveryTypeOfWellFormedMember) {
  JsonReader reader("content/sample.json");
  // The two numeric crossovers matter here: 5.0 is written as a fraction but is whole, and 2 is
  // written as an integer but is read as a float. Both are accepted.
  const auto document = reader.Parse(R"({"name": "Car", "count": 3, "whole": 5.0, "speed": 9.5, "wide": 2,
      "on": true, "at": [1, -2.5, 3], "kind": "Large", "list": [10, 20], "nested": {"inner": "x"}})");
  ASSERT_TRUE(document);
  const JsonNode root = reader.Root(*document);
  EXPECT_EQ(root.Required<std::string>("name", ""), "Car");
  // The type of the fallback selects the type that is read: 0 asks for an integer, 0.f for a float
  // and false for a flag.
  EXPECT_EQ(root.Required("count", 0), 3);
  EXPECT_EQ(root.Required("whole", 0), 5);
  EXPECT_FLOAT_EQ(root.Required("speed", 0.f), 9.5f);
  EXPECT_FLOAT_EQ(root.Required("wide", 0.f), 2.f);
  EXPECT_TRUE(root.Required("on", false));
  EXPECT_EQ(root.Required("at", Vector3{0.f}), Vector3(1.f, -2.5f, 3.f));
  EXPECT_EQ(root.RequiredKind("kind", ParseKind, Kind::Small), Kind::Large);
  const std::vector<JsonNode> list = root.RequiredArray("list");
  ASSERT_EQ(list.size(), 2u);
  // Each element knows its place in the document, so a problem found later can name it without
  // help from the caller.
  EXPECT_EQ(list[1].path(), "list[1]");
  EXPECT_EQ(list[1].As(0), 20);
  const auto nested = root.RequiredObject("nested");
  ASSERT_TRUE(nested);
  EXPECT_EQ(nested->Required<std::string>("inner", ""), "x");
  // A missing optional member is no problem: the fallback, an empty list or an empty result comes
  // back, and the reader stays ok.
  EXPECT_EQ(root.Optional<std::string>("absent", "fallback"), "fallback");
  EXPECT_TRUE(root.OptionalArray("absent").empty());
  EXPECT_FALSE(root.OptionalObject("absent"));
  EXPECT_TRUE(reader.ok()) << ::testing::PrintToString(Messages(reader));
}

// One faulty document, the read that trips over it, and the single message it has to leave.
struct ProblemCase {
  std::string name;
  std::string json;
  std::function<void(const JsonNode&)> read;
  std::string expected;
};

TEST(JsonReaderTest, EachProblemNamesFileJsonPathAndFault) {
  // Paths join object members with dots and array positions with brackets, counted from 0, as in
  // Levels[1].trackData[0].trackType. A problem with the document itself has no path, so its
  // message goes straight from the file name to the fault. An optional member excuses absence
  // alone: one that is present with the wrong type is still reported.
  const std::vector<ProblemCase> cases = {
      {"missing field", R"({"Levels": [{}]})",
       [](const JsonNode& r) { r.RequiredArray("Levels")[0].Required<std::string>("levelName", ""); },
       "content/sample.json: Levels[0].levelName: missing field"},
      {"unknown kind", R"({"Levels": [{}, {"trackData": [{"trackType": "Spiral_9"}]}]})",
       [](const JsonNode& r) {
         r.RequiredArray("Levels")[1].RequiredArray("trackData")[0].RequiredKind("trackType", ParseKind, Kind::Small);
       },
       "content/sample.json: Levels[1].trackData[0].trackType: unknown kind \"Spiral_9\""},
      {"string wanted", R"({"a": 1})", [](const JsonNode& r) { r.Required<std::string>("a", ""); },
       "content/sample.json: a: expected a string, found number"},
      {"kind wanted as a name", R"({"a": 3})", [](const JsonNode& r) { r.RequiredKind("a", ParseKind, Kind::Small); },
       "content/sample.json: a: expected a string, found number"},
      {"fraction for an integer", R"({"a": 2.5})", [](const JsonNode& r) { r.Required("a", 0); },
       "content/sample.json: a: expected an integer, found 2.5"},
      {"text for an integer", R"({"a": "2"})", [](const JsonNode& r) { r.Required("a", 0); },
       "content/sample.json: a: expected an integer, found string"},
      {"integer too large", R"({"a": 3000000000})", [](const JsonNode& r) { r.Required("a", 0); },
       "content/sample.json: a: integer out of range: 3000000000"},
      {"text for a number", R"({"a": "fast"})", [](const JsonNode& r) { r.Required("a", 0.f); },
       "content/sample.json: a: expected a number, found string"},
      {"number beyond float", R"({"a": 1e39})", [](const JsonNode& r) { r.Required("a", 0.f); },
       "content/sample.json: a: number out of range: 1e+39"},
      {"number for a flag", R"({"a": 0})", [](const JsonNode& r) { r.Required("a", false); },
       "content/sample.json: a: expected true or false, found number"},
      {"short vector", R"({"v": [1, 2]})", [](const JsonNode& r) { r.Required("v", Vector3{0.f}); },
       "content/sample.json: v: expected [x, y, z], found an array of 2"},
      {"vector as text", R"({"v": "1,2,3"})", [](const JsonNode& r) { r.Required("v", Vector3{0.f}); },
       "content/sample.json: v: expected [x, y, z], found string"},
      {"vector axis as text", R"({"v": [1, "2", 3]})", [](const JsonNode& r) { r.Required("v", Vector3{0.f}); },
       "content/sample.json: v[1]: expected a number, found string"},
      {"vector axis beyond float", R"({"v": [1, 2, -1e39]})", [](const JsonNode& r) { r.Required("v", Vector3{0.f}); },
       "content/sample.json: v[2]: number out of range: -1e+39"},
      {"object for an array", R"({"list": {}})", [](const JsonNode& r) { r.RequiredArray("list"); },
       "content/sample.json: list: expected an array, found object"},
      {"array for an object", R"({"o": []})", [](const JsonNode& r) { r.RequiredObject("o"); },
       "content/sample.json: o: expected an object, found array"},
      {"present optional of the wrong type", R"({"a": true})", [](const JsonNode& r) { r.Optional("a", 1); },
       "content/sample.json: a: expected an integer, found boolean"},
      {"document not an object", R"([1, 2])", [](const JsonNode& r) { r.Required("a", 0); },
       "content/sample.json: expected an object, found array"},
      {"misspelt member", R"({"Levels": [{"speeed": 1}]})",
       [](const JsonNode& r) { r.RequiredArray("Levels")[0].RejectUnknownMembers({"speed"}); },
       "content/sample.json: Levels[0].speeed: unknown field"},
  };
  for (const ProblemCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh reader for each case, because errors left by an earlier one would break the exact
    // comparison.
    JsonReader reader("content/sample.json");
    const auto document = reader.Parse(c.json);
    // Every case is valid JSON. The faults lie in types, ranges and names, so parsing has to
    // succeed before they can be found.
    ASSERT_TRUE(document);
    c.read(reader.Root(*document));
    // Compares the whole list, so a follow-up error fails too. When the document is an array, for
    // instance, reading member a from it must not add a missing field.
    EXPECT_EQ(Messages(reader), std::vector<std::string>{c.expected});
  }
}

TEST(JsonReaderTest, FaultyValuesTakeTheFallbackAndEveryProblemIsKept) {
  JsonReader reader("content/sample.json");
  const auto document = reader.Parse(R"({"a": "x", "v": [1, "y", 3], "k": "Huge"})");
  ASSERT_TRUE(document);
  const JsonNode root = reader.Root(*document);
  EXPECT_EQ(root.Required("a", 7), 7);
  // One bad axis discards the whole vector. The result is (4, 5, 6), not a mix such as (1, 5, 3).
  EXPECT_EQ(root.Required("v", Vector3(4.f, 5.f, 6.f)), Vector3(4.f, 5.f, 6.f));
  EXPECT_EQ(root.RequiredKind("k", ParseKind, Kind::Small), Kind::Small);
  // The member is absent, which counts as a problem for a required read but still returns the
  // fallback.
  EXPECT_EQ(root.Required("b", 2.f), 2.f);
  EXPECT_EQ(Messages(reader), (std::vector<std::string>{
                                  "content/sample.json: a: expected an integer, found string",
                                  "content/sample.json: v[1]: expected a number, found string",
                                  "content/sample.json: k: unknown kind \"Huge\"",
                                  "content/sample.json: b: missing field",
                              }));
}

TEST(JsonReaderTest, TextThatIsNotJsonIsReportedWithTheErrorPosition) {
  JsonReader reader("content/levels.json");
  // The comma after the only member makes the closing brace illegal. On the third line that brace
  // is character 30: four spaces, the opening brace, 23 characters for the name, colon, space and
  // value, then the comma.
  EXPECT_FALSE(reader.Parse("{\n  \"Levels\": [\n    {\"levelName\": \"Level_01\",}\n  ]\n}"));
  ASSERT_EQ(reader.errors().size(), 1u);
  const ContentError& error = reader.errors()[0];
  // Without a parsed tree there is no member to point at, so the position in the text stands in
  // for the path.
  EXPECT_EQ(error.jsonPath, "");
  // Searching backwards from position 0 matches at the start or not at all, which makes this a
  // prefix check. What follows the prefix is the parser's own wording and is left open.
  EXPECT_EQ(error.ToString().rfind("content/levels.json: not JSON: parse error at line 3, column 30: ", 0), 0u)
      << error.ToString();
}

TEST(JsonReaderTest, LoadsAFileAndReportsOneThatIsMissingOrBroken) {
  test_support::TempDir dir;
  const auto good = dir.path() / "good.json";
  const auto broken = dir.path() / "broken.json";
  // The stream is a temporary that closes at the end of the statement, so the content is on disk
  // before Load reads it.
  std::ofstream(good) << R"({"a": 1})";
  // The text breaks off after six characters, so the parser meets the end of input at column 7.
  std::ofstream(broken) << R"({"a": )";

  // Messages use this name rather than the path that is loaded. The real path appears just in the
  // message about a file that cannot be found.
  JsonReader reader("content/sample.json");
  const auto document = reader.Load(good);
  ASSERT_TRUE(document);
  EXPECT_EQ(reader.Root(*document).Required("a", 0), 1);
  EXPECT_TRUE(reader.ok());

  // The same reader goes on after a failed load and keeps one error for each, in call order.
  EXPECT_FALSE(reader.Load(dir.path() / "absent.json"));
  EXPECT_FALSE(reader.Load(broken));
  const std::vector<std::string> messages = Messages(reader);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "content/sample.json: cannot be read: no such file " + (dir.path() / "absent.json").string());
  EXPECT_EQ(messages[1].rfind("content/sample.json: not JSON: parse error at line 1, column 7: ", 0), 0u)
      << messages[1];
}

}  // namespace
}  // namespace engine
