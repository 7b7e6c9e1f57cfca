// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's "walker" through the test server peer, which answers as tools/testserver does,
// and receives his stats record (his learned skills and martial points), his life skill and his
// general. The system bar's skill button opens the skill book on the attack tab, the description of
// 基本劍法 shows under the mouse and the skill is dragged onto the hot-key bar (first shot); a right
// click on it opens the F1..F8 menu (skill-hotkey-menu.png beside the first shot), whose F2 binds it; the tree
// button's glow plays its hover frames under the mouse, and the button opens the skill tree on the commoners' tree (second shot);
// 基本劍法's tooltip there names its teacher and what learning it asks (skill-tree-learning.png beside
// the second shot), and a click on it walks to its teacher. The teacher's list (20/1) fills the level-up window, whose Study asks for 基本劍法
// (28/1); the server's answers run the bar and raise the skill to level 2 (third shot). Using the
// forgetting item opens the forgetting window on the player's assist skills (fourth shot); a click
// on 鼓舞 asks the question and OK forgets it (42/2, answered by 42/3). Meant to run under Xvfb (see skillbook.sh). Exits with 1 when
// any of that does not happen.
// Usage: skillbook_screenshot <sample folder> <book.png> <tree.png> <levelup.png> <forget.png>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "ItemSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "SkillSteps.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "hud/CC_LightButton.h"
#include "hud/CL_PopSkillInfoForm.h"
#include "hud/HotKeyImage.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_HotKeyForm.h"
#include "minigames/CL_PopHotSkillMenu.h"
#include "items/SM_EquipForm.h"
#include "items/SM_HumanItem.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "skills/LH_SkillLevelUpForm.h"
#include "skills/SM_SKillForm.h"
#include "skills/SM_SkillBtn.h"
#include "skills/SM_SkillPanel.h"
#include "skills/SM_SkillRegressForm.h"
#include "skills/SM_SkillTreeForm.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_PopUpMenu.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
constexpr uint8_t kForgetSlot = 5;
constexpr uint16_t kForgettingItem = 38;

void Click(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& On) {
  const TPoint at = screens::Centre(On);
  screens::Click(Form, Client, at.X, at.Y);
  screens::RunTicks(Form, Client, 100);
}

void DoubleClick(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& On) {
  const TPoint at = screens::Centre(On);
  screens::Mouse(Form, platform::EventKind::MouseMove, at.X, at.Y);
  screens::RunTicks(Form, Client, 120);
  for (int i = 0; i < 2; ++i) {
    screens::Press(Form, platform::EventKind::MouseDown, at, i == 1 ? uint32_t(platform::ssDouble) : 0u);
    screens::RunTicks(Form, Client, 20);
    screens::Press(Form, platform::EventKind::MouseUp, at);
    screens::RunTicks(Form, Client, 20);
  }
}

void DragTo(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& From, const TSe_GrBasic& To) {
  const TPoint from = screens::Centre(From), to = screens::Centre(To);
  screens::Mouse(Form, platform::EventKind::MouseMove, from.X, from.Y);
  screens::RunTicks(Form, Client, 120);
  screens::Press(Form, platform::EventKind::MouseDown, from);
  screens::RunTicks(Form, Client, 100);
  for (int i = 1; i <= 4; ++i) {
    screens::Mouse(Form, platform::EventKind::MouseMove, from.X + (to.X - from.X) * i / 4,
                   from.Y + (to.Y - from.Y) * i / 4);
    screens::RunTicks(Form, Client, 40);
  }
  screens::Press(Form, platform::EventKind::MouseUp, to);
  screens::RunTicks(Form, Client, 100);
}

void RightClick(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& On) {
  const TPoint at = screens::Centre(On);
  screens::RightClick(Form, Client, at.X, at.Y);
}

void Hover(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& On) {
  const TPoint at = screens::Centre(On);
  screens::Mouse(Form, platform::EventKind::MouseMove, at.X, at.Y);
  screens::RunTicks(Form, Client, 300);
}

std::string ItemIn(uint8_t Slot, uint16_t Id) {
  std::string w(40, '\0');
  w[0] = char(Id);
  w[1] = char(Id >> 8);
  w[2] = 1;
  return std::string{char(23), char(8), char(Slot)} + w;
}

// The panel of the skill book's main page holding SkillId, null when none does.
const TSe_GrBasic* BookButton(uint16_t SkillId) {
  for (int i = 1; i <= TSM_SKillForm::kMainPanels; ++i)
    if (SM_SKillForm->Buttons[size_t(i)]->Skill == SkillId) return SM_SKillForm->Buttons[size_t(i)];
  return nullptr;
}

const TSe_GrBasic* TreeButton(uint16_t SkillId) {
  for (int i = 1; i <= TSM_SkillTreeForm::kButtons; ++i) {
    const TSM_SkRegressBtn& b = *SM_SkillTreeForm->Buttons[size_t(i)];
    if (b.Visible && b.Skill == SkillId) return &b;
  }
  return nullptr;
}

// Whether a line of the skill tooltip begins with the text.
bool TipHas(const char* Utf8) {
  const std::string start = B5(Utf8);
  const TLH_StringList& lines = CL_PopSkillInfoForm->Lines;
  for (int i = 0; i < lines.Count(); ++i)
    if (lines[i].rfind(start, 0) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: skillbook_screenshot <sample folder> <book.png> <tree.png> <levelup.png> <forget.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "skillbook_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testsupport::GameServerPeer peer;
  testserver::SkillSteps skills;
  peer.SetOnPayload([&skills](testsupport::GameServerPeer& p, const std::string& payload) {
    testserver::SkillSteps::Answers a = skills.Answer(payload);
    for (const std::string& m : a.Now) p.SendFrame(m);
    if (a.Later.empty()) return;
    std::thread([&p, later = std::move(a.Later)] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      for (const std::string& m : later) p.SendFrame(m);
    }).detach();
  });
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  ok &= screens::EnterWorldThroughPeer(form, *platform, peer, kOwnId, kMap, kX, kY);
  peer.SendFrame(testserver::StatsRecord(20));
  peer.SendFrame(testserver::WalkerLifeSkills());
  peer.SendFrame(testserver::GeneralRecords());
  for (const std::string& m : testserver::WalkerItems()) peer.SendFrame(m);
  peer.SendFrame(ItemIn(kForgetSlot, kForgettingItem));
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [] {
                                           return Player->FindSkillSlot(1003) != 0 && Player->LifeSkillId(1) == 25001 &&
                                                  Player->BagItems[kForgetSlot].ItemId() == kForgettingItem;
                                         }),
                       "5/3 teaches 1001, 1002 and 1003, 48/1 the life skill and 23/8 brings the forgetting item");
  ok &= screens::Check(SM_SKillForm && SM_SkillTreeForm && LH_SkillLevelUpForm && SM_SkillRegressForm && SM_SysTemBar,
                       "the skill windows are built with the game windows");
  if (!ok) return screens::FinishPeerShot(form, ok, x.Grab(kW, kH), argv[5]);

  // The book from the system bar, the description under the mouse, a drag onto the hot-key bar.
  Click(form, *platform, *SM_SysTemBar->SystemButtons[7]);
  ok &= screens::Check(screens::RunTicks(form, *platform, 1000, [] { return SM_SKillForm->Visible; }),
                       "the system bar's skill button opens the skill book");
  const TSe_GrBasic* sword = BookButton(1001);
  ok &= screens::Check(sword != nullptr && SM_SKillForm->Tab == 1, "the attack tab lists 基本劍法");
  if (!ok) return screens::FinishPeerShot(form, ok, x.Grab(kW, kH), argv[5]);
  THotKeyImage& slot = Se_HotKeyForm->Slot((Se_HotKeyForm->Page - 1) * TSe_HotKeyForm::kPerPage + 6);
  DragTo(form, *platform, *sword, slot);
  ok &= screens::Check(screens::RunTicks(form, *platform, 1000, [&] { return slot.Holds(THotKeyImage::kSkill, 1001); }),
                       "基本劍法 dragged onto the hot-key bar's sixth slot is kept there");
  // Over the panel beside the icon: the line at the bottom, not the icon's tooltip.
  Hover(form, *platform, *BookButton(1001)->Parent);
  ok &= screens::Check(SM_SKillForm->Memo->LineCount >= 1, "the description line shows under the mouse");
  ok &= screens::Save(argv[2], x.Grab(kW, kH), kW, kH);

  // A right click on the icon opens the F1..F8 menu; "快捷鍵F2" binds 基本劍法 to the page's second key.
  RightClick(form, *platform, *BookButton(1001));
  ok &= screens::Check(CL_PopHotSkillMenu && CL_PopHotSkillMenu->Visible, "a right click opens the F1..F8 menu");
  if (!ok) return screens::FinishPeerShot(form, ok, x.Grab(kW, kH), argv[5]);
  {
    const TSe_SelectText& lines = *CL_PopHotSkillMenu->ItemList;
    const TRect r = lines.GetScreenRect();
    const int lineY = r.Top + lines.RowHeight + lines.RowHeight / 2;
    screens::Mouse(form, platform::EventKind::MouseMove, r.Left + 20, lineY);
    screens::RunTicks(form, *platform, 200);
    const std::string menuShot = std::filesystem::path(argv[2]).replace_filename("skill-hotkey-menu.png").string();
    ok &= screens::Save(menuShot, x.Grab(kW, kH), kW, kH);
    screens::Click(form, *platform, r.Left + 20, lineY);
    screens::RunTicks(form, *platform, 100);
  }
  THotKeyImage& second = Se_HotKeyForm->Slot((Se_HotKeyForm->Page - 1) * TSe_HotKeyForm::kPerPage + 2);
  ok &= screens::Check(second.Holds(THotKeyImage::kSkill, 1001) && !CL_PopHotSkillMenu->Visible,
                       "快捷鍵F2 puts 基本劍法 on the second key and closes the menu");

  // The tree button's glow plays its first six frames, under the mouse the next six.
  const TLight& glow = *SM_SKillForm->TreeButton->Light;
  ok &= screens::Check(glow.FirstFrame == 1 && glow.LastFrame == 6, "the tree button glows with frames 1..6");
  {
    const TPoint at = screens::Centre(*SM_SKillForm->TreeButton);
    screens::Mouse(form, platform::EventKind::MouseMove, at.X, at.Y);
  }
  ok &= screens::Check(screens::RunTicks(form, *platform, 1000,
                                         [&] { return glow.FirstFrame == 7 && glow.CurrentFrame() > 7; }),
                       "under the mouse it plays frames 7..12");
  ok &= screens::Check(glow.LastFrame == 12 && glow.CurrentFrame() <= 12, "and stays within them");

  // The tree: the commoners' tree for a job-0 player; a click walks to the teacher.
  Click(form, *platform, *SM_SKillForm->TreeButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 1000, [] { return SM_SkillTreeForm->Visible; }),
                       "the tree button opens the skill tree");
  ok &= screens::Check(SM_SkillTreeForm->Tab == 2, "a job-0 player's tree opens on tab 2 (SkillTree1)");
  screens::RunTicks(form, *platform, 300);
  const TSe_GrBasic* taught = TreeButton(1001);
  ok &= screens::Check(taught != nullptr, "the tree shows 基本劍法 with its teacher");
  screens::Mouse(form, platform::EventKind::MouseMove, 900, 700);
  screens::RunTicks(form, *platform, 400);
  ok &= screens::Save(argv[3], x.Grab(kW, kH), kW, kH);
  // Over the tree's 基本劍法: the tooltip ends with its teacher, its needs and the way to him
  // (skill-tree-learning.png beside the tree's shot).
  if (taught) Hover(form, *platform, *taught);
  ok &= screens::Check(CL_PopSkillInfoForm && CL_PopSkillInfoForm->Visible && TipHas("師承:") &&
                           TipHas("學習等級:") && TipHas("點擊左鍵自動前往NPC處學習技能"),
                       "the tree's tooltip names the teacher, the learning level and the way to him");
  ok &= screens::Save(std::filesystem::path(argv[3]).replace_filename("skill-tree-learning.png").string(),
                      x.Grab(kW, kH), kW, kH);
  if (taught) Click(form, *platform, *taught);
  ok &= screens::Check(screens::RunTicks(form, *platform, 1000, [] { return Player->Navigating != 0; }),
                       "a click on the tree's 基本劍法 walks to its teacher");
  SM_SkillTreeForm->Hide();
  Click(form, *platform, *SM_SKillForm->CloseButton);
  ok &= screens::Check(!SM_SKillForm->Visible, "the book's close button hides it");

  // The teacher: 20/1 shows his list; Study raises 基本劍法 after the bar.
  peer.SendFrame(testserver::TeacherMenu());
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000, [] { return LH_SkillLevelUpForm->Visible; }),
                       "the teacher's list (20/1, surface kind 2) opens the level-up window");
  ok &= screens::Check(LH_SkillLevelUpForm->SkillList.size() == 2,
                       "it offers 基本劍法 and 治療術; the fire skill is left out");
  Click(form, *platform, *LH_SkillLevelUpForm->Rows[1]);
  ok &= screens::Check(LH_SkillLevelUpForm->Selected.Id == 1001, "a click selects 基本劍法");
  Click(form, *platform, *LH_SkillLevelUpForm->StudyButton);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 2000,
                        [&] { return screens::Sent(peer, std::string("\x1C\x01\xE9\x03", 4)); }),
      "Study sends 28/1 for 1001");
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000, [] { return LH_SkillLevelUpForm->Pending; }),
                       "28/1 result 1 runs the bar");
  ok &= screens::Check(screens::RunTicks(form, *platform, 4000,
                                         [] {
                                           return !LH_SkillLevelUpForm->Pending &&
                                                  Player->Skills[size_t(Player->FindSkillSlot(1001))].Level == 2;
                                         }),
                       "8/1 and 28/1 result 2 raise 基本劍法 to level 2");
  screens::Mouse(form, platform::EventKind::MouseMove, 900, 700);
  screens::RunTicks(form, *platform, 400);
  ok &= screens::Check(LH_SkillLevelUpForm->Rows[1]->LevelText == "LV 2/10", "its row shows LV 2/10");
  ok &= screens::Save(argv[4], x.Grab(kW, kH), kW, kH);
  Click(form, *platform, *LH_SkillLevelUpForm->BottomClose);
  ok &= screens::Check(!LH_SkillLevelUpForm->Visible, "the close button hides the level-up window");

  // The generals' window: 28/2 gives 關平 his skills, 28/3 result 1 opens it; Study raises 基本劍法.
  peer.SendFrame(testserver::WalkerGeneralSkills());
  peer.SendFrame(testserver::GeneralTeacher());
  TSM_FNpcSkillLvUpForm& general = *SM_FNpcSkillLvUpForm;
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] { return general.Visible && general.Rows[1]->Skill == 1001; }),
                       "28/3 result 1 opens the generals' level-up window on 關平's skills");
  Click(form, *platform, *general.Rows[1]);
  ok &= screens::Check(general.Selected.Id == 1001 && general.SkillSlot == 1, "a click selects his 基本劍法");
  Click(form, *platform, *general.StudyButton);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 2000,
                        [&] { return screens::Sent(peer, std::string("\x1C\x02\x01\xE9\x03", 5)); }),
      "Study sends 28/2 (general slot 1, skill 1001)");
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000, [&] { return general.Pending; }),
                       "28/3 result 2 starts the bar");
  ok &= screens::Check(screens::RunTicks(form, *platform, 8000,
                                         [&] { return !general.Pending && general.Rows[1]->LevelText == "LV 2/10"; }),
                       "28/2 and 28/3 result 3 raise his 基本劍法 to level 2");
  screens::Mouse(form, platform::EventKind::MouseMove, 900, 700);
  screens::RunTicks(form, *platform, 400);
  ok &= screens::Save(std::filesystem::path(argv[4]).replace_filename("skill-general-levelup.png").string(),
                      x.Grab(kW, kH), kW, kH);
  general.Hide();

  // Forgetting: the item from the equipment window, a click on 鼓舞, the question, OK.
  SM_EquipForm->X = 520;
  SM_EquipForm->Show();
  screens::RunTicks(form, *platform, 300);
  DoubleClick(form, *platform, *SM_EquipForm->Carried[kForgetSlot]);
  ok &= screens::Check(screens::RunTicks(form, *platform, 1000, [] { return SM_SkillRegressForm->Visible; }),
                       "using the forgetting item opens the forgetting window");
  ok &= screens::Check(Player->BagItems[kForgetSlot].LockMark != 0, "the item is locked while it is open");
  SM_EquipForm->Hide();
  Click(form, *platform, *SM_SkillRegressForm->TabButtons[2]);
  const TSe_GrBasic* assist = SM_SkillRegressForm->Buttons[1];
  ok &= screens::Check(SM_SkillRegressForm->Buttons[1]->Skill == 1003, "the assist tab lists 鼓舞");
  screens::Mouse(form, platform::EventKind::MouseMove, 900, 700);
  screens::RunTicks(form, *platform, 300);
  const std::vector<uint16_t> forgetting = x.Grab(kW, kH);
  Click(form, *platform, *assist);
  ok &= screens::Check(screens::RunTicks(form, *platform, 1000, [] { return DialogBox && DialogBox->Visible; }),
                       "a click on 鼓舞 asks whether to forget it");
  if (DialogBox && DialogBox->OkButton) Click(form, *platform, *DialogBox->OkButton);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 2000,
                        [&] { return screens::Sent(peer, std::string("\x2A\x02\x05\xEB\x03", 5)); }),
      "OK sends 42/2 (the item's slot 5, skill 1003)");
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000,
                                         [] { return !SM_SkillRegressForm->Visible && Player->FindSkillSlot(1003) == 0; }),
                       "42/3 closes the window and 鼓舞 is forgotten");
  ok &= screens::Check(Player->BagItems[kForgetSlot].LockMark == 0, "closing unlocks the item");
  return screens::FinishPeerShot(form, ok, forgetting, argv[5]);
}
