// Starts the client on the sample program folder through the real window (SDL), enters the world
// through the test server peer in the grove's market row (map 1003) and uses its NPC services as
// tools/testserver answers them: the shopkeeper's option menu opens the shop with nine goods on two
// pages; three potions are bought with the quantity field and a cloth coat with a double-click, and
// closing the shop ends the event. Grabs the shop. Meant to run under Xvfb (see services.sh); exits
// with 1 when a step fails.
// Usage: services_screenshot <sample folder> <shop.png>
#include <iostream>
#include <string>
#include <vector>

#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "ServiceSteps.h"
#include "characters/MapNpcFigures.h"
#include "characters/Player.h"
#include "map/EventManage.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "trade/LH_NpcSaleForm.h"
#include "widgets/CY_ItemImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kX = 700, kY = 680;

namespace ts = testserver;

struct Walker {
  screens::XScreen& x;
  TForm1& form;
  platform::Platform& client;
  testsupport::GameServerPeer& peer;
  bool& ok;

  void Check(bool Done, const std::string& What) { ok &= screens::Check(Done, What); }
  bool Until(int Ms, const std::function<bool()>& Done) { return screens::RunTicks(form, client, Ms, Done); }
  void ClickOn(const TSe_GrBasic& Element) {
    const TPoint at = Element.GetAbsolutePos();
    screens::Click(form, client, at.X + Element.Width / 2, at.Y + Element.Height / 2);
  }
  void Press(platform::EventKind Kind, int X, int Y, uint32_t Shift) {
    platform::InputEvent e;
    e.kind = Kind;
    e.x = X;
    e.y = Y;
    e.shift = Shift;
    form.HandleEvent(e);
  }
  void DoubleClickOn(const TSe_GrBasic& Element) {
    const TPoint at = Element.GetAbsolutePos();
    const int px = at.X + Element.Width / 2, py = at.Y + Element.Height / 2;
    screens::Mouse(form, platform::EventKind::MouseMove, px, py);
    Until(100, {});
    for (int i = 0; i < 2; ++i) {
      Press(platform::EventKind::MouseDown, px, py, i == 1 ? uint32_t{platform::ssDouble} : 0u);
      Until(20, {});
      Press(platform::EventKind::MouseUp, px, py, 0);
      Until(20, {});
    }
  }
  void Type(const std::string& Text) {
    for (char c : Text) {
      platform::InputEvent e;
      e.kind = platform::EventKind::Char;
      e.text = std::string(1, c);
      form.HandleEvent(e);
    }
  }
  bool Sent(const std::string& Payload) const {
    for (const std::string& p : peer.Payloads())
      if (p == Payload) return true;
    return false;
  }
  int Count(uint8_t Family, uint8_t Sub) const {
    int n = 0;
    for (const std::string& p : peer.Payloads())
      if (p.size() >= 2 && uint8_t(p[0]) == Family && uint8_t(p[1]) == Sub) ++n;
    return n;
  }
  void ClickNpc(uint16_t Slot) {
    const TMapNpc& npc = *MapNpcFigures->At(Slot);
    screens::Click(form, client, npc.ScreenX, npc.ScreenY - 30);
  }
  // Lets the notices rise away and moves the mouse off the windows before a grab.
  void Rest() {
    screens::Mouse(form, platform::EventKind::MouseMove, 1000, 740);
    Until(400, {});
  }
  std::string Carried(int Slot) const {
    const TThing& t = Player->BagItems[size_t(Slot)];
    return t.Count() ? std::to_string(t.ItemId()) + "x" + std::to_string(t.Count()) : "-";
  }
};

std::vector<uint16_t> Shop(Walker& w) {
  TLH_NpcSaleForm& shop = *LH_NpcSaleForm;
  const int ends = w.Count(20, 6);
  w.ClickNpc(ts::kShopkeeper);
  w.Check(w.Until(3000, [&] { return shop.Visible; }), "a click on the shopkeeper opens the shop");
  w.Check(shop.GoodsCount == 9 && shop.PageCount == 2, "with nine goods on two pages");
  w.ClickOn(*shop.NextButton);
  w.Check(shop.Page == 2 && shop.Cells[0]->HasGoods && !shop.Cells[1]->HasGoods,
          "page 2 holds one goods cell");
  w.ClickOn(*shop.PrevButton);
  w.ClickOn(*shop.Cells[0]);
  w.Check(shop.Selected && shop.SelectedIndex == 0, "a click chooses the potion");
  shop.QuantityEdit->Clear();
  w.ClickOn(*shop.QuantityEdit);
  w.Type("3");
  w.ClickOn(*shop.BuyButton);
  w.Check(w.Until(3000, [&] { return w.Sent(std::string("\x1b\x01\x00\x03\x00", 5)); }),
          "Buy sends 27/1 for entry 0 and 3 pieces");
  w.Check(w.Until(3000, [&] { return w.Carried(1) == "4x3"; }), "three potions arrive in carried slot 1");
  w.DoubleClickOn(*shop.Cells[3]->Icon);
  w.Check(w.Until(3000, [&] { return w.Sent(std::string("\x1b\x01\x03\x01\x00", 5)); }),
          "a double-click on the cloth coat sends 27/1 with one piece");
  w.Check(w.Until(3000, [&] { return w.Carried(2) == "3x1"; }), "the coat arrives in slot 2");
  w.Check(shop.QuantityEdit->GetText() == "3" && shop.Quantity == 3, "the field's quantity stays");
  w.ClickOn(*shop.Cells[0]);
  w.Rest();
  const std::vector<uint16_t> shot = w.x.Grab(kW, kH);
  w.ClickOn(*shop.ShopCloseButton);
  w.Check(!shop.Visible && EventManage->ChoiceAnswer == 40, "closing hands the conversation back");
  w.Check(w.Until(3000, [&] { return w.Count(20, 6) > ends; }), "and the event ends with 20/6");
  return shot;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: services_screenshot <sample folder> <shop.png>\n";
    return 2;
  }
  auto state = std::make_shared<ts::ServiceState>();
  return screens::RunWorldShot(
      argc, argv, "services_screenshot", kOwnId, ts::kServiceScene, kX, kY,
      [state](screens::XScreen& x, TForm1& form, platform::Platform& client,
              testsupport::GameServerPeer& peer, bool& ok) {
        peer.SetOnPayload([state](testsupport::GameServerPeer& p, const std::string& payload) {
          if (payload.size() >= 4 && uint8_t(payload[0]) == 20 && uint8_t(payload[1]) == 1) {
            const uint16_t slot = uint16_t(uint8_t(payload[2]) | uint8_t(payload[3]) << 8);
            for (const std::string& m : ts::ServiceClick(ts::kServiceScene, slot, *state)) p.SendFrame(m);
            return;
          }
          if (payload.size() >= 2 && uint8_t(payload[0]) == 20 && uint8_t(payload[1]) == 6)
            return void(p.SendFrame(std::string("\x14\x08", 2)));
          for (const std::string& m : ts::ServiceAnswer(payload, *state)) p.SendFrame(m);
        });
        peer.SendFrame(ts::ServiceMoney(*state));
        peer.SendFrame(ts::ServiceLifeSkills(*state));
        screens::RunTicks(form, client, 600);
        if (NoticeBox) NoticeBox->Hide();
        Walker w{x, form, client, peer, ok};
        return Shop(w);
      });
}
