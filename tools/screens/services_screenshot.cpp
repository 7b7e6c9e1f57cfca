// Starts the client on the sample program folder through the real window (SDL), enters the world
// through the test server peer in the grove's market row (map 1003) and uses its NPC services as
// tools/testserver answers them: the shopkeeper's option menu opens the shop with nine goods on two
// pages; three potions are bought with the quantity field and a cloth coat with a double-click, and
// closing the shop ends the event. The grocer (27/3) buys the coat back (27/2); the innkeeper asks
// the cost of a rest (31/2), and after OK (31/1) the rest scene (31/10) holds the map and the
// messages for seven seconds; the teacher (48/5) sells a recipe (48/1); the workbench (48/12) makes
// an elixir from two potions (48/11); the axe opens the gathering window, which starts (48/21, 48/23)
// and stops (48/22) gathering. Grabs the shop, the grocer, the rest scene, the workbench and the
// gathering.
// Meant to run under Xvfb (see services.sh); exits with 1 when a step fails.
// Then the inn window (31/7) stores the walker's 關平 (31/3) and takes 黃忠 out (31/2); grabs it too.
// The grocer's sell window also opens the quick-sale filter, whose all box and OK keep its 39 flags
// in the player settings; grabbed when reopened with every box checked. Each OK re-marks the open sell
// window: the rags (sundries) marked with every flag on (grabbed), unmarked once their box is off.
// Usage: services_screenshot <sample folder> <shop.png> <grocer.png> <rest.png> <make.png> <gather.png>
//        <inn.png> <quicksale.png> <quicksale-marks.png>
#include <iostream>
#include <string>
#include <vector>

#include "InnSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "ServiceSteps.h"
#include "StatusSteps.h"
#include "WorldSteps.h"
#include "characters/MapNpcFigures.h"
#include "characters/Player.h"
#include "items/EquipManage.h"
#include "map/EventManage.h"
#include "minigames/CL_Gather.h"
#include "missions/ZW_SellQuicklyForm.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "skills/INNFNpcForm.h"
#include "skills/INNManage.h"
#include "support/GameServerPeer.h"
#include "trade/FT_ItemImage.h"
#include "trade/INNAnsForm.h"
#include "trade/INNAskForm.h"
#include "trade/LH_LifeSkillMakeForm.h"
#include "trade/LH_LifeSkillStudyForm.h"
#include "trade/LH_NpcSaleForm.h"
#include "trade/ThingSaleForm.h"
#include "widgets/CY_ItemImage.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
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
  void ClickLine(const TSe_SelectText& List, int Line) {
    const TRect r = List.GetScreenRect();
    screens::Click(form, client, r.Left + 20,
                   r.Top + (Line - List.TopLine) * List.RowHeight + List.RowHeight / 2);
  }
  void Grab(const std::string& Path) { screens::Save(Path, x.Grab(kW, kH), kW, kH); }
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

std::vector<std::string> shots;
std::vector<std::string> heldMaking;  // the workbench's answers, sent once the bar has been grabbed
bool holdMaking = true;

// The sell window's 販賣設定 opens the quick-sale filter: the all box checks the 39 boxes, one box
// unchecked unchecks it, OK keeps them in the player settings and re-marks the open sell window (the
// rags in slot 3 are sundries, the potions in slot 1 fall in no category); reopened every box is
// checked, and closing without OK keeps the flags; the sundries box off and OK unmark the rags.
void QuickSaleFilter(Walker& w) {
  TThingSaleForm& sale = *ThingSaleForm;
  w.ClickOn(*sale.QuickSaleSetupButton);
  w.Check(w.Until(2000, [] { return ZW_SellQuicklyForm && ZW_SellQuicklyForm->Visible; }),
          "販賣設定 opens the quick-sale filter");
  if (!ZW_SellQuicklyForm || !ConfigManage) return;
  TZW_SellQuicklyForm& filter = *ZW_SellQuicklyForm;
  const auto checked = [&] {
    int n = 0;
    for (const TLH_CheckBox* b : filter.Boxes) n += b->Checked ? 1 : 0;
    return n;
  };
  w.Check(checked() == 0 && !filter.AllBox->Checked, "with no box checked");
  w.ClickOn(*filter.AllBox);
  w.Check(w.Until(1000, [&] { return checked() == 39; }), "the all box checks all 39");
  w.ClickOn(*filter.Boxes[20]);
  w.Check(w.Until(1000, [&] { return checked() == 38 && !filter.AllBox->Checked; }),
          "unchecking one unchecks the all box");
  w.ClickOn(*filter.Boxes[20]);
  w.Check(w.Until(1000, [&] { return filter.AllBox->Checked; }), "and checking it again checks it");
  w.Check(sale.Marks[3] == 0 && sale.Marks[1] == 0, "nothing is marked in the sell window yet");
  w.ClickOn(*filter.OkButton);
  w.Check(w.Until(1000, [&] { return !filter.Visible; }), "OK closes the filter");
  bool all = true;
  for (uint8_t f : ConfigManage->QuickSell) all = all && f == 1;
  w.Check(all, "and keeps the 39 flags in the player settings");
  const int32_t rags = 5 * TThingSaleForm::SellPrice(ts::kSundries);
  w.Check(w.Until(1000, [&] { return sale.Marks[3] != 0 && sale.Total == rags; }),
          "the open sell window re-marks: the rags (sundries) are marked, the total is their price");
  w.Check(sale.Marks[1] == 0, "the potions, in no quick-sale category, stay unmarked");
  w.Until(3000, [] { return !NoticeBox || !NoticeBox->Visible; });
  w.Rest();
  w.Grab(shots[7]);
  w.ClickOn(*sale.QuickSaleSetupButton);
  w.Check(w.Until(2000, [&] { return filter.Visible && checked() == 39 && filter.AllBox->Checked; }),
          "reopened, every box is checked");
  w.Until(3000, [] { return !NoticeBox || !NoticeBox->Visible; });  // the sale's money notice goes first
  w.Rest();
  w.Grab(shots[6]);
  if (filter.CloseButton) w.ClickOn(*filter.CloseButton);
  w.Check(w.Until(1000, [&] { return !filter.Visible; }), "its close button closes it");
  all = true;
  for (uint8_t f : ConfigManage->QuickSell) all = all && f == 1;
  w.Check(all && sale.Visible, "closing without OK keeps the flags");
  w.ClickOn(*sale.QuickSaleSetupButton);
  w.Check(w.Until(2000, [&] { return filter.Visible; }), "reopened once more");
  w.ClickOn(*filter.Boxes[37]);
  w.Check(w.Until(1000, [&] { return !filter.Boxes[37]->Checked && !filter.AllBox->Checked; }),
          "the sundries box is unchecked");
  w.ClickOn(*filter.OkButton);
  w.Check(w.Until(1000, [&] { return !filter.Visible && ConfigManage->QuickSell[37] == 0; }),
          "OK stores the sundries flag off");
  w.Check(w.Until(1000, [&] { return sale.Marks[3] == 0 && sale.Total == 0; }),
          "and the open sell window unmarks the rags");
}

void Grocer(Walker& w, ts::ServiceState& State) {
  TThingSaleForm& sale = *ThingSaleForm;
  const int ends = w.Count(20, 6);
  w.peer.SendFrame(ts::ServiceSundries(State));
  w.Check(w.Until(3000, [&] { return w.Carried(3) == "46x5"; }), "five rags arrive in slot 3");
  w.ClickNpc(ts::kGrocer);
  w.Check(w.Until(3000, [&] { return sale.Visible; }), "a click on the grocer opens the sell window (27/3)");
  w.Check(sale.GrocerMode == 0 && sale.SlotIcons[1]->ItemId() == 4 && sale.SlotIcons[2]->ItemId() == 3 &&
              sale.SlotIcons[3]->ItemId() == ts::kSundries,
          "in mode 0 with the potions, the coat and the rags");
  w.ClickOn(*sale.SlotIcons[2]);
  w.Check(sale.Marks[2] != 0 && sale.Total == 100, "a click marks the coat, the total is its price");
  w.Until(3000, [] { return !NoticeBox || !NoticeBox->Visible; });  // the purchase's money notice goes first
  w.Rest();
  w.Grab(shots[1]);
  w.ClickOn(*sale.SellButton);
  w.Check(w.Until(3000, [&] { return w.Sent(std::string("\x1b\x02\x01\x02", 4)); }),
          "Sell sends 27/2 with slot 2");
  w.Check(w.Until(3000, [&] { return w.Carried(2) == "-" && Player->Gold == 5000 - 60 - 100 + 100; }),
          "the coat leaves and its price comes in");
  QuickSaleFilter(w);
  w.ClickOn(*sale.CloseButton);
  w.Check(!sale.Visible && w.Until(3000, [&] { return w.Count(20, 6) > ends; }),
          "closing ends the event (mode 0)");
}

void Inn(Walker& w) {
  TINNAskForm& ask = *INNAskForm;
  w.ClickNpc(ts::kInnkeeper);
  w.Check(w.Until(3000, [&] { return ask.Visible; }), "a click on the innkeeper asks the cost (31/2)");
  w.Check(!ask.TextMemo->Lines.empty() && ask.TextMemo->Lines[0] == B5("您休息需要 30金"), "of 30 gold");
  w.ClickOn(*ask.OkButton);
  w.Check(w.Until(3000, [&] { return INNAnsForm->Resting != 0; }),
          "OK sends 31/1 and the rest scene begins (31/10)");
  w.Check(FCtrl->HoldState == 6, "holding input and messages");
  // A message that arrives during the rest waits for its end.
  w.peer.SendFrame(std::string{char(26), char(4)} + std::string("\x10\x27\0\0\0\0\0\0", 8));
  w.Until(2500, {});
  w.Check(Player->Gold == 5000 - 60 - 30, "a money message waits during the rest");
  w.Grab(shots[2]);
  w.Check(w.Until(9000, [] { return INNAnsForm->Resting == 0; }), "the rest ends after seven seconds");
  w.Check(w.Until(3000, [] { return Player->Gold == 10000; }), "and the waiting message is handled");
  w.Check(INNAnsForm->Visible && INNAnsForm->AnswerMemo->Lines[0] == B5("休憩完畢!"),
          "the answer says the rest is done");
  w.ClickOn(*INNAnsForm->CloseButton);
  w.Until(600, {});
}

// The walker's 關平 and the server's inn list (黃忠 in inn 1); 31/7 opens the inn window. 存入 stores
// 關平 (31/3 answered by 31/3 and 15/2), 領出 takes 黃忠 out (31/2 answered by 31/5 and 31/4); with
// a team general chosen too, 領出 exchanges the two (31/4 answered by 31/3 and 31/11).
void InnStorage(Walker& w, ts::InnState& State) {
  TINNFNpcForm& inn = *INNFNpcForm;
  const auto npcAt = [](int place) {
    const rInnGeneral* r = TINNManage::Place(1, place);
    return r ? uint16_t(r->NpcNo) : uint16_t{0};
  };
  w.peer.SendFrame(ts::GeneralRecords());
  for (const std::string& m : ts::GeneralMaxima(1, 320, 90)) w.peer.SendFrame(m);
  w.peer.SendFrame(std::string{char(15), char(10), char(3)});  // three generals may be carried
  w.peer.SendFrame(ts::InnList(State));
  w.Check(w.Until(3000, [&] { return npcAt(1) == 19 && Player->General(1)->MaxHP == 320; }),
          "the inn list (31/6) holds 黃忠 and the team 關平 (8/2 gives his HP maximum)");
  if (NoticeBox) NoticeBox->Hide();
  w.peer.SendFrame(ts::InnOpen());
  w.Check(w.Until(3000, [&] { return inn.Visible && inn.CurrentInn == 1; }),
          "31/7 opens the inn window on inn 1");
  w.ClickOn(*inn.TeamButtons[1]);
  w.Check(inn.SelectedTeam == 1, "a click chooses 關平");
  w.ClickOn(*inn.DepositButton);
  w.Check(w.Until(3000, [&] { return w.Sent(std::string("\x1f\x03\x01\x01", 4)); }),
          "存入 sends 31/3 for inn 1 and team general 1");
  w.Check(w.Until(3000, [&] { return npcAt(2) == 8 && !Player->General(1)->Present; }),
          "31/3 stores him in place 2 and 15/2 takes him from the team");
  w.Check(INNManage->HpMaxOf(1, 2) == 320, "his HP maximum is kept for place 2");
  // 15/39 for a general who is not carried dates his inn record.
  w.peer.SendFrame(std::string{char(15), char(39), char(ts::kGeneralNpc), char(0)} +
                   std::string("\0\0\0\0\0\x40\xE3\x40", 8));
  w.Check(w.Until(3000, [&] { return TINNManage::Place(1, 2)->Date == 39424.0; }),
          "15/39 dates the stored 關平");
  w.ClickOn(*inn.InnButtons[1]);
  w.Check(inn.SelectedInnPlace == 1, "a click chooses 黃忠");
  w.ClickOn(*inn.WithdrawButton);
  w.Check(w.Until(3000, [&] { return w.Sent(std::string("\x1f\x02\x01\x01", 4)); }),
          "領出 sends 31/2 for inn 1, place 1");
  w.Check(w.Until(3000,
                  [&] {
                    const TFollowNpc* g = Player->General(1);
                    return g->Present && g->Id == 19 && npcAt(1) == 0;
                  }),
          "31/5 brings 黃忠 into the team and 31/4 empties his place");
  w.Check(Player->General(1)->Level == 25 && Player->General(1)->MaxHP == 460,
          "with his level and HP maximum");
  w.ClickOn(*inn.InnButtons[2]);
  w.Check(inn.SelectedInnPlace == 2, "關平's place is chosen");
  TLH_RoleImage& figure = *inn.FigurePreview;
  w.Check(w.Until(3000, [&] { return figure.Figure().FrameCount > 0 && figure.FrameValue == 0; }),
          "his figure is drawn in his place, plays its pose once and holds still");
  w.Check(w.Until(11000, [&] { return figure.FrameValue == 255; }), "ten seconds later the pose plays again");
  w.Until(300, {});
  if (NoticeBox) NoticeBox->Hide();
  w.Rest();
  w.Grab(shots[5]);
  // Both chosen, 領出 exchanges them.
  w.ClickOn(*inn.TeamButtons[1]);
  w.Check(inn.SelectedTeam == 1 && inn.SelectedInnPlace == 2, "a click chooses 黃忠 beside 關平's place");
  w.ClickOn(*inn.WithdrawButton);
  w.Check(w.Until(3000, [&] { return w.Sent(std::string("\x1f\x04\x01\x02\x01", 5)); }),
          "領出 then sends the exchange 31/4 for inn 1, place 2 and team general 1");
  w.Check(w.Until(3000, [&] { return npcAt(2) == 19 && Player->General(1)->Id == 8; }),
          "31/3 stores 黃忠 in place 2 and 31/11 brings 關平 back into the team");
  w.ClickOn(*inn.CloseButton);
  w.Check(!inn.Visible, "closing hides the inn window");
}

void Study(Walker& w) {
  TLH_LifeSkillStudyForm& study = *LH_LifeSkillStudyForm;
  w.ClickNpc(ts::kTeacher);
  w.Check(w.Until(3000, [&] { return study.Visible; }),
          "a click on the teacher opens the study window (48/5)");
  w.Check(study.RecipeList->LineCount() == 2 && study.Recipe.RecipeNo == 3,
          "recipes 3 and 4, the first chosen");
  w.ClickOn(*study.StudyButton);
  w.Check(w.Until(3000, [&] { return w.Sent(std::string("\x30\x01\x01\x03\x00", 5)); }),
          "Study sends 48/1 for recipe 3");
  w.Check(w.Until(3000, [&] { return study.RecipeList->LineCount() == 1; }),
          "48/3 teaches it and the list drops it");
  const int ends = w.Count(20, 6);
  w.ClickOn(*study.ShutButton);
  w.Check(w.Until(3000, [&] { return w.Count(20, 6) > ends; }), "closing ends the event");
}

void Make(Walker& w) {
  TLH_LifeSkillMakeForm& bench = *LH_LifeSkillMakeForm;
  w.ClickNpc(ts::kWorkbench);
  w.Check(w.Until(3000, [&] { return bench.Visible; }),
          "a click on the workbench opens the making window (48/12)");
  w.Check(bench.RecipeList->LineCount() == 3 && bench.RecipeList->ItemTag(0) == 3,
          "known recipes, newest first");
  w.ClickLine(*bench.RecipeList, 2);
  w.Check(bench.Recipe.RecipeNo == 1 && bench.MaxMakeCount() == 1, "the elixir: two potions make one");
  w.ClickOn(*bench.MakeAllButton);
  w.Check(w.Until(3000, [&] { return w.Sent(std::string("\x30\x0b\x01\x01\x00\x01\x00\x00\x00", 9)); }),
          "Make all sends 48/11 for one piece");
  w.Until(2500, {});
  w.Rest();
  w.Grab(shots[3]);
  holdMaking = false;
  for (const std::string& m : heldMaking) w.peer.SendFrame(m);
  w.Check(w.Until(3000, [&] { return !bench.Making && w.Carried(2) == "31x1"; }),
          "48/11 result 1 brings the elixir");
  w.Check(bench.Exp == 5, "experience 95 and 10 make 5");
  w.ClickOn(*bench.ShutButton);
  w.Check(w.Until(3000, [&] { return w.Sent(std::string("\x30\x0c", 2)); }), "closing sends 48/12");
}

// The axe arrives; using it (as a double-click on its bag slot does) opens the gathering window with
// it in the first slot; Start sends 48/21, the server's 48/23 starts the pose and the bar; Cancel
// sends 48/22 and the server's 48/22 ends it.
void Gather(Walker& w, ts::ServiceState& State) {
  TCL_Gather& g = *CL_Gather;
  w.peer.SendFrame(ts::StatsRecord(20));
  w.peer.SendFrame(ts::ServiceTool(State));
  int slot = 0;
  w.Check(w.Until(3000,
                  [&] {
                    for (int s = 1; s <= 25 && !slot; ++s)
                      if (Player->BagItems[size_t(s)].ItemId() == ts::kGatherTool) slot = s;
                    return slot != 0;
                  }),
          "the axe arrives in the bag");
  if (slot) EquipManage->EquipItem(slot, 1, 0);
  w.Check(w.Until(1000, [&] { return g.Visible; }), "using the axe opens the gathering window");
  w.Check(g.Tools[0]->Holds(THotKeyImage::kItem, ts::kGatherTool), "with the axe in the first slot");
  w.Until(100, {});
  w.Check(TCL_Gather::UsesText(*g.Tools[0]) ==
              std::to_string(ts::kGatherToolUsesLeft) + "/" + std::to_string(ts::kGatherToolUses),
          "the axe's uses left show beside it");
  w.ClickOn(*g.StartButton);
  w.Check(w.Until(3000, [&] { return w.Sent(std::string("\x30\x15\x2a\x00\x00\x00", 6)); }),
          "Start sends 48/21 with the axe and an empty second slot");
  w.Check(
      w.Until(3000, [&] { return Player->Gathering && THuman::SpriteRowAction(Player->SpriteRow) == 34; }),
      "48/23 starts gathering: the pose and the bar");
  w.Until(6000, {});
  w.Check(g.BarWidth(platform::GetTickCount()) >= 15, "the bar has grown after six seconds");
  // The window is dragged by its title off the player, whose gathering pose then shows.
  const TPoint at = g.GetAbsolutePos();
  screens::Mouse(w.form, platform::EventKind::MouseMove, at.X + 60, at.Y + 12);
  w.Until(100, {});
  w.Press(platform::EventKind::MouseDown, at.X + 60, at.Y + 12, 0);
  for (int step = 1; step <= 10; ++step) {
    screens::Mouse(w.form, platform::EventKind::MouseMove, at.X + 60 - 30 * step, at.Y + 12 + 8 * step);
    w.Until(30, {});
  }
  w.Press(platform::EventKind::MouseUp, at.X - 240, at.Y + 92, 0);
  w.Check(g.GetAbsolutePos().X < at.X - 200, "the window is dragged aside");
  w.Rest();
  w.Grab(shots[4]);
  w.ClickOn(*g.StartButton);
  w.Check(w.Until(3000, [&] { return w.Sent(std::string("\x30\x16", 2)); }), "Cancel sends 48/22");
  w.Check(w.Until(3000, [&] { return !Player->Gathering; }), "and the server's 48/22 ends the gathering");
  w.ClickOn(*g.CloseButton);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 10) {
    std::cerr << "usage: services_screenshot <sample folder> <shop.png> <grocer.png> <rest.png> <make.png> "
                 "<gather.png> <inn.png> <quicksale.png> <quicksale-marks.png>\n";
    return 2;
  }
  shots.assign(argv + 2, argv + 10);
  auto state = std::make_shared<ts::ServiceState>();
  auto inns = std::make_shared<ts::InnState>();
  char* args[] = {argv[0], argv[1], argv[2]};
  return screens::RunWorldShot(
      3, args, "services_screenshot", kOwnId, ts::kServiceScene, kX, kY,
      [state, inns](screens::XScreen& x, TForm1& form, platform::Platform& client,
                    testsupport::GameServerPeer& peer, bool& ok) {
        peer.SetOnPayload([state, inns](testsupport::GameServerPeer& p, const std::string& payload) {
          for (const std::string& m : ts::InnAnswer(payload, *inns, kOwnId)) p.SendFrame(m);
          if (payload.size() >= 4 && uint8_t(payload[0]) == 20 && uint8_t(payload[1]) == 1) {
            const uint16_t slot = uint16_t(uint8_t(payload[2]) | uint8_t(payload[3]) << 8);
            for (const std::string& m : ts::ServiceClick(ts::kServiceScene, slot, *state)) p.SendFrame(m);
            return;
          }
          if (payload.size() >= 2 && uint8_t(payload[0]) == 20 && uint8_t(payload[1]) == 6)
            return void(p.SendFrame(std::string("\x14\x08", 2)));
          const bool making = payload.size() >= 2 && uint8_t(payload[0]) == 48 && uint8_t(payload[1]) == 11;
          for (const std::string& m : ts::ServiceAnswer(payload, *state)) {
            if (making && holdMaking)
              heldMaking.push_back(m);
            else
              p.SendFrame(m);
          }
        });
        peer.SendFrame(ts::ServiceMoney(*state));
        peer.SendFrame(ts::ServiceLifeSkills(*state));
        screens::RunTicks(form, client, 600);
        if (NoticeBox) NoticeBox->Hide();
        Walker w{x, form, client, peer, ok};
        const std::vector<uint16_t> shop = Shop(w);
        Grocer(w, *state);
        Inn(w);
        InnStorage(w, *inns);
        Study(w);
        Make(w);
        Gather(w, *state);
        return shop;
      });
}
