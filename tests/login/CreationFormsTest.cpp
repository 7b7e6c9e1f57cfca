/*
 * Runs tables of inputs through the checks behind the creation forms. CheckPasswords gives the
 * first fault with the field to focus, or nothing. CheckLegalName gives a fault text that is empty
 * when the input passes, and LegalNameData then turns the typed date into numbers. OnlineTimeText
 * builds the play-time notices.
 */
#include <gtest/gtest.h>

#include <string>

#include "login/LegalNameCheck.h"
#include "login/PasswordCheck.h"
#include "runtime/Big5Text.h"

namespace {

TEST(PasswordCheck, FaultsComeInOrderWithTheirFocus) {
  // The checks run in stages: empty fields, lengths of 4 to 12, equal pairs, then the two
  // passwords against each other ignoring case. A length or mismatch fault points to the first
  // field of its pair, 0 or 2.
  const struct {
    std::array<std::string, 4> fields;
    int focus;
    const char* text;
  } cases[] = {
      {{"", "", "", ""}, 0, "設定密碼欄未輸入"},
      {{"abcd", "", "", ""}, 1, "確認密碼欄未輸入"},
      {{"abcd", "abcd", "", "x"}, 2, "設定暗碼欄未輸入"},
      {{"abcd", "abcd", "wxyz", ""}, 3, "確認暗碼欄未輸入"},
      {{"abc", "abc", "wxyz", "wxyz"}, 0, "必須四個字以上"},
      {{"abcd", "abcd", "wxy", "wxy"}, 2, "必須四個字以上"},
      {{"abcd1234abcde", "abcd", "wxyz", "wxyz"}, 0, "必須十二個字以下"},
      {{"abcd", "abcd", "wxyz1234wxyzw", "wxyz"}, 2, "必須十二個字以下"},
      {{"abcd", "ab", "wxyz", "wxyz"}, 0, "必須四個字以上"},  // the second pair is checked too
      {{"abcd", "abce", "wxyz", "wxyz"}, 0, "兩組密碼不相同"},
      {{"abcd", "abcd", "wxyz", "wxya"}, 2, "兩組暗碼不相同"},
      {{"Secret1", "Secret1", "sECRET1", "sECRET1"}, 2, "密碼與暗碼不可設置相同"},
  };
  for (const auto& c : cases) {
    const auto fault = CheckPasswords(c.fields);
    ASSERT_TRUE(fault.has_value()) << c.text;
    EXPECT_EQ(fault->Field, c.focus) << c.text;
    EXPECT_STREQ(fault->Text, c.text);
  }
  EXPECT_FALSE(CheckPasswords({"abcd", "abcd", "abcd1234abcd", "abcd1234abcd"}).has_value());
}

TEST(LegalNameCheck, DatesAndIdentityNumbers) {
  const std::string id = "11010119900101123X";  // born 1990-01-01, check character X
  // Characters 7 to 14 of the number must equal the typed date, with 1 read as 01. The two
  // accepted numbers differ only in their last character, X and 4.
  const struct {
    TLegalNameInput in;
    std::string_view fault;
  } cases[] = {
      {{"", "1990", "1", "1", id}, "請輸入真實姓名"},
      {{"Li", "1990", "2", "30", id}, "請輸入正確的出生年月日"},
      {{"Li", "1990", "13", "1", id}, "請輸入正確的出生年月日"},
      {{"Li", "abc", "1", "1", id}, "請輸入正確的出生年月日"},
      {{"Li", "1990", "1", "1", id.substr(0, 17)}, "請輸入正確的身份字號"},
      {{"Li", "1990", "1", "1", "1101011990A101123X"}, "請輸入正確的身份字號"},
      {{"Li", "1990", "1", "2", id}, "請輸入正確的身份字號或出生年月日"},
      {{"Li", "1990", "02", "30", "110101199002301234"}, "請輸入正確的出生年月日"},
      {{"Li", "1990", "1", "1", id}, ""},
      {{"Li", "1990", "01", "01", "110101199001011234"}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckLegalName(c.in), c.fault) << c.in.IdNumber;

  const TLegalNameData d = LegalNameData({"Li", "1990", "07", "9", id});
  EXPECT_EQ(d.BirthYear, 1990);
  EXPECT_EQ(d.BirthMonth, 7);
  EXPECT_EQ(d.BirthDay, 9);
  EXPECT_EQ(d.IdNumber, id);
}

TEST(LegalNameCheck, PlayTimeNotices) {
  // The advice to rest is added at 3 hours but not at 2. An unknown kind such as 4 gives an empty
  // text.
  EXPECT_EQ(OnlineTimeText(1, 3), B5("您累計在線時間已滿 3 小時，請您下線休息，做適當身體活動"));
  EXPECT_EQ(OnlineTimeText(1, 2), B5("您累計在線時間已滿 2 小時"));
  EXPECT_EQ(OnlineTimeText(2, 9).find("%d"), std::string::npos);
  EXPECT_FALSE(OnlineTimeText(3, 0).empty());
  EXPECT_TRUE(OnlineTimeText(4, 3).empty());
}

}  // namespace
