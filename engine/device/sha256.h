#pragma once
// SHA-256 (FIPS 180-4), for identifiers that must not reveal what they were made from.
#include <string>
#include <string_view>

namespace engine {

// Lower-case hex digest, 64 characters.
std::string Sha256Hex(std::string_view data);

}  // namespace engine
