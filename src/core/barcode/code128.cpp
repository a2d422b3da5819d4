/*
 * Encodes digit text as a Code 128 set C symbol. Each symbol value is appended together with its
 * bar and space widths from the pattern table, and a running module count is kept.
 */
#include "core/barcode/code128.h"

#include <string>

#include "core/barcode/code128_patterns.h"
#include "core/base/errors.h"

namespace orv {

namespace {

void appendPattern(Code128Symbol& s, int value) {
  s.values.push_back(value);
  for (const char* p = kCode128Patterns[value]; *p; ++p) {
    const int w = *p - '0';
    s.widths.push_back(static_cast<std::uint8_t>(w));
    s.modules += w;
  }
}

}  // namespace

Code128Symbol encodeCode128C(std::string_view digits) {
  for (char c : digits)
    if (c < '0' || c > '9')
      throw OrvError(
          "O c\xF3"
          "digo de barras \"" +
          std::string(digits) + "\" tem caracteres que n\xE3o s\xE3o d\xEDgitos e n\xE3o pode ser impresso");
  std::string text(digits);
  // A leading zero evens the count: "123" becomes "0123", giving the pairs 01 and 23.
  if (text.size() % 2 != 0) text.insert(text.begin(), '0');

  Code128Symbol s;
  s.values.reserve(text.size() / 2 + 3);
  s.widths.reserve((text.size() / 2 + 2) * 6 + 7);
  appendPattern(s, kCode128StartC);
  std::uint64_t sum = kCode128StartC;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int value = (text[i] - '0') * 10 + (text[i + 1] - '0');
    // The sum is reduced at each step. For "12345" the pairs 01, 23 and 45 take it from 105 to 3,
    // 49 and then 81, so the check is 81.
    sum = (sum + static_cast<std::uint64_t>(value) * (i / 2 + 1)) % 103;
    appendPattern(s, value);
  }
  s.check = static_cast<int>(sum % 103);
  appendPattern(s, s.check);
  appendPattern(s, kCode128Stop);
  return s;
}

}  // namespace orv
