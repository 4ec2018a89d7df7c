/*
 * Checks that input can be recorded, saved as one JSON object per line, loaded and played back
 * with the same result in every frame. A scripted source feeds a recording source, which an
 * InputSystem polls; the loaded recording then drives a new scripted source through a new
 * InputSystem, and the two runs are compared. The other tests cover damaged lines, files that
 * cannot be read or written, and which frame number an event is recorded under.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input_replay.h"
#include "engine/input/input_system.h"
#include "engine/input/recording_input_source.h"
#include "engine/input/scripted_input_source.h"
#include "testkit/temp_dir.h"

using namespace engine;

namespace {

struct FrameState {
  std::vector<Touch> touches;
  std::vector<bool> buttons;  // held, down, up of buttons 0 to 2, then of every key
  Vector2 mouse;
  // Floats are compared exactly, so positions such as 133.3333f must survive the trip through text
  // without losing a bit.
  bool operator==(const FrameState&) const = default;
};

// Uses a new InputSystem per call, so no held button or touch carries over between the runs
// compared. Frames count from 1, matching the numbers given to Queue, and polling the source is
// also what fills a recorder passed in here.
std::vector<FrameState> StatesOf(const std::shared_ptr<InputSource>& source, int frames) {
  InputSystem input;
  input.SetSource(source);
  std::vector<FrameState> states;
  for (int f = 1; f <= frames; ++f) {
    input.BeginFrame(static_cast<uint64_t>(f));
    FrameState s;
    for (int i = 0; i < input.touchCount(); ++i) s.touches.push_back(input.GetTouch(i));
    for (int b = 0; b < 3; ++b) {
      s.buttons.push_back(input.GetMouseButton(b));
      s.buttons.push_back(input.GetMouseButtonDown(b));
      s.buttons.push_back(input.GetMouseButtonUp(b));
    }
    for (int k = 0; k < kKeyCodeCount; ++k) {
      const auto key = static_cast<KeyCode>(k);
      s.buttons.push_back(input.GetKey(key));
      s.buttons.push_back(input.GetKeyDown(key));
      s.buttons.push_back(input.GetKeyUp(key));
    }
    s.mouse = input.mousePosition();
    states.push_back(s);
  }
  return states;
}

TEST(InputReplayTest, RecordedSessionSavedAndLoadedReproducesEveryFrame) {
  auto script = std::make_shared<ScriptedInputSource>();
  auto recorded = std::make_shared<RecordingInputSource>(script);
  recorded->SetRecording(true);
  // Two fingers, an in-frame tap that spills into the next frame, the mouse, fractional positions.
  script->Queue(2, InputEvent::Down({100.25f, 200.5f}, 0));
  script->Queue(3, InputEvent::Move({133.3333f, 190.1f}, 0));
  script->Queue(3, InputEvent::Down({900.f, 10.f}, 1));
  script->Queue(4, InputEvent::Up({900.f, 12.f}, 1));
  script->Queue(5, InputEvent::Down({700.f, 300.f}, 2));
  script->Queue(5, InputEvent::Up({700.f, 300.f}, 2));
  script->Queue(6, InputEvent::Cancel({140.f, 190.f}, 0));
  script->Queue(7, InputEvent::Move({5.f, 6.f}, kMouseLeftPointer));
  script->Queue(7, InputEvent::Down({5.f, 6.f}, MousePointer(1)));
  script->Queue(9, InputEvent::Up({5.f, 6.f}, MousePointer(1)));
  script->Queue(3, InputEvent::KeyPress(KeyCode::D));
  script->Queue(8, InputEvent::KeyRelease(KeyCode::D));
  script->Queue(8, InputEvent::KeyPress(KeyCode::Escape));
  script->Queue(8, InputEvent::KeyRelease(KeyCode::Escape));
  // This run fills the recording as a side effect, so it has to come before Save. The 14 events
  // queued above must give 14 entries, including those that share a frame.
  std::vector<FrameState> original = StatesOf(recorded, 10);
  ASSERT_EQ(recorded->recording().entries().size(), 14u);

  test_support::TempDir dir;
  auto file = dir.path() / "race.replay.jsonl";
  ASSERT_TRUE(recorded->recording().Save(file));
  InputReplay loaded;
  ASSERT_TRUE(loaded.Load(file));
  EXPECT_EQ(loaded.entries(), recorded->recording().entries());

  auto replayed = std::make_shared<ScriptedInputSource>();
  replayed->Play(loaded);
  EXPECT_EQ(StatesOf(replayed, 10), original);
}

TEST(InputReplayTest, LinesThatAreNotEventsAreSkippedWithAWarning) {
  test_support::TempDir dir;
  auto file = dir.path() / "damaged.jsonl";
  {
    // The inner scope closes the stream, so the whole text is on disk before Load opens the file.
    std::ofstream out(file);
    out << R"({"frame":3,"type":"down","pointer":0,"x":10,"y":20.5})" << '\n'
        << "not json\n"
        << R"({"frame":"4","type":"up","pointer":0,"x":1,"y":2})" << '\n'
        << R"({"frame":4,"type":"jump","pointer":0,"x":1,"y":2})" << '\n'
        << R"({"frame":4,"type":"up","pointer":0,"x":1})" << '\n'
        << R"([1,2,3])" << '\n'
        << '\n'
        << R"({"frame":5,"type":"up","pointer":-1,"x":11,"y":21})" << '\n'
        << R"({"frame":6,"type":"keydown","pointer":0,"x":0,"y":0})" << '\n'
        << R"({"frame":6,"type":"keydown","pointer":0,"x":0,"y":0,"key":"f7"})" << '\n'
        << R"({"frame":7,"type":"keyup","pointer":-108,"x":0,"y":0,"key":"return"})";
  }
  LogCapture log(LogCapture::Channel::Engine);
  InputReplay replay;
  ASSERT_TRUE(replay.Load(file));
  std::vector<ReplayEntry> expected{{3, InputEvent::Down({10.f, 20.5f}, 0)},
                                    {5, InputEvent::Up({11.f, 21.f}, -1)},
                                    {7, InputEvent::KeyRelease(KeyCode::Return)}};
  EXPECT_EQ(replay.entries(), expected);
  // Warnings carry the line number counted from 1. The blank seventh line counts too, which puts
  // the event without a key at 9.
  EXPECT_TRUE(log.Contains(":2:"));
  EXPECT_TRUE(log.Contains(":6:"));
  EXPECT_TRUE(log.Contains(":9:"));   // a key event without its key
  EXPECT_TRUE(log.Contains(":10:"));  // a key the game does not know
}

TEST(InputReplayTest, MissingFileLoadsAsEmptyAndUnwritableFileFailsToSave) {
  test_support::TempDir dir;
  InputReplay replay;
  // Gives the replay an entry, so the final check proves that a failed Load empties it and does
  // not leave old events behind.
  replay.Add(1, InputEvent::Down({1.f, 1.f}));
  EXPECT_FALSE(replay.Save(dir.path() / "no" / "such" / "folder.jsonl"));
  EXPECT_FALSE(replay.Load(dir.path() / "missing.jsonl"));
  EXPECT_TRUE(replay.empty());
}

TEST(InputReplayTest, RecordingKeepsTheFrameEachEventWentOutIn) {
  auto script = std::make_shared<ScriptedInputSource>();
  RecordingInputSource source(script);
  script->Push(InputEvent::Move({9.f, 9.f}));
  // Poll appends to a list that may already hold events. The recorder must note only what its
  // inner source adds, so this one never appears in the recording.
  std::vector<InputEvent> events{InputEvent::Up({7.f, 7.f})};  // held over from an earlier frame
  source.Poll(1, events);                                      // not recording yet
  source.SetRecording(true);
  script->Queue(4, InputEvent::Down({1.f, 1.f}));
  script->Push(InputEvent::Move({2.f, 2.f}));
  source.Poll(2, events);
  // Nothing is due in frame 3, since the remaining event waits for frame 4, so this poll adds
  // neither an event nor an entry.
  source.Poll(3, events);
  // A frame that was skipped delivers late, with the frame it went out in.
  source.Poll(6, events);
  std::vector<ReplayEntry> expected{{2, InputEvent::Move({2.f, 2.f})}, {6, InputEvent::Down({1.f, 1.f})}};
  EXPECT_EQ(source.recording().entries(), expected);
  // The held-over Up, the unrecorded Move, and the two recorded events: recording does not change
  // what is delivered.
  EXPECT_EQ(events.size(), 4u);
  // Taking the recording hands over its entries and leaves the source with an empty one.
  EXPECT_EQ(source.TakeRecording().entries(), expected);
  EXPECT_TRUE(source.recording().empty());
}

}  // namespace
