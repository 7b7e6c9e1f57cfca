#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The run-time behaviour the game's rules were written against: Delphi-style formatting, rounding,
// date-time values (days since 1899-12-30, fraction = time of day), 1-based string positions,
// Big5-aware casing and search, and the random source. One place, so every caller agrees.
namespace rtl {

// ---- Format ----------------------------------------------------------------------------------

// One argument of Format: a whole number, a floating-point number or a text.
class FormatArg {
 public:
  enum class Kind { Int, Float, Text };

  template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
  FormatArg(T v) : kind_(Kind::Int), int_(v), wide_(sizeof(T) > 4) {}
  template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T>, int> = 0>
  FormatArg(T v) : kind_(Kind::Int), int_(static_cast<int64_t>(v)), wide_(sizeof(T) > 4) {}
  FormatArg(bool v) : kind_(Kind::Int), int_(v ? 1 : 0) {}
  FormatArg(double v) : kind_(Kind::Float), float_(v) {}
  FormatArg(float v) : kind_(Kind::Float), float_(v) {}
  FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
  FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
  FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}

  Kind kind() const { return kind_; }
  int64_t AsInt() const { return int_; }
  bool Wide() const { return wide_; }
  double AsFloat() const { return float_; }
  std::string_view AsText() const { return text_; }

 private:
  Kind kind_;
  int64_t int_ = 0;
  bool wide_ = false;
  double float_ = 0;
  std::string_view text_;
};

// Directives: %[-][width][.precision]type, type one of d u x s f n e (either case), and %%.
// %d/%u/%x: precision is the least number of digits (zero-filled), %x is upper-case hex of the
// 32-bit pattern. %s: precision is the most bytes taken. %f/%n: precision is the decimals
// (default 2), halves rounded away from zero; %n adds thousands separators. %e: precision is the
// significant digits (default 15). A directive without an argument, or with an argument of another
// kind (a text for %d), produces nothing.
std::string FormatList(std::string_view format, std::initializer_list<FormatArg> args);

// By value: an argument may be a field of a packed record, which a reference must not bind to.
template <class... Args>
std::string Format(std::string_view format, Args... args) {
  return FormatList(format, {FormatArg(args)...});
}

// Pattern of digit placeholders: '0' (digit always shown), '#' (digit when significant), '.'
// (decimal point), ',' (thousands grouping); text in quotes and other characters are copied.
// Up to three sections "positive;negative;zero". Halves are rounded away from zero.
std::string FormatFloat(std::string_view pattern, double value);

// ---- Rounding --------------------------------------------------------------------------------

// Out-of-range values saturate; NaN gives 0.
int64_t Round(double x);  // nearest integer, halves to the even neighbour
int64_t Trunc(double x);  // towards zero
int64_t Floor(double x);  // towards minus infinity
int64_t Ceil(double x);   // towards plus infinity

// ---- Date and time ---------------------------------------------------------------------------

constexpr double MSecsPerDay = 86400000.0;

// The span of a date-time: 0001-01-01 00:00 up to, not including, 10000-01-01.
constexpr double MinDateTime = -693593.0;
constexpr double EndDateTime = 2958466.0;

// What a date is, for the clock and every date from outside: more than one day after the epoch
// (0 and the days around it are how "no date" is written) and before 10000-01-01; never NaN.
constexpr double FirstDateTime = 1.0;
bool IsDateTime(double Value);
// The one reading of a date-time from outside data (8 little-endian bytes as a double): anything
// else than a date-time reads as 0, no date, so every count of days or seconds from it stays in
// range.
double DateTimeFromBits(uint64_t Bits);
// The date formatted, or "" when it is no date: a line naming a date the client does not have
// leaves the date out.
std::string FormatKnownDate(std::string_view pattern, double dateTime);

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
// Day number of a calendar date counted from 1899-12-30; false for an invalid date (years 1..9999).
bool TryEncodeDate(int year, int month, int day, double& date);
double EncodeDate(int year, int month, int day);                // 0 for an invalid date
double EncodeTime(int hour, int minute, int second, int msec);  // fraction of a day
void DecodeDate(double dateTime, int& year, int& month, int& day);
void DecodeTime(double dateTime, int& hour, int& minute, int& second, int& msec);
int DayOfWeek(double dateTime);  // 1 = Sunday .. 7 = Saturday

// Patterns: y yy yyyy, m mm mmm mmmm (minutes right after h/hh), d dd ddd dddd, h hh, n nn, s ss,
// z zzz, ampm (上午/下午), am/pm, a/p (an hour before them is on the 12-hour clock), / and :, text in
// single or double quotes copied as is. Month and day names are Big5.
std::string FormatDateTime(std::string_view pattern, double dateTime);

// ---- Strings with 1-based positions ----------------------------------------------------------

// Position of the first occurrence of sub in s counted from 1; 0 when absent or sub is empty.
int Pos(std::string_view sub, std::string_view s);
// count bytes from 1-based index; an index below 1 counts as 1, past the end gives "".
std::string Copy(std::string_view s, int index, int count);
void Delete(std::string& s, int index, int count);
void Insert(std::string_view sub, std::string& s, int index);

// Big5 text: a byte 0x81..0xFE starts a two-byte character whose second byte may look like ASCII.
inline bool IsBig5Lead(unsigned char c) {
  return c >= 0x81 && c <= 0xFE;
}
// Upper/lower-cases the ASCII letters only, never the second byte of a Big5 character.
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);
// Like Pos, but only matches that start on a character boundary.
int AnsiPos(std::string_view sub, std::string_view s);

// A text file's lines, as TStringList reads them: split at LF, a CR before it dropped, no empty
// last line for a final LF.
std::vector<std::string> SplitLines(std::string_view text);

// ---- Random ----------------------------------------------------------------------------------

// Source of 32 random bits. The default is the classic linear congruential generator seeded by
// Randomize; tests install their own.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual uint32_t NextBits() = 0;
};

void InstallRandomSource(RandomSource* source);  // nullptr restores the default
void Randomize();                                // seeds the default from the clock
void RandSeed(uint32_t seed);                    // seeds the default
int32_t Random(int32_t range);                   // 0..range-1; 0 for range <= 0
double RandomFloat();                            // [0, 1)

}  // namespace rtl
