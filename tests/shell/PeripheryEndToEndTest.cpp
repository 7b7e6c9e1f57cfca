// The periphery windows in the started client: the game server's item warning reaches the hint
// window through the form's own socket and tick, a click in the skin chooser gives the windows the
// second skin's pictures and colour, and the routes and the reset reach the hint window and strip.
#include <gtest/gtest.h>

#include <string>

#include "characters/Player.h"
#include "net/FConnect.h"
#include "net/NetFixture.h"
#include "platform/Events.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/GameLink.h"
#include "shell/ResetToLogin.h"
#include "support/GameServerPeer.h"
#include "support/PictureFixtures.h"
#include "support/ShellFixture.h"
#include "widgets/LH_MarQueeForm.h"
#include "widgets/LH_Prompt.h"
#include "widgets/PeripheryHooks.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_SkinSelectForm.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

class PeripheryEndToEnd : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    folder.WriteFile("config.ini", "[System]\r\nReadAgree=1\r\n");
  }
  void Mouse(platform::EventKind kind, int x, int y) {
    platform::InputEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.button = platform::MouseButton::Left;
    form->HandleEvent(event);
    form->DXTimer1Timer();
  }
};

TEST_F(PeripheryEndToEnd, TheServersItemWarningShowsInTheHintWindow) {
  StartUp();
  testsupport::GameServerPeer peer;
  SendGate = 1;
  form->GameLink.Open("127.0.0.1", peer.Port());
  ASSERT_TRUE(PumpUntil([&] { return FCtrl->Connected == 1; }));
  ASSERT_TRUE(peer.Server().WaitForAccepted(1));
  FCtrl->LoginAccepted = 1;  // the warning is for a player the server has let in
  peer.SendFrame(std::string("\x17\x7C", 2));
  ASSERT_TRUE(PumpUntil([&] { return form->GameLink.RevQueue.size() == 1; }));
  form->DXTimer1Timer();
  ASSERT_TRUE(PromptWindow);
  EXPECT_TRUE(PromptWindow->Visible);
  EXPECT_EQ(PromptWindow->ShownTitle, B5("物品異常"));
  std::string text;
  for (const std::string& line : PromptWindow->TextLines()) text += line;
  EXPECT_EQ(text, B5("親愛的玩家您好，因您目前正持有異常之物品，請儘速連絡客服處理相關事宜！"));
  EXPECT_FALSE(PromptWindow->GoButton->Visible);
  SendGate = 0;
}

TEST_F(PeripheryEndToEnd, ChoosingTheSecondSkinRepaintsTheWindows) {
  // Two skins whose "dot" picture differs: red in the first, blue in the second.
  const auto dot = [this](const std::string& path, pictures_test::Rgb colour) {
    const pictures_test::Bytes bmp = pictures_test::MakeBmp24(1, 1, {colour});
    folder.WriteFile(path, std::string(bmp.begin(), bmp.end()));
  };
  dot("menu/skins/red/dot.bmp", {255, 0, 0});
  dot("menu/skins/blue/dot.bmp", {0, 0, 255});
  folder.WriteFile("menu/skins2/Skins.Flst",
                   "Red\r\n10\r\nmenu\\skins\\red\\\r\nBlue\r\n2016\r\nmenu\\skins\\blue\\\r\n");
  StartUp();
  ASSERT_TRUE(SkinChooser);
  EXPECT_EQ(SkinChooser->SkinCount(), 2);
  EXPECT_EQ(NoticeBox->TextColor, 10u) << "the first skin is applied at start-up";
  const int dotPicture = Se_CachePicDB->FindPicture("dot");
  uint16_t pixel = 0;
  const rSurface16 one{1, 1, 2, 2, &pixel, 1};
  Se_CachePicDB->DrawTo(dotPicture, 0, 0, &one);
  EXPECT_EQ(pixel, 0xF800);

  SkinChooser->Show();
  const TPoint list = SkinChooser->NameList->GetAbsolutePos();
  Mouse(platform::EventKind::MouseMove, list.X + 20, list.Y + 25);
  Mouse(platform::EventKind::MouseDown, list.X + 20, list.Y + 25);
  Mouse(platform::EventKind::MouseUp, list.X + 20, list.Y + 25);
  EXPECT_EQ(SkinChooser->CurrentSkin, 1);
  EXPECT_EQ(NoticeBox->TextColor, 2016u);
  EXPECT_EQ(PromptWindow->TextColor, 2016u);
  Se_CachePicDB->DrawTo(dotPicture, 0, 0, &one);
  EXPECT_EQ(pixel, 0x001F) << "the second skin's picture";
}

TEST_F(PeripheryEndToEnd, WarningsMissionMarksAndTheResetReachTheWindows) {
  StartUp();
  FConnect->RevMsg(15, std::string(1, '\x26'));
  EXPECT_EQ(PromptWindow->ShownTitle, B5("武將異常"));
  FConnect->RevMsg(23, std::string(1, '\x7C'));
  EXPECT_EQ(PromptWindow->QueuedCount(), 1);

  // A prompt deferred until level 3 shows after the next mission mark once the player is there.
  std::string record(237, '\0');
  record[0] = 3;
  record[5] = 2;
  record.replace(6, 2, "up");
  PeripheryHooks.PromptCount = [] { return 1u; };
  PeripheryHooks.PromptRecord = [record](uint32_t) { return record; };
  FCtrl->InWorld = 1;
  Player->Level = 1;
  FConnect->RevMsg(5, std::string(1, '\x04'));
  ASSERT_EQ(PromptWindow->Deferred.size(), 1u);
  Player->Level = 3;
  FConnect->RevMsg(24, std::string("\x05\x01\x00\x01", 4));
  EXPECT_TRUE(PromptWindow->Deferred.empty());
  EXPECT_EQ(PromptWindow->QueuedCount(), 2);

  MarqueeStrip->AddText("news", 0x00FFF551);
  ResetClientToLogin(1);  // the automatic re-login: the strip is cleared too
  EXPECT_EQ(PromptWindow->QueuedCount(), 0);
  EXPECT_EQ(MarqueeStrip->EntryCount(), 0);
}

}  // namespace
