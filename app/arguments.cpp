#include <string>

#include "app/commands.h"

namespace app {

const CLI::Validator NonEmptyText(
    [](const std::string& text) { return text.empty() ? std::string("must not be empty") : std::string(); }, "TEXT");

// Plain decimal digits: the number parser would otherwise read "0x10" as 16 and "" as nothing given.
const CLI::Validator WholeNumber(
    [](const std::string& text) {
      const size_t digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
      const bool plain = text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
      return plain ? std::string() : "must be a whole number in decimal digits, not \"" + text + "\"";
    },
    "INT");

}  // namespace app
