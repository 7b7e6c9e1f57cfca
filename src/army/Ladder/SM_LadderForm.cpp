/*
 * Runs the ranking window, fed by message family 81. Opening it requests the lists; RevLadder
 * sorts each 81/1 block into the store by category, sub-list and index, and the selection methods
 * read from there. Choosing a category resets the button offset, which decides the sub-lists on
 * the six buttons, and then selects a sub-list, which works out the pages and the player's own
 * rank. A watch button sends 81/2, and the answers 81/2 and 81/3 build a temporary figure that is
 * handed to the equipment window.
 */
#include "army/Ladder/SM_LadderForm.h"

#include <algorithm>

#include "army/CY_Organ.h"
#include "characters/HumManage.h"
#include "characters/Human.h"
#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "hud/SM_MarQuee.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "social/LH_PlayersEqForm.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr size_t kNameBytes = 14;
constexpr size_t kFigureNameBytes = 17;
constexpr size_t kWireItem = 40;
constexpr int kEquipSlots = 13;

TSe_FixedButton* Button(TSe_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y, int32_t W,
                        int32_t H, TNotifyEvent Action) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  b->ReleaseSound = true;
  b->OnLeftUp = std::move(Action);
  return b;
}

// Cut to Max bytes without splitting a two-byte character.
std::string Cut(std::string Name, size_t Max) {
  size_t end = 0;
  while (end < Name.size()) {
    const size_t width = uint8_t(Name[end]) >= 0x81 ? 2 : 1;
    // With Max 14, thirteen single-byte characters and then a two-byte one stop at 13, since 15
    // would be too long.
    if (end + width > Max) break;
    end += width;
  }
  // A lone lead byte at the end is counted as two and puts end one past the size; the min keeps
  // resize from adding a byte.
  Name.resize(std::min(end, Name.size()));
  return Name;
}

// The records of one kind of 81/1: where they go and how many there are.
struct TBlock {
  int Category;
  int FirstSubList;
  int Count;
  int PerSubList;  // records before the next sub-list
};

bool BlockOf(uint8_t Kind, TBlock& Out) {
  switch (Kind) {
    case 1:
      Out = {1, 1, 100, 100};
      return true;
    case 2:
      Out = {1, 2, 200, 50};
      return true;
    case 3:
      Out = {2, 1, 50, 50};
      return true;
    case 4:
      Out = {3, 1, 100, 100};
      return true;
    case 5:
      Out = {3, 2, 100, 100};
      return true;
    case 6:
      Out = {4, 1, 10, 10};
      return true;
    case 7:
      Out = {4, 2, 10, 10};
      return true;
    case 19:
      Out = {4, 3, 10, 10};
      return true;
    case 8:
    case 9:
    case 10:
    case 11:
      // Kinds 8 to 11 become sub-lists 1 to 4, and 12 to 18 below become 5 to 11.
      Out = {5, Kind - 7, 20, 20};
      return true;
    default:
      if (Kind >= 12 && Kind <= 18) {
        Out = {5, Kind - 7, 50, 50};
        return true;
      }
      return false;
  }
}

}  // namespace

TSM_LadderForm::TSM_LadderForm() {
  Name = "TSM_LadderForm";
  SetupPicture("Form_Ladder", 0, 125, 598, 459, false);
  SetCloseButtonPos(Width - 25, 14);
  static constexpr const char* kTabs[] = {
      "", "btn_LadderHero", "btn_LadderRich", "btn_LadderItem", "btn_LadderArmy", "btn_LadderHonor"};
  for (int i = 1; i <= 5; ++i)
    CategoryButtons[size_t(i)] =
        Button(this, kTabs[i], 89 * i - 8, 43, 79, 26, [this, i] { SelectCategory(i); });
  for (int i = 1; i <= 6; ++i)
    SubListButtons[size_t(i)] =
        Button(this, "Ladder1-1", 76 * i - 5, 74, 76, 29, [this, i] { SelectSubList(i); });
  RotateLeft = Button(this, "Arrow_L4", 28, 73, 24, 20, [this] { RotateSubLists(1); });
  RotateRight = Button(this, "Arrow_R4", 545, 73, 24, 20, [this] { RotateSubLists(2); });
  Button(this, "btn_Trigon_Left", 462, 392, 15, 15, [this] { PageStep(1); });
  Button(this, "btn_Trigon_Right", 535, 392, 15, 15, [this] { PageStep(2); });
  for (int i = 1; i <= 10; ++i) {
    WatchButtons[size_t(i)] =
        Button(this, "btn_Watch", 505, 151 + 21 * i, 19, 18, [this, i] { RequestDetail(i); });
    WatchButtons[size_t(i)]->Visible = false;
  }
  Button(this, "btn_Close", (Width - 72) / 2, 422, 72, 25, [this] { Hide(); })->SetHintText("[ESC]");
  RuleLine = new TSM_MarQuee(this);
  Visible = false;
  // Comes last because it reaches the tab, sub-list, rotation and watch buttons and the rule line,
  // which have to exist by then.
  SelectCategory(1);
}

TSM_LadderForm::~TSM_LadderForm() = default;

void TSM_LadderForm::Show() {
  if (FConnect) FConnect->SedMsg(81, 1);
  if (Player) Player->LadderRequested = 1;
  TLH_Form::Show();
}

// ---- 81/1 -------------------------------------------------------------------------------------

void TSM_LadderForm::RevLadder(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t kind = r.U8(2);
  TBlock block{};
  // An unknown kind has no known record length, so the message is dropped whole.
  if (r.Failed() || !BlockOf(kind, block)) return;
  const bool army = block.Category == 4;
  size_t at = 3;
  int read = 0;
  for (int k = 0; k < block.Count; ++k) {
    // For kind 2, record 120 goes to sub-list 2 + 120 / 50 = 4 at index 20.
    const int sub = block.FirstSubList + k / block.PerSubList;
    const int index = k % block.PerSubList;
    rLadderEntry e;
    e.Change = r.U8(at++);
    uint32_t armyId = 0;
    uint8_t version = 0;
    std::string_view pixels;
    bool whole = true;
    // Once one read has failed, whole stays false and later names of the record are not read.
    const auto name = [&](std::string& Out) { whole = whole && r.ReadName(at, Out); };
    switch (kind) {
      case 1:
        e.Value1 = r.U16(at);
        e.Value2 = r.U8(at + 2);
        at += 3;
        name(e.Name);
        break;
      case 2:
      case 9:
      case 11:
        e.Value1 = r.U16(at);
        e.Value2 = r.U8(at + 2);
        e.Value3 = r.U8(at + 3);
        at += 4;
        name(e.Name);
        break;
      case 3:
        e.Value1 = r.I32(at);
        at += 4;
        name(e.Name);
        break;
      case 4:
        e.Value1 = r.U8(at);
        e.Value2 = r.U16(at + 1);
        at += 3;
        name(e.Name);
        break;
      case 5:
        name(e.Name);
        name(e.SecondName);
        e.Value2 = r.U16(at);
        at += 2;
        break;
      case 6:
      case 7:
      case 19:
        armyId = r.U32(at);
        version = r.U8(at + 4);
        // The 288 bytes must be there in full; the copy into the emblem slot further down relies
        // on it and is reached for whole records alone.
        whole = r.Has(at + 5, 288);
        pixels = r.From(at + 5).substr(0, 288);
        at += 5 + 288;
        name(e.Name);
        e.Value1 = r.U8(at);
        e.Value2 = r.U8(at + 1);
        e.Value3 = kind == 19 ? int32_t{r.U8(at + 2)} : int32_t{r.U16(at + 2)};
        at += kind == 19 ? 3 : 4;
        break;
      default:  // 8, 10, 12..18
        e.Value1 = r.U16(at);
        e.Value2 = r.U8(at + 2);
        e.Value3 = r.U16(at + 3);
        at += 5;
        name(e.Name);
        break;
    }
    // A record cut short by the end of the payload is not stored; reading stops there.
    if (!whole || r.Failed()) break;
    e.Name = Cut(e.Name, kNameBytes);
    e.SecondName = Cut(e.SecondName, kNameBytes);
    // Entries beyond the point where reading stopped keep what an earlier message stored.
    Entry(block.Category, sub, index) = std::move(e);
    ++read;
    if (army) {
      // A list takes 11 places with the first unused: sub-list 3, index 9 lands at 22 + 9 + 1 =
      // 32.
      rLadderEnsign& slot = Emblems[size_t(11 * (sub - 1) + index + 1)];
      slot.ArmyId = armyId;
      slot.Version = version;
      if (version == 0) {
        // Version 0 discards the pixels sent. 255 sets both nibbles to 15, the palette entry that
        // draws as transparent.
        slot.Pixels.fill(255);
      } else {
        std::copy(pixels.begin(), pixels.end(), slot.Pixels.begin());
      }
      if (CY_OrganManage) {
        // An army already known is updated in place, so its id does not get a second entry in the
        // shared emblem list.
        const int32_t known = CY_OrganManage->EnsignIndexOf(int32_t(armyId));
        if (known >= 0) {
          CY_OrganManage->Ensigns[size_t(known)].Pixels = slot.Pixels;
          CY_OrganManage->Ensigns[size_t(known)].Version = version;
        } else {
          CY_OrganManage->Ensigns.push_back(rEnsign{int32_t(armyId), slot.Pixels, version});
        }
      }
    }
  }
  if (read < block.Count)
    Memo1.Add("81/1 kind " + std::to_string(kind) + ": " + std::to_string(read) + " of " +
              std::to_string(block.Count) + " records");
  // Kind 1 alone refreshes the view, returning it to category 1; the other kinds leave pages and
  // rank to be worked out at the next selection.
  if (kind == 1) SelectCategory(1);
}

// ---- Selection ---------------------------------------------------------------------------------

void TSM_LadderForm::SelectCategory(int32_t C) {
  if (C < 1 || C > ladder::kCategories) return;
  for (int i = 1; i <= 5; ++i) CategoryButtons[size_t(i)]->Latched = i == C;
  // Set before the calls below, since they look up the sub-list count through Category.
  Category = C;
  if (C != 3)
    for (int i = 1; i <= 10; ++i) WatchButtons[size_t(i)]->Visible = false;
  if (C == 4 && FConnect) FConnect->SedMsg(39, 64);
  // Six buttons show six sub-lists, so the arrows appear from seven on.
  const bool rotates = ladder::SubListCount(C) >= 7;
  RotateLeft->Visible = rotates;
  RotateRight->Visible = rotates;
  SetSubListOffset(1);
  SelectSubList(1);
}

int32_t TSM_LadderForm::SubListOfButton(int32_t I) const {
  const int32_t count = ladder::SubListCount(Category);
  if (I < 0 || I > count) return 0;
  // The sub-lists run round like a ring. With 11 of them and Offset 9, button 3 gives 11 and
  // button 4 gives 12 - 11 = 1. With five or fewer there is no wrap, and 0 marks a button without
  // a list.
  const int32_t n = I + Offset - 1;
  if (n <= count) return n;
  if (count > 5) return n - count;
  return 0;
}

void TSM_LadderForm::SetSubListOffset(int32_t O) {
  if (O < 0 || O > ladder::SubListCount(Category)) return;
  Offset = O;
  for (int i = 1; i <= 6; ++i) {
    TSe_FixedButton& b = *SubListButtons[size_t(i)];
    const int32_t n = SubListOfButton(i);
    b.Visible = n != 0;
    if (n != 0)
      b.SetupPicture("Ladder" + std::to_string(Category) + "-" + std::to_string(n), b.X, b.Y, b.Width,
                     b.Height, false);
  }
}

void TSM_LadderForm::RotateSubLists(int32_t Kind) {
  const int32_t count = ladder::SubListCount(Category);
  if (count < 6) return;
  int32_t o = Offset;
  if (Kind == 1) o = o - 1 < 1 ? count : o - 1;
  if (Kind == 2) o = o + 1 > count ? 1 : o + 1;
  SetSubListOffset(o);
  // The same button stays selected over the moved row, so the sub-list changes: on button 3 a move
  // from offset 1 to 2 goes from sub-list 3 to 4.
  SelectSubList(HighlightedButton);
}

void TSM_LadderForm::SelectSubList(int32_t I) {
  const int32_t n = SubListOfButton(I);
  if (n == 0) return;
  for (int i = 1; i <= 6; ++i) SubListButtons[size_t(i)]->Latched = i == I;
  HighlightedButton = I >= 1 && I <= 6 ? I : 0;
  SubList = n;
  const ladder::TSubList* list = ladder::SubListOf(Category, n);
  if (!list) return;
  LayoutKind = list->Layout;
  Page = 1;
  PageCount = 1;
  OwnRank = 0;
  RuleLine->SetText(B5(list->Rule), TRect{199, 112, 199 + 357, 112 + 20}, 0xFFFFFF);
  int32_t existing = 0;
  // An entry counts as present when it has a name, so unfilled places add no pages.
  for (int k = 0; k < list->Entries; ++k)
    if (!Entry(Category, n, k).Name.empty()) ++existing;
  // Rounds up: 23 entries at 10 a page give 32 / 10 = 3 pages, and no entries give 0, which
  // PageStep takes as nothing to turn.
  PageCount = (existing + list->Rows - 1) / list->Rows;
  Page = PageCount > 0 ? 1 : 0;
  std::string own = Player ? Player->Name : std::string();
  if (Category == 4) own = CY_OrganManage ? CY_OrganManage->ArmyName : std::string();
  // Unfilled entries have empty names, so searching for an empty name would find one and report a
  // false rank.
  OwnRank = own.empty() ? 0 : PositionOf(Category, n, own);
  if (Category == 3)
    for (int i = 1; i <= 10; ++i) WatchButtons[size_t(i)]->X = n == 1 ? 505 : 525;
}

int32_t TSM_LadderForm::PositionOf(int32_t C, int32_t S, const std::string& Name) const {
  const ladder::TSubList* list = ladder::SubListOf(C, S);
  if (!list) return 0;
  for (int k = 0; k < list->Entries; ++k)
    if (Store[size_t(C)][size_t(S)][size_t(k)].Name == Name) return k + 1;
  return 0;
}

void TSM_LadderForm::PageStep(int32_t Kind) {
  if (PageCount <= 0) return;
  if (Kind == 1 && Page > 1) --Page;
  if (Kind == 2 && Page < PageCount) ++Page;
}

void TSM_LadderForm::RequestDetail(int32_t Row) {
  if (Category != 3) return;
  // The first byte repeats the 81/1 kind of the list, 4 or 5; the second is the rank, so row 4 of
  // page 3 sends 24.
  DetailRequest = {char(SubList == 1 ? 4 : 5), char((Page - 1) * 10 + Row)};
  if (FConnect) {
    FConnect->State.Mission.LadderRequest = DetailRequest;
    FConnect->SedMsg(81, 2);
  }
  DetailRequest.clear();
}

// ---- 81/2, 81/3 --------------------------------------------------------------------------------

namespace {

// Items of a detail: u8 count, then per item u8 slot and a 40-byte wire item. Slots outside the
// equipment record are skipped.
void ReadItems(TWorldPayload& R, size_t At, THuman& Figure, const char* What) {
  const uint8_t n = R.U8(At++);
  if (R.Short(What)) return;
  const std::string_view whole = R.From(1);  // the payload; message position p is index p - 1
  int skipped = 0, read = 0;
  // The slot byte and the 40 item bytes must both be present, so a cut item is not read in part.
  for (; read < n && R.Has(At, 1 + kWireItem); ++read) {
    const uint8_t slot = R.U8(At);
    size_t cursor = At;  // At + 1 in message positions
    TItemBytes item{};
    TThingManage::ReadWireItem(item, whole, cursor);
    // Moves by the fixed record size before the slot is judged, so a skipped item leaves the next
    // one aligned.
    At += 1 + kWireItem;
    if (slot < 1 || slot > kEquipSlots) {
      ++skipped;
      continue;
    }
    // A slot sent twice keeps the later item.
    Figure.Equip[slot].Record = item;
  }
  if (read < n || skipped > 0)
    Memo1.Add(std::string(What) + ": " + std::to_string(read) + " of " + std::to_string(n) + " items read, " +
              std::to_string(skipped) + " outside the slots");
}

}  // namespace

void TSM_LadderForm::RevPlayerDetail(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  size_t at = 2;
  std::string name;
  if (!r.ReadName(at, name)) return (void)r.Short("81/2");
  const uint8_t job = r.U8(at), face = r.U8(at + 1), hair = r.U8(at + 2), body = r.U8(at + 3),
                sex = r.U8(at + 4), aura = r.U8(at + 5);
  const uint32_t dye1 = r.U32(at + 6), dye2 = r.U32(at + 10);
  // Checked before the figure is built, so a short message leaves the equipment window as it was.
  if (r.Short("81/2")) return;
  THuman figure(-2);
  figure.Name = Cut(name, kFigureNameBytes);
  figure.Profession = job;
  figure.FaceId = face;
  figure.HairId = hair;
  figure.BodyId = body;
  // Other values leave BodySet as the figure was created with it.
  if (sex == 1 || sex == 2) figure.BodySet = sex;
  figure.SetAura(aura);
  THumManage::UnpackDyeCode(figure.DyeDigits, dye1, 255, 1);
  THumManage::UnpackDyeCode(figure.DyeDigits, dye2, 255, 2);
  figure.Kind = kKindPlayer;
  // Six single bytes and two dye codes of four bytes put the items 14 past the name.
  ReadItems(r, at + 14, figure, "81/2");
  figure.RecalcDyeDigits(true);
  if (LH_PlayersEqForm) LH_PlayersEqForm->ShowPlayer(figure);
}

void TSM_LadderForm::RevGeneralDetail(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  size_t at = 2;
  std::string owner, name;
  if (!r.ReadName(at, owner) || !r.ReadName(at, name)) return (void)r.Short("81/3");
  const uint16_t general = r.U16(at);
  const uint8_t aura = r.U8(at + 2), stars = r.U8(at + 3), badge = r.U8(at + 4);
  if (r.Short("81/3")) return;
  THuman figure(-2);
  figure.Kind = kKindGeneral;
  // Name, aura and items follow this call, so the message's values have the last word over what
  // the look loads.
  figure.LoadNpcLook(general);
  figure.Name = Cut(name, kFigureNameBytes);
  figure.SetAura(aura);
  ReadItems(r, at + 5, figure, "81/3");
  if (LH_PlayersEqForm) LH_PlayersEqForm->ShowGeneral(figure, owner, stars, badge);
}
