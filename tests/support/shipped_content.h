#pragma once
// A scratch copy of the shipped content folder, sub-folders included, for tests that edit content.
#include <filesystem>

namespace test_support {

inline void CopyShippedContent(const std::filesystem::path& into) {
  std::filesystem::copy(SLIDE_CONTENT_DIR, into, std::filesystem::copy_options::recursive);
}

}  // namespace test_support
