/*
 * Runs the season pass window: the server's 95 messages, the reward slots, the showcase figure and
 * the two pages. Opening is a round trip: the client asks with 95/4, and a 95/4 message coming in
 * stores the pass id and period, sets the counters to watch and shows the window. Page 1 works out
 * the level from a points counter and marks rewards as claimable or taken from the player's flags;
 * page 2 holds score steps and missions. A claim changes nothing locally, since a server message
 * or a counter change triggers the reload. Switching pages hides both pages first and then loads
 * the chosen one.
 */
#include "missions/PassDocUI.h"

#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/Human.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "missions/LH_ActionRule.h"
#include "missions/PassBuyUI.h"
#include "missions/PassHooks.h"
#include "missions/PassWidgets.h"
#include "missions/Read_PassDocument.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "skills/SM_SkillBtn.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "tables/TableFile.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/HumanLook.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"

namespace {

using namespace pass_widgets;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kMinLevel = 30;

// The showcase figure: where its feet stand, its still pose and riding actions (the facing, 0..7,
// is added to them) and where a mount item keeps its horse.
constexpr int32_t kFigureX = 635, kFigureY = 245;
// Action and facing add up to the sprite row: standing gives 8 + 4 = 12, riding 18 + 4 = 22.
constexpr uint8_t kPoseAction = 8, kRideAction = 18, kFacing = 4;
constexpr size_t kHorseAt = 139;

// Gives -1 when there is no picture cache, so a result of 0 or more also tells the caller that
// Se_CachePicDB exists.
int32_t Pic(const char* Name) {
  return Se_CachePicDB ? Se_CachePicDB->FindPicture(Name) : -1;
}

std::string LevelLimitText() {
  return rtl::Format(B5("活動限制等級：%d級"), kMinLevel);
}

bool HasFlag(uint16_t Key) {
  return Player && Player->FlagBit(Key);
}

// A missing player counts as a full bag, which makes a claim stop before anything is sent.
bool BagFull() {
  return !Player || Player->FreeBagSlots() == 0;
}

uint16_t PlayerLevel() {
  return Player ? Player->Level : 0;
}

// SedMsg is given just the two codes, so the arguments have to be in PassArgs before the call.
void Send(uint8_t SubCode, const std::string& Args) {
  PassArgs = Args;
  if (FConnect) FConnect->SedMsg(95, SubCode);
}

std::string U8(uint8_t v) {
  return std::string(1, char(v));
}

// Low byte first: 1005 is 0x03ED and becomes ED 03.
std::string U16(uint16_t v) {
  return {char(v & 0xFF), char(v >> 8)};
}

std::string U32(uint32_t v) {
  return U16(uint16_t(v)) + U16(uint16_t(v >> 16));
}

// Does no bounds check: the caller must make sure At + 4 bytes are present. The uint8_t casts keep
// bytes above 127 from being sign-extended into the higher bits.
uint32_t ReadU32(std::string_view p, size_t At) {
  return uint32_t(uint8_t(p[At])) | uint32_t(uint8_t(p[At + 1])) << 8 | uint32_t(uint8_t(p[At + 2])) << 16 |
         uint32_t(uint8_t(p[At + 3])) << 24;
}

// Days, the hours beyond them and the minutes beyond the whole hours until Until.
struct TTimeLeft {
  int64_t Days = 0, Hours = 0, Minutes = 0, WholeHours = 0, WholeMinutes = 0;
};

// Times are in days, so the fraction carries hours and minutes. With 1.53 days left, Days is 1,
// WholeHours 36 and WholeMinutes 2203, which leaves Hours 36 - 24 = 12 and Minutes 2203 - 2160 =
// 43.
TTimeLeft TimeUntil(double Until, double Now) {
  TTimeLeft t;
  const double left = Until - Now;
  t.Days = rtl::Trunc(left);
  t.WholeHours = rtl::Trunc(left * 24);
  t.WholeMinutes = rtl::Trunc(left * 24 * 60);
  t.Hours = t.WholeHours - 24 * t.Days;
  t.Minutes = t.WholeMinutes - 60 * t.WholeHours;
  return t;
}

// Null for a code without a text of its own; RevRedeem then shows the bare number.
const char* RefusalText(uint8_t Code) {
  switch (Code) {
    case 1:
      return "獎勵已領取過";
    case 2:
      return "通行證等級未達到";
    case 3:
      return "您身上物品欄已滿";
    case 4:
      return "活動尚未開始";
    case 5:
      return "任務條件未達成";
    default:
      return nullptr;
  }
}

// Action 1 shows the window and 2 hides it; other values just store the state. The counters are
// set before Show because Show loads page 1, which needs PointsCounter to find the level. An id of
// 0 leaves the counters as they were and, with a nonzero action, brings up a message instead of
// the window.
void ApplyPassState(uint32_t NewId, uint8_t NewPeriod, uint8_t Action) {
  PassId = NewId;
  PassPeriod = NewPeriod;
  TPassDocUI* w = PassDocUI.get();
  if (w && PassId != 0) {
    PassTimeEntry season;
    // The entry found under (1, 2) serves twice: its Value is the id of the points counter, and
    // its Start and End bound the time for claiming.
    if (RD_PassDocMgr && RD_PassDocMgr->FindTime(1, 2, season)) w->PointsCounter = season.Value;
    const auto steps =
        RD_PassDocMgr ? RD_PassDocMgr->ScoreStepsOfPeriod(PassPeriod) : std::vector<const RD_PassMission*>{};
    // The first step's counter stands for the whole period's score.
    if (!steps.empty()) w->ScoreCounter = uint16_t(steps.front()->CounterId);
  }
  if (Action == 1 && PassId != 0 && w) w->Show();
  if (Action == 2 && w) w->Hide();
  if (PassId == 0 && Action != 0) MessageBox(GetGameText(4518));
}

}  // namespace

// ---- Messages and entry points -----------------------------------------------------------------

void RevRedeem(std::string_view Payload) {
  if (Payload.empty()) return;
  const uint8_t sub = uint8_t(Payload[0]);
  // Size counts the sub-code byte too. A payload that is too short is logged and dropped before
  // its fields are read.
  const auto need = [&](size_t Size) {
    if (Payload.size() >= Size) return true;
    Memo1.Add("95/" + std::to_string(sub) + ": " + std::to_string(Payload.size()) + " bytes, dropped");
    return false;
  };
  TPassDocUI* w = PassDocUI.get();
  switch (sub) {
    case 1:
      if (!need(2) || Payload[1] != 1) return;
      if (PassBuyUI) PassBuyUI->Hide();
      // The whole page is shown again, not just the rewards refreshed, because ShowPage is where
      // Bought is read from the player's flag.
      if (w && w->Visible) w->ShowPage(1);
      return;
    case 2:
      if (need(2) && Payload[1] == 1 && w && w->Visible) w->RefreshRewards();
      return;
    case 3:
      // A closed window or page 1 needs no reload, as ShowPage loads the missions when page 2 is
      // opened.
      if (!need(2) || Payload[1] != 1 || !w || !w->Visible || w->Page != 2) return;
      w->ClearScoreSteps();
      w->ClearMissions();
      w->LoadScoreSteps();
      w->LoadMissions();
      return;
    case 4:
      // Seven bytes: the sub-code, the id in bytes 1..4 with the lowest first, the period in byte
      // 5 and the action in byte 6.
      if (need(7)) ApplyPassState(ReadU32(Payload, 1), uint8_t(Payload[5]), uint8_t(Payload[6]));
      return;
    case 5:
      if (w) w->Hide();
      if (PassBuyUI) PassBuyUI->Hide();
      return;
    case 255: {
      if (!need(2)) return;
      const uint8_t code = uint8_t(Payload[1]);
      const char* text = RefusalText(code);
      MessageBox(text ? B5(text) : rtl::Format(B5("通行証錯誤碼: %d"), int(code)));
      return;
    }
    default:
      Memo1.Add("95/" + std::to_string(sub) + ": unknown sub-code, dropped");
      return;
  }
}

// Opens nothing itself: the window appears when RevRedeem gets sub-code 4 with action 1 and a
// nonzero id. An unset switch hook counts as switched off.
void OpenPassWindow() {
  if (!PassHooks.SwitchOn || !PassHooks.SwitchOn(pass_switch::kPass)) return MessageBox(GetGameText(4592));
  if (PlayerLevel() < kMinLevel) return MessageBox(LevelLimitText());
  Send(4, U8(1));
}

// Reloads just the part of the visible page that depends on the counter. Counter 0 means none and
// is ignored, so an unset PointsCounter or ScoreCounter cannot match.
void PassCounterChanged(uint16_t CounterId) {
  TPassDocUI* w = PassDocUI.get();
  if (CounterId == 0 || !w || !w->Visible) return;
  if (w->Page == 1) {
    if (CounterId == w->PointsCounter) w->RefreshRewards();
    return;
  }
  if (CounterId == w->ScoreCounter) {
    w->ClearScoreSteps();
    w->LoadScoreSteps();
    return;
  }
  if (!RD_PassDocMgr) return;
  for (const RD_PassMission* m : RD_PassDocMgr->MissionsOfPeriod(PassPeriod))
    if (m->CounterId == CounterId) {
      // One reload rebuilds the whole mission list, so the search ends at the first mission that
      // uses the counter.
      w->ClearMissions();
      w->LoadMissions();
      return;
    }
}

// Switching on does nothing here, the player opens the window again. Switching off closes the
// purchase window whichever byte it is, but the pass window for kPass alone.
void ApplyPassSwitch(uint8_t Byte, bool On) {
  if (On) return;
  if (Byte == pass_switch::kPass && PassDocUI) PassDocUI->Hide();
  if (PassBuyUI) PassBuyUI->Hide();
}

// ---- Reward slots ---------------------------------------------------------------------------------

void TPassIcon::Create(TSe_GrBasic* Parent, int32_t NewX, int32_t NewY, bool NewBoughtTrack) {
  // The position is kept relative to the window, because PaintOverlay adds the window's own place
  // when it draws.
  X = NewX;
  Y = NewY;
  BoughtTrack = NewBoughtTrack;
  Icon = pass_widgets::Icon(Parent, X + 25, Y + 33);
  TakeOutButton = Button(Parent, "Btn_TakeOut", X + 20, Y + 84, 41, 21);
  TakeOutButton->Visible = false;
  TakeOutButton->OnLeftUp = [this] { TakeOut(); };
}

// Needs Create to have run, since it goes through the widget pointers. Used = false also stops
// PaintOverlay from drawing for the slot.
void TPassIcon::Clear() {
  Icon->ClearItem();
  Icon->Visible = false;
  TakeOutButton->Visible = false;
  Locked = false;
  TakenFlag = 0;
  RewardLevel = 0;
  State = 0;
  Used = false;
}

// Outside the season or with the reward already taken, the click ends silently; a full bag or a
// low level gives a notice. The slot is not marked as taken here: that happens when RefreshRewards
// next reads the flag.
void TPassIcon::TakeOut() {
  PassTimeEntry season;
  if (!RD_PassDocMgr || !RD_PassDocMgr->FindTime(1, 2, season)) return;
  const double now = PassServerNow();
  if (now < season.Start || now > season.End) return;
  if (HasFlag(TakenFlag)) return;
  if (BagFull()) return Notice(B5("您身上物品欄已滿"));
  if (PlayerLevel() < kMinLevel) return Notice(LevelLimitText());
  // The track is folded into the level number: level 5 is sent as 5 for the free reward and as
  // 1005 for the bought one.
  Send(2, U32(PassId) + U16(uint16_t(RewardLevel + (BoughtTrack ? 1000 : 0))));
}

void TPassIcon::PaintOverlay(int32_t WindowX, int32_t WindowY) const {
  if (!Used) return;
  if (Locked) DrawPicture("PassDocument_01", WindowX + X + 10, WindowY + Y + 30);
  if (State == 2 && DrawFont)
    DrawFont->TextOut16(WindowX + X + 15, WindowY + Y + 85, B5("已領取"), kWhite, 0, 0, false);
}

// ---- Showcase -----------------------------------------------------------------------------------

void TPassView::Create(TSe_GrBasic* Parent) {
  Figure = new TLH_RoleImage(Parent);
  // The role image stands its figure's feet 2 px left of its middle and 8 px above its bottom.
  Figure->SetPosition(kFigureX - 48, kFigureY - 112);
  Figure->SetSize(100, 120);
  Figure->Visible = false;
  // The order follows GoodAward.Data: entries 0..3 run down the left side, 4..6 up the right, and
  // entry 7, the mount, sits at the bottom right.
  constexpr std::array<std::pair<int32_t, int32_t>, 8> kItemAt = {
      {{513, 73}, {513, 126}, {513, 179}, {513, 232}, {716, 179}, {716, 126}, {716, 73}, {716, 232}}};
  for (size_t i = 0; i < Items.size(); ++i)
    Items[i] = pass_widgets::Icon(Parent, kItemAt[i].first, kItemAt[i].second);
  constexpr std::array<std::pair<int32_t, int32_t>, 7> kSkillAt = {
      {{514, 99}, {514, 159}, {514, 220}, {0, 0}, {715, 99}, {715, 159}, {715, 220}}};
  for (size_t i = 0; i < Skills.size(); ++i) {
    Skills[i] = new TSM_SkillBtn(Parent);
    Skills[i]->SetPosition(kSkillAt[i].first, kSkillAt[i].second);
    Skills[i]->SetSize(32, 32);
    Skills[i]->Visible = false;
  }
  Single = pass_widgets::Icon(Parent, 619, 162);
  RotateLeft = Button(Parent, "Btn_RL", 575, 265, 17, 21);
  RotateRight = Button(Parent, "Btn_RR", 675, 265, 17, 21);
  Riding = Button(Parent, "Btn_Riding", 716, 265, 41, 21);
  RotateLeft->OnLeftUp = [this] { Turn(-1); };
  RotateRight->OnLeftUp = [this] { Turn(1); };
  Riding->OnLeftUp = [this] { ToggleRiding(); };
  HideAll();
}

void TPassView::HideAll() {
  Figure->Visible = false;
  for (auto* i : Items) i->Visible = false;
  for (auto* s : Skills) s->Visible = false;
  Single->Visible = false;
  RotateLeft->Visible = RotateRight->Visible = Riding->Visible = false;
  Shown = false;
}

// Starts from a hidden view and shows what the featured award's kind needs: 1 an npc with its
// skills, 2 a costume set worn by a copy of the player, 3 a single item. Without tables Kind is 0,
// so no widget appears and Paint draws its default picture.
void TPassView::Load() {
  HideAll();
  Kind = RD_PassDocMgr ? RD_PassDocMgr->GoodAward.Kind : 0;
  const auto& data = RD_PassDocMgr ? RD_PassDocMgr->GoodAward.Data : std::array<uint16_t, 8>{};
  Rides = false;
  Mount = 0;
  switch (Kind) {
    case 1: {
      const std::string npc = FNpc ? FNpc->GetRecord(data[0]) : std::string();
      // Reads a 16-bit number, low byte first, and gives 0 past the end. An absent or short npc
      // record therefore reads as no look and no skills.
      const auto word = [&](size_t At) {
        return At + 1 < npc.size() ? uint16_t(uint8_t(npc[At]) | uint8_t(npc[At + 1]) << 8) : uint16_t{0};
      };
      if (const uint16_t look = word(16)) {
        // The temporary human exists just to turn the look number into a THumanLook that the
        // figure can be given.
        THuman general(-1);
        general.LoadNpcLook(look);
        THumanLook copy(0);
        ReadLook(general, copy);
        Figure->SetHuman(&copy);
        // The same figure serves kind 2, so a horse left over from there has to be taken away.
        Figure->Figure().MountNpc = 0;
        Face(kPoseAction, kFacing);
        Figure->Visible = true;
      }
      // Byte offsets in the npc record, in button order: the first four buttons read 87..93, the
      // last three 78..82. A zero word leaves its button hidden.
      constexpr std::array<size_t, 7> kSkillAt = {87, 89, 91, 93, 78, 80, 82};
      for (size_t i = 0; i < Skills.size(); ++i) {
        const uint16_t skill = word(kSkillAt[i]);
        if (skill == 0) continue;
        SetSkillButton(*Skills[i], int32_t(i + 1), skill, 1);
        Skills[i]->Visible = true;
      }
      RotateLeft->Visible = RotateRight->Visible = true;
      break;
    }
    case 2: {
      // The copy's body set stands for its sex (1 or 2), as the item's sex limit counts them.
      uint8_t sex = 0;
      if (Player) {
        THumanLook look(0);
        ReadLook(*Player, look);
        Figure->SetHuman(&look);
        sex = look.BodySet;
      }
      for (size_t i = 0; i < 7; ++i) {
        if (data[i] == 0 || !FItem) continue;
        const std::string item = FItem->GetRecord(data[i]);
        const uint8_t kind = item.size() > 65 ? uint8_t(item[65]) : 0;
        const uint8_t limit = item.size() > 118 ? uint8_t(item[118]) : 0;
        // The icon is shown before the fit is tested, so a piece for the other sex, or one with
        // limit 0, is displayed but not worn by the figure.
        ShowItem(Items[i], data[i], 1);
        // Costume kinds 14..20 wear in costume slots 1..7.
        if (kind >= 14 && kind <= 20 && limit != 0 && limit == sex)
          Figure->Figure().Costume[kind - 13] = data[i];
      }
      Figure->SetLookFlags(uint8_t(Figure->Figure().LookFlags | 1));
      Figure->RefreshDye();
      if (data[7] != 0) ShowItem(Items[7], data[7], 1);
      Figure->Figure().MountNpc = 0;
      // Must come before Ride, which works out the current facing from the row and action set
      // here.
      Face(kPoseAction, kFacing);
      const std::string mount = FItem && data[7] ? FItem->GetRecord(data[7]) : std::string();
      // Byte 65 is the item's kind, and 18 marks a mount. For another kind Mount stays 0 and the
      // riding button stays hidden, though the icon is shown.
      if (mount.size() > 65 && uint8_t(mount[65]) == 18) {
        Mount = data[7];
        Riding->Visible = true;
        Ride(true);
      }
      Figure->Visible = true;
      RotateLeft->Visible = RotateRight->Visible = true;
      break;
    }
    case 3:
      ShowItem(Single, data[0], 1);
      break;
    default:
      break;
  }
  Shown = true;
}

void TPassView::Turn(int Step) {
  if (Step < 0)
    Figure->TurnLeft();
  else
    Figure->TurnRight();
}

void TPassView::ToggleRiding() {
  Ride(!Rides);
}

// Takes the horse's npc number from the mount's item record. Rides follows what was found, not
// what was asked: with no mount or a record shorter than 143 bytes, horse is 0 and the figure
// stands.
void TPassView::Ride(bool On) {
  const std::string mount = On && Mount != 0 && FItem ? FItem->GetRecord(Mount) : std::string();
  const uint16_t horse = mount.size() >= kHorseAt + 4 ? uint16_t(ReadU32(mount, kHorseAt)) : uint16_t{0};
  Rides = horse != 0;
  THumanLook& f = Figure->Figure();
  // Keeps the way the figure is turned when the action changes: row 13 in pose 8 is facing 5,
  // which becomes row 23 when riding. A row that does not fit its action, such as 5 - 8 wrapping
  // to 253, falls back to kFacing.
  const uint8_t facing = uint8_t(f.SpriteRow - f.ActionCode);
  f.MountNpc = horse;
  Face(Rides ? kRideAction : kPoseAction, facing < 8 ? facing : kFacing);
}

void TPassView::Face(uint8_t Action, uint8_t Facing) {
  THumanLook& f = Figure->Figure();
  f.ActionCode = Action;
  f.SpriteRow = uint8_t(Action + Facing);
}

void TPassView::Paint(int32_t WindowX, int32_t WindowY) const {
  switch (Kind) {
    case 1:
      DrawPicture("PassDocument_04", WindowX + 510, WindowY + 70);
      break;
    case 2:
      DrawPicture("PassDocument_05", WindowX + 510, WindowY + 70);
      break;
    case 3:
      DrawPicture("PassDocument_06", WindowX + 530, WindowY + 77);
      break;
    default:
      DrawPicture("PassDocument_07", WindowX + 528, WindowY + 78);
      break;
  }
}

// ---- The window -----------------------------------------------------------------------------------

TPassDocUI::TPassDocUI() {
  Name = "TPassDocUI";
  SetupPicture("Form_PassDocument", 0, 0, 770, 590, false);
  SetPosition(int32_t(ScreenWidth) / 2 - 385, int32_t(ScreenHeight) / 2 - 295);
  SetCloseButtonPos(Width - 25, 4);
  for (const char* name : {"Form_PassDocument_01", "Form_PassDocument_02", "firebase", "PassDocument_15"})
    Pic(name);
  for (int i = 0; i <= 13; ++i) Pic(rtl::Format("PassDocument_%.2d", i).c_str());
  // Rounds up, so a last page that is only partly filled still counts.
  Pages = RD_PassDocMgr ? (RD_PassDocMgr->CountOfKind(2) + kColumns - 1) / kColumns : 0;
  const char* tabNames[] = {"ArmyTag14", "ArmyTag15"};
  for (int t = 0; t < 2; ++t) {
    auto* tab = new TSe_FixedButton(this);
    tab->SetupPicture(tabNames[t], 20 + 75 * t, 35, 76, 29, true);
    // The tag is the page number that the click hands to ShowPage.
    tab->Tag = t + 1;
    tab->OnLeftUpTag = [this](int32_t tag) { ShowPage(tag); };
    Tabs[size_t(t)] = tab;
  }
  BuyButton = Button(this, "Btn_PassDoc01", 100, 400, 41, 21);
  BuyButton->OnLeftUp = [] {
    // The switch is asked at each click, so a change takes effect without rebuilding the window.
    if (PassHooks.SwitchOn && PassHooks.SwitchOn(pass_switch::kBuy)) {
      if (PassBuyUI) PassBuyUI->Show();
    } else {
      MessageBox(GetGameText(4593));
    }
  };
  RulesButton = Button(this, "btn_ActionRule", 733, 35, 24, 24);
  RulesButton->OnLeftUp = [this] {
    // An unreadable rules file makes the click do nothing. ProgramFolder is filled by
    // LoadAdvertisement, which has to run before this path is right.
    if (ReadTableFile(ProgramFolder, "txt\\NPassRule_BI.txt").status != TTableFile::Status::Read) return;
    if (LH_ActionRule) LH_ActionRule->ShowFile("txt", "NPassRule_BI.txt");
  };
  PageArrows[0] = Button(this, "Arrow_L5", 280, 540, 27, 19);
  PageArrows[1] = Button(this, "Arrow_R5", 470, 540, 27, 19);
  PageArrows[0]->OnLeftUp = [this] { TurnPage(1); };
  PageArrows[1]->OnLeftUp = [this] { TurnPage(2); };
  for (int i = 1; i <= kColumns; ++i) {
    BoughtSlots[size_t(i - 1)].Create(this, 85 * i + 91, 305, true);
    FreeSlots[size_t(i - 1)].Create(this, 85 * i + 91, 420, false);
  }
  Gifts = {pass_widgets::Icon(this, 105, 337), pass_widgets::Icon(this, 105, 455)};
  Showcase = {pass_widgets::Icon(this, 635, 337), pass_widgets::Icon(this, 635, 455)};
  Advert = new TSe_Memo(this);
  Advert->SetBounds(22, 69, 340, 4 * 18);  // four rows of the 16-pixel font
  Advert->ReadOnly = true;
  Advert->SetFontSize(1);
  Advert->TextColor = 5615103;
  View.Create(this);
  // Two columns filled row by row: rows 1 and 2 stand at y 205, rows 3 and 4 at 296, with odd
  // numbers on the left.
  for (int i = 1; i <= kRows; ++i)
    Rows[size_t(i - 1)].Create(this, i % 2 == 1 ? 35 : 385, 205 + 91 * ((i - 1) / 2));
  for (int i = 1; i <= kSteps; ++i) Steps[size_t(i - 1)].Create(this, 70 * i + 20);
  const TBarWithArrows bar = ScrollBar(this, 733, 216, 341, 203, 557, [this] { FillMissionRows(); });
  MissionBar = bar.Bar;
  MissionArrows = bar.Arrows;
  // Has to follow the creation of the widgets, as it goes through their pointers.
  HidePages();
  Visible = false;
}

void TPassDocUI::LoadAdvertisement(const std::string& Folder) {
  // Kept even if the advertisement cannot be read, because the rules button builds its path from
  // it.
  ProgramFolder = Folder;
  const TTableFile file = ReadTableFile(Folder, "txt\\NPassAD_BI.txt");
  // Leaving before Clear keeps the text the memo already had.
  if (file.status != TTableFile::Status::Read) return;
  Advert->Clear();
  std::string_view text = file.bytes;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // With no line break left, end is npos and substr takes the rest. Text "A\r\nB\r\n" gives the
    // lines A and B, with no empty line after the last break.
    std::string line(text.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Advert->AddLine(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

void TPassDocUI::Show() {
  TLH_Form::Show();
  // Page 2 needs a pass id and a period, which ApplyPassState stores before it calls Show.
  Tabs[1]->Visible = PassId != 0 && PassPeriod != 0;
  ShowPage(1);
}

void TPassDocUI::Hide() {
  TLH_Form::Hide();
  HidePages();
}

// Clears both pages whichever was open, so ShowPage can start from nothing. The tabs and the rules
// button belong to both pages and are left alone.
void TPassDocUI::HidePages() {
  for (auto* slots : {&BoughtSlots, &FreeSlots})
    for (TPassIcon& s : *slots) s.Clear();
  for (auto* g : Gifts) g->Visible = false;
  for (auto* s : Showcase) s->Visible = false;
  // Zero keeps PaintPage1 from drawing a showcase number until RefreshRewards finds one.
  ShowcaseNumber = 0;
  Advert->Visible = false;
  View.HideAll();
  BuyButton->Visible = false;
  for (auto* a : PageArrows) a->Visible = false;
  ClearMissions();
  ClearScoreSteps();
  MissionBar->Visible = false;
  for (auto* a : MissionArrows) a->Visible = false;
}

void TPassDocUI::ShowPage(int NewPage) {
  HidePages();
  // Anything but 2 means page 1.
  Page = NewPage == 2 ? 2 : 1;
  for (int t = 0; t < 2; ++t) Tabs[size_t(t)]->Latched = t + 1 == Page;
  if (Page == 2) {
    LoadScoreSteps();
    LoadMissions();
    return;
  }
  Advert->Visible = true;
  View.Load();
  for (auto* a : PageArrows) a->Visible = true;
  const RD_PassInfo* info = RD_PassDocMgr ? RD_PassDocMgr->Info(1) : nullptr;
  // Must be set before RefreshRewards, which locks or opens the bought track by it. A missing info
  // record counts as not bought.
  Bought = info && HasFlag(info->BoughtFlag);
  BuyButton->Visible = !Bought;
  const auto gifts = RD_PassDocMgr ? RD_PassDocMgr->AwardsOfKind(3) : std::vector<const RD_PassAward*>{};
  // The first award of kind 3 holds both gifts: its paid item goes to the upper slot and its free
  // item to the lower.
  if (!gifts.empty()) {
    ShowItem(Gifts[0], gifts[0]->PaidItem, gifts[0]->PaidCount);
    ShowItem(Gifts[1], gifts[0]->FreeItem, gifts[0]->FreeCount);
  }
  uint8_t level = 1;
  uint16_t rest = 0;
  // Opens at the page that holds the player's level, rounding up so that the last column's level
  // stays on its own page. An unknown level gives page 1.
  RewardPage = PassLevel(level, rest) ? (level + kColumns - 1) / kColumns : 1;
  RefreshRewards();
}

// Direction 1 goes back and other values go forward; a step past either end is ignored.
void TPassDocUI::TurnPage(int Direction) {
  const int next = Direction == 1 ? RewardPage - 1 : RewardPage + 1;
  if (next < 1 || next > Pages) return;
  RewardPage = next;
  RefreshRewards();
}

// The outputs are set to level 1 and rest 0 first, so a caller that ignores a false result still
// has usable values. Just the low 16 bits of the counter count as points.
bool TPassDocUI::PassLevel(uint8_t& Level, uint16_t& Rest) const {
  Level = 1;
  Rest = 0;
  if (PointsCounter == 0 || !RD_PassDocMgr) return false;
  return RD_PassDocMgr->LevelOf(uint16_t(PassCounterValue(PointsCounter) & 0xFFFF), Level, Rest);
}

void TPassDocUI::RefreshRewards() {
  if (!RD_PassDocMgr) return;
  const auto awards = RD_PassDocMgr->AwardsOfKind(2);
  if (awards.empty()) return;
  uint8_t level = 1;
  uint16_t rest = 0;
  PassLevel(level, rest);
  // Without a pass id and a period the rewards are still shown, but none can be claimed.
  const bool running = PassId != 0 && PassPeriod != 0;
  for (int i = 1; i <= kColumns; ++i) {
    const int L = (RewardPage - 1) * kColumns + i;
    // Awards are matched by their Level and not by their place in the list, so a gap in the levels
    // does not shift the columns.
    const auto found = std::find_if(awards.begin(), awards.end(), [L](auto* a) { return a->Level == L; });
    if (found == awards.end() || (*found)->Level == 0) continue;
    const RD_PassAward& a = **found;
    TPassIcon& paid = BoughtSlots[size_t(i - 1)];
    TPassIcon& free = FreeSlots[size_t(i - 1)];
    paid.Used = free.Used = true;
    paid.Locked = !Bought;
    paid.TakenFlag = a.PaidFlag;
    free.TakenFlag = a.FreeFlag;
    ShowItem(paid.Icon, a.PaidItem, a.PaidCount);
    ShowItem(free.Icon, a.FreeItem, a.FreeCount);
    paid.RewardLevel = free.RewardLevel = uint8_t(L);
    for (TPassIcon* s : {&paid, &free}) {
      s->State = 0;
      s->TakeOutButton->Visible = false;
      const bool open = s == &paid ? Bought : true;
      // State 0 stays for a reward out of reach: no running period, the bought track not bought,
      // or a level below L. Otherwise 1 is claimable and 2 taken, and the button shows for 1
      // alone.
      if (!running || !open || level < L) continue;
      s->State = HasFlag(s->TakenFlag) ? 2 : 1;
      s->TakeOutButton->Visible = s->State == 1;
    }
  }
  const size_t first = size_t(RewardPage - 1) * kColumns;
  if (first < awards.size()) {
    // The page's first award names the one to showcase, counted from 1, hence S - 1 below. Zero or
    // a number past the list leaves the showcase as it was.
    const uint8_t S = awards[first]->Showcase;
    if (S >= 1 && S <= awards.size()) {
      const RD_PassAward& shown = *awards[S - 1];
      ShowItem(Showcase[0], shown.PaidItem, shown.PaidCount);
      ShowItem(Showcase[1], shown.FreeItem, shown.FreeCount);
      ShowcaseNumber = S;
    }
  }
}

void TPassDocUI::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  TLH_Form::Render(Input);
  if (Page != 1) return;
  const TPoint at = GetAbsolutePos();
  // Drawn after the form's own render so that the lock and the taken text land on top of it.
  for (auto* slots : {&BoughtSlots, &FreeSlots})
    for (const TPassIcon& s : *slots) s.PaintOverlay(at.X, at.Y);
}

void TPassDocUI::Paint() {
  TLH_Form::Paint();
  const TPoint at = GetAbsolutePos();
  if (Page == 1)
    PaintPage1(at.X, at.Y);
  else
    PaintPage2(at.X, at.Y);
}

void TPassDocUI::PaintPage1(int32_t X, int32_t Y) {
  DrawPicture("Form_PassDocument_01", X + 18, Y + 64);
  DrawPicture("PassDocument_00", X + 22, Y + 69);
  DrawPicture("PassDocument_02", X + 30, Y + 275);
  DrawPicture("PassDocument_08", X + 174, Y + 412);
  uint8_t level = 1;
  uint16_t rest = 0;
  const bool known = PassLevel(level, rest);
  if (known) {
    if (level < 10) {
      DrawPictureNumber(X + 80, Y + 233, level, 20, 2, false, false);
    } else if (level < 100) {
      // Tens and units are drawn 20 pixels apart: level 37 puts 3 at x 80 and 7 at x 100.
      DrawPictureNumber(X + 80, Y + 233, level / 10, 20, 2, false, false);
      DrawPictureNumber(X + 100, Y + 233, level % 10, 20, 2, false, false);
    }
    // known is true only if PassLevel found RD_PassDocMgr, so the pointer needs no test here.
    const uint16_t next = RD_PassDocMgr->LevelPoints(int64_t(level) + 1);
    const int32_t bar = Pic("PassDocument_03");
    if (bar >= 0 && next != 0 && rest != 0) {
      const int32_t full = Se_CachePicDB->PictureWidth(bar);
      // The share of the picture's width that rest is of next: 30 of 120 points on a 200 pixel bar
      // gives 50. The 64-bit product cannot overflow, and at least one pixel is shown for a tiny
      // share.
      const int32_t w = std::max<int32_t>(1, int32_t(int64_t(full) * rest / next));
      Se_CachePicDB->DrawPart(bar, X + 50, Y + 279, TRect{0, 0, w, Se_CachePicDB->PictureHeight(bar)});
    }
    if (next != 0 && DrawFont) {
      const std::string text = rtl::Format("%d/%d", int(rest), int(next));
      DrawFont->TextOut12(X + 280 - TDrawFont::TextWidth(text, 12) / 2, Y + 278, text, 65535, 0, 0, false);
    }
    // Counts this page's columns that the level has reached: pages below the level are full, the
    // page it is in gets the remainder, and later pages get none.
    int marks = 0;
    if (level / kColumns >= RewardPage)
      marks = kColumns;
    else if (RewardPage == level / kColumns + 1)
      marks = level % kColumns;
    // Two pictures of 43 pixels' spacing cover one column, hence twice the marks.
    for (int c = 1; c <= 2 * marks; ++c) DrawPicture("PassDocument_09", X + 130 + 43 * c, Y + 412);
  }
  for (int i = 1; i <= kColumns; ++i) {
    const int L = (RewardPage - 1) * kColumns + i;
    DrawPictureNumber(X + 202 + 87 * (i - 1) + (L < 10 || L >= 100 ? 5 : 0), Y + 412, L, 16, 2, false, false);
  }
  if (DrawFont) {
    // Takes the place of the buy button, which ShowPage hides once the pass is bought.
    if (Bought) DrawFont->TextOut16(X + 100, Y + 400, B5("已購買"), kWhite, 0, 0, false);
    for (int g = 0; g < 2; ++g) {
      if (!Gifts[size_t(g)]->Visible || !FItem) continue;
      const std::string name = FItem->GetName(Gifts[size_t(g)]->ItemId());
      // Half the text's width is taken off to centre the name on x 128.
      DrawFont->TextOut12(X + 128 - TDrawFont::TextWidth(name, 12) / 2, Y + (g == 0 ? 304 : 510), name,
                          kWhite, 0, 0, false);
    }
    DrawFont->TextOut16(X + 375, Y + 540, rtl::Format("%d/%d", RewardPage, Pages), kWhite, 0, 0, false);
  }
  if (ShowcaseNumber != 0)
    DrawPictureNumber(X + 635 + (ShowcaseNumber < 10 || ShowcaseNumber >= 100 ? 5 : 0), Y + 402,
                      ShowcaseNumber, 20, 14, false, false);
  PaintSeasonTime(X, Y);
  View.Paint(X, Y);
}

// With a period set, counts down to the season's start and draws nothing once it has begun. With
// period 0 it prints the date and time from entry (11, 2) instead.
void TPassDocUI::PaintSeasonTime(int32_t X, int32_t Y) {
  if (PassId == 0 || !RD_PassDocMgr || !DrawFont) return;
  PassTimeEntry e;
  const double now = PassServerNow();
  if (PassPeriod != 0) {
    if (!RD_PassDocMgr->FindTime(1, 2, e) || !(e.Start > now)) return;
    // The test above ensures a positive span. The text gets coarser with distance: days and hours,
    // then hours and minutes, and a fixed text for less than a minute.
    const TTimeLeft t = TimeUntil(e.Start, now);
    std::string text;
    if (t.Days > 0)
      text = rtl::Format(GetGameText(4520), t.Days, t.Hours);
    else if (t.WholeHours > 0 || t.WholeMinutes > 0)
      text = rtl::Format(GetGameText(4594), t.WholeHours, t.Minutes);
    else
      text = GetGameText(4595);
    DrawFont->TextOut16(X + 320, Y + 255, text, kWhite, 0, 0, false);
    return;
  }
  if (!RD_PassDocMgr->FindTime(11, 2, e)) return;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
  rtl::DecodeDate(e.Start, year, month, day);
  rtl::DecodeTime(e.Start, hour, minute, second, ms);
  DrawFont->TextOut16(X + 235, Y + 255, rtl::Format(GetGameText(4519), year, month, day, hour, minute),
                      kWhite, 0, 0, false);
}
