// The loop that hands a raw job's bytes to the spooler. The spooler may take
// fewer bytes than offered; the rest is offered again from where it stopped.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orv {

/// Largest piece offered in one call: the count must fit the system's 32-bit size.
inline constexpr std::uint32_t kSpoolChunk = 1u << 30;

/// Offers `bytes` to `write(data, size, written)` until all of them are taken.
/// A refused call, a call that takes nothing or claims more than offered is a
/// failure: the job would otherwise lose its end and still look sent.
template <class Write>
bool spoolAll(std::string_view bytes, Write&& write) {
  while (!bytes.empty()) {
    const auto chunk = static_cast<std::uint32_t>(std::min<std::size_t>(bytes.size(), kSpoolChunk));
    std::uint32_t written = 0;
    if (!write(bytes.data(), chunk, written)) return false;
    if (written == 0 || written > chunk) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace orv
