/*
 * Converts entries of the client's Big5 text tables to UTF-8 with iconv and compares them with
 * their expected wording. Comparing in UTF-8 keeps the expected texts readable here while the
 * tables hold Big5 bytes. Indexes past the end of a table are checked as well and must give an
 * empty text.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "shell/ConstTables.h"

namespace {

std::string Big5ToUtf8(const std::string& big5) {
  iconv_t cd = iconv_open("UTF-8", "CP950");
  std::string in = big5, out(big5.size() * 4 + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  size_t left = in.size(), room = out.size();
  const size_t rc = iconv(cd, &src, &left, &dst, &room);
  iconv_close(cd);
  // iconv returns -1 for a bad or cut-off sequence; the marker text then shows up in the failed
  // comparison.
  if (rc == static_cast<size_t>(-1)) return "<invalid Big5>";
  // room is what iconv left unused, so the difference is the number of bytes written.
  out.resize(out.size() - room);
  return out;
}

// Texts that mix ASCII with Chinese or hold a line break.
TEST(ConstTablesTest, TextsAreTheBig5OfTheirWording) {
  const struct {
    std::string big5;
    const char* utf8;
  } cases[] = {
      {IpLockGroupNames[1], "第一組IP鎖"},
      {IpLockGroupNames[5], "第五組IP鎖"},
      {ElementNames[6], "?"},
      {ElementDescriptions[4], "風系之人，飄逸絕倫，在出手的速度、\r物理的閃躲上較其他系優秀"},
      {SkillKindNames[14], "恢復HP以及SP"},
      {SkillTargetNames[7], "全體"},
      {TeamHintTexts[3], "活力值 每戰鬥一場武將活力下降，當活力為0時武將攻防減半"},
      {EmoteNames[24], "好慢啊"},
      {ActionNames[9], "站"},
      {SystemMenuHints[15], "關閉後無法看到其他玩家及其武將[F9]"},
      {SystemMenuHints[21], "可以調整音效音量或關閉音效"},
      {SystemMenuHints2[11], "與其他玩家互動的詢問設定"},
      {SystemMenuHints2[12], "玩家不需要登出遊戲可直接切換分流。"},
      {ResourceNames[5], "皮"},
      {OccupationNames[4], "醫者"},
  };
  for (const auto& c : cases) EXPECT_EQ(Big5ToUtf8(c.big5), c.utf8);
  EXPECT_EQ(IpLockGroupNames[0], "");
  EXPECT_EQ(ActionNames[10], "");
  // A number from outside beyond the list reads as the empty text.
  EXPECT_EQ(OccupationNames[5], "");
  EXPECT_EQ(EmoteNames[1000], "");
}

}  // namespace
