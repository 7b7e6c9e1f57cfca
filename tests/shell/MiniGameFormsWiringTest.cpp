// The small mini-game windows wired into the started client: their rising notices are black on a
// white outline, as the window's own texts are.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "characters/Player.h"
#include "minigames/CL_FNpcExtExpForm.h"
#include "minigames/CL_Gather.h"
#include "runtime/Big5Text.h"
#include "support/ShellFixture.h"
#include "widgets/CY_MsgFlash.h"

namespace {

using testsupport::ShellFixture;

class MiniGameFormsWiring : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    ASSERT_TRUE(Player && MsgFlash && CL_Gather);
  }
};

TEST_F(MiniGameFormsWiring, RisingNoticesAreBlackOnAWhiteOutline) {
  const struct {
    const char* who;
    std::function<void()> notice;
    const char* text;
  } cases[] = {
      {"gathering without a tool", [] { CL_Gather->TryStart(); }, "必須選擇採集工具"},
      {"kill counts", [] { ExtExpHooks.RisingNotice(B5("武將系統綁定不能養成")); }, "武將系統綁定不能養成"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    MsgFlash->Messages.clear();
    ASSERT_NO_FATAL_FAILURE(c.notice());
    ASSERT_EQ(MsgFlash->Messages.size(), 1u);
    const rMsgFlash& line = MsgFlash->Messages.back();
    EXPECT_EQ(line.Text, B5(c.text));
    EXPECT_EQ(line.FontSize, 16);
    EXPECT_EQ(line.Color, 0u);
    EXPECT_EQ(line.OutlineColor, 0xFFFFFFu);
  }
}

}  // namespace
