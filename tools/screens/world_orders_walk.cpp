// The world obeys the server: the client enters map 1002 through the test server peer as a male
// player beside the village elder, and the walk plays the server's side only.
//   talk      the elder's talk "#001#002，你來了。" reads "Tester少俠，你來了。";
//   lock      after 6/2 a click on the ground sends no 6/1; after 20/8 the next click walks (6/1);
//   place     a message 7 on the current scene moves the player and the status panel's X and Y;
//   door      a click on the door south of the yard sends 20/4;
//   movie     an event result of mode 5 plays its cut-scene (10000.ctn) until 20/8 stops it;
//   sword     a sword dragged onto the weapon place (23/11, 23/17) raises the status window's
//             physical damage and the equip notice lists the change;
//   mission   the patrol order (item 50, use type 56) asks to start its mission and sends 23/15.
// Under X (DISPLAY set) it also writes <out>-talk.png, <out>-place.png and <out>-sword.png; ctest runs
// it on SDL's dummy driver, without pictures.
// Usage: world_orders_walk <sample folder> [<out.png>]
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "EventSteps.h"
#include "ItemSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/MapNpc.h"
#include "characters/MapNpcFigures.h"
#include "characters/Player.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_MainStatus.h"
#include "hud/Se_StatusInfoForm.h"
#include "items/SM_EquipForm.h"
#include "items/SM_EquipImage.h"
#include "items/SM_HumanItem.h"
#include "net/FConnect.h"
#include "map/EventManage.h"
#include "map/FMoviePlayer.h"
#include "map/Map.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "support/PeerReplies.h"
#include "text/PngWriter.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 560, kY = 610;
constexpr uint16_t kSword = 51, kPatrolOrder = 50;

std::string Sibling(const std::string& path, const std::string& suffix) {
  const size_t dot = path.rfind(".png");
  return (dot == std::string::npos ? path : path.substr(0, dot)) + suffix + ".png";
}

// One carried item as 23/5 carries it: id, count, durability 100 of 100.
std::string CarriedItem(uint8_t slot, uint16_t id, uint8_t count) {
  std::string w(40, '\0');
  w[0] = char(id);
  w[1] = char(id >> 8);
  w[2] = char(count);
  w[3] = char(100);
  w[5] = char(100);
  return std::string{char(23), char(5), char(slot)} + w;
}

const std::string kEventEnd("\x14\x08", 2);

std::string NoticeText() {
  std::string text;
  if (!NoticeBox) return text;
  for (int i = 0; i < NoticeBox->Lines.Count(); ++i) text += NoticeBox->Lines[i] + "\n";
  return text;
}

int32_t ShownPhysicalDamage() {
  TShownTables tables;
  TSe_StatusInfoForm::FillShownTables(*Player, tables);
  return std::stoi(TSe_StatusInfoForm::DerivedValues(*Player, tables)[1].Text);
}

class Walk {
 public:
  Walk(screens::XScreen& x, TForm1& form, platform::Platform& client, testsupport::GameServerPeer& peer,
       std::string out)
      : x_(x), form_(form), client_(client), peer_(peer), out_(std::move(out)) {}

  bool ok = true;

  void Shot(const std::string& suffix) {
    if (!x_.Ok() || out_.empty()) return;
    ok &= screens::CloseDataSetWarning(form_, client_);
    screens::Mouse(form_, platform::EventKind::MouseMove, 1000, 740);
    screens::RunTicks(form_, client_, 400);
    screens::Save(Sibling(out_, suffix), x_.Grab(kW, kH), kW, kH);
  }

  bool Until(int ms, const std::string& what, const std::function<bool()>& done) {
    return ok &= screens::Check(screens::RunTicks(form_, client_, ms, done), what);
  }

  void Talk() {
    const TMapNpc& elder = *MapNpcFigures->At(1);
    screens::Click(form_, client_, elder.ScreenX, elder.ScreenY - 30);
    if (!Until(3000, "talk: a click on the elder sends 20/1", [&] { return screens::Sent(peer_, 20, 1); })) return;
    // The walk to the elder is the first by the mouse: on the sample folder the data-set warning
    // comes with it, and the player closes it before the talk.
    ok &= screens::CloseDataSetWarning(form_, client_, 1500);
    const std::string click = screens::LastSent(peer_, 20, 1);
    const uint16_t slot = uint16_t(uint8_t(click[2]) | uint8_t(click[3]) << 8);
    peer_.SendFrame(testserver::EventResult(1, 1, 3, slot, 0, 0, 3));
    Until(3000, "talk: the talk box shows", [] { return DialogBox && DialogBox->Visible; });
    ok &= screens::Check(EventManage->NpcTalkText.find("Tester" + B5("少俠")) != std::string::npos,
                         "talk: the elder calls the male player 少俠");
    Shot("-talk");
    const int ends = screens::SentCount(peer_, 20, 6);
    if (DialogBox) {
      const TPoint box = DialogBox->GetAbsolutePos();
      screens::Click(form_, client_, box.X + DialogBox->Width / 2, box.Y + DialogBox->Height / 2);
    }
    Until(3000, "talk: closing it sends 20/6", [&] { return screens::SentCount(peer_, 20, 6) > ends; });
    peer_.SendFrame(kEventEnd);
    Until(2000, "talk: 20/8 ends the event", [] { return !EventManage->EventRunning; });
  }

  // A click on the ground a little north-west of the player.
  void ClickGround() {
    screens::Click(form_, client_, Player->ScreenX - 90, Player->ScreenY - 40);
  }

  void Lock() {
    screens::RunTicks(form_, client_, 600);
    peer_.SendFrame(std::string("\x06\x02", 2));
    Until(2000, "lock: 6/2 locks the player's movement", [] { return Player->MoveLock == 1; });
    const int walks = screens::SentCount(peer_, 6, 1);
    ClickGround();
    screens::RunTicks(form_, client_, 800);
    ok &= screens::Check(screens::SentCount(peer_, 6, 1) == walks, "lock: a click while locked sends no 6/1");
    peer_.SendFrame(kEventEnd);
    Until(2000, "lock: 20/8 releases the lock", [] { return Player->MoveLock == 0; });
    ClickGround();
    Until(3000, "lock: the next click walks again (6/1)", [&] { return screens::SentCount(peer_, 6, 1) > walks; });
    screens::RunTicks(form_, client_, 1500);
  }

  void Place() {
    peer_.SendFrame(testsupport::FigurePosition(kOwnId, kMap, 700, 800));
    Until(2000, "place: message 7 puts the player at (700, 800)",
          [] { return Player->MapX == 700 && Player->MapY == 800 && Player->CellX == 700 / TMap::kCellPixels; });
    Until(2000, "place: the status panel shows the new X and Y", [] {
      return MainStatus && MainStatus->CoordinatesLine &&
             MainStatus->CoordinatesLine->GetText() == "X: 700 Y: 800";
    });
    if (MainStatus && MainStatus->CoordinatesLine)
      std::cout << "place: the panel reads \"" << MainStatus->CoordinatesLine->GetText() << "\"\n";
    Shot("-place");
  }

  void Door() {
    const TDoor* door = EventManage->Block.DoorCount >= 1 ? EventManage->Block.Doors[1].get() : nullptr;
    const bool found = screens::Check(door != nullptr, "door: the yard's door is on the map");
    ok &= found;
    if (!found) return;
    const int x = door->Left + door->Width * TMap::kCellPixels / 2 - Map->ViewX;
    const int y = door->Top + door->Height * TMap::kCellPixels / 2 - Map->ViewY;
    const int before = screens::SentCount(peer_, 20, 4);
    screens::Click(form_, client_, x, y);
    Until(3000, "door: a click on the door sends 20/4", [&] { return screens::SentCount(peer_, 20, 4) > before; });
    peer_.SendFrame(kEventEnd);
    screens::RunTicks(form_, client_, 600);
    // Back out of the door, so the walk-in trigger stays quiet.
    peer_.SendFrame(testsupport::FigurePosition(kOwnId, kMap, 700, 760));
    screens::RunTicks(form_, client_, 600);
  }

  void Movie() {
    peer_.SendFrame(testserver::EventResult(1, 5, 0, 0, 1, 10000, 0));
    Until(3000, "movie: a mode-5 result plays 10000.ctn",
          [] { return FMoviePlayer && FMoviePlayer->Name == "10000.ctn" && FCtrl->MovieState == 1; });
    screens::RunTicks(form_, client_, 800);
    peer_.SendFrame(kEventEnd);
    Until(3000, "movie: 20/8 stops it", [] { return FCtrl->MovieState != 1; });
    screens::RunTicks(form_, client_, 1500);
  }

  void DragTo(const TSe_GrBasic& from, const TSe_GrBasic& to) {
    const TPoint a = screens::Centre(from), b = screens::Centre(to);
    screens::Hover(form_, client_, a);
    screens::Mouse(form_, platform::EventKind::MouseDown, a.X, a.Y);
    screens::RunTicks(form_, client_, 100);
    for (int i = 1; i <= 4; ++i) {
      screens::Mouse(form_, platform::EventKind::MouseMove, a.X + (b.X - a.X) * i / 4, a.Y + (b.Y - a.Y) * i / 4);
      screens::RunTicks(form_, client_, 40);
    }
    screens::Mouse(form_, platform::EventKind::MouseUp, b.X, b.Y);
    screens::RunTicks(form_, client_, 100);
  }

  void Sword() {
    peer_.SendFrame(CarriedItem(6, kSword, 1));
    peer_.SendFrame(CarriedItem(7, kPatrolOrder, 2));
    Until(3000, "sword: the sword and the patrol orders are carried", [] {
      return Player->BagItems[6].ItemId() == kSword && Player->BagItems[7].ItemId() == kPatrolOrder;
    });
    screens::RunTicks(form_, client_, 300);
    const int32_t before = ShownPhysicalDamage();
    screens::ClickOn(form_, client_, *SM_SysTemBar->SystemButtons[1]);
    Until(1000, "sword: the system bar's status button opens the status window",
          [] { return Se_StatusInfoForm->Visible; });
    screens::RunTicks(form_, client_, 300);
    screens::ClickOn(form_, client_, *Se_StatusInfoForm->EquipButton);
    Until(1000, "sword: the status window's button opens the equipment window", [] { return SM_EquipForm->Visible; });
    DragTo(*SM_EquipForm->Carried[6], *SM_EquipForm->Worn[6]);
    Until(3000, "sword: dragging it onto the weapon place sends 23/11",
          [&] { return screens::Sent(peer_, std::string("\x17\x0B\x06\x01", 4)); });
    Until(3000, "sword: on 23/17 it is worn", [] { return Player->Equip[6].ItemId() == kSword; });
    Until(2000, "sword: the status window's physical damage rises",
          [&] { return ShownPhysicalDamage() > before; });
    Until(2000, "sword: the notice lists the change", [] {
      const std::string text = NoticeText();
      return text.find(B5("已裝備")) != std::string::npos && text.find(B5("物理傷害") + ":+") != std::string::npos;
    });
    std::cout << "sword: physical damage " << before << " -> " << ShownPhysicalDamage() << "\n";
    Shot("-sword");
  }

  void Mission() {
    const TPoint at = screens::Centre(*SM_EquipForm->Carried[7]);
    screens::Hover(form_, client_, at);
    screens::DoubleClickAt(form_, client_, at.X, at.Y);
    Until(3000, "mission: the patrol order asks to start its mission", [] {
      return DialogBox && DialogBox->Visible && DialogBox->OkButton &&
             NoticeText().empty();  // the question box, not a refusal
    });
    const int uses = screens::SentCount(peer_, 23, 15);
    if (DialogBox && DialogBox->OkButton) {
      screens::RunTicks(form_, client_, 300);
      screens::ClickOn(form_, client_, *DialogBox->OkButton);
    }
    Until(3000, "mission: OK sends 23/15 for slot 7", [&] {
      return screens::SentCount(peer_, 23, 15) > uses && uint8_t(screens::LastSent(peer_, 23, 15)[2]) == 7;
    });
  }

 private:
  screens::XScreen& x_;
  TForm1& form_;
  platform::Platform& client_;
  testsupport::GameServerPeer& peer_;
  std::string out_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: world_orders_walk <sample folder> [<out.png>]\n";
    return 2;
  }
  return screens::RunPeerCase(
      "world_orders_walk", argv[1], "", argc > 2 ? argv[2] : "",
      [](screens::XScreen& x, TForm1& form, platform::Platform& client, testsupport::GameServerPeer& peer,
         const std::string& out) {
        peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
          if (const std::string answer = testserver::ItemAnswer(payload); !answer.empty()) p.SendFrame(answer);
        });
        Walk walk(x, form, client, peer, out);
        walk.ok = screens::EnterWorldThroughPeer(form, client, peer, kOwnId, kMap, kX, kY);
        peer.SendFrame(testserver::StatsRecord(20));
        if (walk.ok) walk.Talk();
        walk.Lock();
        walk.Place();
        walk.Door();
        walk.Movie();
        walk.Sword();
        walk.Mission();
        return walk.ok;
      });
}
