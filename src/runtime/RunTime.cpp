/*
 * Formats numbers and dates as text, rounds, converts dates, handles strings and draws random
 * numbers. Number formatting goes through Decimal, so FormatList and FormatFloat round alike,
 * halves away from zero, while Round sends halves to the even neighbour. A date is a double: whole
 * days since 1899-12-30 plus the time as a fraction, and the decoding functions all split it
 * through SplitDateTime. String positions count bytes from 1, with 0 for not found. Random and
 * RandomFloat both take their bits from the installed source.
 */
#include "runtime/RunTime.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "runtime/Big5Text.h"

namespace rtl {

namespace {

// ---- Decimal digits --------------------------------------------------------------------------

// A non-negative value as 0.digits x 10^exp10, from 18 significant digits: enough to show the
// stored double itself, so rounding follows the value the client holds (2.675 is stored just
// below the half and gives 2.67) and is the same on every machine, whatever the C library's own
// rounding of printf would do.
struct Decimal {
  // The point stands before the first digit: 123.45 has digits starting 12345 and exp10 3.
  std::string digits;
  int exp10 = 0;
};

Decimal ToDecimal(double v) {
  char buf[64];
  // One digit before the point and 17 after it. The printed exponent counts from behind the first
  // digit, hence the + 1 below: 1.2345e+02 gives exp10 3. The sign is dropped and is the caller's
  // to add.
  std::snprintf(buf, sizeof buf, "%.17e", std::fabs(v));
  Decimal d;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits += *p;
  d.exp10 = (*p == 'e') ? std::atoi(p + 1) + 1 : 1;
  return d;
}

// Keeps the first n digits, rounding the rest half away from zero.
void KeepDigits(Decimal& d, int n) {
  if (n >= static_cast<int>(d.digits.size())) return;
  // The cut lies left of the first digit with a place to spare, so nothing can round up: 0.004 to
  // one decimal has exp10 -2 and n -1, and becomes 0.
  if (n < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[static_cast<size_t>(n)] >= '5';
  d.digits.resize(static_cast<size_t>(n));
  if (!up) return;
  int i = n - 1;
  for (; i >= 0; --i) {
    if (d.digits[static_cast<size_t>(i)] == '9') {
      d.digits[static_cast<size_t>(i)] = '0';
    } else {
      ++d.digits[static_cast<size_t>(i)];
      break;
    }
  }
  // The carry ran out of the front. With 9.99 to one decimal, 99 turns into 00, the 1 goes before
  // it and exp10 rises from 1 to 2, which reads 10.0. For n = 0 the 1 is the whole result: 0.06
  // becomes 0.1.
  if (i < 0) {
    d.digits.insert(d.digits.begin(), '1');
    ++d.exp10;
  }
}

// Integer and fraction digits of |v| rounded to `decimals` places, halves away from zero.
void FixedDigits(double v, int decimals, std::string& intPart, std::string& frac) {
  Decimal d = ToDecimal(v);
  // Integer places plus decimals: 1234.5678 to two decimals keeps 4 + 2 digits, 123457.
  KeepDigits(d, d.exp10 + decimals);
  // Places outside the kept digits read as 0, before them as well as after. For 0.05, exp10 is -1,
  // so the first decimal comes from index -1 and the second is the 5.
  auto digitAt = [&](int j) { return (j >= 0 && j < static_cast<int>(d.digits.size())) ? d.digits[j] : '0'; };
  intPart.clear();
  for (int j = 0; j < d.exp10; ++j) intPart += digitAt(j);
  const size_t nz = intPart.find_first_not_of('0');
  // Keeps a single 0 when there are no integer digits or only zeros.
  intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
  frac.clear();
  for (int i = 0; i < decimals; ++i) frac += digitAt(d.exp10 + i);
}

bool AllZero(const std::string& a, const std::string& b) {
  return a.find_first_not_of('0') == std::string::npos && b.find_first_not_of('0') == std::string::npos;
}

std::string Group(const std::string& intPart) {
  std::string out;
  const size_t n = intPart.size();
  for (size_t i = 0; i < n; ++i) {
    // Counts from the right: in 1234567 commas fall where 6 and 3 digits remain, giving 1,234,567.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += intPart[i];
  }
  return out;
}

// Width counts bytes, so a two-byte Big5 character fills two places. Longer text is left whole.
std::string Pad(std::string s, int width, bool left) {
  if (width > 0 && static_cast<int>(s.size()) < width) {
    const std::string fill(static_cast<size_t>(width) - s.size(), ' ');
    s = left ? s + fill : fill + s;
  }
  return s;
}

std::string FormatInteger(const FormatArg& a, char type, int prec) {
  std::string digits;
  bool negative = false;
  if (type == 'd') {
    const int64_t v = a.AsInt();
    negative = v < 0;
    // Negating as unsigned lets the lowest int64 value print, where a signed negation would
    // overflow.
    digits = std::to_string(negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v));
  } else {
    // A narrow argument is cut to 32 bits, so -1 prints as 4294967295 or FFFFFFFF and not as a
    // 64-bit number.
    const uint64_t bits = a.Wide() ? static_cast<uint64_t>(a.AsInt()) : static_cast<uint32_t>(a.AsInt());
    if (type == 'u') {
      digits = std::to_string(bits);
    } else {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(bits));
      digits = buf;
    }
  }
  // Zeros go in before the sign is added: -42 with precision 5 gives -00042.
  if (prec > static_cast<int>(digits.size()))
    digits.insert(0, static_cast<size_t>(prec) - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

std::string FormatReal(double v, char type, int prec) {
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  if (type == 'e') {
    // For type e the precision counts significant digits, the one before the point included:
    // 1234.5 with precision 4 gives 1.235E+003.
    const int sig = prec < 0 ? 15 : std::max(1, std::min(prec, 18));
    Decimal d = ToDecimal(v);
    KeepDigits(d, sig);
    if (d.digits.find_first_not_of('0') == std::string::npos) d.exp10 = 1;
    const int e = d.exp10 - 1;
    std::string out = v < 0 ? "-" : "";
    out += d.digits[0];
    if (sig > 1) {
      out += '.';
      // Takes a fixed count, because a carry leaves one digit too many: 9.996 to three digits
      // becomes 1000 and prints as 1.00E+001.
      out.append(d.digits, 1, static_cast<size_t>(sig) - 1);
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "E%c%03d", e < 0 ? '-' : '+', std::abs(e));
    return out + buf;
  }
  const int decimals = prec < 0 ? 2 : std::min(prec, 18);
  std::string intPart, frac;
  FixedDigits(v, decimals, intPart, frac);
  if (type == 'n') intPart = Group(intPart);
  // A value that rounds to zero loses its minus: -0.004 prints as 0.00.
  std::string out = (v < 0 && !AllZero(intPart, frac)) ? "-" : "";
  out += intPart;
  if (decimals > 0) out += "." + frac;
  return out;
}

}  // namespace

// Each placeholder is %, an optional minus for left alignment, width, .precision and a type letter
// in either case. Arguments are used up in order, so "%5.1f" with 3.14159 gives 3.1 behind two
// spaces.
std::string FormatList(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string out;
  auto next = args.begin();
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i++];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i < format.size() && format[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    bool left = false;
    int width = 0, prec = -1;
    if (i < format.size() && format[i] == '-') {
      left = true;
      ++i;
    }
    while (i < format.size() && format[i] >= '0' && format[i] <= '9')
      width = width * 10 + (format[i++] - '0');
    if (i < format.size() && format[i] == '.') {
      ++i;
      prec = 0;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9')
        prec = prec * 10 + (format[i++] - '0');
    }
    // A placeholder cut off by the end of the format adds nothing.
    if (i >= format.size()) break;
    char type = format[i++];
    if (type >= 'A' && type <= 'Z') type = static_cast<char>(type - 'A' + 'a');
    // Without an argument left the placeholder vanishes, and the text after it still follows.
    if (next == args.end()) continue;
    const FormatArg& a = *next++;
    std::string piece;
    // An argument of the wrong kind leaves piece empty but is used up all the same, so later
    // placeholders keep their arguments and the width is still filled with spaces.
    switch (type) {
      case 'd':
      case 'u':
      case 'x':
        if (a.kind() == FormatArg::Kind::Int) piece = FormatInteger(a, type, prec);
        break;
      case 's':
        if (a.kind() == FormatArg::Kind::Text) {
          piece = std::string(a.AsText());
          if (prec >= 0 && static_cast<int>(piece.size()) > prec) piece.resize(static_cast<size_t>(prec));
        }
        break;
      case 'f':
      case 'n':
      case 'e':
        if (a.kind() == FormatArg::Kind::Float)
          piece = FormatReal(a.AsFloat(), type, prec);
        else if (a.kind() == FormatArg::Kind::Int)
          piece = FormatReal(static_cast<double>(a.AsInt()), type, prec);
        break;
      default:
        break;
    }
    out += Pad(piece, width, left);
  }
  return out;
}

// ---- FormatFloat -----------------------------------------------------------------------------

namespace {

// A semicolon inside quotes does not split. The last push runs for an empty pattern too, so
// callers can rely on sections[0].
std::vector<std::string_view> SplitSections(std::string_view pattern) {
  std::vector<std::string_view> sections;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(pattern.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(pattern.substr(start));
  return sections;
}

// Reads the whole pattern first, collecting literal text and digit limits, and only then rounds
// and assembles the number.
std::string FormatSection(std::string_view section, double absValue, bool withSign) {
  std::string prefix, suffix;
  int intPlaces = 0, minInt = 0, minDec = 0, maxDec = 0;
  bool seenPoint = false, grouping = false, seenDigit = false, seenZero = false;
  char quote = 0;
  for (const char c : section) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        (seenDigit ? suffix : prefix) += c;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '0' || c == '#') {
      seenDigit = true;
      suffix.clear();  // text between placeholders is not kept
      if (seenPoint) {
        ++maxDec;
        // The last 0 after the point sets the minimum, and all placeholders together the maximum:
        // 0.0# shows one or two decimals.
        if (c == '0') minDec = maxDec;
      } else {
        ++intPlaces;
        if (c == '0') seenZero = true;
        // From the first 0 on, every integer place is required, a # included: 0## needs three
        // digits, ##0 one.
        if (seenZero) ++minInt;
      }
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else if (c == ',') {
      grouping = true;
    } else {
      (seenDigit ? suffix : prefix) += c;
    }
  }
  if (!seenDigit) return prefix;
  std::string intPart, frac;
  FixedDigits(absValue, maxDec, intPart, frac);
  while (static_cast<int>(frac.size()) > minDec && frac.back() == '0') frac.pop_back();
  const bool zero = AllZero(intPart, frac);
  // Without a required integer place the lone 0 goes: 0.5 through #.## gives .5.
  if (intPart == "0" && minInt == 0) intPart.clear();
  if (static_cast<int>(intPart.size()) < minInt)
    intPart.insert(0, static_cast<size_t>(minInt) - intPart.size(), '0');
  // Follows the zero padding so that the added zeros are grouped too: 5 through 0,000 becomes
  // 0005, then 0,005.
  if (grouping) intPart = Group(intPart);
  std::string out = prefix;
  if (withSign && !zero) out += '-';
  out += intPart;
  if (!frac.empty()) out += "." + frac;
  return out + suffix;
}

}  // namespace

// Sections are for positive, negative and zero values. The negative section gets no minus of its
// own, since its text is expected to show the sign: -2.5 through "0.0;(0.0)" gives (2.5). With one
// section the minus is added.
std::string FormatFloat(std::string_view pattern, double value) {
  const std::vector<std::string_view> sections = SplitSections(pattern);
  if (value == 0 && sections.size() >= 3) return FormatSection(sections[2], 0, false);
  if (value < 0 && sections.size() >= 2) return FormatSection(sections[1], -value, false);
  return FormatSection(sections[0], std::fabs(value), value < 0);
}

// ---- Rounding --------------------------------------------------------------------------------

namespace {
// Outside data can hold any double; out of range saturates and NaN gives 0 instead of undefined casts.
int64_t ToInt64(double x) {
  if (std::isnan(x)) return 0;
  // This literal is stored as 2 to the 63rd, the first value that no longer fits, so the test must
  // include equality.
  if (x >= 9223372036854775807.0) return INT64_MAX;
  if (x <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(x);
}
}  // namespace

// In the default mode 2.5 gives 2 and 3.5 gives 4.
int64_t Round(double x) {
  return ToInt64(std::nearbyint(x));
}
// The cast drops the fraction towards zero: -2.7 gives -2, where Floor gives -3.
int64_t Trunc(double x) {
  return ToInt64(x);
}
int64_t Floor(double x) {
  return ToInt64(std::floor(x));
}
int64_t Ceil(double x) {
  return ToInt64(std::ceil(x));
}

// ---- Date and time ---------------------------------------------------------------------------

namespace {
// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithms).
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day at the end; January and February belong
  // to the year before.
  y -= m <= 2;
  // Subtracting 399 makes the division round down for negative years as well.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, y is 1969, era 4, yoe 369 and doy 306, so doe is 135080; 584388 + 135080 -
  // 719468 = 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month 0 is March here, so 10 and 11 are January and February and the calendar year is one
  // higher.
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Constant, so dates built while other files start up (static constants) already count from 1899.
constexpr int64_t kEpochFrom1970 = DaysFromCivil(1899, 12, 30);

// Whole days and milliseconds of the day; the time of day of a negative value is its |fraction|.
// Values from outside are held to 0001-01-01 .. 9999-12-31 (NaN reads as the epoch).
void SplitDateTime(double dt, int64_t& days, int64_t& ms) {
  if (std::isnan(dt)) dt = 0;
  // The upper limit stops short of midnight: its fraction comes to 86399999 ms, so the rounding
  // below cannot carry into the year 10000.
  dt = std::clamp(dt, MinDateTime, 2958465.99999999);
  days = static_cast<int64_t>(dt);
  // For -1.25 this gives day -1 and 0.25 of a day, which is 06:00 on 1899-12-29.
  ms = static_cast<int64_t>(std::llround(std::fabs(dt - static_cast<double>(days)) * MSecsPerDay));
  // Rounding can reach a full day: 1.999999999 rounds to 86400000 ms and becomes day 2 at 0 ms.
  // Negative values carry the other way.
  if (ms >= 86400000) {
    ms -= 86400000;
    days += dt < 0 ? -1 : 1;
  }
}
}  // namespace

bool IsDateTime(double Value) {
  return Value > FirstDateTime && Value < EndDateTime;  // false for NaN
}

// Reads the eight bytes as a double and gives 0 for a value outside the accepted range, NaN
// included.
double DateTimeFromBits(uint64_t Bits) {
  const double value = std::bit_cast<double>(Bits);
  return IsDateTime(value) ? value : 0;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // With 0 days for a bad month, TryEncodeDate rejects every day in it without a month check of
  // its own.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Leaves date untouched on failure. 1900-01-01 gives 2, counted from 1899-12-30.
bool TryEncodeDate(int year, int month, int day, double& date) {
  if (year < 1 || year > 9999 || day < 1 || day > DaysInMonth(year, month)) return false;
  date = static_cast<double>(DaysFromCivil(year, month, day) - kEpochFrom1970);
  return true;
}

// An invalid date gives 0, the same as 1899-12-30; callers that must tell them apart need
// TryEncodeDate.
double EncodeDate(int year, int month, int day) {
  double d = 0;
  return TryEncodeDate(year, month, day, d) ? d : 0;
}

// Parts are not checked and simply add up, so 90 minutes count as an hour and a half. Noon gives
// 0.5.
double EncodeTime(int hour, int minute, int second, int msec) {
  return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / MSecsPerDay;
}

void DecodeDate(double dateTime, int& year, int& month, int& day) {
  int64_t days, ms;
  SplitDateTime(dateTime, days, ms);
  CivilFromDays(days + kEpochFrom1970, year, month, day);
}

void DecodeTime(double dateTime, int& hour, int& minute, int& second, int& msec) {
  int64_t days, ms;
  SplitDateTime(dateTime, days, ms);
  msec = static_cast<int>(ms % 1000);
  second = static_cast<int>(ms / 1000 % 60);
  minute = static_cast<int>(ms / 60000 % 60);
  hour = static_cast<int>(ms / 3600000);
}

// Returns 1 for Sunday to 7 for Saturday. The second remainder keeps days before the epoch
// positive: day -8 gives -2, then 5, and returns 6, a Friday.
int DayOfWeek(double dateTime) {
  int64_t days, ms;
  SplitDateTime(dateTime, days, ms);
  // 1899-12-30 was a Saturday.
  return static_cast<int>(((days + 6) % 7 + 7) % 7) + 1;
}

namespace {
// Month and day names of the Traditional Chinese locale, read as Big5.
constexpr const char* kMonthNames[12] = {"一月", "二月", "三月", "四月", "五月",   "六月",
                                         "七月", "八月", "九月", "十月", "十一月", "十二月"};
constexpr const char* kLongDayNames[7] = {"星期日", "星期一", "星期二", "星期三",
                                          "星期四", "星期五", "星期六"};
constexpr const char* kShortDayNames[7] = {"週日", "週一", "週二", "週三", "週四", "週五", "週六"};
constexpr const char* kAm = "上午";
constexpr const char* kPm = "下午";

// Only s is lowered, so what has to be given in lower case.
bool StartsWithNoCase(std::string_view s, size_t at, std::string_view what) {
  if (at + what.size() > s.size()) return false;
  for (size_t i = 0; i < what.size(); ++i) {
    char c = s[at + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != what[i]) return false;
  }
  return true;
}

// The hour is on the 12-hour clock when the next 'a' after it (outside quotes, before another
// hour) starts a marker; a marker before the hour does not count.
bool TwelveHourAfter(std::string_view p, size_t from) {
  char quote = 0;
  for (size_t i = from; i < p.size(); ++i) {
    const char c = p[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == 'a' || c == 'A') {
      return StartsWithNoCase(p, i, "am/pm") || StartsWithNoCase(p, i, "a/p") ||
             StartsWithNoCase(p, i, "ampm");
    } else if (c == 'h' || c == 'H') {
      return false;
    }
  }
  return false;
}

std::string Num(int v, int digits) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(digits) - s.size(), '0');
  return s;
}
}  // namespace

std::string FormatDateTime(std::string_view p, double dateTime) {
  int year, month, day, hour, minute, second, msec;
  DecodeDate(dateTime, year, month, day);
  DecodeTime(dateTime, hour, minute, second, msec);
  const int weekday = DayOfWeek(dateTime) - 1;
  std::string out;
  // Decides what m means: minutes straight after an hour, otherwise the month.
  bool afterHour = false;
  bool twelve = false;
  size_t i = 0;
  while (i < p.size()) {
    const char c = p[i];
    const char lc = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    size_t run = 1;
    while (i + run < p.size() && (p[i + run] == c || p[i + run] == (lc == c ? c - 'a' + 'A' : lc))) ++run;
    if (c == '"' || c == '\'') {
      // Quoted text is copied as it stands, up to the end if the quote is not closed. The continue
      // skips the afterHour update, so in hh"-"mm the mm still means minutes.
      const size_t close = p.find(c, i + 1);
      const size_t end = close == std::string_view::npos ? p.size() : close;
      out += p.substr(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    bool keepHour = false;
    switch (lc) {
      case 'y':
        out += run <= 2 ? Num(year % 100, 2) : Num(year, 4);
        break;
      case 'm':
        if (afterHour)
          out += Num(minute, run >= 2 ? 2 : 1);
        else if (run <= 2)
          out += Num(month, static_cast<int>(run));
        else
          out += B5(kMonthNames[month - 1]);
        break;
      case 'd':
        if (run <= 2)
          out += Num(day, static_cast<int>(run));
        else if (run == 3)
          out += B5(kShortDayNames[weekday]);
        else if (run == 4)
          out += B5(kLongDayNames[weekday]);
        else
          out += Num(year, 4) + "/" + Num(month, 1) + "/" + Num(day, 1);
        break;
      case 'h': {
        // The marker stands after the hour in the pattern, so it has to be looked for before the
        // hour is written.
        twelve = TwelveHourAfter(p, i + run);
        int h = hour;
        // Hours 0 and 12 both show as 12, and 13 as 1.
        if (twelve) h = hour % 12 == 0 ? 12 : hour % 12;
        out += Num(h, run >= 2 ? 2 : 1);
        keepHour = true;
        break;
      }
      case 'n':
        out += Num(minute, run >= 2 ? 2 : 1);
        break;
      case 's':
        out += Num(second, run >= 2 ? 2 : 1);
        break;
      case 'z':
        out += Num(msec, run >= 3 ? 3 : 1);
        break;
      case 't':
        out += Num(hour, 1) + ":" + Num(minute, 2) + (run >= 2 ? ":" + Num(second, 2) : "");
        break;
      case 'a':
        if (StartsWithNoCase(p, i, "ampm")) {
          out += B5(hour < 12 ? kAm : kPm);
          // run counted just the repeated a; setting it to the marker's length makes the loop step
          // over the rest of it.
          run = 4;
        } else if (StartsWithNoCase(p, i, "am/pm")) {
          const bool upper = p[i] == 'A';
          out += hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
          run = 5;
        } else if (StartsWithNoCase(p, i, "a/p")) {
          const bool upper = p[i] == 'A';
          out += hour < 12 ? (upper ? "A" : "a") : (upper ? "P" : "p");
          run = 3;
        } else {
          out.append(run, c);
        }
        break;
      default:
        out.append(run, c);
        // Separators between the hour and the minutes keep "m" meaning minutes.
        keepHour = afterHour && (c == ':' || c == ' ');
        break;
    }
    // Cleared by other fields, so the m after minutes or seconds is the month again.
    afterHour = keepHour;
    i += run;
  }
  return out;
}

// Gives empty text where FormatDateTime would show a clamped date.
std::string FormatKnownDate(std::string_view pattern, double dateTime) {
  return IsDateTime(dateTime) ? FormatDateTime(pattern, dateTime) : std::string();
}

// ---- Strings ---------------------------------------------------------------------------------

int Pos(std::string_view sub, std::string_view s) {
  // An empty search text counts as not found.
  if (sub.empty()) return 0;
  const size_t at = s.find(sub);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string Copy(std::string_view s, int index, int count) {
  // Raising the index does not shorten count, and a count past the end stops at the end:
  // ("abcdef", 3, 2) gives cd, ("abcdef", 5, 9) gives ef.
  if (index < 1) index = 1;
  if (count <= 0 || index > static_cast<int>(s.size())) return {};
  return std::string(s.substr(static_cast<size_t>(index) - 1, static_cast<size_t>(count)));
}

void Delete(std::string& s, int index, int count) {
  // Unlike Copy, an index below 1 deletes nothing.
  if (index < 1 || index > static_cast<int>(s.size()) || count <= 0) return;
  s.erase(static_cast<size_t>(index) - 1, static_cast<size_t>(count));
}

void Insert(std::string_view sub, std::string& s, int index) {
  if (index < 1) index = 1;
  // One past the last byte means append. std::string::insert throws beyond that, so larger indexes
  // are held to it.
  if (index > static_cast<int>(s.size()) + 1) index = static_cast<int>(s.size()) + 1;
  s.insert(static_cast<size_t>(index) - 1, sub);
}

namespace {
std::string MapAscii(std::string_view s, char from, char to, int delta) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(out[i]);
    // The second byte of a Big5 character can have the value of an ASCII letter, and changing it
    // would make another character, so the pair is skipped whole.
    if (IsBig5Lead(c) && i + 1 < out.size()) {
      ++i;
    } else if (out[i] >= from && out[i] <= to) {
      out[i] = static_cast<char>(out[i] + delta);
    }
  }
  return out;
}
}  // namespace

std::string AnsiUpperCase(std::string_view s) {
  return MapAscii(s, 'a', 'z', 'A' - 'a');
}
std::string AnsiLowerCase(std::string_view s) {
  return MapAscii(s, 'A', 'Z', 'a' - 'A');
}

// Takes both LF and CR LF. Blank lines are kept, but a final line break adds no empty line, and
// empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

int AnsiPos(std::string_view sub, std::string_view s) {
  if (sub.empty()) return 0;
  for (size_t i = 0; i + sub.size() <= s.size();) {
    if (s.compare(i, sub.size(), sub) == 0) return static_cast<int>(i) + 1;
    // Steps over whole characters, so a match cannot begin on the second byte of a Big5 pair, as
    // it could with Pos. The result still counts bytes.
    i += (IsBig5Lead(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
  }
  return 0;
}

// ---- Random ----------------------------------------------------------------------------------

namespace {
class LinearRandom final : public RandomSource {
 public:
  uint32_t NextBits() override {
    // Unsigned arithmetic wraps at 32 bits, which the sequence relies on: seed 0 gives 1, then
    // 0x08088406.
    seed = seed * 0x08088405u + 1u;
    return seed;
  }
  uint32_t seed = 0;
};

LinearRandom gDefaultRandom;
RandomSource* gRandom = &gDefaultRandom;
}  // namespace

// Null brings back the built-in generator. The source is not owned and must outlive its use here.
void InstallRandomSource(RandomSource* source) {
  gRandom = source ? source : &gDefaultRandom;
}

// Seeds the built-in generator, even while another source is installed.
void Randomize() {
  RandSeed(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void RandSeed(uint32_t seed) {
  gDefaultRandom.seed = seed;
}

int32_t Random(int32_t range) {
  if (range <= 0) return 0;
  // The high half of the 64-bit product lies in 0 to range - 1: bits 0x80000000 with range 10 give
  // 5. A range of 0 or less returns above without using up a number.
  return static_cast<int32_t>((static_cast<uint64_t>(gRandom->NextBits()) * static_cast<uint32_t>(range)) >>
                              32);
}

double RandomFloat() {
  // Dividing by 2 to the 32nd keeps the result at 0 or more and below 1.
  return gRandom->NextBits() / 4294967296.0;
}

}  // namespace rtl
