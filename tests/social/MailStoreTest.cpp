// The mail store: 18/1, the send results, the unread count and the two box files.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "ChatFixture.h"
#include "social/LH_MailManage.h"
#include "social/LH_MailSelectList.h"

using namespace social_test;

namespace {

// Runs the mail store against a temporary folder. RevNewMail parses 18/1, filters the mails into
// box 0, saves the box, refreshes the list in the relationship window and plays a sound. Box 1
// holds sent mail, and each box has its own file named after the accepted player name. Hooks
// supply the folder and the name and record the sounds, so a test can follow one mail from packet
// to memory, disk and window. Separate store objects reading the same files show what really
// reached the disk.
class MailStore : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    social_seams::ShellHooks.PlayerSubfolder = [this](const std::string& sub) {
      // The subfolder is created on request, so the store can open a file in the returned path
      // straight away.
      std::filesystem::create_directories(folder.path() / sub);
      return (folder.path() / sub).string();
    };
    social_seams::ShellHooks.AcceptedName = [] { return std::string("Me"); };
    WidgetHooks.PlayEffect = [this](const std::string& file) { sounds.push_back(file); };
    LH_MailManage = std::make_unique<TLH_MailManage>();
    mail = LH_MailManage.get();
    MR_FriendForm->SelectTab(1);
  }
  void TearDown() override {
    LH_MailManage.reset();
    ChatTest::TearDown();
  }
  int32_t Listed() const { return MR_FriendForm->MailList->LineCount(); }
  static std::string Mail(double date, const std::string& sender, const std::string& subject,
                          const std::string& body, uint8_t kind) {
    // Mail layout: four bytes, the date as a double, a length byte and the sender, a length byte
    // and the subject, a 16-bit length and the body, then the kind byte. Only the body can be
    // longer than 255 bytes.
    std::string m(4, '\0');
    char d[8];
    std::memcpy(d, &date, 8);
    m.append(d, 8);
    m += char(sender.size()) + sender + char(subject.size()) + subject + Le16(uint16_t(body.size())) + body;
    return m + char(kind);
  }
  std::filesystem::path File(int box) const {
    return folder.path() / "Mail" / TLH_MailManage::BoxFileName("Me", box);
  }
  TLH_MailManage* mail = nullptr;
};

TEST_F(MailStore, NewMailIsCheckedSavedListedAndHeard) {
  // The blacklist is filled from index 1, so a count of 1 covers entry 1 and not entry 0.
  MR_FriendForm->Blacklist[1] = {9, "Pest"};
  MR_FriendForm->BlacklistCount = 1;
  // Of the four mails, Pest's is dropped by the blacklist and Bo's because its date is 0. Ann and
  // Cy remain, and Ann's empty subject is replaced by the untitled text.
  mail->RevNewMail(std::string("\x01\x04", 2) + Mail(46000, "Ann", "", "hello", 1) +
                   Mail(46000, "Pest", "s", "b", 0) + Mail(0, "Bo", "s", "b", 0) +
                   Mail(46001, "Cy", "hi", "yo", 0));
  ASSERT_EQ(mail->Box(0).size(), 2u);
  EXPECT_EQ(mail->Box(0)[0].Subject, B5("無標題"));
  EXPECT_EQ(mail->Box(0)[0].Kind, 1);
  EXPECT_EQ(mail->UnreadCount(), 2);
  EXPECT_TRUE(std::filesystem::exists(File(0)));
  EXPECT_EQ(Listed(), 2);
  // Clearing the list first proves that the empty message rebuilds it; otherwise the two old rows
  // would satisfy the check.
  MR_FriendForm->MailList->Clear();
  mail->RevNewMail(std::string("\x01\x00", 2));  // nothing new: still saved, listed and heard
  EXPECT_EQ(Listed(), 2);
  EXPECT_EQ(sounds, (std::vector<std::string>{"sound\\WA0021.ogg", "sound\\WA0021.ogg"}));
}

TEST_F(MailStore, AMailThatRunsPastTheEndEndsTheMessage) {
  const std::string cut = Mail(46001, "Cy", "hi", "yo", 0);
  // The count promises three mails, but the second lacks its last three bytes. Parsing stops
  // there, the complete first mail is kept, and the sound still plays once.
  mail->RevNewMail(std::string("\x01\x03", 2) + Mail(46000, "Ann", "a", "b", 0) +
                   cut.substr(0, cut.size() - 3));
  EXPECT_EQ(mail->Box(0).size(), 1u);
  EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(MailStore, BoxesRoundTripThroughTheirFiles) {
  mail->RevNewMail(std::string("\x01\x02", 2) + Mail(46000, "Ann", "one", std::string(600, 'x'), 0) +
                   Mail(46000.5, "Bo", "two", "b", 2));
  mail->MarkRead(1);
  mail->AddMail(1, rMailRecord{45999, "Cy", "Re:one", "ok", 0, 1});
  mail->Changed[1] = true;
  mail->SaveMailBoxes();
  // A fresh store has no mail in memory, so what it holds after loading came from the files. The
  // 600-byte body comes back as 500 bytes.
  TLH_MailManage again;
  again.LoadMailBoxes();
  ASSERT_EQ(again.Box(0).size(), 2u);
  EXPECT_EQ(again.Box(0)[0].Body, std::string(500, 'x'));
  EXPECT_EQ(again.Box(0)[1].Read, 1);
  EXPECT_EQ(again.Box(0)[1].Kind, 2);
  ASSERT_EQ(again.Box(1).size(), 1u);
  EXPECT_EQ(again.Box(1)[0].Subject, "Re:one");
  EXPECT_EQ(again.UnreadCount(), 1);
  again.DeleteMail(1, 0);  // the last sent mail: its file goes
  EXPECT_FALSE(std::filesystem::exists(File(1)));
  // Box 1 is empty by now, so index 5 is out of range and the call must do nothing.
  again.DeleteMail(1, 5);
}

TEST_F(MailStore, AHandMadeFileReadsWithItsChecks) {
  const auto entry = [](const rMailRecord& m) {
    const std::string plain = m.Encode();
    uLongf size = compressBound(uLong(plain.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
              uLong(plain.size()), Z_DEFAULT_COMPRESSION);
    // compressBound gives an upper limit, so the buffer is cut to the real compressed size before
    // the length is written in front of it.
    packed.resize(size);
    return Le32(int32_t(packed.size())) + packed;
  };
  const std::string head = Le32(20080313);
  const double now = 46000.5;
  // The header promises four entries. The zero length is skipped without ending the read, so Bo's
  // mail after it is still found. The length of 100 has no data behind it and ends the read,
  // leaving two mails.
  std::string bytes =
      head + Le32(4) + entry({99999, "Ann", "", "b", 0, 1}) + Le32(0) + entry({46000, "Bo", "s", "b", 0, 0});
  mail->ReadBoxFile(0, bytes + Le32(100), now);  // the last length runs past the file
  ASSERT_EQ(mail->Box(0).size(), 2u);
  EXPECT_DOUBLE_EQ(mail->Box(0)[0].Date, now);  // a date after now reads as now
  EXPECT_EQ(mail->Box(0)[0].Subject, B5("無標題"));
  EXPECT_EQ(mail->UnreadCount(), 1);

  TLH_MailManage big;
  // All 600 bytes are present here, but they are not a zlib stream, so no mail comes out of them.
  big.ReadBoxFile(0, head + Le32(1) + Le32(600) + std::string(600, 'z'), now);
  EXPECT_TRUE(big.Box(0).empty());
  std::filesystem::create_directories(folder.path() / "Mail");
  // The temporary stream closes at the end of this statement, so the bytes are on disk before
  // LoadMailBoxes reads them. The entry has a length and no data, the box stays empty, and saving
  // an empty box removes its file.
  std::ofstream(File(0), std::ios::binary) << head + Le32(1) + Le32(600);
  TLH_MailManage fromDisk;
  fromDisk.LoadMailBoxes();
  EXPECT_TRUE(fromDisk.Box(0).empty());
  fromDisk.SaveMailBoxes();
  EXPECT_FALSE(std::filesystem::exists(File(0)));
}

TEST_F(MailStore, SendResultsShowTheirNotices) {
  mail->RevSendResult(std::string("\x02\x04", 2));
  mail->RevSendResult(std::string("\x06\x09", 2));
  // One notice for two calls: the 02 04 result shows the daily limit text, and the 06 09 result
  // shows nothing.
  EXPECT_EQ(boxes, (std::vector<std::string>{B5("今日可寄送信件已達上限") + ",5000"}));
}

TEST_F(MailStore, NothingIsWrittenWithoutAnAcceptedName) {
  // Without a name there is no file name to save under. The mail must still be kept in memory, so
  // receiving and saving are checked separately.
  social_seams::ShellHooks.AcceptedName = nullptr;
  mail->RevNewMail(std::string("\x01\x01", 2) + Mail(46000, "Ann", "a", "b", 0));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Mail" / TLH_MailManage::BoxFileName("", 0)));
  EXPECT_EQ(mail->Box(0).size(), 1u);
}

}  // namespace
