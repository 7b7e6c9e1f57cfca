// The number quiz against the test server peer: the question travels the real socket, framing and
// receive loop to the window, synthetic clicks choose and submit the digits, the answer reaches the
// server, and the result and a money reward come back as texts.
#include <gtest/gtest.h>

#include "characters/Player.h"
#include "hud/CL_WainQA.h"
#include "net/EventReplySeams.h"
#include "net/NetFixture.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "support/GameServerPeer.h"
#include "support/PictureFixtures.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/WidgetHooks.h"

namespace {

// Plays one round of the number quiz over a real local connection, with real widgets drawing into
// a memory surface. A server message opens the window, clicks go through the input device and UI
// handler to the buttons, and the answer waits in the send queue until SendAll lets it out.
// Replies return through Receive and end as texts in boxes. The widgets are reached through
// globals, so SetUp must build them in dependency order and TearDown must release them before the
// fixture's own members go.
constexpr int kW = 800, kH = 600;

class NumberQuizEndToEnd : public NetFixture {
 protected:
  void SetUp() override {
    NetFixture::SetUp();
    ScreenWidth = kW;
    ScreenHeight = kH;
    pixels.assign(size_t(kW) * kH, 0);
    // The surface does not own its memory: it points into pixels, which must not be resized
    // afterwards. The sizes are 960000 bytes in total, 1600 bytes a row and 480000 pixels.
    screen = rSurface16{kW, kH, kW * kH * 2, kW * 2, pixels.data(), kW * kH};
    const pictures_test::Rgb face{120, 90, 50};
    // The pictures are written before the cache and the window are created, under the same skin
    // folder that SetDefaultFolders names below.
    for (const auto& [name, w, h] : std::initializer_list<std::tuple<std::string, int, int>>{
             {"Form_WainQA", 256, 361}, {"Btn_3", 28, 84}, {"Btn_4", 28, 84}, {"btn_Determine", 72, 75}})
      folder.Write("menu/skins/default/" + name + ".bmp",
                   pictures_test::MakeBmp24(w, h, std::vector<pictures_test::Rgb>(size_t(w) * h, face)));
    Se_CachePicDB = std::make_unique<TSe_CachePicDB>(kW, kH, folder.root());
    Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
    Se_CachePicDB->SetTargetDraw(&screen);
    Se_CachePicDB->SetTargetBuffer(pixels.data());
    UITargets.Main = &screen;
    Se_HInputDevice = std::make_unique<TSe_HInputDevice>();
    // The handler is constructed from a reference to the input device, so the device is created
    // first and released after it.
    Se_UIHandler = std::make_unique<TSe_UIHandler>(*Se_HInputDevice);
    MouseInfo = std::make_unique<TMouseInfo>();
    WainQA = std::make_unique<TCL_WainQA>();
    Se_UIHandler->AddWindow(WainQA.get());
    Player = std::make_unique<TPlayer>();  // the money replies change its purse
    reply_seams::MessageBox.ShowText = [this](const std::string& text, uint32_t ms) {
      boxes.push_back(text + "," + std::to_string(ms));
    };
    // Only the text for a money gain is supplied; its %d is filled with the amount, and other ids
    // give an empty string.
    event_seams::Feedback.GetText = [](int id) { return id == 4488 ? B5("獲得%d金") : std::string(); };
    link->Open("127.0.0.1", peer.Port());
    // Both ends must see the connection, the client as connected and the server as accepted,
    // before a test sends a frame.
    ASSERT_TRUE(PumpUntil([&] { return FCtrl->Connected == 1; }));
    ASSERT_TRUE(peer.Server().WaitForAccepted(1));
    FCtrl->LoginAccepted = 1;  // the quiz asks a player the server has let in
  }
  void TearDown() override {
    Player.reset();
    WainQA.reset();
    Se_UIHandler.reset();
    Se_HInputDevice.reset();
    MouseInfo.reset();
    Se_CachePicDB.reset();
    // Clears the pointer to screen, a member that dies with the fixture while the global lives on.
    UITargets = TUITargets{};
    event_seams::ResetAll();
    NetFixture::TearDown();
  }
  void Frame() {
    Se_HInputDevice->ClearStopObject();
    Se_UIHandler->PreRenderAll();
    Se_UIHandler->RenderAll();
  }
  // A left click in the middle of an element, as the main window's input routing gives it.
  void Click(const TSe_GrBasic& element) {
    // Halves the element's size to find its middle: one of 28 by 84 at 100,50 is clicked at
    // 114,92.
    const TPoint at = element.GetAbsolutePos();
    const int x = at.X + element.Width / 2, y = at.Y + element.Height / 2;
    Se_HInputDevice->SetMousePos(x, y);
    MouseInfo->X = x;
    MouseInfo->Y = y;
    // Runs a frame at the new position before the button goes down, and another after the release,
    // so the widgets process both the move and the click.
    Frame();
    Se_HInputDevice->MouseDown(0, 0, x, y, 0);
    Se_HInputDevice->MouseUp(0, 0, x, y, 0);
    Frame();
  }
  // Moves the test clock forward by one send interval per pass, so the queue empties without real
  // waiting.
  void SendAll() {
    while (!link->SedQueue.empty()) {
      clock.Advance(TGameLink::kSendIntervalMs);
      link->CY_DelSedQueue();
    }
  }
  // Waits for the message to arrive before dispatching it. A failed ASSERT here leaves only this
  // helper, and the calling test carries on.
  void Receive(const std::string& message) {
    ASSERT_TRUE(peer.SendFrame(message));
    ASSERT_TRUE(PumpUntil([&] { return !link->RevQueue.empty(); }));
    link->CY_DelRevQueue();
  }

  pictures_test::TempFolder folder;
  std::vector<uint16_t> pixels;
  rSurface16 screen;
  testsupport::GameServerPeer peer;
  std::vector<std::string> boxes;
};

TEST_F(NumberQuizEndToEnd, TheServerAsksThePlayerClicksAndTheServerAnswers) {
  Receive(std::string("\x10\x01\x07", 3));
  ASSERT_TRUE(WainQA->Visible);
  EXPECT_EQ(WainQA->Target, 7);
  EXPECT_EQ(WainQA->SecondsLeft, 60);

  // The digits 3 and 4 add up to the target 7; the answer below carries them in the order clicked.
  Click(*WainQA->DigitButtons[3]);
  Click(*WainQA->DigitButtons[4]);
  Click(*WainQA->DetermineButton);
  EXPECT_TRUE(WainQA->Answered);
  SendAll();
  ASSERT_TRUE(peer.WaitForPayloads(1));
  EXPECT_EQ(peer.Payloads().back(), std::string("\x10\x01\x03\x04", 4));

  Receive(std::string("\x10\x02\x01", 3));
  EXPECT_EQ(boxes, std::vector<std::string>{B5("真聰明..恭喜你答對了!!") + ",1200"});

  boxes.clear();
  // The amount is DC 05 00 00, low byte first: 5 * 256 + 220 = 1500. The explicit length is needed
  // because the string would otherwise end at the first zero byte.
  Receive(std::string("\x1A\x01\xDC\x05\x00\x00\x00", 7));
  EXPECT_EQ(boxes, std::vector<std::string>{B5("獲得1500金") + ",2000"});
}

}  // namespace
