/*
 * Tests the challenge windows of message families 77 and 87, from the raw payload to the answer
 * sent back. Challenge builds a payload, Receive passes it through FConnect's routes, and the
 * tests then look at the window, the message box, the pending flag in EventManage and the packets
 * collected in sent. A fake clock fixed at tick 50000 makes the countdowns exact. The objects are
 * globals, so SetUp and TearDown build and release them around each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "map/EventManage.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "render/Surface16.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "shell/GateWiring.h"
#include "shell/MS_AntiBotExForm.h"
#include "shell/SM_AntiBotForm.h"
#include "support/RecordingBox.h"
#include "support/Zlib.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WidgetHooks.h"

namespace {

using testsupport::RecordingBox;

// A challenge payload after the family byte, scrambled as the server does.
std::string Challenge(uint8_t allowed, const std::string& picture, const TAntiBotSettings& s = {}) {
  // Compression comes before scrambling, and the masked length counts the compressed bytes, not
  // the picture's. The four bytes in front are 1, the allowed errors, and the length with its low
  // byte first.
  std::string data = testsupport::Deflate(picture);
  for (char& c : data) c = static_cast<char>(c ^ s.DataKey);
  const uint16_t length = static_cast<uint16_t>(data.size() ^ s.LengthMask);
  return std::string{'\x01', static_cast<char>(allowed), static_cast<char>(length & 0xFF),
                     static_cast<char>(length >> 8)} +
         data;
}

// Neighbouring bytes differ and the pattern repeats only after 256 bytes, so a picture shifted by
// a few bytes would not compare equal.
std::string PictureBytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  return bytes;
}

TEST(ChallengePicture, IsUnmaskedUnscrambledAndInflatedWithinItsBounds) {
  const std::string full = PictureBytes(8192);
  std::string tooLong = Challenge(3, full);
  tooLong.pop_back();  // the length word now promises one byte more than there is
  std::string notZlib = Challenge(3, full);
  // The stream starts at index 4, so index 6 lies just past the two-byte zlib header: the header
  // stays intact and the compressed data is damaged.
  notZlib[6] = static_cast<char>(notZlib[6] ^ 0x55);
  struct Case {
    const char* what;
    std::string payload;
    bool ok;
    std::string expected;  // the start of the picture
  } cases[] = {
      {"whole picture", Challenge(3, full), true, full},
      {"larger picture stops at 8192", Challenge(3, full + "overflow"), true, full},
      {"smaller picture", Challenge(3, "abc"), true, "abc"},
      {"length past the payload", tooLong, false, ""},
      {"damaged stream", notZlib, false, ""},
      {"no length word", std::string("\x01\x03\x00", 3), false, ""},
  };
  // A refused payload leaves allowed at 0 and adds one line to the global Memo1, which is why the
  // memo is cleared for each case. For refused payloads the expected text is empty, so the
  // picture's content is not compared there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Memo1.Clear();
    TChallengePicture picture{};
    uint8_t allowed = 0;
    EXPECT_EQ(ReadChallenge(c.payload, {}, allowed, picture), c.ok);
    EXPECT_EQ(Memo1.Count(), c.ok ? 0u : 1u);
    EXPECT_EQ(allowed, c.ok ? 3 : 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(picture.data()), c.expected.size()), c.expected);
  }
}

class Challenges : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::InstallClock(&clock);
    clock.SetTickCount(50000);
    // FConnect must exist before WireChallenges, which takes it by reference.
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& payload) { sent.push_back(payload); };
    SendGate = 1;
    Se_HInputDevice = std::make_unique<TSe_HInputDevice>();
    WireChallenges(*FConnect);
    SM_AntiBotForm = std::make_unique<TSM_AntiBotForm>();
    MS_AntiBotExForm = std::make_unique<TMS_AntiBotExForm>();
    EventManage = std::make_unique<TEventManage>();
    auto recording = std::make_unique<RecordingBox>();
    // DialogBox takes over ownership, so box is only a view of it and is not valid after TearDown
    // resets DialogBox.
    box = recording.get();
    DialogBox = std::move(recording);
  }
  void TearDown() override {
    FreeGateForms();
    DialogBox.reset();
    EventManage.reset();
    FConnect.reset();
    Se_HInputDevice.reset();
    SendGate = 0;
    // The clock is a member of the fixture, so the global pointer to it must be cleared before the
    // fixture goes away.
    platform::InstallClock(nullptr);
  }
  void Receive(uint8_t family, const std::string& payload) { FConnect->RevMsg(family, payload); }
  // The value goes out with its low byte first: 9999 is 0x270F, so the bytes after the family and
  // the 1 are 0x0F and 0x27.
  static std::string Answer(uint8_t family, uint16_t value) {
    return std::string{static_cast<char>(family), '\x01', static_cast<char>(value & 0xFF),
                       static_cast<char>(value >> 8)};
  }

  platform::FakeClock clock;
  std::vector<std::string> sent;
  RecordingBox* box = nullptr;
};

TEST_F(Challenges, ArriveThroughTheirRoutesAndCountDownFromTheirLengths) {
  Receive(77, Challenge(2, PictureBytes(8192)));
  Receive(87, Challenge(5, PictureBytes(8192)));
  ASSERT_TRUE(SM_AntiBotForm->Visible);
  ASSERT_TRUE(MS_AntiBotExForm->Visible);
  EXPECT_EQ(SM_AntiBotForm->AllowedErrors, 2);
  EXPECT_EQ(MS_AntiBotExForm->AllowedErrors, 5);
  // The last byte is 8191 * 7 + 3 = 57340, which is 252 in one byte; finding it shows that the
  // picture arrived to its end.
  EXPECT_EQ(SM_AntiBotForm->Picture[8191], static_cast<uint8_t>(8191 * 7 + 3));
  EXPECT_TRUE(EventManage->ChallengePending);
  // One millisecond after arrival the windows read 60 and 29, as lengths of 61 and 30 seconds do
  // with the fraction dropped.
  EXPECT_EQ(SM_AntiBotForm->RemainingSeconds(50001), 60);
  EXPECT_EQ(MS_AntiBotExForm->RemainingSeconds(50001), 29);
  EXPECT_EQ(SM_AntiBotForm->RemainingSeconds(50000 + 61000), 0);
  // Long after the end the count stays at 0 instead of going negative or wrapping round.
  EXPECT_EQ(SM_AntiBotForm->RemainingSeconds(50000 + 90000), 0);
}

TEST_F(Challenges, APictureThatDoesNotInflateShowsNothing) {
  std::string payload = Challenge(2, PictureBytes(100));
  // Index 5 is the second byte of the zlib header, which holds its check bits. Flipping bits after
  // the scrambling flips the same bits once the key is taken off again.
  payload[5] = static_cast<char>(payload[5] ^ 0x55);
  Receive(87, payload);
  EXPECT_FALSE(MS_AntiBotExForm->Visible);
  EXPECT_FALSE(EventManage->ChallengePending);
}

TEST_F(Challenges, OnlyAFullCodeIsSent) {
  struct Case {
    const char* typed;
    bool sends;
    uint16_t value;
  } cases[] = {{"12", false, 0}, {"0042", true, 42}, {"9999", true, 9999}};
  // The code is read as a decimal number, so "0042" sends 42. A code that is too short leaves the
  // window open for more typing, while a sent one closes it and empties the editor.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    sent.clear();
    SM_AntiBotForm->Visible = true;
    SM_AntiBotForm->CodeEditor->SetText(c.typed);
    SM_AntiBotForm->SubmitAnswer();
    if (!c.sends) {
      EXPECT_TRUE(sent.empty());
      EXPECT_TRUE(SM_AntiBotForm->Visible);
      continue;
    }
    EXPECT_EQ(sent, (std::vector<std::string>{Answer(77, c.value)}));
    EXPECT_FALSE(SM_AntiBotForm->Visible);
    EXPECT_EQ(SM_AntiBotForm->CodeEditor->Text, "");
  }
}

TEST_F(Challenges, EnterSubmitsAndEscSendsACompleteCodeBeforeHiding) {
  Receive(87, Challenge(2, "pic"));
  EXPECT_EQ(Se_HInputDevice->KeptFocusOf(box), MS_AntiBotExForm->CodeEditor);
  MS_AntiBotExForm->CodeEditor->SetText("0007");
  uint16_t enter = 13;
  MS_AntiBotExForm->CodeEditor->KeyDown(enter, 0);
  EXPECT_EQ(sent, (std::vector<std::string>{Answer(87, 7)}));

  for (const char* typed : {"1234", ""}) {
    SCOPED_TRACE(typed);
    sent.clear();
    MS_AntiBotExForm->Show();
    MS_AntiBotExForm->CodeEditor->SetText(typed);
    MS_AntiBotExForm->Hide();
    EXPECT_FALSE(MS_AntiBotExForm->Visible);
    // Exactly one packet is expected for the full code, so hiding must not send it a second time.
    EXPECT_EQ(sent.size(), *typed ? 1u : 0u);
    if (*typed) {
      EXPECT_EQ(sent[0], Answer(87, 1234));
    }
  }
}

TEST_F(Challenges, ResultsShowTheirTextsAndTheSecondWindowKeepsThePendingFlagOnlyOnAFailure) {
  double penalty = rtl::EncodeDate(2030, 1, 1) + rtl::EncodeTime(12, 0, 0, 0);
  std::string dateBytes(8, '\0');
  // The penalty date travels as the eight raw bytes of a double, date and time in one number.
  std::memcpy(dateBytes.data(), &penalty, 8);
  struct Case {
    uint8_t code;
    std::string extra;
    std::string text;  // "" shows nothing
    bool hides;
  } cases[] = {
      {1, "", B5("驗證成功！"), false},
      {2, "", B5("驗證失敗！"), false},
      {3, "", B5("驗證失敗超過三次！"), true},
      {4, dateBytes, B5("驗證失敗超過三次！") + "\r" + B5("驗證處罰到期日:") + "2030/1/1 12:00", true},
      {9, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    box->shown.clear();
    // A new challenge comes before each result, because the previous one may have hidden the
    // window and has cleared the stamp and perhaps the pending flag.
    Receive(87, Challenge(2, "pic"));
    Receive(87, std::string{'\x02', static_cast<char>(c.code)} + c.extra);
    EXPECT_EQ(box->shown, c.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.text});
    if (!c.text.empty()) {
      EXPECT_EQ(box->durations.back(), 3000);
    }
    EXPECT_EQ(MS_AntiBotExForm->Visible, !c.hides);
    // The stamp is cleared by each of these codes, even by the unknown 9 that shows nothing; the
    // pending flag survives only code 2.
    EXPECT_EQ(MS_AntiBotExForm->ChallengeStamp, 0u);
    EXPECT_EQ(EventManage->ChallengePending, c.code == 2);
  }
}

TEST_F(Challenges, AResultWithoutItsPenaltyDateIsDropped) {
  for (const uint8_t family : {77, 87}) {
    SCOPED_TRACE(family);
    // The family 87 window derives from the family 77 one, so one reference serves both.
    TSM_AntiBotForm& window = family == 77 ? *SM_AntiBotForm : *MS_AntiBotExForm;
    Receive(family, Challenge(2, "pic"));
    Memo1.Clear();
    // Code 4 needs eight bytes of date and gets two. The whole result is dropped with one memo
    // line, leaving window and stamp as the challenge set them. The explicit size keeps the zero
    // bytes in the string.
    Receive(family, std::string("\x02\x04\x00\x00", 4));
    EXPECT_TRUE(box->shown.empty());
    EXPECT_TRUE(window.Visible);
    EXPECT_NE(window.ChallengeStamp, 0u);
    EXPECT_EQ(Memo1.Count(), 1u);
  }
  EXPECT_TRUE(EventManage->ChallengePending);
}

TEST_F(Challenges, ThePictureIsCopiedOpaqueBesideThePicturePanel) {
  std::string picture(8192, '\0');
  // A row is 128 pixels of two bytes, 256 bytes in all, so i / 256 is the row and each row gets
  // its own colour. Only low bytes are written, and the first pixel stays 0.
  for (size_t i = 2; i < picture.size(); i += 2) picture[i] = static_cast<char>(0x34 + i / 256);
  const uint16_t width = ScreenWidth, height = ScreenHeight;
  ScreenWidth = 400;
  ScreenHeight = 300;
  Receive(77, Challenge(2, picture));
  std::vector<uint16_t> pixels(400 * 300, 0xFFFF);
  rSurface16 surface{400, 300, 400 * 300 * 2, 400 * 2, pixels.data(), 400 * 300};
  UITargets.Main = &surface;
  TSe_HInputDevice input;
  SM_AntiBotForm->Render(input);
  // The surface is local to this test, so the global target must let go of it before the test
  // ends.
  UITargets = TUITargets{};
  ScreenWidth = width;
  ScreenHeight = height;
  // The picture lies 3 pixels in from the picture panel's corner.
  const TPoint panel = SM_AntiBotForm->PicturePanel->GetAbsolutePos();
  const auto at = [&](int x, int y) {
    return pixels[size_t(panel.Y + 3 + y) * 400 + size_t(panel.X + 3 + x)];
  };
  EXPECT_EQ(at(0, 0), 0);  // a key-coloured pixel is copied too
  EXPECT_EQ(at(1, 0), 0x34);
  // Byte 8190 begins the last pixel, column 127 of row 31, whose colour is 0x34 + 31 = 0x53.
  EXPECT_EQ(at(127, 31), 0x34 + 8190 / 256);
  // The white fill survives just right of and below the 128 x 32 picture, so the copy stops at its
  // edges.
  EXPECT_EQ(at(128, 0), 0xFFFF);
  EXPECT_EQ(at(0, 32), 0xFFFF);
}

}  // namespace
