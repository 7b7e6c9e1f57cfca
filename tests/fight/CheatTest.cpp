/*
 * Exercises the auto-play settings record and the window that edits it. The first tests work on
 * TCheatSettings alone: its file layout, its 19-byte block for the server and its tolerance of odd
 * files. The fixture then builds a TCL_Cheat over a temporary folder and replaces its outside
 * effects with hooks that note sends and messages, so a test can follow one action from a click,
 * toggle or server payload to the Running flag, the saved file and the log. Hooks, Player and
 * Memo1 are globals, which is why each test sets them up and clears them again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "fight/CL_Cheat.h"
#include "fight/CL_CheatPages.h"
#include "fight/FightField.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "support/Bytes.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/CL_ListBox.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/LH_MyScrollButton.h"
#include "widgets/Se_Button.h"
#include "widgets/WidgetHooks.h"

namespace {

using testsupport::Bytes;

// The header the client writes, then the four sections.
std::string Header(uint8_t Length, uint16_t S1, uint16_t S2, uint16_t S3, uint16_t S4, uint8_t Running) {
  // The whole header is 1 + 4 * 2 + 1 = 10 bytes and is then cut to Length. A Length of 5 keeps
  // the length byte and the first two section sizes, so S3, S4 and Running never reach the file.
  return Bytes().U8(Length).U16(S1).U16(S2).U16(S3).U16(S4).U8(Running).b.substr(0, Length ? Length : 0);
}

// The 132 bytes are the 10-byte header and sections of 13, 41, 64 and 4 bytes, so the sections
// start at 10, 23, 64 and 128.
TEST(CheatSettingsTest, DefaultsAreWrittenAs132BytesInTheirLayout) {
  TCheatSettings s;
  s.SetDefaults();
  const std::string file = s.FileBytes(1);
  ASSERT_EQ(file.size(), 132u);
  EXPECT_EQ(file.substr(0, 10), Header(10, 13, 41, 64, 4, 1));
  const std::string safe = file.substr(10, 13);
  // The length 13 must be given because the text starts with zero bytes; without it the string
  // would end up empty. Bytes 7 to 12 are three pairs of 1 and 30.
  EXPECT_EQ(safe, std::string("\0\0\0\0\0\0\0\x01\x1e\x01\x1e\x01\x1e", 13));
  // The second section holds the same five defaults twice, 19 bytes apart: at file offsets 26 and
  // 45.
  for (const size_t role : {size_t(23 + 3), size_t(23 + 22)})
    EXPECT_EQ(file.substr(role, 5), std::string("\x01\x01\x3c\x01\x3c", 5));
  // The third and fourth sections, 64 + 4 = 68 bytes, start out as zeros.
  EXPECT_EQ(file.substr(64), std::string(68, '\0'));
}

// Each switch gets a value that names its source, 0x10 for the first section, 0x20 and 0x30 for
// the two roles and 0x40 for the VIP bytes, so a swapped pair shows in the comparison. The block
// is 7 + 4 + 4 + 4 = 19 bytes and takes the first section out of order: 2, 3, 0, 1, 4, 11, 12.
TEST(CheatSettingsTest, ServerBlockTakesTheSwitchesInTheServersOrder) {
  TCheatSettings s;
  for (size_t i = 0; i < 13; ++i) s.Safe(i) = uint8_t(0x10 + i);
  for (size_t i = 1; i <= 4; ++i) {
    s.Role(false, i) = uint8_t(0x20 + i);
    s.Role(true, i) = uint8_t(0x30 + i);
  }
  for (size_t i = 0; i < 4; ++i) s.Vip(i) = uint8_t(0x40 + i);
  const std::array<uint8_t, 19> expected{0x12, 0x13, 0x10, 0x11, 0x14, 0x1B, 0x1C, 0x21, 0x22, 0x23,
                                         0x24, 0x31, 0x32, 0x33, 0x34, 0x40, 0x41, 0x42, 0x43};
  EXPECT_EQ(s.ServerBlock(), expected);
}

// Sections sit at fixed places in the settings, 0, 13, 54 and 118, whatever sizes the header
// states. A short section therefore leaves zeros behind it, and the excess of a long one must be
// skipped or the next section would be read from the wrong place.
TEST(CheatSettingsTest, FilesAreReadByTheLengthsTheirHeaderStates) {
  const std::string safe(13, '\x05'), fight(41, '\x06'), fix(64, '\x07'), vip(4, '\x08');
  const struct {
    const char* name;
    std::string file;
    bool readable;
    uint8_t running;
    std::vector<std::pair<size_t, uint8_t>> bytes;  // offset in the settings, value
  } cases[] = {
      {"whole file",
       Header(10, 13, 41, 64, 4, 1) + safe + fight + fix + vip,
       true,
       1,
       {{0, 5}, {12, 5}, {13, 6}, {53, 6}, {54, 7}, {117, 7}, {118, 8}, {121, 8}}},
      {"header longer than 10",
       Header(10, 13, 41, 64, 4, 0).replace(0, 1, "\x0b") + safe + fight + fix + vip,
       false,
       0,
       {}},
      {"five-byte header: later sections stay 0",
       Header(5, 13, 41, 0, 0, 0) + safe + fight,
       true,
       0,
       {{0, 5}, {13, 6}, {54, 0}, {118, 0}}},
      {"short section fills its first bytes",
       Header(10, 2, 0, 0, 1, 0) + "\x09\x09" + "\x0a",
       true,
       0,
       {{0, 9}, {1, 9}, {2, 0}, {118, 10}, {119, 0}}},
      {"long section skips its excess",
       Header(10, 15, 1, 0, 0, 0) + std::string(15, '\x03') + "\x04",
       true,
       0,
       {{12, 3}, {13, 4}, {14, 0}}},
      {"section past the end", Header(10, 13, 41, 64, 4, 0) + safe, false, 0, {}},
      {"empty file", "", false, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TCheatSettings s;
    // Starts at a value no case expects, so a read that leaves the flag alone is caught. The
    // five-byte header has no running byte and must still give 0.
    uint8_t running = 9;
    const auto result = s.Read(c.file, running);
    EXPECT_EQ(result == TCheatSettings::ReadResult::Read, c.readable);
    if (!c.readable) continue;
    EXPECT_EQ(running, c.running);
    for (const auto& [offset, value] : c.bytes) EXPECT_EQ(s.Bytes[offset], value) << offset;
  }
}

// The window over a temporary program folder with the player "User\g\p".
class CheatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenWidth = 800;
    ScreenHeight = 600;
    Memo1.Clear();
    // The process id keeps test processes that run at the same time out of each other's folders.
    root = std::filesystem::temp_directory_path() / ("kv9cheat_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    Player = std::make_unique<TPlayer>();
    Player->SetQuestDone(TCL_Cheat::kQuest, 1);
    CheatHooks.ProgramFolder = [this] { return root.string() + "/"; };
    CheatHooks.PlayerFolder = [] { return std::string("User\\g\\p"); };
    CheatHooks.DeleteSettingsFile = [this] { std::filesystem::remove(File()); };
    // Only the on flag is noted; the contents of the block are checked by the ServerBlock test.
    CheatHooks.SendSettings = [this](bool on, const std::array<uint8_t, 19>&) {
      sent.push_back(on ? "65/1 on" : "65/1 off");
    };
    CheatHooks.SendStopped = [this] { sent.push_back("65/4"); };
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int) { boxes.push_back(text); };
    cheat = std::make_unique<TCL_Cheat>();
  }
  // The window goes first, while its hooks and the player still exist. The hooks capture this
  // fixture, so they must be cleared before it is destroyed.
  void TearDown() override {
    cheat.reset();
    Player.reset();
    FightField.reset();
    CheatHooks = {};
    WidgetHooks.ShowShortMessage = nullptr;
    std::filesystem::remove_all(root);
  }
  std::filesystem::path File() const { return root / "User" / "g" / "p" / "Cheat.Dat"; }
  // The folder is created here because a test may write the file before the window has saved
  // anything.
  void WriteSettings(const std::string& bytes) {
    std::filesystem::create_directories(File().parent_path());
    std::ofstream(File(), std::ios::binary) << bytes;
  }
  // A missing file reads as an empty string, so a size check tells it from a saved one.
  std::string ReadSettings() const {
    std::ifstream in(File(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Returns the live lines of the page, so clearing them empties the log itself.
  std::vector<std::string>& Log() { return cheat->StatisticsPage->Log->LogLines; }

  std::filesystem::path root;
  std::unique_ptr<TCL_Cheat> cheat;
  std::vector<std::string> sent, boxes;
};

// With no file, loading writes the defaults but does not start auto-play.
TEST_F(CheatTest, LoadingSettingsWritesDefaultsOrDropsAnUnreadableFile) {
  cheat->LoadSettings();
  EXPECT_EQ(ReadSettings().size(), 132u);
  EXPECT_EQ(cheat->Settings.Safe(8), 30);
  EXPECT_EQ(cheat->Running, 0);

  // The size is the usual 132 bytes, so the header length of 11 is what makes the file unreadable.
  // It is deleted and not replaced at once, while the settings in memory return to the defaults.
  WriteSettings(std::string(1, '\x0b') + std::string(131, '\x01'));
  cheat->LoadSettings();
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_EQ(cheat->Settings.Safe(8), 30);
  EXPECT_EQ(cheat->Settings.Role(false, TCheatSettings::Mode), 1);
}

TEST_F(CheatTest, ARunningFlagInTheFileStartsAutoPlayUnlessTheSceneRefuses) {
  TCheatSettings s;
  s.SetDefaults();
  WriteSettings(s.FileBytes(1));
  cheat->LoadSettings();
  EXPECT_EQ(cheat->Running, 1);
  EXPECT_EQ(sent.back(), "65/1 on");
  // Byte 9 is the last of the header, the running flag.
  EXPECT_EQ(ReadSettings()[9], 1);

  // The scene is checked even when the toggle would stop auto-play: Running stays 1 and a message
  // is shown. In scene 100 the same call stops it, tells the server and saves the flag as 0.
  Player->SceneNumber = 54860;
  cheat->ToggleRunning();
  EXPECT_EQ(cheat->Running, 1);
  EXPECT_EQ(boxes.back(), B5("此場景不能使用rur"));
  Player->SceneNumber = 100;
  cheat->ToggleRunning();
  EXPECT_EQ(cheat->Running, 0);
  EXPECT_EQ(sent.back(), "65/4");
  EXPECT_EQ(ReadSettings()[9], 0);
}

TEST_F(CheatTest, ServerStopsWriteTheirReasonsLine) {
  const struct {
    uint8_t reason;
    std::string name;
    const char* line;  // nullptr: no line
  } cases[] = {
      {0, "", nullptr},
      {10, "", nullptr},
      {1, "Wolf", "玩家被 Wolf 打死 回城"},
      {2, "Bear", "武將被 Bear 打死 回城"},
      {5, "", "修裝道具用盡, 使用神行卷軸"},
      {9, "", "時間用盡，rur停止"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.reason));
    cheat->Running = 1;
    Log().clear();
    sent.clear();
    Bytes p = Bytes().U8(65).U8(1).U8(c.reason);
    // The name follows the reason with its length in front; reasons without a name end the payload
    // there.
    if (!c.name.empty()) p.U8(int(c.name.size())).Text(c.name);
    cheat->OnServerStop(p.b);
    EXPECT_EQ(cheat->Running, 0);
    // Every reason tried, with or without a log line, is answered by exactly one stop message.
    EXPECT_EQ(sent, std::vector<std::string>{"65/4"});
    if (!c.line) {
      EXPECT_TRUE(Log().empty());
      continue;
    }
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_NE(Log()[0].find(B5(c.line)), std::string::npos) << Log()[0];
  }
  // A name longer than the payload takes what there is and still stops.
  cheat->Running = 1;
  cheat->OnServerStop(Bytes().U8(65).U8(1).U8(1).U8(40).Text("Ox").b);
  EXPECT_EQ(cheat->Running, 0);
  EXPECT_NE(Log().back().find(B5("玩家被 Ox 打死")), std::string::npos);
}

// A use report needs four bytes for its amount and a time report four for its minutes. With two,
// each is dropped and leaves one line in Memo1 instead of touching the log.
TEST_F(CheatTest, ShortReportsAreDroppedAndTimeLeftIsKept) {
  cheat->OnUseReport(Bytes().U8(65).U8(3).U8(4).U8(25).U16(1).b);
  cheat->OnTimeLeft(Bytes().U8(65).U8(4).U16(5).b);
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(Memo1.Lines().size(), 2u);
  cheat->OnUseReport(Bytes().U8(65).U8(3).U8(4).U8(26).U32(1234).b);
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_NE(Log()[0].find(B5("使用血庫(Sp):1234")), std::string::npos);
  cheat->OnTimeLeft(Bytes().U8(65).U8(4).U32(90).b);
  EXPECT_EQ(cheat->RemainMinutes, 90u);
}

TEST_F(CheatTest, TheLogIsTrimmedTenLinesAFrameDownTo150) {
  const struct {
    size_t lines;
    std::vector<size_t> afterEachFrame;
  } cases[] = {{151, {150}}, {170, {160, 150, 150}}, {150, {150}}};
  cheat->Running = 1;
  for (const auto& c : cases) {
    cheat->StatisticsPage->ClearLog();
    for (size_t i = 0; i < c.lines; ++i) cheat->StatisticsPage->Log->AppendLine("x" + std::to_string(i));
    for (const size_t expected : c.afterEachFrame) {
      cheat->MapTick();
      EXPECT_EQ(Log().size(), expected);
    }
    // The newest line survives, so the trimming takes lines from the old end. From 170 lines two
    // frames reach 150 and the third removes nothing.
    EXPECT_EQ(Log().back(), "x" + std::to_string(c.lines - 1));
  }
}

TEST_F(CheatTest, AResetStopsDeletesAndWritesDefaults) {
  cheat->Running = 1;
  cheat->Settings.Safe(8) = 77;
  cheat->SaveSettings();
  cheat->Reset();
  EXPECT_EQ(cheat->Running, 0);
  EXPECT_EQ(cheat->Settings.Safe(8), 30);
  EXPECT_EQ(ReadSettings().size(), 132u);
  // The value 77 was saved just before the reset, so 30 at header 10 + offset 8 proves that the
  // file was written anew.
  EXPECT_EQ(ReadSettings()[10 + 8], 30);
}

TEST_F(CheatTest, AVipBoxSendsEvenWhileStoppedTheGapBoxDoesNot) {
  cheat->LoadDefaults();
  // Drops whatever loading the defaults may have sent, so that only the click is counted.
  sent.clear();
  cheat->VipPage->Boxes[2]->OnLeftUp();
  EXPECT_EQ(sent, std::vector<std::string>{"65/1 off"});
  sent.clear();
  cheat->SafePage->Boxes[5]->OnLeftUp();
  EXPECT_TRUE(sent.empty());
}

// The pass card's date is the auto-play VIP time of 23/135; the VIP privilege days of 23/133 are
// another thing and turn no refill on.
TEST_F(CheatTest, ThePassCardsDateTurnsTheRefillOnAndWarnsWhenItIsCleared) {
  MsgFlash = std::make_unique<TCY_MsgFlash>();
  const struct {
    const char* what;
    double expiry, vipUntil;
    bool refill;
  } cases[] = {
      {"VIP days only", 46000, 0, false},
      {"a pass card", 0, 46000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cheat->LoadDefaults();
    cheat->Settings.Vip(0) = cheat->Settings.Vip(1) = 0;
    Player->ExpiryDate = c.expiry;
    Player->VipUntil = c.vipUntil;
    cheat->EnableVipRefill(true);
    EXPECT_EQ(cheat->Settings.Vip(0), c.refill ? 1 : 0);
    EXPECT_EQ(cheat->Settings.Vip(1), c.refill ? 1 : 0);
    // Set in both cases so that the click clears the box each time; the pass date alone then
    // decides whether the warning appears.
    cheat->Settings.Vip(0) = 1;
    cheat->VipPage->LoadToControls();
    MsgFlash->Messages.clear();
    cheat->VipPage->Boxes[0]->OnLeftUp();
    EXPECT_EQ(MsgFlash->Messages.size(), c.refill ? 1u : 0u) << "the warning on clearing the HP refill";
  }
  MsgFlash.reset();
}

TEST_F(CheatTest, TheNumberListsDropTheirNumbersAndStoreTheChoice) {
  cheat->LoadDefaults();
  const struct {
    TCL_ComboBox* list;
    size_t offset;  // of the stored number in the file
    uint8_t stored;
  } cases[] = {{cheat->SafePage->GapList, 10 + 6, 2},
               {cheat->FightPage->CountCombo, 10 + TCheatSettings::kPlayerRole + TCheatSettings::CountN, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    ASSERT_EQ(c.list->DropButton->X, c.list->Width);
    EXPECT_GT(c.list->DropButton->Width, 0) << "no drop button to click";
    EXPECT_GT(c.list->DropButton->Height, 0);
    c.list->DropButton->OnLeftUp();
    ASSERT_TRUE(c.list->DropList->Visible);
    // Index 2 is the third row, shown as "3" in both lists. The gap list stores the index, 2,
    // while the count list stores the number itself, 3. ItemChosen closes the list and saves the
    // file without a separate save call.
    c.list->DropList->SetItemIndex(2);
    c.list->ItemChosen();
    EXPECT_FALSE(c.list->DropList->Visible);
    EXPECT_EQ(c.list->GetText(), "3");
    EXPECT_EQ(ReadSettings()[c.offset], c.stored);
  }
}

// Each slider's hint is its share of the figure's maximum: the player's HP, the fighting general's
// HP and the general's vitality.
TEST_F(CheatTest, SliderHintsNameTheShareOfTheMaximums) {
  Player->MaxHP = 500;
  auto general = std::make_unique<TFollowNpc>(1901);
  general->Kind = 4;
  general->MaxHP = 300;
  general->MaxVitality = 80;
  Player->Generals[1] = std::move(general);
  TCL_CheatSafe& page = *cheat->SafePage;
  // At 50 % the maximums 500, 300 and 80 give 250, 150 and 40. Slot 0 means no general is
  // fighting, so the general's two hints keep the percentage and lose the figure.
  const struct {
    uint8_t fightingSlot;
    std::string hp, generalHp, vitality;
  } cases[] = {{1, "250(50%)", "150(50%)", "40(50%)"}, {0, "250(50%)", "(50%)", "(50%)"}};
  for (const auto& c : cases) {
    Player->FightingGeneralSlot = c.fightingSlot;
    for (TCheatSlider* s : {&page.HpSlider, &page.GeneralHpSlider, &page.VitalitySlider}) s->Set(50);
    page.UpdateSliderTexts();
    EXPECT_EQ(page.HpSlider.Bar->GetHintText(), c.hp);
    EXPECT_EQ(page.GeneralHpSlider.Bar->GetHintText(), c.generalHp);
    EXPECT_EQ(page.VitalitySlider.Up->GetHintText(), c.vitality);
  }
}

TEST(CheatSafeTest, LowHpIsAtOrBelowTheThresholdByWholeDivision) {
  EXPECT_TRUE(TCL_CheatSafe::HpAtOrBelow(30, 100, 30));
  EXPECT_FALSE(TCL_CheatSafe::HpAtOrBelow(31, 100, 30));
  EXPECT_TRUE(TCL_CheatSafe::HpAtOrBelow(61, 200, 30));  // 30.5 % counts as 30
  // A maximum of 0 counts as not low, and must be caught before it is used as a divisor.
  EXPECT_FALSE(TCL_CheatSafe::HpAtOrBelow(0, 0, 30));
}

}  // namespace
