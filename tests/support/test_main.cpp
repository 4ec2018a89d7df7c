#include <gtest/gtest.h>

// Every suite resets the process-wide state of the highest layer it links, which resets the layers below.
#if defined(SLIDE_TEST_LAYER_ENGINE)
#include "engine/loop/process_state.h"
namespace layer = engine;
#elif defined(SLIDE_TEST_LAYER_SDK)
#include "sdk/process_state.h"
namespace layer = sdk;
#else
#include "game/process_state.h"
namespace layer = game;
#endif

namespace {

// Tests hold in any order and in one process: each starts from the state a fresh process has. Templates
// a suite's shared set-up registered stay for its tests; every suite starts with none.
class ProcessStateReset : public ::testing::EmptyTestEventListener {
  void OnTestSuiteStart(const ::testing::TestSuite&) override { layer::ResetProcessState(engine::Templates::Clear); }
  void OnTestStart(const ::testing::TestInfo&) override { layer::ResetProcessState(engine::Templates::Keep); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
  return RUN_ALL_TESTS();
}
