// The platform's message boxes draw their text themselves with an installed CJK face, so the
// start-up messages show every character (a window system's own box showed 檔 as an empty box).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/BoxFont.h"
#include "platform/SdlMessageBox.h"

namespace {

using platform::BoxFont;
using platform::MessageBoxLayout;

// The texts the client shows in a platform box at start-up and at the close, and the buttons.
const char* const kStartUpTexts[] = {
    "Mark_TW.dat檔不存在",
    "Talk_TW.dat檔 Size錯誤",
    " <讀Item_TW.dat檔錯誤>",
    "Npc資料檔格式錯誤",
    "Skill_TW.dat 解碼錯誤",
    "遊戲無法啟動，請重新安裝或檢查程式資料夾。\n原因：",
    "遊戲無法載入，請重新安裝或檢查程式資料夾。\n原因：",
    "您的垃圾桶中還有物品，登出後會自動清除！確定結束遊戲?",
    "確定",
    "是",
    "否",
};

// Pixels of the box that are not its background.
int Ink(const std::vector<uint32_t>& pixels, int width, int x0, int y0, int x1, int y1) {
  int ink = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) ink += pixels[size_t(y) * width + x] != 0xF0F0F0;
  return ink;
}

TEST(MessageBoxFont, TheInstalledFaceCoversEveryStartUpMessage) {
  const BoxFont font(16);
  ASSERT_TRUE(font.Ok()) << "no CJK face installed (scripts/setup.sh installs fonts-wqy-zenhei)";
  for (const char* text : kStartUpTexts) EXPECT_TRUE(font.Covers(text)) << text;
  EXPECT_FALSE(font.Covers("\U000F0000")) << "a private-use character has no glyph";
}

TEST(MessageBoxFont, EachCharacterOfAMessageLeavesInkInItsOwnCell) {
  const BoxFont font(16);
  ASSERT_TRUE(font.Ok());
  const std::string text = "Mark_TW.dat檔不存在";
  const MessageBoxLayout layout = MessageBoxLayout::Make(font, text, {"確定"});
  ASSERT_EQ(layout.lines, std::vector<std::string>{text});
  std::vector<uint32_t> pixels;
  layout.Paint(font, pixels, -1);
  ASSERT_EQ(pixels.size(), size_t(layout.width) * layout.height);
  // Walk the line character by character: every one but the spaces inks its own advance.
  int x = layout.textX;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string one = text.substr(i, length);
    i += length;
    const int advance = font.TextWidth(one);
    EXPECT_GT(advance, 0) << one;
    EXPECT_GT(Ink(pixels, layout.width, x, layout.textY, x + advance, layout.textY + font.LineHeight()), 0)
        << one;
    x += advance;
  }
  // The button's caption is drawn inside the button.
  const MessageBoxLayout::Button& ok = layout.buttons.at(0);
  EXPECT_GT(Ink(pixels, layout.width, ok.x + 2, ok.y + 2, ok.x + ok.width - 2, ok.y + ok.height - 2),
            (ok.width - 4) * (ok.height - 4) / 20);
  EXPECT_EQ(layout.ButtonAt(ok.x + 1, ok.y + 1), 0);
  EXPECT_EQ(layout.ButtonAt(ok.x - 1, ok.y), -1);
}

TEST(MessageBoxFont, LongLinesWrapInsideTheBoxAndLineBreaksAreKept) {
  const BoxFont font(16);
  ASSERT_TRUE(font.Ok());
  std::string longLine;
  for (int i = 0; i < 60; ++i) longLine += "檔";
  const MessageBoxLayout layout = MessageBoxLayout::Make(font, "上\n" + longLine, {"是", "否"});
  ASSERT_GE(layout.lines.size(), 3u);
  EXPECT_EQ(layout.lines[0], "上");
  for (const std::string& line : layout.lines) EXPECT_LE(layout.textX + font.TextWidth(line), layout.width);
  ASSERT_EQ(layout.buttons.size(), 2u);
  EXPECT_LT(layout.buttons[0].x + layout.buttons[0].width, layout.buttons[1].x);
  EXPECT_LE(layout.buttons[1].y + layout.buttons[1].height, layout.height);
}

}  // namespace
