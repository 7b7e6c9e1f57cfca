// The hot-key bar's layouts, pages, refresh and the saving and restoring of its slots.
#include "hud/Se_HotKeyForm.h"

#include <string>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "hud/HotKeyImage.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "tables/Calculator.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int32_t kShift = 307;  // the full bar's length beyond the minimised stub
constexpr int32_t kTallRule = 210;

struct TButtonPlace {
  const char* Picture;
  int32_t X, Y, W, H;
};

// PageX and PageY place the page number relative to the form's corner.
struct TLayout {
  const char* Form;
  int32_t W, H;
  TButtonPlace Orientation, Previous, Next, Minimise;
  int32_t PageX, PageY;
};

// horizontal, vertical, minimised horizontal, minimised vertical
constexpr TLayout kLayouts[4] = {
    {"main_hotKey",
     342,
     44,
     {"main_hotKeySW", 294, 6, 12, 13},
     {"main_hotKeyNumDW", 311, 30, 12, 13},
     {"main_hotKeyNumUP", 311, 2, 12, 13},
     {"BtnMinSwitch", 327, 27, 12, 15},
     314,
     16},
    {"main_hotKey2",
     44,
     342,
     {"main_hotKeySW2", 6, 36, 13, 12},
     {"main_hotKeyNumDW1", 2, 19, 12, 13},
     {"main_hotKeyNumUP1", 31, 19, 12, 13},
     {"BtnMinSwitch2", 26, 4, 15, 12},
     20,
     19},
    {"main_hotKey3",
     35,
     44,
     {"main_hotKeySW", 294, 6, 12, 13},
     {"main_hotKeyNumUP", 4, 2, 12, 13},
     {"main_hotKeyNumDW", 4, 30, 12, 13},
     {"BtnMinSwitch", 20, 27, 12, 15},
     7,
     16},
    {"main_hotKey4",
     44,
     35,
     {"main_hotKeySW2", 6, 36, 13, 12},
     {"main_hotKeyNumDW1", 2, 19, 12, 13},
     {"main_hotKeyNumUP1", 31, 19, 12, 13},
     {"BtnMinSwitch2", 26, 4, 15, 12},
     20,
     19},
};

void Place(TSe_FixedButton& Button, const TButtonPlace& P) {
  Button.SetupPicture(P.Picture, P.X, P.Y, P.W, P.H, false);
}

// States 0 and 4 do not make Refresh wait for a fighter's turn. State 4 still refreshes the slots
// by the fight rules, because Refresh passes on any state other than 0.
bool InFightState(uint8_t State) {
  return State != 0 && State != 4;
}

}  // namespace

TSe_HotKeyForm::TSe_HotKeyForm() {
  Name = "TSe_HotKeyForm";
  SetHintText(B5("快捷列"));
  PixelHit = false;
  const int32_t blank = Se_CachePicDB ? Se_CachePicDB->FindPicture("btn_blank1") : -1;
  // Slots are numbered from 1 and the tag repeats the number, so a handler can get back to the
  // slot from its tag.
  for (int32_t n = 1; n <= kSlots; ++n) {
    auto* slot = new THotKeyImage(this);
    Slots[size_t(n)] = slot;
    slot->Tag = n;
    slot->SetSize(THotKeyImage::kCell, THotKeyImage::kCell);
    slot->FramePicture = blank;
    slot->PixelHit = false;
    slot->OnChange = [this](THotKeyImage& s) { SlotChanged(s); };
    slot->OnDoubleClick = [this](THotKeyImage& s) { SlotDblClick(s); };
  }
  OrientationButton = new TSe_FixedButton(this);
  OrientationButton->OnLeftUp = [this] { ToggleOrientation(); };
  PreviousButton = new TSe_FixedButton(this);
  // ChangePage reads these tags: 1 goes back, 2 goes forward.
  PreviousButton->Tag = 1;
  NextButton = new TSe_FixedButton(this);
  NextButton->Tag = 2;
  for (TSe_FixedButton* b : {PreviousButton, NextButton})
    b->OnLeftUpTag = [this](int32_t tag) { ChangePage(tag); };
  MinimiseButton = new TSe_FixedButton(this);
  MinimiseButton->OnLeftUp = [this] { ToggleMinimised(); };
  // Needs the slots and the four buttons to exist, since it places them.
  ApplyLayout();
  OrientationButton->SetHintText(B5("視窗切換"));
  MinimiseButton->SetHintText(B5("視窗縮放"));
}

TSe_HotKeyForm::~TSe_HotKeyForm() = default;

void TSe_HotKeyForm::ApplyLayout() {
  // The index follows the table's order: 0 and 1 are the full bars, 2 and 3 the minimised ones, so
  // minimised and vertical gives 2 + 1 = 3.
  const TLayout& l = kLayouts[(Minimised ? 2 : 0) + (Horizontal ? 0 : 1)];
  SetupPicture(l.Form, X, Y, l.W, l.H, true, 0, 0, l.W, l.H);
  Place(*OrientationButton, l.Orientation);
  Place(*PreviousButton, l.Previous);
  Place(*NextButton, l.Next);
  Place(*MinimiseButton, l.Minimise);
  PageNumberX = l.PageX;
  PageNumberY = l.PageY;
  for (int32_t n = 1; n <= kSlots; ++n) {
    // Slots of different pages share the same cells, and Refresh shows one page at a time.
    // Horizontally the cells begin at x 6, 42 and so on; vertically at y 52, 88 and so on.
    const int32_t j = (n - 1) % kPerPage + 1;
    if (Horizontal)
      Slot(n).SetPosition(36 * j - 30, 6);
    else
      Slot(n).SetPosition(6, 36 * j + 16);
  }
}

// The vertical bar stands near the right end of the horizontal one. From X 100 it moves to 407 and
// comes back to 100; from a vertical bar at X 200 the way back stops at 0.
void TSe_HotKeyForm::ToggleOrientation() {
  Horizontal = !Horizontal;
  if (!Horizontal) {
    X += kShift;
    if (Y + kTallRule > ScreenHeight) Y = ScreenHeight - kTallRule;
  } else {
    X = std::max(0, X - kShift);
  }
  ApplyLayout();
}

// The horizontal stub stands where the full bar's right end was, since 342 - 35 = 307. The
// orientation button and the slots are hidden with it.
void TSe_HotKeyForm::ToggleMinimised() {
  Minimised = !Minimised;
  if (Minimised) {
    OrientationButton->Visible = false;
    for (int32_t n = 1; n <= kSlots; ++n) Slot(n).Visible = false;
    if (Horizontal) {
      X += kShift;
    } else if (Y + kTallRule > ScreenHeight) {
      Y = ScreenHeight - kTallRule;
    }
    ApplyLayout();
    return;
  }
  OrientationButton->Visible = true;
  // Slots of other pages become visible here as well; the Refresh at the end hides them again, and
  // it needs Minimised to be false by then.
  for (int32_t n = 1; n <= kSlots; ++n) Slot(n).Visible = true;
  // The full bar keeps the stub's right end (horizontal) or its x (vertical).
  if (Horizontal) X = std::max(0, X - kShift);
  ApplyLayout();
  Refresh();
}

// The order matters. The bar is opened first so that the orientation changes at full size, then it
// is minimised if saved so. The position comes last because the toggles move X and Y.
void TSe_HotKeyForm::LoadLayout(bool SavedHorizontal, bool SavedMinimised, int32_t SavedX, int32_t SavedY) {
  if (Minimised) ToggleMinimised();
  if (Horizontal != SavedHorizontal) ToggleOrientation();
  if (SavedMinimised) ToggleMinimised();
  SetPosition(SavedX, SavedY);
}

void TSe_HotKeyForm::KeepOnScreen() {
  if (X + Width > ScreenWidth) X = ScreenWidth - Width;
  // A bar hanging over the bottom is lifted 100 pixels clear of it: with a screen height of 600
  // and a bar height of 44, Y becomes 456.
  if (Y + Height > ScreenHeight) Y = ScreenHeight - Height - 100;
}

void TSe_HotKeyForm::ClearAll() {
  for (int32_t n = 1; n <= kSlots; ++n) {
    THotKeyImage& s = Slot(n);
    s.ClearQuiet();
    s.Count = 0;
  }
  Page = 1;
  Refresh();
}

// Paging stops at the first and last page and does not wrap around.
void TSe_HotKeyForm::ChangePage(int32_t Tag) {
  if (Tag == 1 && Page > 1) --Page;
  if (Tag == 2 && Page <= kPages - 1) ++Page;
  Refresh();
}

// Gives the place, counted from 1, of the first slot on the current page that holds this content,
// or 0 if there is none.
uint8_t TSe_HotKeyForm::KeyLabelOf(uint8_t Kind, uint16_t Number) const {
  if (Page < 1 || Page > kPages || Number == 0) return 0;
  for (int32_t j = 1; j <= kPerPage; ++j)
    if (Slot((Page - 1) * kPerPage + j).Holds(Kind, Number)) return uint8_t(j);
  return 0;
}

void TSe_HotKeyForm::Paint() {
  TSe_FixedForm::Paint();
  if (DrawFont) {
    const TPoint at = GetAbsolutePos();
    DrawFont->TextOut12(at.X + PageNumberX, at.Y + PageNumberY, std::to_string(Page), 0xFFFF, 0, 2, false);
  }
  const uint32_t now = platform::GetTickCount();
  // The slots are refreshed about once a second while painting, so counts and skill costs follow
  // the player's state. The unsigned difference survives a wrap of the tick count.
  if (now - LastRefresh >= 1000) {
    LastRefresh = now;
    Refresh();
  }
}

void TSe_HotKeyForm::ClearSlotQuiet(int32_t N) {
  if (N < 1 || N > kSlots) return;
  THotKeyImage& s = Slot(N);
  s.ClearQuiet();
  s.Count = 0;
}

// Needs a Player, which Refresh has checked. Items take their count from what is carried and leave
// the slot at 0. Skills stay in the slot and are disabled when unknown or too costly. Other kinds
// just get a key label.
void TSe_HotKeyForm::RefreshSlot(THotKeyImage& S, bool InFight) {
  S.KeyLabel = 0;
  if (S.Number() == 0) return ClearSlotQuiet(S.Tag);
  switch (S.ContentKind) {
    case THotKeyImage::kItem:
      S.Count = Player->CarriedCount(S.Number());
      if (S.Count == 0) return ClearSlotQuiet(S.Tag);
      S.Disabled = false;
      if (InFight) S.Level = 0;
      S.HintFlag = InFight && S.Count == 0;
      return;
    case THotKeyImage::kSkill:
      break;
    default:
      S.Disabled = false;
      S.KeyLabel = KeyLabelOf(S.ContentKind, S.Number());
      return;
  }
  S.KeyLabel = KeyLabelOf(S.ContentKind, S.Number());
  const uint16_t skill = S.Number();
  if (!InFight) {
    const uint8_t level = Player->SkillLevel(skill);
    // A skill the player does not have stays in place, disabled, with its stored level unchanged.
    if (level == 0) {
      S.Disabled = true;
      return;
    }
    S.Level = level;
    // Having exactly the cost is enough: cost 30 disables the slot at 29 SP but not at 30. Without
    // a Calculator the cost is not checked.
    S.Disabled = Calculator && Calculator->SkillSPCost(skill, level) > Player->SP;
    S.HintFlag = false;
    return;
  }
  // The user of the skills: the player, his active general or the acting fighter itself.
  S.Disabled = false;
  const TFightHum* acting = FightField ? FightField->ActingFighter() : nullptr;
  // With nobody acting the slot stays enabled, and its level and hint flag are left as they were.
  if (!acting) return;
  const int8_t index = FightField->ActingIndex;
  // These fighters use the player's own skills and SP. Kind 4 uses the active general's, kind 15
  // the skills listed on the fighter. Any other case, including kind 4 without an active general,
  // takes the fighter's SP and the level already in the slot.
  const bool player = index == 0 || acting->Kind == 1 || acting->Kind == 2 || acting->Kind == 9;
  uint8_t level = 0;
  int32_t sp = 0;
  if (player) {
    level = Player->SkillLevel(skill);
    sp = Player->SP;
  } else {
    const TFollowNpc* general = acting->Kind == 4 ? Player->ActiveGeneral() : nullptr;
    if (general) {
      level = general->GeneralSkillLevel(skill);
      sp = general->SP;
    } else if (acting->Kind == 15) {
      for (const auto& known : acting->FightSkills)
        if (known.SkillId == skill) level = known.Level;
      sp = acting->SP;
    } else {
      sp = acting->SP;
      level = S.Level;
    }
  }
  // Level 0 disables the skill, except 11002 when the user is not the player. That one keeps the
  // slot's stored level, which the cost test below then uses.
  if (level == 0 && !(skill == 11002 && !player))
    S.Disabled = true;
  else if (level != 0)
    S.Level = level;
  // Tested only if still enabled, so that an affordable cost cannot undo the level check.
  if (!S.Disabled) S.Disabled = Calculator && Calculator->SkillSPCost(skill, S.Level) > sp;
  S.HintFlag = level == 0;
}

// Page visibility is set before the fight test, so turning pages works even while no command can
// be given.
void TSe_HotKeyForm::Refresh() {
  if (Page < 1 || Page > kPages || !Player || Minimised) return;
  const int32_t first = (Page - 1) * kPerPage + 1, last = Page * kPerPage;
  for (int32_t n = 1; n <= kSlots; ++n) Slot(n).Visible = n >= first && n <= last;
  const uint8_t state = Player->FightState;
  if (InFightState(state)) {
    const TFightHum* acting = FightField ? FightField->ActingFighter() : nullptr;
    // Between turns, or once the command is sent, the slots keep their last state.
    if (!acting || acting->CommandSent) return;
  }
  for (int32_t n = first; n <= last; ++n) RefreshSlot(Slot(n), state != 0);
}

// The steps build on each other: a twin on the same page is cleared, an unsuitable item is thrown
// out, and then whatever the slot holds is saved and the page refreshed.
void TSe_HotKeyForm::SlotChanged(THotKeyImage& Changed) {
  if (THotKeyImage* twin = FindDuplicateOnPage(Changed)) {
    // Notify is off during the clearing so that it does not lead back into this handler.
    twin->Notify = false;
    twin->ClearSlot();
    twin->Notify = true;
  }
  if (Changed.ContentKind == THotKeyImage::kItem && FItem) {
    const uint16_t item = Changed.Number();
    if (!IsHotKeyItem(FItem->ItemClass(item), FItem->UseType(item), FItem->UseValue(item))) {
      Changed.Notify = false;
      Changed.ClearSlot();
      Changed.Notify = true;
      if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5("此物無法放置"), 2000);
    }
  }
  Changed.OnLeftUpTag = [this](int32_t tag) { UseSlot(tag); };
  // Read from the slot after the item check, so a rejected item is not what gets saved.
  SaveSlot(Changed.ContentKind, Changed.Number(), uint8_t(Changed.Tag));
  Refresh();
}

THotKeyImage* TSe_HotKeyForm::FindDuplicateOnPage(const THotKeyImage& Of) const {
  if (Of.Number() == 0 || Of.ContentKind == THotKeyImage::kEmpty) return nullptr;
  // The page is worked out from the slot's own number, not from Page; the integer division rounds
  // down to the page's first slot.
  const int32_t first = (Of.Tag - 1) / kPerPage * kPerPage + 1;
  for (int32_t n = first; n < first + kPerPage; ++n) {
    THotKeyImage& s = Slot(n);
    if (&s != &Of && s.Holds(Of.ContentKind, Of.Number())) return &s;
  }
  return nullptr;
}

void TSe_HotKeyForm::SaveSlot(uint8_t Kind, uint16_t Number, uint8_t SlotNumber) {
  if (!FConnect) return;
  THudStage& hud = FConnect->State.Hud;
  // The message takes its content from these fields, so they are filled before SedMsg is called.
  hud.HotKeyContentKind = Kind;
  hud.HotKeyContent = Number;
  hud.HotKeySlot = SlotNumber;
  FConnect->SedMsg(40, 1);
}

void TSe_HotKeyForm::RestoreSlots(std::string_view Payload) {
  // Payload from the sub-code: 4-byte records (kind, number u16, slot) from its byte 1.
  if (Payload.size() < 1) return;
  // The size test above is needed because substr throws when the start lies past the end; a
  // payload of one byte gives an empty view.
  const std::string_view records = Payload.substr(1);
  int32_t skipped = 0;
  // An incomplete record at the end is ignored.
  for (size_t k = 0; k + 4 <= records.size(); k += 4) {
    const uint8_t kind = uint8_t(records[k]);
    // The low byte comes first, and the casts keep bytes above 127 from turning negative: 0x30,
    // 0x4D gives 0x4D30, which is 19760.
    const uint16_t number = uint16_t(uint8_t(records[k + 1]) | uint8_t(records[k + 2]) << 8);
    const uint8_t slot = uint8_t(records[k + 3]);
    // Slot numbers come from the message and are checked before they index the array. Bad ones are
    // counted and logged in one line after the loop.
    if (slot < 1 || slot > kSlots) {
      ++skipped;
      continue;
    }
    // A record with a kind outside this range is passed over without being counted.
    if (kind >= THotKeyImage::kItem && kind <= THotKeyImage::kAction) Slot(slot).AssignContent(kind, number);
  }
  if (skipped > 0)
    Memo1.Add("40/1: " + std::to_string(skipped) + " hot-key records with a slot outside 1..40");
}

// Does nothing while any of the item is still carried. Otherwise slots on every page lose the
// picture at once; the content itself goes when RefreshSlot next finds a count of 0.
void TSe_HotKeyForm::ClearUsedUpItem(uint16_t ItemId) {
  if (!Player || Player->CarriedCount(ItemId) != 0) return;
  for (int32_t n = 1; n <= kSlots; ++n)
    if (Slot(n).Holds(THotKeyImage::kItem, ItemId)) Slot(n).Picture = -1;
}
