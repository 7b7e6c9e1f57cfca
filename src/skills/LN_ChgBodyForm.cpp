/*
 * Lets the player pick one of the shapes a server number offers and asks to turn into it.
 * OpenFromServer stores the number in ChangeNo and calls Show; FillShapes spreads the shapes over
 * columns of heads, sizes the window to fit and selects the first. A click on a head goes through
 * SelectShape, which sets ChosenShape and refreshes the preview, and ChangeBody sends both
 * numbers. The heads, the Npcs arrays beside them and the numbering 1..20 must stay in step, since
 * selection is worked out from the number alone.
 */
#include "skills/LN_ChgBodyForm.h"

#include <algorithm>

#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "map/EventManage.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "skills/FChangeBody.h"
#include "skills/LN_SkillBtn.h"
#include "skills/SkillTalk.h"
#include "skills/SkillWindowParts.h"
#include "tables/FNpc.h"
#include "text/DrawFont.h"
#include "widgets/LH_HumHead.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Button.h"

namespace {

constexpr uint32_t kOutline = 0x1E2F40;
constexpr const char* kElementPictures[] = {"Panel_Earth", "Panel_Water", "Panel_Fire", "Panel_Wind"};
constexpr const char* kElementHints[] = {"地系之人，天性堅忍，在物理的防禦力、\r法術的命中上較其他系優秀",
                                         "水系之人，心如明鏡，在法術的防禦力、\r物理的命中上較其他系優秀",
                                         "火系之人，崇尚血性，在物理、\r法術的傷害力上較其他系優秀",
                                         "風系之人，飄逸絕倫，在出手的速度、\r物理的閃躲上較其他系優秀"};
constexpr const char* kClassNames[] = {"百姓", "猛將", "豪傑", "鬼謀", "醫者"};

// Shows an NPC number's look on a head and a figure; gives back its name and element.
void ShowNpc(uint16_t Npc, TLH_HumHead* Head, TLH_RoleImage* Role, std::string& Name, uint8_t& Element) {
  // A temporary human is loaded just to read its look. Npc 0 skips the load, so the targets get
  // the look of an unloaded human; either target may be null.
  THuman npc(-1);
  if (Npc != 0) npc.LoadNpcLook(Npc);
  THumanLook look(0);
  ReadLook(npc, look);
  if (Head) Head->SetHuman(&look);
  if (Role) Role->SetHuman(&look);
  Name = npc.Name;
  Element = npc.Attr24;
}

}  // namespace

// ---- TLN_HumHeadGrid ------------------------------------------------------------------------

TLN_HumHeadGrid::TLN_HumHeadGrid(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TLN_HumHeadGrid";
  for (int i = 1; i <= kPlaces; ++i) {
    auto* head = new TLH_HumHead(this);
    head->SetPosition(0, 64 * i - 60);
    head->SetSize(50, 50);
    head->Visible = false;
    Heads[size_t(i)] = head;
  }
}

void TLN_HumHeadGrid::Show() {
  TSe_panel::Show();
  // Column widths differ by background picture, so the heads are set again from the right edge: x
  // 6 in a column 60 wide, 0 in one 54 wide. This has to run after ArrangeGrids has set the
  // widths.
  for (int i = 1; i <= kPlaces; ++i) Heads[size_t(i)]->SetPosition(Width - 54, 64 * i - 60);
}

void TLN_HumHeadGrid::HideHeads() {
  for (int i = 1; i <= kPlaces; ++i) {
    Heads[size_t(i)]->Visible = false;
    // SelectShape reads this number, so it is cleared along with the head; otherwise a place could
    // still yield the former list's NPC.
    Npcs[size_t(i)] = 0;
  }
}

void TLN_HumHeadGrid::SetHead(int Place, int32_t Tag, uint16_t NpcNo) {
  // Number 0 returns without touching the place, which is hidden only because HideHeads ran first.
  if (Place < 1 || Place > kPlaces || NpcNo == 0) return;
  TLH_HumHead& head = *Heads[size_t(Place)];
  std::string name;
  uint8_t element = 0;
  ShowNpc(NpcNo, &head, nullptr, name, element);
  head.SetHintText(name);
  head.Tag = Tag;
  head.Visible = true;
  Npcs[size_t(Place)] = NpcNo;
}

// ---- TLN_ChgBodyStatus ----------------------------------------------------------------------

TLN_ChgBodyStatus::TLN_ChgBodyStatus(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TLN_ChgBodyStatus";
  SetupPicture("form_ChgStatus", 16, 40, 317, 316, false);
  Figure = new TLH_RoleImage(this);
  Figure->SetSize(66, 105);
  Figure->SetPosition(317 / 4 + 10 - 33, 220 - 105);
  Figure->SetAction(8);
  Portrait = new TLH_HumHead(this);
  Portrait->SetPosition(49, 6);
  Portrait->SetSize(50, 50);
  ElementIcon = new TSe_panel(this);
  ElementIcon->SetPosition(235, 25);
  ElementIcon->SetSize(32, 32);
  ElementIcon->Visible = false;
  TurnRightButton = skill_parts::Button(this, "Btn_RR", 121, 200, 17, 21);
  TurnRightButton->OnLeftUp = [this] { TurnRight(); };
  TurnLeftButton = skill_parts::Button(this, "Btn_RL", 35, 200, 17, 21);
  TurnLeftButton->OnLeftUp = [this] { TurnLeft(); };
  constexpr int32_t kPlaces[kSkills][2] = {{171, 119}, {206, 119}, {241, 119}, {276, 119},
                                           {170, 202}, {205, 201}, {240, 202}};
  for (int k = 1; k <= kSkills; ++k) {
    auto* b = new TLN_SkillBtn(this);
    b->SetPosition(kPlaces[k - 1][0], kPlaces[k - 1][1]);
    b->SetSize(32, 32);
    b->Visible = k != 4;  // the fourth active skill is never shown
    SkillButtons[size_t(k)] = b;
  }
  if (Se_CachePicDB) labels_ = {Se_CachePicDB->FindPicture("icon_skill"), Se_CachePicDB->FindPicture("icon_PassiveSkill")};
}

void TLN_ChgBodyStatus::SetFigure(uint16_t NpcNo) {
  Npc = NpcNo;
  std::string name;
  ShowNpc(NpcNo, Portrait, Figure, name, Element);
  Figure->SetAction(8);
  Direction = 12;
  // Numbers outside 1..4 have no picture or hint; testing the flag below also keeps Element - 1
  // inside the tables.
  ElementIcon->Visible = Element >= 1 && Element <= 4;
  if (ElementIcon->Visible) {
    ElementIcon->SetupPicture(kElementPictures[Element - 1], 235, 25, 32, 32, false);
    ElementIcon->SetHintText(B5(kElementHints[Element - 1]));
  }
}

void TLN_ChgBodyStatus::ShowSkills() {
  // Clearing comes before the checks, so a shape without a record leaves no icons of the previous
  // one.
  for (int k = 1; k <= kSkills; ++k) SkillButtons[size_t(k)]->ClearSkill();
  if (!FNpc || Npc == 0 || FNpc->RecordIndex(Npc) == 0) return;
  constexpr uint32_t kActive[] = {87, 89, 91, 93}, kPassive[] = {78, 80, 82};
  const uint16_t record = FNpc->RecordIndex(Npc);
  for (int k = 1; k <= kSkills; ++k) {
    // Buttons 1..4 take the active offsets and 5..7 the passive ones: k = 6 reads the word at 80.
    const uint16_t skill = FNpc->Records.Word(record, k <= 4 ? kActive[k - 1] : kPassive[k - 5]);
    if (skill != 0) SetSkillButton(*SkillButtons[size_t(k)], k, skill, 0);
  }
}

void TLN_ChgBodyStatus::TurnRight() {
  // Directions form a ring of eight, 8..15: from 12, four right turns give 13, 14, 15 and then 8.
  Direction = Direction >= 15 ? 8 : uint8_t(Direction + 1);
  Figure->TurnRight();
}

void TLN_ChgBodyStatus::TurnLeft() {
  Direction = Direction <= 8 ? 15 : uint8_t(Direction - 1);
  Figure->TurnLeft();
}

void TLN_ChgBodyStatus::Paint() {
  TSe_panel::Paint();
  if (!DrawFont || Npc == 0 || !FNpc) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + 142, at.Y + 6, FNpc->GetName(Npc), 0x00FFE0, kOutline, 2, false);
  DrawFont->TextOut16(at.X + 142, at.Y + 24, std::to_string(FNpc->GetLevel(Npc)), 0xF6F6F6, kOutline, 2, false);
  const uint8_t job = FNpc->GetJob(Npc);
  DrawFont->TextOut16(at.X + 142, at.Y + 42, B5(kClassNames[job <= 4 ? job : 0]), 0xF6F6F6, kOutline, 2, false);
  if (!Se_CachePicDB) return;
  if (labels_[0] >= 0) Se_CachePicDB->Draw(labels_[0], at.X + 198, at.Y + 85);
  if (labels_[1] >= 0) Se_CachePicDB->Draw(labels_[1], at.X + 198, at.Y + 165);
}

// ---- TLN_ChgBodyForm ------------------------------------------------------------------------

TLN_ChgBodyForm::TLN_ChgBodyForm() {
  Name = "TLN_ChgBodyForm";
  Visible = false;
  Resize(kBaseWidth);
  CloseButtonBottom = skill_parts::Button(this, "btn_Close", kBaseWidth / 2 + 35, kHeight - 35, 72, 25);
  CloseButtonBottom->OnLeftUp = [this] { Hide(); };
  ChangeButton = skill_parts::Button(this, "btn_changebody", kBaseWidth / 2 - 107, kHeight - 35, 72, 25);
  ChangeButton->OnLeftUp = [this] { ChangeBody(); };
  Status = new TLN_ChgBodyStatus(this);
  for (int j = 1; j <= kGrids; ++j) {
    auto* grid = new TLN_HumHeadGrid(this);
    grid->SetPosition(16, 40);
    grid->SetSize(60, 316);
    grid->Visible = false;
    for (int i = 1; i <= TLN_HumHeadGrid::kPlaces; ++i) {
      // Shape numbers run on across columns: column 2, place 3 is shape 8. The lambda copies k,
      // which ends with this pass of the loop.
      const int k = (j - 1) * TLN_HumHeadGrid::kPlaces + i;
      grid->Heads[size_t(i)]->OnLeftDown = [this, k] { SelectShape(k); };
    }
    Grids[size_t(j)] = grid;
  }
}

TLN_ChgBodyForm::~TLN_ChgBodyForm() = default;

void TLN_ChgBodyForm::OpenFromServer(std::string_view Data) {
  if (Data.size() < 3) return Memo1.Add("5/21: short transformation number dropped");
  // Two bytes, low one first: 0x2C, 0x01 gives 300. The uint8_t casts stop a signed char from
  // spreading its sign into the high bits.
  const uint16_t number = uint16_t(uint8_t(Data[1]) | uint8_t(Data[2]) << 8);
  // An unknown number is dropped before ChangeNo changes, so an open window keeps its list.
  if (number == 0 || !FChangeBody || FChangeBody->RecordIndex(number) == 0) return;
  ChangeNo = number;
  Show();
}

void TLN_ChgBodyForm::Show() {
  // Shapes go in before the window opens, since the grids' Show below needs the widths that
  // ArrangeGrids gives them.
  FillShapes();
  TLH_Form::Show();
  for (int j = 1; j <= kGrids; ++j)
    if (Grids[size_t(j)]->Visible) Grids[size_t(j)]->Show();
}

void TLN_ChgBodyForm::Hide() {
  TLH_Form::Hide();
  // The close button and ChangeBody both end here, so EndRequest is set whether or not a shape was
  // taken.
  if (EventManage) EventManage->EndRequest = true;
}

void TLN_ChgBodyForm::FillShapes() {
  for (int j = 1; j <= kGrids; ++j) Grids[size_t(j)]->HideHeads();
  const uint32_t record = FChangeBody ? FChangeBody->RecordIndex(ChangeNo) : 0;
  const int count = record != 0 ? FChangeBody->ShapeCount(record) : 0;
  if (count == 0) return;
  for (int k = 1; k <= count; ++k) {
    const int j = (k - 1) / TLN_HumHeadGrid::kPlaces + 1;
    const int i = (k - 1) % TLN_HumHeadGrid::kPlaces + 1;
    Grids[size_t(j)]->SetHead(i, k, FChangeBody->Shape(record, k));
  }
  ArrangeGrids(count);
  SelectShape(1);
}

void TLN_ChgBodyForm::ArrangeGrids(int N) {
  if (N < 1 || N > 20) return;
  const int columns = std::min((N - 1) / TLN_HumHeadGrid::kPlaces + 1, kGrids);
  for (int j = 1; j <= kGrids; ++j) Grids[size_t(j)]->Visible = j <= columns;
  int32_t x = 16;
  auto place = [&x](TLN_HumHeadGrid& grid, const std::string& picture, int32_t width) {
    grid.SetupPicture(picture, x, 40, width, 316, false);
    x += width;
  };
  if (columns == 1) {
    place(*Grids[1], "ChgBodyGrid05", 60);
  } else {
    // Columns are laid from the left in falling order, so column 1 stands next to the preview.
    // With three, grid 3 starts at x 16, grid 2 at 74 and grid 1 at 128; w is then 168 and the
    // window 516 wide.
    place(*Grids[size_t(columns)], "ChgBodyGrid01", 58);
    for (int j = columns - 1; j >= 2; --j) place(*Grids[size_t(j)], "ChgBodyGrid0" + std::to_string(columns - j + 1), 54);
    place(*Grids[1], "ChgBodyGrid04", 56);
  }
  const int32_t w = x - 16;
  Resize(w + kBaseWidth);
  Status->SetPosition(w + 16, 40);
  // Reads the new Width, so it must follow Resize; the pair of buttons is centred on the window.
  CloseButtonBottom->SetPosition(Width / 2 + 35, Height - 35);
  ChangeButton->SetPosition(Width / 2 - 107, Height - 35);
  PlaceCloseButton();
}

// The standard frame keeps its tiles and is centred again as the dialog rule places it.
void TLN_ChgBodyForm::Resize(int32_t NewWidth) {
  SetSize(NewWidth, kHeight);
  // A screen lower than 518 has no room for 393 below a top of 125, and the window moves up to 0:
  // at 500, 250 - 393 is negative. At 600 the top is 125.
  const int32_t top = ScreenHeight - 125 < Height ? std::max(ScreenHeight / 2 - Height, 0) : 125;
  SetPosition(ScreenWidth / 2 - Width / 2, top);
}

void TLN_ChgBodyForm::SelectShape(int K) {
  if (K < 1 || K > kGrids * TLN_HumHeadGrid::kPlaces) return;
  const TLN_HumHeadGrid& grid = *Grids[size_t((K - 1) / TLN_HumHeadGrid::kPlaces + 1)];
  // Undoes the numbering of the constructor: K = 8 gives column 2, place 3.
  ChosenShape = grid.Npcs[size_t((K - 1) % TLN_HumHeadGrid::kPlaces + 1)];
  Status->SetFigure(ChosenShape);
  // ShowSkills reads the Npc that SetFigure stores, so the order matters.
  Status->ShowSkills();
}

void TLN_ChgBodyForm::ChangeBody() {
  // Riding or an existing transformation stops the request with a message and leaves the window
  // open.
  if (Player && Player->RidingState != 0) return skill_talk::Box("騎乘中不可進行變身", 2000);
  if (Player && Player->TransformId != 0) return skill_talk::Box("變身中不可進行變身", 2000);
  if (FConnect) {
    FConnect->State.Hud.BodyValue1 = ChangeNo;
    FConnect->State.Hud.BodyValue2 = ChosenShape;
    FConnect->SedMsg(5, 1);
  }
  Hide();
}
