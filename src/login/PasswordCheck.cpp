/*
 * Checks the four fields of the password form and returns the first fault, or nothing when they
 * pass. Empty fields are looked for first, then lengths, then the comparisons between fields.
 */
#include "login/PasswordCheck.h"

#include <cctype>

namespace {

constexpr int kPassword = 0;
constexpr int kCode = 2;

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter for bytes above 127: tolower has no defined result for a negative char.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<TPasswordFault> CheckPasswords(const std::array<std::string, 4>& f) {
  static constexpr const char* kEmpty[4] = {"設定密碼欄未輸入", "確認密碼欄未輸入", "設定暗碼欄未輸入",
                                            "確認暗碼欄未輸入"};
  for (int i = 0; i < 4; ++i) {
    if (f[i].empty()) return TPasswordFault{i, kEmpty[i]};
  }
  // The pair (password, code), then (password again, code again).
  for (int pair = 0; pair < 2; ++pair) {
    // Pair 0 is fields 0 and 2, pair 1 is fields 1 and 3. Lengths of 4 to 12 bytes pass, and a
    // fault in a repeated field puts the focus on field 0 or 2.
    const std::string& first = f[pair];
    const std::string& second = f[pair + 2];
    if (first.size() <= 3) return TPasswordFault{kPassword, "必須四個字以上"};
    if (second.size() <= 3) return TPasswordFault{kCode, "必須四個字以上"};
    if (first.size() >= 13) return TPasswordFault{kPassword, "必須十二個字以下"};
    if (second.size() >= 13) return TPasswordFault{kCode, "必須十二個字以下"};
  }
  if (f[0] != f[1]) return TPasswordFault{kPassword, "兩組密碼不相同"};
  if (f[2] != f[3]) return TPasswordFault{kCode, "兩組暗碼不相同"};
  if (SameIgnoringCase(f[0], f[2])) return TPasswordFault{kCode, "密碼與暗碼不可設置相同"};
  return std::nullopt;
}
