/*
 * Checks the exact text that WriteJson and JsonFloat produce and how SaveTextFile puts text on
 * disk. Stable member order, indentation and rounding mean that equal content gives equal text.
 */
#include "engine/content/json_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "testkit/temp_dir.h"

namespace engine {
namespace {

using nlohmann::ordered_json;

TEST(JsonWriterTest, IndentsByTwoKeepsMemberOrderAndPutsPlainArraysOnOneLine) {
  ordered_json document;
  document["zeta"] = "关卡 1";
  // The outer array holds an object and is spread over lines, while the array of plain numbers
  // inside it stays on one.
  document["alpha"] =
      ordered_json::array({ordered_json{{"at", JsonVec3({1.f, 0.5f, -2.f})}, {"none", ordered_json::array()}}});
  document["empty"] = ordered_json::object();
  EXPECT_EQ(WriteJson(document),
            "{\n"
            "  \"zeta\": \"关卡 1\",\n"
            "  \"alpha\": [\n"
            "    {\n"
            "      \"at\": [1.0, 0.5, -2.0],\n"
            "      \"none\": []\n"
            "    }\n"
            "  ],\n"
            "  \"empty\": {}\n"
            "}\n");
}

TEST(JsonWriterTest, FloatsAreRoundedToFourDecimals) {
  struct Case {
    float value;
    std::string text;
  };
  // A small negative such as -0.00001 rounds to zero and must lose its sign as well, or it would
  // print as -0.0.
  const std::vector<Case> cases = {
      {1.23456f, "1.2346"}, {0.1f, "0.1"}, {-0.00001f, "0.0"}, {-0.f, "0.0"}, {359.99997f, "360.0"}, {9.f, "9.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ordered_json(JsonFloat(c.value)).dump(), c.text) << c.value;
  }
}

TEST(JsonWriterTest, SavedFileReplacesTheOldOneWhole) {
  test_support::TempDir dir;
  const auto path = dir.path() / "out.json";
  // The first text is far longer than the second, so any leftover tail would show.
  ASSERT_TRUE(SaveTextFile(path, std::string(1000, 'x')));
  ASSERT_TRUE(SaveTextFile(path, "{}\n"));
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{}\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.json.tmp"));
  // A missing folder is not created; the save returns false.
  EXPECT_FALSE(SaveTextFile(dir.path() / "no_such_dir" / "out.json", "{}"));
}

}  // namespace
}  // namespace engine
