// Reading session scripts: what each line becomes, and the one clear problem a bad line reports.
#include "app/session_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app::session {
namespace {

// One script text and the lines it must become, each a one-based line number with its command. An
// empty list means the text is accepted and holds nothing to run.
struct GoodScript {
  const char* text;
  std::vector<Line> lines;
};

class SessionScriptParses : public ::testing::TestWithParam<GoodScript> {};

// Runs once per row. A refused text stops at the assertion and prints the parser's own line and
// message, since comparing the lines of a failed parse would only bury that cause.
TEST_P(SessionScriptParses, IntoTheCommandsItNames) {
  const Script script = Parse(GetParam().text);
  ASSERT_TRUE(script.ok()) << "line " << script.errorLine << ": " << script.error;
  // Whole vectors are compared, so line numbers, order, command types and arguments must all
  // agree.
  EXPECT_EQ(script.lines, GetParam().lines);
}

// Waits of 0 and 3600 sit on the ends of the range, so both ends are allowed; the rejecting table
// holds -1 and 3601 just outside. The value of expect-pref stays text whether quoted or not: 65 is
// kept as "65", while expect-cash turns 9950 into a number.
INSTANTIATE_TEST_SUITE_P(
    Lines, SessionScriptParses,
    ::testing::Values(
        GoodScript{"", {}}, GoodScript{"\n\n  # only a comment\n\t\n", {}},
        // Line numbers count blank and comment lines; a last line needs no newline; CRLF files read the same.
        GoodScript{"# start\nwait 2.5\r\n\ntap tapToPlay # the big button\nstate",
                   {{2, Wait{2.5f}}, {4, Tap{"tapToPlay"}}, {5, State{}}}},
        GoodScript{"wait 0\nwait 3600", {{1, Wait{0.f}}, {2, Wait{3600.f}}}},
        GoodScript{"drag -120 40.5 0.25", {{1, Drag{{-120.f, 40.5f}, 0.25f}}}},
        GoodScript{"race idle\nrace weave\nrace fly\nrace crash",
                   {{1, Race{AutopilotMode::idle}},
                    {2, Race{AutopilotMode::weave}},
                    {3, Race{AutopilotMode::fly}},
                    {4, Race{AutopilotMode::crash}}}},
        GoodScript{"expect-scene Garage\nexpect-cash -5\nexpect-cash 9950",
                   {{1, ExpectScene{"Garage"}}, {2, ExpectCash{-5}}, {3, ExpectCash{9950}}}},
        // Quotes hold blanks and '#', and "" is an empty word.
        GoodScript{"expect-text tapToPlay \"TAP TO PLAY\"\nexpect-text Message \"\"\nexpect-text Rank \"#1 of 6\" # top",
                   {{1, ExpectText{"tapToPlay", "TAP TO PLAY"}},
                    {2, ExpectText{"Message", ""}},
                    {3, ExpectText{"Rank", "#1 of 6"}}}},
        GoodScript{"expect-pref CarType1_Cash 65\nexpect-pref SelectedCarID \"CarType2\"",
                   {{1, ExpectPref{"CarType1_Cash", "65"}}, {2, ExpectPref{"SelectedCarID", "CarType2"}}}}));

// A text, the one-based line its problem is reported on, and the exact message.
struct BadScript {
  const char* text;
  int line;
  const char* error;
};

class SessionScriptRejects : public ::testing::TestWithParam<BadScript> {};

TEST_P(SessionScriptRejects, TheFirstBadLineWithOneClearProblem) {
  const Script script = Parse(GetParam().text);
  EXPECT_FALSE(script.ok());
  EXPECT_EQ(script.errorLine, GetParam().line);
  // The message is compared in full, so a change of wording in the parser has to be made in the
  // table as well.
  EXPECT_EQ(script.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SessionScriptRejects,
    ::testing::Values(BadScript{"wait 1\n\njump 3\nfly", 3, "unknown command \"jump\""},
                      BadScript{"Wait 1", 1, "unknown command \"Wait\""},
                      BadScript{"\x1b[2Jtap\xff 1", 1, "unknown command \"\\u001b[2Jtap\xef\xbf\xbd\""},
                      BadScript{"wait", 1, "usage: wait SECONDS"}, BadScript{"wait 1 2", 1, "usage: wait SECONDS"},
                      BadScript{"state now", 1, "usage: state"},
                      BadScript{"expect-text TapToPlay TAP TO PLAY", 1,
                                "usage: expect-text NAME TEXT (quote a word that holds blanks)"},
                      BadScript{"drag 10 20", 1, "usage: drag DX DY SECONDS (quote a word that holds blanks)"},
                      BadScript{"wait -1", 1, "wait: SECONDS must be a number from 0 to 3600, not \"-1\""},
                      BadScript{"wait 3601", 1, "wait: SECONDS must be a number from 0 to 3600, not \"3601\""},
                      BadScript{"wait nan", 1, "wait: SECONDS must be a number from 0 to 3600, not \"nan\""},
                      BadScript{"wait 2s", 1, "wait: SECONDS must be a number from 0 to 3600, not \"2s\""},
                      BadScript{"drag x 0 1", 1, "drag: DX must be a number of pixels, not \"x\""},
                      BadScript{"drag 0 inf 1", 1, "drag: DY must be a number of pixels, not \"inf\""},
                      BadScript{"drag 0 0 61", 1, "drag: SECONDS must be a number from 0 to 60, not \"61\""},
                      BadScript{"race fast", 1, "race: AUTOPILOT must be idle, weave, fly or crash, not \"fast\""},
                      BadScript{"expect-cash 1.5", 1, "expect-cash: N must be a whole number, not \"1.5\""},
                      BadScript{"expect-cash 99999999999", 1,
                                "expect-cash: N must be a whole number, not \"99999999999\""},
                      BadScript{"expect-text Title \"Level", 1, "a quote is not closed"},
                      BadScript{"expect-text Title \"Level\"up", 1, "a closing quote must end its word"},
                      BadScript{"expect-text Title Lev\"el\"", 1, "a quote must start its word"}));

}  // namespace
}  // namespace app::session
