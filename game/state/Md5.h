// MD5 message digest (RFC 1321). Used only for the saved-data tamper hashes,
// where it guards against casual edits of the save file, not against attack.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

std::array<uint8_t, 16> Md5Digest(std::string_view bytes);
// The digest as 32 lower-case hex digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace game
