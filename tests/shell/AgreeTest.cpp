/*
 * Checks the agreement text loader against temporary folders, then drives the agreement window
 * inside a started client. The window tests share the fixture's folder, whose config.ini carries
 * the acceptance from one start to the next. Server list downloads are counted through a hook in
 * the global GameFormSeams, which is set after StartUp so that only the acceptance can raise the
 * count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "runtime/Big5Text.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "shell/GameFormTable.h"
#include "shell/ft_Agree.h"
#include "support/ShellFixture.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"

namespace {

using testsupport::ShellFixture;
using testsupport::TempFolder;

// XOR with one byte undoes itself, so the loader gets the plain text back by applying the same
// key.
std::string Scrambled(std::string text, uint8_t key) {
  for (char& c : text) c = static_cast<char>(c ^ key);
  return text;
}

// A scrambled file that exists wins even when it is empty: the last case has a usable plain file
// and still expects no lines.
TEST(AgreementText, ComesFromTheScrambledFileFirstWithBlankLinesDropped) {
  const uint8_t key = TAgreeSettings{}.Key;
  struct Case {
    const char* what;
    const char* scrambled;  // nullptr: no such file
    const char* plain;
    std::vector<std::string> lines;
  } cases[] = {
      {"both files", "one\r\n\r\ntwo\r\n", "plain\r\n", {"one", "two"}},
      {"plain only", nullptr, "a\n\n\nb\r\n\r\n", {"a", "b"}},
      {"neither", nullptr, nullptr, {}},
      {"three bytes", "abc", nullptr, {"abc"}},
      {"empty scrambled file", "", "plain\r\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    // The test is on the pointer, so "" writes an empty file while nullptr writes none.
    if (c.scrambled) folder.WriteFile("txt/Agree1.dat", Scrambled(c.scrambled, key));
    if (c.plain) folder.WriteFile("txt/Agree.txt", c.plain);
    EXPECT_EQ(LoadAgreementLines(folder.Path(), {}), c.lines);
  }
}

TEST(AgreementText, AnUnreadableScrambledFileGivesNoLinesAndLeavesNothingBehind) {
  TempFolder folder;
  // The path exists but cannot be read as a file, which must not count as missing: the plain text
  // is not used instead.
  std::filesystem::create_directories(folder.Path() + "txt/Agree1.dat");  // no regular file
  folder.WriteFile("txt/Agree.txt", "plain\r\n");
  EXPECT_TRUE(LoadAgreementLines(folder.Path(), {}).empty());
  // The two entries are the ones made above; a third would be a leftover of the failed load.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path() + "txt"),
                          std::filesystem::directory_iterator{}),
            2);
}

class Agreement : public ShellFixture {
 protected:
  void TearDown() override {
    // The hooks capture counters local to a test body, so they are dropped before the fixture
    // shuts the client down.
    GameFormSeams = TGameFormSeams{};
    ShellFixture::TearDown();
  }
  std::string SavedReadAgree() {
    return platform::ReadIniValue(folder.Path() + "config.ini", "System", "ReadAgree");
  }
};

TEST_F(Agreement, TheFirstStartShowsItsLinesAndTheSecondSkipsIt) {
  folder.WriteFile("txt/Agree.txt", "first\r\n\r\nsecond\r\n");
  int downloads = 0;
  StartUp();
  ASSERT_TRUE(ft_Agree);
  EXPECT_TRUE(ft_Agree->Visible);
  EXPECT_EQ(ft_Agree->BodyMemo->Lines, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(ft_Agree->TitleMemo->Width, 64);  // 8 bytes of title
  EXPECT_EQ(ft_Agree->TitleMemo->Lines.size(), 1u) << "the title is never wrapped";
  // The title is centred in the 450 pixel window: (450 - 64) / 2 = 193.
  EXPECT_EQ(ft_Agree->TitleMemo->X, (450 - 64) / 2);
  // The 450 x 300 window is cut from the dialog frame's 242 x 242 cell, not read past its edges.
  EXPECT_EQ(
      (std::vector<int32_t>{ft_Agree->Width, ft_Agree->Height, ft_Agree->SrcWidth, ft_Agree->SrcHeight}),
      (std::vector<int32_t>{450, 300, 242, 242}));

  GameFormSeams.StartServerListDownload = [&] { ++downloads; };
  ft_Agree->AcceptButton->OnLeftUp();
  EXPECT_FALSE(ft_Agree->Visible);
  EXPECT_EQ(downloads, 1);
  EXPECT_EQ(SavedReadAgree(), "1");

  // Assigning alone would build the second form while the first still lived, so the old one goes
  // first. The folder stays, and with it the saved ReadAgree.
  form.reset();
  form = std::make_unique<TForm1>(*platform);
  StartUp();
  EXPECT_FALSE(ft_Agree->Visible);
}

TEST_F(Agreement, AFirstClickRightAfterAMoveAccepts) {
  StartUp();
  form->DXTimer1Timer();  // the last pass looked at (0, 0)
  int downloads = 0;
  GameFormSeams.StartServerListDownload = [&] { ++downloads; };
  ft_Agree->AcceptButton->PixelHit = false;  // the fixture has no button picture
  const TPoint at = ft_Agree->AcceptButton->GetAbsolutePos();
  platform::InputEvent event;
  event.x = at.X + ft_Agree->AcceptButton->Width / 2;
  event.y = at.Y + ft_Agree->AcceptButton->Height / 2;
  // Move, press and release within one tick, as a quick first click comes.
  for (const auto kind :
       {platform::EventKind::MouseMove, platform::EventKind::MouseDown, platform::EventKind::MouseUp}) {
    // No timer pass runs between the three events, so the press cannot count on a pass having seen
    // the pointer over the button.
    event.kind = kind;
    form->HandleEvent(event);
  }
  form->DXTimer1Timer();
  EXPECT_FALSE(ft_Agree->Visible);
  EXPECT_EQ(downloads, 1);
}

TEST_F(Agreement, AcceptingOutsideTheServerChoiceOnlyRecordsIt) {
  StartUp();
  int downloads = 0;
  GameFormSeams.StartServerListDownload = [&] { ++downloads; };
  FCtrl->MovieState = 2;
  ft_Agree->Accept();
  EXPECT_EQ(downloads, 0);
  EXPECT_EQ(ConfigManage->ReadAgree, 1);
  EXPECT_FALSE(ft_Agree->Visible);
}

TEST_F(Agreement, LeavingEndsTheProgramWithoutRecordingIt) {
  StartUp();
  ft_Agree->LeaveButton->OnLeftUp();
  EXPECT_TRUE(form->Closed());
  // A missing entry and a stored 0 both pass; only a recorded acceptance fails.
  EXPECT_NE(SavedReadAgree(), "1");
}

}  // namespace
