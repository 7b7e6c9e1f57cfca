// The server's disconnect reasons: status lines, buttons, the side effects of single codes, the
// acknowledgement and the transition.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ReplyFixture.h"
#include "net/DisconnectReasons.h"
#include "shell/FCtrl.h"
#include "shell/ReplyWiring.h"
#include "shell/SharedUtils.h"
#include "support/PeerReplies.h"
#include "support/ShellFixture.h"

namespace {

using testsupport::DisconnectReason;

// Nothing is added to the shared reply fixture; the separate name gives these tests their own
// suite. Receive feeds one message in, calls holds the recorded calls in order and sent holds what
// went out.
class DisconnectReasons : public ReplyFixture {};

// Each row compares the complete call list, so an extra call or a swapped step fails just like a
// wrong text.
TEST_F(DisconnectReasons, StatusLineAndButtonsFollowTheCode) {
  struct Case {
    uint8_t code;
    int count;
    // The id can change the text for the same code: code 20 gives "20:伺服器異常斷線" to ids 5 and 7, but
    // the bare "斷線:20" to 17 and 1000. Code 64 reads the same for 7 and 1000.
    int32_t playerId;
    const char* line;  // UTF-8
    const char* buttons;
  };
  const Case cases[] = {
      {39, -1, 1000, "255:與Server連線中斷", "SetNoticeButtons(0,1)"},
      {65, -1, 1000, "255:與Server連線中斷", "SetNoticeButtons(0,1)"},
      {0, -1, 1000, "255:與Server連線中斷", "SetNoticeButtons(0,1)"},
      {20, -1, 1000, "斷線:20", "SetNoticeButtons(0,1)"},
      {20, -1, 7, "20:伺服器異常斷線", "SetNoticeButtons(0,1)"},
      {20, -1, 5, "20:伺服器異常斷線", "SetNoticeButtons(0,1)"},
      {20, -1, 17, "斷線:20", "SetNoticeButtons(0,1)"},
      {64, -1, 1000, "64:請重新登入後再試", "SetNoticeButtons(1,1)"},
      {64, -1, 7, "64:請重新登入後再試", "SetNoticeButtons(1,1)"},
      {99, -1, 1000, "斷線:99", "SetNoticeButtons(0,1)"},
      {99, -1, 7, "99:斷線:99", "SetNoticeButtons(0,1)"},
      {17, -1, 1000, "17:版本不符,請關閉應用程式,下線更新檔案", "SetNoticeButtons(0,1)"},
      {19, -1, 1000, "19:重覆登入斷線", "SetNoticeButtons(1,1)"},
      {2, -1, 1000, "斷線:2", "SetNoticeButtons(1,1)"},
      {62, -1, 1000, "62:切換分流連線過久,請重新登入", "SetNoticeButtons(1,1)"},
      {98, 3, 1000, nullptr, "LayoutReconnectNotice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << int{c.code} << " player " << c.playerId);
    calls.clear();
    sent.clear();
    localId = c.playerId;
    Receive(DisconnectReason(c.code, c.count));
    // Codes 39, 65 and 0 share one notice and are reported as 255, in the SetNoticeCode call as
    // well as in the text.
    const int code = c.code == 39 || c.code == 65 || c.code == 0 ? 255 : c.code;
    // A null line marks the row for code 98. Its text is taken from Reason itself, so that row
    // checks the "98:" prefix and the order of the calls, while the wording is pinned in the next
    // test.
    const std::string line = c.line ? B5(c.line) : "98:" + TDisconnectReasons::Reason(98, 3).Text;
    std::vector<std::string> expected{"SetNoticeCode(" + std::to_string(code) + ")",
                                      "SetDisconnectText(" + line + ")",
                                      "ClearNoticeMemo",
                                      "AddNoticeLine(" + line + ")",
                                      c.buttons,
                                      "SetSafeLock(0)",
                                      "ShowNotice",
                                      "StartTransition(1)"};
    // Index 4 is the place of the button call, so ClearLineSwitch is expected after AddNoticeLine
    // and before the buttons.
    if (c.code == 62) expected.insert(expected.begin() + 4, "ClearLineSwitch");
    EXPECT_EQ(calls, expected);
    // The length is given explicitly because the answer is a zero byte; a plain literal would end
    // before it and compare as an empty string.
    EXPECT_EQ(sent, std::vector<std::string>{std::string(1, '\0')}) << "the single byte 00";
  }
}

TEST_F(DisconnectReasons, TheFloodReasonNamesItsCountAndAMissingCountReadsZero) {
  EXPECT_EQ(
      TDisconnectReasons::Reason(98, 3).Text,
      B5("伺服器偵測此帳號因短時間傳送過多封包導致判定異常斷線(3次)，為避免影響遊戲功能，請您切勿開啟其他程式"
         "影響伺服器運作，感謝你的配合！"));
  // No count is passed here, and the text then says 0次. Only the beginning of the line is given to
  // Called.
  Receive(DisconnectReason(98));
  EXPECT_TRUE(Called("AddNoticeLine(98:" + B5("伺服器偵測此帳號因短時間傳送過多封包導致判定異常斷線(0次)")));
  // The flood reason lays out its notice with LayoutReconnectNotice in place of the two button
  // flags.
  EXPECT_FALSE(Called("SetNoticeButtons"));
}

TEST_F(DisconnectReasons, TheAddressRefusalShowsOnlyTheIpNotice) {
  Receive(DisconnectReason(16));
  EXPECT_EQ(calls.back(), "ShowIpHint");
  EXPECT_FALSE(Called("ShowNotice"));
  EXPECT_FALSE(Called("SetSafeLock"));
  EXPECT_FALSE(Called("StartTransition"));
  EXPECT_TRUE(sent.empty()) << "no 0/0";
}

TEST_F(DisconnectReasons, ADeletedCharacterLosesItsFolderBeforeTheNotice) {
  playerFolder = "User\\Group\\Hero";
  Receive(DisconnectReason(15));
  // Five calls are enough to show the order: the folder is deleted and its stored path cleared
  // before the first notice call, SetNoticeCode(15).
  const std::vector<std::string> head(calls.begin(), calls.begin() + 5);
  EXPECT_EQ(head, (std::vector<std::string>{"ResetAutoPlay", "ClearRelationData",
                                            "DeleteToRecycleBin(User\\Group\\Hero)", "ClearPlayerFolder",
                                            "SetNoticeCode(15)"}));
  EXPECT_TRUE(Called("AddNoticeLine(15:" + B5("刪除成功,請重新開始") + ")"));
  EXPECT_TRUE(Called("SetNoticeButtons(1,1)"));

  calls.clear();
  playerFolder.clear();  // the own record never formed it
  Receive(DisconnectReason(15));
  EXPECT_FALSE(Called("DeleteToRecycleBin"));
}

// The shell's side: the folder and the auto-play file go to the trash, and only inside "User".
class DisconnectFolderDeletion : public ::testing::Test {
 protected:
  // The earlier program folder is kept first, because SetProgramFolder changes it for the whole
  // process. XDG_DATA_HOME is moved into the temporary folder so that an XDG trash lands there and
  // not in the trash of whoever runs the tests. The seams are reset before they are wired, since
  // the reverse order would undo the wiring.
  void SetUp() override {
    previous = ProgramFolder();
    root = folder.Path();
    SetProgramFolder(root);
    setenv("XDG_DATA_HOME", (root + ".xdg").c_str(), 1);
    FCtrl = std::make_unique<TFCtrl>();
    reply_seams::ResetAll();
    WireReplySeams();
    connect = std::make_unique<TFConnect>();
  }
  // The connection and the seams go before FCtrl, because a wired disconnect reads and clears
  // FCtrl->UserFolder.
  void TearDown() override {
    connect.reset();
    reply_seams::ResetAll();
    FCtrl.reset();
    unsetenv("XDG_DATA_HOME");
    SetProgramFolder(previous);
  }
  // symlink_status looks at the link itself, so a link counts as present whatever has become of
  // its target. The path is simply appended, which needs root to end with a separator.
  bool Exists(const std::string& relative) const {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(root + relative, ec));
  }

  testsupport::TempFolder folder;
  std::string previous;
  std::string root;
  std::unique_ptr<TFConnect> connect;
};

TEST_F(DisconnectFolderDeletion, OnlyThePlayersOwnFolderGoesAndLinksAreNotFollowed) {
  folder.WriteFile("User/Group/Hero/Cheat.Dat", "x");
  folder.WriteFile("User/Group/Hero/PlayerSetInfo.ini", "x");
  folder.WriteFile("User/Group/Other/PlayerSetInfo.ini", "x");
  folder.WriteFile("Keep/config.ini", "x");
  // The link sits exactly where a player's folder would, so its path passes the name check and the
  // deletion really has to deal with a link.
  std::filesystem::create_directory_symlink(root + "Keep", root + "User/Group/Link");

  FCtrl->UserFolder = "User\\Group\\Hero";
  // Family 0 with the single byte 15 is the reason for a deleted character.
  connect->RevMsg(0, std::string(1, 15));
  EXPECT_FALSE(Exists("User/Group/Hero"));
  EXPECT_TRUE(Exists("User/Group/Other/PlayerSetInfo.ini"));
  // The path is emptied after the deletion, so a second reason 15 would find no folder to remove.
  EXPECT_TRUE(FCtrl->UserFolder.empty());

  // A folder that is a link is moved as the link; what it points to stays.
  FCtrl->UserFolder = "User\\Group\\Link";
  connect->RevMsg(0, std::string(1, 15));
  EXPECT_FALSE(Exists("User/Group/Link"));
  EXPECT_TRUE(Exists("Keep/config.ini"));

  // Nothing but one player's own folder: not outside "User", not a whole group (an empty player name).
  for (const char* path : {"Keep", "", "User\\Group\\", "User\\Group", "User\\Group\\Other\\.."}) {
    // "User\Group\Other\.." has enough parts by count but resolves to the whole group, so ".."
    // must be refused as a name.
    FCtrl->UserFolder = path;
    connect->RevMsg(0, std::string(1, 15));
  }
  EXPECT_TRUE(Exists("Keep/config.ini"));
  EXPECT_TRUE(Exists("User/Group/Other/PlayerSetInfo.ini"));
}

// A valid path has exactly three parts: "User" in either case, then two names that are neither
// empty nor "..".
TEST(PlayerFolderPath, OnlyAFolderTwoNamesBelowUser) {
  // A split by single bytes would cut this character in two: "User\Group\" plus it would end in an
  // empty fourth part and be refused. The split has to step over both bytes of a Big5 character.
  const std::string trail5C = "\xA5\x5C";  // a Big5 character whose trail byte is a backslash
  const std::pair<std::string, bool> cases[] = {
      {"User\\Group\\Hero", true},
      {"user\\g\\h", true},
      {"User\\Group\\" + trail5C, true},
      {"User\\" + trail5C + "\\h", true},
      {"User\\Group\\", false},
      {"User\\Group", false},
      {"User\\\\Hero", false},
      {"User\\Group\\..", false},
      {"User\\Group\\Hero\\x", false},
      {"Keep\\Group\\Hero", false},
      {"", false},
      {"User\\" + trail5C, false},
  };
  for (const auto& [path, ok] : cases) EXPECT_EQ(IsPlayerFolderPath(path), ok) << path;
}

TEST_F(DisconnectFolderDeletion, TheAutoPlayResetRemovesOnlyItsFile) {
  folder.WriteFile("User/Group/Hero/Cheat.Dat", "x");
  folder.WriteFile("User/Group/Hero/PlayerSetInfo.ini", "x");
  RemoveAutoPlaySettings("User\\Group\\Hero");
  EXPECT_FALSE(Exists("User/Group/Hero/Cheat.Dat"));
  EXPECT_TRUE(Exists("User/Group/Hero/PlayerSetInfo.ini"));
  folder.WriteFile("Cheat.Dat", "x");
  // With an empty folder name the file name alone would point at Cheat.Dat in the program folder,
  // so the call must do nothing.
  RemoveAutoPlaySettings("");
  EXPECT_TRUE(Exists("Cheat.Dat"));
}

}  // namespace
