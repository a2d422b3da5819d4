// Numbers as the PDF writer and its progress text write them. Every pattern
// uses "." as decimal separator whatever the locale: the file must read the
// same on a Brazilian or a German Windows.
#pragma once

#include <cstdint>
#include <string>

namespace orv::pdf {

/// "0.00": exactly two decimals (577.992125 -> "577.99", 6 -> "6.00").
std::string format0_00(double v);
/// "0.00##": two to four decimals (577.992125 -> "577.9921", 6 -> "6.00").
std::string format0_00hh(double v);
/// "#0.00": as "0.00"; the progress percentage.
inline std::string formatPercent(double v) { return format0_00(v); }
/// "#": rounded to a whole number, no decimals.
std::string formatWhole(double v);
/// "0000000000": ten digits with leading zeros, the xref offsets.
std::string formatTenDigits(std::int64_t v);

/// Appends `v` rounded to `minDecimals`..`maxDecimals` decimals, halves away
/// from zero on the shortest decimal form of `v`, as the system's float
/// formatting rounds. A result that rounds to zero carries no minus sign.
void appendFixed(std::string& out, double v, int minDecimals, int maxDecimals);
/// Appends a plain decimal integer.
void appendInt(std::string& out, std::int64_t v);

}  // namespace orv::pdf
