/*
 * Checks the real-name form, turns its texts into the record to send, and supplies the play-time
 * notices. Numbers pass through one parser that yields 0 for bad text, so a non-numeric date
 * simply fails the date test. The check must pass before the record is built, because the
 * conversion narrows the numbers without testing them again.
 */
#include "login/LegalNameCheck.h"

#include <charconv>

#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"

namespace {

constexpr size_t kIdLength = 18;

bool IsDate(int year, int month, int day) {
  double date = 0;
  return rtl::TryEncodeDate(year, month, day, date);
}

}  // namespace

int ParseNumberOrZero(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed: "12a", an empty text and an overflowing number all give 0,
  // while "02" gives 2.
  return ec == std::errc() && ptr == end ? value : 0;
}

std::string_view CheckLegalName(const TLegalNameInput& in) {
  if (in.Name.empty()) return "請輸入真實姓名";
  const int year = ParseNumberOrZero(in.Year);
  const int month = ParseNumberOrZero(in.Month);
  const int day = ParseNumberOrZero(in.Day);
  if (!IsDate(year, month, day)) return "請輸入正確的出生年月日";
  const std::string& id = in.IdNumber;
  if (id.size() != kIdLength) return "請輸入正確的身份字號";
  for (size_t i = 0; i + 1 < kIdLength; ++i) {  // the last one is a check character
    if (id[i] < '0' || id[i] > '9') return "請輸入正確的身份字號";
  }
  const std::string_view digits(id);
  // The birth date fills positions 6 to 13 as year, month and day: 19900215 there gives 1990, 2
  // and 15.
  const int idYear = ParseNumberOrZero(digits.substr(6, 4));
  const int idMonth = ParseNumberOrZero(digits.substr(10, 2));
  const int idDay = ParseNumberOrZero(digits.substr(12, 2));
  // Numbers are compared, not texts, so a typed month "2" matches "02" in the ID.
  if (!IsDate(idYear, idMonth, idDay) || idYear != year || idMonth != month || idDay != day) {
    return "請輸入正確的身份字號或出生年月日";
  }
  return {};
}

TLegalNameData LegalNameData(const TLegalNameInput& in) {
  TLegalNameData d;
  d.Name = in.Name;
  // After a passed check the year equals four digits of the ID, at most 9999, so it fits 16 bits.
  d.BirthYear = static_cast<uint16_t>(ParseNumberOrZero(in.Year));
  d.BirthMonth = static_cast<uint8_t>(ParseNumberOrZero(in.Month));
  d.BirthDay = static_cast<uint8_t>(ParseNumberOrZero(in.Day));
  d.IdNumber = in.IdNumber;
  return d;
}

std::string OnlineTimeText(uint8_t kind, uint16_t hours) {
  switch (kind) {
    case 1:
      // From 3 hours on the notice also advises a rest; at 2 it only states the time.
      return hours > 2 ? rtl::Format(B5("您累計在線時間已滿 %d 小時，請您下線休息，做適當身體活動"),
                                     static_cast<int>(hours))
                       : rtl::Format(B5("您累計在線時間已滿 %d 小時"), static_cast<int>(hours));
    case 2:
      return B5(
          "您已經進入疲勞遊戲時間，您的遊戲收益將降為正常值的50％，為了您的健康，請儘快下線休息，"
          "做適當身體活動，合理安排學習生活");
    case 3:
      return B5(
          "您已進入不健康遊戲時間，為了您的健康，請您立即下線休息。如不下線，您的身體將受到損害，"
          "您的收益已降為零，直到您的累計下線時間滿5小時後，才能恢復正常");
    default:
      return {};
  }
}
