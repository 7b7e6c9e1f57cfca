/*
 * Runs two windows: a hub of money-service buttons that also shows the player's gold, and a small
 * dialog that drops an amount of gold. A click in the hub hands the button's tag to one
 * dispatcher, which checks the player's state and then calls a hook, sends a server message or
 * toggles a form. A refusal shows a short message and ends the click. The picture table, the
 * button enum and the tags share one numbering, so they must change together. The dialog keeps no
 * amount of its own: its arrows and OK parse the edit box anew.
 */
#include "hud/CY_MoneyMenu.h"

#include <cstdlib>

#include "characters/Player.h"
#include "hud/CL_FNpcUpGradeForm.h"
#include "hud/Se_MainStatus.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr uint16_t kPrisonMap = 10701;
constexpr uint16_t kTradingSkill = 11006;
constexpr int32_t kRefusalMs = 1200;

struct TButtonRow {
  const char* Picture;
  int32_t X, Y;
};
// Indexed by the Button enum, so the row order must follow it: kSlot is 10 and row 10 is btn_Slot.
// The picture name does double duty, since ToggleService passes it on as the key of the service.
constexpr TButtonRow kRows[TCY_MoneyMenu::kButtons] = {
    {"Btn_TradeNpc", 135, 64},   {"btn_TradeThing", 42, 98},  {"btn_Mall", 135, 98},
    {"btn_EqUpgrade", 42, 132},  {"btnVenderStall", 135, 132}, {"Btn_LottoFour", 42, 166},
    {"btn_NpcUpgrade", 135, 166}, {"btn_Wardrobe_2", 42, 200}, {"btn_StallFNpc", 135, 200},
    {"btn_Gather", 42, 234},     {"btn_Slot", 42, 268},        {"btn_PokeHole", 135, 268},
    {"btn_Auction", 42, 302},    {"btn_FNpcExpSlot", 135, 302},
};

// R is deduced from both the hook and the fallback, so their types must match exactly; that is why
// FeatureLevel passes uint16_t{0} and not a plain 0.
template <class R, class... A>
R Ask(const std::function<R(A...)>& hook, R fallback) {
  return hook ? hook() : fallback;
}

void Say(const std::string& text, int32_t ms = kRefusalMs) {
  if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(text, ms);
}

// An unwired hook and a hook that answers 0 both give level 30, so a missing value does not open
// the services to low levels.
uint16_t FeatureLevel() {
  const uint16_t level = Ask(MoneyMenuHooks.FeatureLevel, uint16_t{0});
  return level == 0 ? 30 : level;
}

bool InTableGame() {
  return Ask(MoneyMenuHooks.InTableGame, false);
}

void ToggleService(int button) {
  if (MoneyMenuHooks.ToggleService) MoneyMenuHooks.ToggleService(kRows[button].Picture);
}

void Send(uint8_t family, uint8_t sub) {
  if (FConnect) FConnect->SedMsg(family, sub);
}

}  // namespace

TCY_MoneyMenu::TCY_MoneyMenu() {
  Name = "TCY_MoneyMenu";
  SetupPicture("Form_Money", 0, 180, 247, 400, false);
  SetPosition(0, 180);
  SetCloseButtonPos(222, 14);
  for (int b = 0; b < kButtons; ++b) {
    auto* button = new TSe_FixedButton(this);
    button->SetupPicture(kRows[b].Picture, kRows[b].X, kRows[b].Y, 72, 25, false);
    button->Tag = b;
    // One handler serves the whole grid; the tag set above tells RunButton which row was clicked.
    button->OnLeftUpTag = [this](int32_t tag) { RunButton(tag); };
    Buttons[size_t(b)] = button;
  }
  Buttons[kMall]->SetHintText(B5("聚寶閣"));
  BottomCloseButton = new TSe_FixedButton(this);
  BottomCloseButton->SetupPicture("Btn_Close", 89, 363, 72, 25, false);
  BottomCloseButton->SetHintText("[ESC]");
  BottomCloseButton->OnLeftUp = [this] { Hide(); };
  MoneyBox = new TSe_Editor(this);
  MoneyBox->SetupPicture("", 65, 340, 100, 18, false);
  MoneyBox->SetAlignment(2);
  MoneyBox->ReadOnly = true;
  MoneyBox->SetTextColor(0x91EBF4);
  if (Se_CachePicDB) titlePicture_ = Se_CachePicDB->FindPicture("Title_Money");
  Visible = false;
}

void TCY_MoneyMenu::Show() {
  if (MoneyMenuHooks.ClearHubAttention) MoneyMenuHooks.ClearHubAttention();
  TLH_Form::Show();
}

// One learned skill among the ids 25001 to 25006 is enough. Without a player the answer is false,
// which greys out the gathering button.
bool TCY_MoneyMenu::HasLifeSkill() {
  if (!Player) return false;
  for (uint16_t id = 25001; id <= 25006; ++id)
    if (Player->LifeSkillLevel(id) > 0) return true;
  return false;
}

void TCY_MoneyMenu::Paint() {
  const std::string money = std::to_string(Player ? Player->Gold : 0);
  // The text is compared first so that the box is not laid out again on frames where the gold is
  // unchanged.
  if (MoneyBox->GetText() != money) {
    // A read-only box takes no End key: the layout puts the right-aligned view on the new text.
    MoneyBox->SetText(money);
    MoneyBox->UpdateLayout();
  }
  const bool trading = Player && Player->FindSkillSlot(kTradingSkill) > 0;
  const bool life = HasLifeSkill();
  // Enabling is worked out on each paint, before the base class paints, so a skill learned while
  // the window is open takes effect. The hint is emptied once the skill is there, or the old
  // reason would stay.
  Buttons[kGather]->ButtonEnabled = life;
  Buttons[kGather]->SetDisabledHint(life ? std::string() : B5("需學習生活技能才可使用"));
  for (int b : {kStall, kStallFNpc}) {
    Buttons[size_t(b)]->ButtonEnabled = trading;
    Buttons[size_t(b)]->SetDisabledHint(trading ? std::string() : B5("需學習買東賣西技能才可使用"));
  }
  TLH_Form::Paint();
  // Comes after the base Paint so that the title lies over the form. The index stays -1 if there
  // was no picture cache at construction.
  if (titlePicture_ >= 0 && Se_CachePicDB) {
    const TPoint at = GetAbsolutePos();
    Se_CachePicDB->Draw(titlePicture_, at.X + 104, at.Y + 15, true);
  }
}

void TCY_MoneyMenu::ApplyGatherSwitch(bool on) {
  Buttons[kGather]->Visible = on;
  // y 234 is the gathering button's own place in the table, so hiding that button lets the slot
  // machine move up into the gap.
  Buttons[kSlot]->SetPosition(42, on ? 268 : 234);
}

// True means refused with the message already shown, so callers just return. A missing player
// counts as below the level; with the default of 30, level 29 is refused and level 30 passes.
bool TCY_MoneyMenu::RefuseBelowLevel() const {
  const uint16_t level = FeatureLevel();
  if (Player && Player->Level >= level) return false;
  Say(B5("此功能需滿") + std::to_string(level) + B5("級才可使用"));
  return true;
}

// The map is tested before the level, so a low-level player on that map sees the map message and
// not the level one.
void TCY_MoneyMenu::StartTradeCursor(uint8_t mode) {
  if (Player && Player->MapNo == kPrisonMap) return Say(B5("在此地本功能暫時無法使用"));
  if (RefuseBelowLevel()) return;
  if (MoneyMenuHooks.SetTradeCursor) MoneyMenuHooks.SetTradeCursor(mode);
}

void TCY_MoneyMenu::RunButton(int button) {
  const std::string busy = B5("參加自摸棋中，無法使用此功能。");
  switch (button) {
    case kTradeNpc:
      return StartTradeCursor(10);
    case kTradeThing:
      return StartTradeCursor(9);
    case kStall:
      return OpenStall();
    case kLotto:
    case kAuction:
      if (InTableGame()) return Say(busy);
      // Both buttons share the table-game refusal, then part: the auction is requested from the
      // server, the lotto window is toggled through the hook.
      if (button == kAuction) return Send(90, 1);
      return ToggleService(button);
    case kNpcUpgrade:
      if (CL_FNpcUpGradeForm) {
        CL_FNpcUpGradeForm->SelectGeneral(1);
        CL_FNpcUpGradeForm->ToggleVisible();
      }
      return;
    case kStallFNpc:
      if (Ask(MoneyMenuHooks.Gathering, false)) return Say(B5("正在採集"));
      if (RefuseBelowLevel()) return;
      if (InTableGame()) return Say(busy);
      return ToggleService(button);
    case kSlot:
      if (RefuseBelowLevel()) return;
      return Send(84, 5);
    case kPokeHole:
      return Send(88, 1);
    case kExpSlot:
      return Send(91, 1);
    // The mall, equipment upgrade, wardrobe and gathering buttons land here without further
    // checks. The range test protects the kRows lookup, as RunButton is public and takes a plain
    // int.
    default:
      if (button >= 0 && button < kButtons) ToggleService(button);
      return;
  }
}

// The first rule that fails gives the one message shown: a player who is both fighting and riding
// reads only about the fight. The stall is toggled after the whole chain has passed.
void TCY_MoneyMenu::OpenStall() {
  if (Player && Player->InFight) return Say(B5("戰鬥中不能擺攤！"), 1500);
  if (Player && Player->MapNo == kPrisonMap) return Say(B5("在此地本功能暫時無法使用"));
  if (RefuseBelowLevel()) return;
  if (Ask(MoneyMenuHooks.Riding, false)) return Say(B5("騎乘時不可擺攤!"), 1500);
  if (Ask(MoneyMenuHooks.MagicBeanInUse, false)) return Say(B5("魔豆正在使用中"));
  if (Ask(MoneyMenuHooks.Gathering, false)) return Say(B5("正在採集"));
  if (InTableGame()) return Say(B5("參加自摸棋中，無法使用此功能。"));
  ToggleService(kStall);
}

TCY_ThrowMoenyMenu::TCY_ThrowMoenyMenu() {
  Name = "TCY_ThrowMoenyMenu";
  SetupPicture("panel13-2", (ScreenWidth - 200) / 2, (ScreenHeight - 90) / 2, 200, 90, true, 0, 0, 126, 126);
  SetMargins(20, 20, 20, 20);
  StateRows = false;
  AmountBox = new TSe_Editor(this);
  AmountBox->SetupPicture("Editor_S", 94, 16, 76, 24, true, 0, 0, 61, 24);
  AmountBox->SetMargins(5, 5, 5, 5);
  AmountBox->SetTextColor(0xF6F6F6);
  AmountBox->OutlineColor = 0x1E2F40;
  AmountBox->SetAlignment(2);
  auto make = [this](const char* picture, int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* b = new TSe_FixedButton(this);
    b->SetupPicture(picture, x, y, w, h, false);
    return b;
  };
  OkButton = make("btn_ok_B", 25, 46, 72, 25);
  OkButton->OnLeftUp = [this] { DropMoney(); };
  CancelButton = make("btn_Cancel", 105, 46, 72, 25);
  CancelButton->OnLeftUp = [this] { Hide(); };
  UpButton = make("arrow_up1", 172, 15, 11, 12);
  UpButton->OnLeftUp = [this] { AmountUp(); };
  DownButton = make("Arrow_dw1", 172, 29, 11, 12);
  DownButton->OnLeftUp = [this] { AmountDown(); };
  Visible = false;
}

namespace {

// The amount the box holds: 0 for an empty box, false for text that is not a number.
bool AmountOf(const std::string& text, int64_t& amount) {
  if (text.empty()) {
    amount = 0;
    return true;
  }
  // Ten digits at most keep the value below 10,000,000,000, which fits int64_t, so strtoll cannot
  // overflow. Signs and spaces are refused as well.
  if (text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  amount = std::strtoll(text.c_str(), nullptr, 10);
  return true;
}

int64_t PlayerMoney() {
  return Player ? Player->Gold : 0;
}

}  // namespace

void TCY_ThrowMoenyMenu::Show() {
  if (InTableGame()) return Say(B5("目前禁止此功能"));
  TSe_Form::Show();
  // The box is refilled on each opening with 10, the smallest amount DropMoney takes, or with the
  // player's gold if that is less.
  AmountBox->SetText(std::to_string(std::min<int64_t>(10, PlayerMoney())));
}

void TCY_ThrowMoenyMenu::AmountUp() {
  int64_t amount = 0;
  if (!AmountOf(AmountBox->GetText(), amount)) return;
  // Capped at the player's gold: with 200 gold, a typed 500 becomes 200 and 200 stays 200.
  AmountBox->SetText(std::to_string(std::min(amount + 1, PlayerMoney())));
}

void TCY_ThrowMoenyMenu::AmountDown() {
  int64_t amount = 0;
  if (!AmountOf(AmountBox->GetText(), amount)) return;
  // Stops at 10 but does not lift smaller amounts: 11 becomes 10, 10 stays 10 and a typed 5 stays
  // 5.
  AmountBox->SetText(std::to_string(amount > 10 ? amount - 1 : amount));
}

void TCY_ThrowMoenyMenu::DropMoney() {
  int64_t amount = 0;
  // An amount that fails leaves the dialog open with its text untouched. Without a player the gold
  // is 0, so nothing from 10 up can pass.
  if (!AmountOf(AmountBox->GetText(), amount) || amount < 10 || amount > PlayerMoney()) return;
  if (FConnect) {
    // SedMsg is given only the two message codes, so the amount is put into the connection's state
    // before the call.
    FConnect->State.Item.ThrowMoney = int32_t(amount);
    FConnect->SedMsg(23, 16);
  }
  Hide();
}

void TCY_ThrowMoenyMenu::Toggle() {
  if (Visible) return Hide();
  Show();
}

void TCY_ThrowMoenyMenu::Paint() {
  TSe_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + 35, at.Y + 19, B5("數  量"), 0x91E8F4, 0x1E2F40, 2, false);
}
