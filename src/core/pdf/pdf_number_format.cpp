#include "core/pdf/pdf_number_format.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace orv::pdf {

namespace {

// The shortest decimal form of a non-negative finite value: its significant
// digits and the power of ten of the first one.
struct Decimal {
  char digits[32];
  int count = 0;
  int exponent = 0;
};

Decimal shortestDecimal(double a) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  Decimal d;
  const char* p = buf;
  for (; p < res.ptr && *p != 'e'; ++p)
    if (*p != '.') d.digits[d.count++] = *p;
  if (p < res.ptr) std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, res.ptr, d.exponent);
  return d;
}

}  // namespace

void appendInt(std::string& out, std::int64_t v) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

void appendFixed(std::string& out, double v, int minDecimals, int maxDecimals) {
  if (!std::isfinite(v)) v = 0;
  const bool negative = std::signbit(v);
  const Decimal d = shortestDecimal(std::fabs(v));

  // The value times 10^maxDecimals, as a digit string, rounded half up on the
  // decimal digits: 0.125 is "0.125" here, so it gives 0.13 as the system's
  // own float formatting does, not 0.12 as its binary value would.
  std::string scaled;
  const int point = d.exponent + 1 + maxDecimals;  // digits that stay
  bool roundUp = false;
  if (point >= d.count) {
    scaled.assign(d.digits, static_cast<size_t>(d.count));
    scaled.append(static_cast<size_t>(point - d.count), '0');
  } else if (point >= 0) {
    scaled.assign(d.digits, static_cast<size_t>(point));
    roundUp = d.digits[point] >= '5';
  }
  if (roundUp) {
    int i = static_cast<int>(scaled.size()) - 1;
    for (; i >= 0 && scaled[i] == '9'; --i) scaled[i] = '0';
    if (i >= 0)
      ++scaled[i];
    else
      scaled.insert(scaled.begin(), '1');
  }
  size_t nz = scaled.find_first_not_of('0');
  scaled.erase(0, nz == std::string::npos ? scaled.size() : nz);
  const bool zero = scaled.empty();
  if (scaled.size() < static_cast<size_t>(maxDecimals) + 1)
    scaled.insert(0, static_cast<size_t>(maxDecimals) + 1 - scaled.size(), '0');

  size_t intLen = scaled.size() - static_cast<size_t>(maxDecimals);
  size_t fracLen = static_cast<size_t>(maxDecimals);
  while (fracLen > static_cast<size_t>(minDecimals) && scaled[intLen + fracLen - 1] == '0') --fracLen;

  if (negative && !zero) out.push_back('-');
  out.append(scaled, 0, intLen);
  if (fracLen > 0) {
    out.push_back('.');
    out.append(scaled, intLen, fracLen);
  }
}

std::string format0_00(double v) {
  std::string s;
  appendFixed(s, v, 2, 2);
  return s;
}

std::string format0_00hh(double v) {
  std::string s;
  appendFixed(s, v, 2, 4);
  return s;
}

std::string formatWhole(double v) {
  std::string s;
  appendFixed(s, v, 0, 0);
  return s;
}

std::string formatTenDigits(std::int64_t v) {
  std::string s;
  appendInt(s, v);
  if (s.size() < 10) s.insert(0, 10 - s.size(), '0');
  return s;
}

}  // namespace orv::pdf
