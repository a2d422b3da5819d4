#include "core/base/lines.h"

#include <cstring>

namespace orv {

namespace {
const char* findByte(const char* from, const char* end, char c) {
  const void* hit = std::memchr(from, c, static_cast<size_t>(end - from));
  return hit ? static_cast<const char*>(hit) : end;
}
}  // namespace

LineSplit splitLines(std::string_view text) {
  LineSplit out;
  const char* p = text.data();
  const char* end = p + text.size();
  out.lines.reserve(text.size() / 64 + 1);
  // The next LF and the next CR are remembered across lines, so each byte is
  // looked at a bounded number of times whatever mix of breaks the file uses.
  const char* nextLf = findByte(p, end, '\n');
  const char* nextCr = findByte(p, end, '\r');
  while (p < end) {
    if (nextLf < p) nextLf = findByte(p, end, '\n');
    if (nextCr < p) nextCr = findByte(p, end, '\r');
    const char* q = nextLf < nextCr ? nextLf : nextCr;
    out.lines.emplace_back(p, static_cast<size_t>(q - p));
    if (q == end) {
      out.endsWithBreak = false;
      return out;
    }
    if (*q == '\r' && q + 1 < end && q[1] == '\n') ++q;
    p = q + 1;
    out.endsWithBreak = true;
  }
  return out;
}

}  // namespace orv
