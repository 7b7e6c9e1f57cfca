/*
 * Lists the recipes the player knows of one life skill and shows the product and materials of the
 * chosen one. OpenKind sets the skill and calls FillList, which ends by selecting the first line;
 * SelectRecipe only copies the record into Recipe. The visible parts follow at the next Paint,
 * where RefreshMaterials loads the icons from Recipe and LayoutMaterials then places the four of
 * the current scroll page. The life_skill_ui helpers hold what other life-skill windows can share.
 */
#include "trade/LH_LifeSkillForm.h"

#include <algorithm>

#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "items/ItemTalk.h"
#include "items/ThingManage.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "tables/FLifeSkill.h"
#include "tables/FSkill.h"
#include "text/DrawFont.h"
#include "trade/LH_LifeItemImage.h"
#include "widgets/HumanLook.h"
#include "widgets/LH_HumHead.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"

namespace {

constexpr uint32_t kOutline = 0x1E2F40;
constexpr uint32_t kPlain = 0x91E8F4;
constexpr uint32_t kBelowLevel = 0x008000;
constexpr int kMaterialRows = 2;
constexpr int32_t kExpBarWidth = 148;

// Icon places of materials 1..4 of the shown page: x 29 or 145, y 360 or 401.
TPoint MaterialPlace(int Index) {
  // Even indexes go left and odd ones right, two to a row: index 2 gives 29, 401.
  return {Index % 2 == 0 ? 29 : 145, 360 + 41 * (Index / 2)};
}

}  // namespace

namespace life_skill_ui {

// The two step buttons keep a plain pointer to the bar, so the bar must live as long as they do.
// It is returned so that the caller can move it back to the top when the list is refilled.
TSe_ScrollButton* AttachBar(TSe_GrBasic& Window, TLH_SelectText& List, int32_t BarX, int32_t BarY,
                            int32_t BarHeight, int32_t UpY, int32_t DownY) {
  auto* bar = new TSe_ScrollButton(&Window);
  bar->SetupPicture("rail_H6", BarX, BarY, 13, BarHeight, true, 0, 0, 13, 101);
  bar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  bar->SetCapSizes(10, 50);
  List.SetScrollButton(bar);
  Button(Window, "btn_Bar2", BarX, UpY, 13, 13)->OnLeftUp = [bar] { bar->LineUp(); };
  Button(Window, "btn_Bar1", BarX, DownY, 13, 13)->OnLeftUp = [bar] { bar->LineDown(); };
  return bar;
}

TSe_Button* Button(TSe_GrBasic& Window, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = new TSe_Button(&Window);
  b->SetupPicture(Picture, X, Y, W, H, false);
  return b;
}

std::string SkillName(uint16_t SkillId) {
  return FSkill ? FSkill->GetName(SkillId) : std::string();
}

uint8_t PlayerLevel(uint16_t SkillId) {
  return Player ? Player->LifeSkillLevel(SkillId) : uint8_t{0};
}

// X and Y count from the window's corner, and the text must already be Big5.
void Text16(const TSe_GrBasic& Window, int32_t X, int32_t Y, const std::string& Big5, uint32_t Colour,
            uint32_t Outline) {
  if (!DrawFont) return;
  const TPoint at = Window.GetAbsolutePos();
  DrawFont->TextOut16(at.X + X, at.Y + Y, Big5, Colour, Outline, 2, false);
}

}  // namespace life_skill_ui

namespace ui = life_skill_ui;

// Builds all controls once and leaves the window hidden. A derived window changes only the
// picture, the height and the place of the lower close button; everything else keeps its position.
TLH_LifeSkillForm::TLH_LifeSkillForm(const char* Picture, int32_t NewHeight, int32_t CloseY) {
  Name = "TLH_LifeSkillForm";
  SetupPicture(Picture, 0, 0, ui::kWidth, NewHeight, true, 0, 0, ui::kWidth, NewHeight);
  SetCloseButtonPos(263, 15);
  Portrait = new TLH_HumHead(this);
  Portrait->SetupPicture("", 37, 58, 50, 50, false);
  // Stays -1 without a picture store, and Paint then leaves the bar out.
  ExpBar = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_BarSkillExp") : -1;
  RecipeList = new TLH_SelectText(this);
  RecipeList->SetBounds(28, 122, 221, 160);
  RecipeList->OnLineChoose = [this](int32_t line) { SelectRecipe(line); };
  ListBar = ui::AttachBar(*this, *RecipeList, 255, 129, 144, 116, 273);
  ProductIcon = new TLH_ItemImage(this);
  ProductIcon->SetupPicture("", 29, 295, 34, 34, false);
  ProductIcon->Draggable = false;
  for (int i = 0; i < rLifeRecipe::kMaterials; ++i) {
    auto* icon = new TLH_LifeItemImage(this);
    const TPoint at = MaterialPlace(i);
    icon->SetupPicture("", at.X, at.Y, 34, 34, false);
    icon->Draggable = false;
    // Icons stay hidden until a recipe gives them a material.
    icon->Visible = false;
    Materials[size_t(i)] = icon;
  }
  MaterialBar = new TSe_ScrollButton(this);
  MaterialBar->SetupPicture("rail_H6", 255, 303, 13, 124, true, 0, 0, 13, 101);
  MaterialBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  MaterialBar->SetCapSizes(10, 50);
  ui::Button(*this, "btn_Bar2", 255, 290, 13, 13)->OnLeftUp = [this] { MaterialBar->LineUp(); };
  ui::Button(*this, "btn_Bar1", 255, 427, 13, 13)->OnLeftUp = [this] { MaterialBar->LineDown(); };
  ShutButton = ui::Button(*this, "btn_Close", 110, CloseY, 72, 25);
  ShutButton->OnLeftUp = [this] { Hide(); };
  if (CloseButton) CloseButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

// Kinds 1..6 stand for skills 25001..25006. A kind out of range, or a skill the player does not
// have, leaves the window as it was.
void TLH_LifeSkillForm::OpenKind(int NewKind) {
  if (NewKind < 1 || NewKind > 6 || !Player || Player->FindLifeSkillSlot(uint16_t(25000 + NewKind)) == 0)
    return;
  // Must be set before the calls below, since SkillId() is worked out from it.
  Kind = uint8_t(NewKind);
  Exp = Player->LifeSkillProficiency(SkillId());
  ProductIcon->ClearItem();
  FillList();
  THumanLook look(0);
  ReadLook(*Player, look);
  Portrait->SetHuman(&look);
  Show();
}

void TLH_LifeSkillForm::FillList() {
  RecipeList->Clear();
  Level = ui::PlayerLevel(SkillId());
  if (FLifeSkill && Player) {
    // Slots count from 1, and going down puts the highest slot first. The index is unsigned, but
    // the loop ends at 0 before it could wrap, and an empty table runs no pass.
    for (uint32_t slot = FLifeSkill->Count; slot >= 1; --slot) {
      const rLifeRecipe r = rLifeRecipe::FromBytes(FLifeSkill->Records.Copy(slot));
      if (r.LifeSkillId != SkillId() || !Player->LifeSkillRecipeKnown(r.LifeSkillId, r.RecipeNo)) continue;
      const std::string name = item_talk::ItemName(r.Product);
      // A product without a name would give a blank line, so its recipe is left out.
      if (name.empty()) continue;
      // Strictly below: at level 3 a recipe requiring 2 gets the other colour and outline, while
      // one requiring 3 stays plain.
      const bool below = r.RequiredLevel < Level;
      // The recipe number goes along as the line's tag, because skipped recipes and the reversed
      // order make the line number useless for finding the record.
      RecipeList->AddItem(name, r.RecipeNo, below ? kBelowLevel : kPlain, below ? 0 : kOutline, 2);
    }
  }
  ListBar->SetScrollPos(0);
  RecipeList->SelectItem(0);
  // Called outright, so that Recipe is emptied even when the list has no line to choose.
  SelectRecipe(0);
}

void TLH_LifeSkillForm::SelectRecipe(int32_t Line) {
  // Emptied first, so a line out of range or a missing table leaves no trace of the previous
  // recipe.
  Recipe = {};
  if (RecipeList->LineCount() == 0 || Line < 0 || Line >= RecipeList->LineCount() || !FLifeSkill) return;
  Recipe = rLifeRecipe::FromBytes(FLifeSkill->GetRecipe(Kind, RecipeList->ItemTag(Line)));
  MaxLevel = FSkill ? FSkill->MaxLevel(Recipe.LifeSkillId) : uint8_t{0};
}

// Runs on every Paint, so the carried counts follow what the player holds without any notice from
// the bag. Icon i belongs to material i of the recipe, which LayoutMaterials relies on.
void TLH_LifeSkillForm::RefreshMaterials() {
  if (Recipe.Product != 0) {
    ProductIcon->SetItem(Recipe.Product, Recipe.ProductCount);
    ProductIcon->Count = Recipe.ProductCount;
  } else {
    ProductIcon->ClearItem();
  }
  int filled = 0;
  for (int i = 0; i < rLifeRecipe::kMaterials; ++i) {
    TLH_LifeItemImage& icon = *Materials[size_t(i)];
    icon.Visible = false;
    icon.ClearItem();
    const rLifeRecipe::rMaterial& m = Recipe.Materials[size_t(i)];
    if (m.ThingId == 0) continue;
    icon.SetItem(m.ThingId, m.Count);
    icon.RequiredCount = m.Count;
    icon.CarriedCount = ThingManage ? ThingManage->CountItem(m.ThingId) : 0;
    icon.Visible = true;
    ++filled;
  }
  // Two materials to a row, rounded up: 5 materials need 3 rows.
  const int rows = (filled + 1) / 2;
  // The range is set only when the row count changes, not on every paint.
  if (MaterialBar->Count != rows) MaterialBar->SetRange(rows, kMaterialRows);
}

void TLH_LifeSkillForm::LayoutMaterials() {
  for (TLH_LifeItemImage* icon : Materials) icon->Visible = false;
  // Each scroll step moves one row of two: position 1 starts at index 2 and shows materials 2 to
  // 5. A negative position counts as 0.
  const int first = 2 * std::max(0, MaterialBar->Position);
  for (int place = 0; place < 4; ++place) {
    const int i = first + place;
    // An unused material leaves its place blank; later ones do not move up.
    if (i >= rLifeRecipe::kMaterials || Recipe.Materials[size_t(i)].ThingId == 0) continue;
    TLH_LifeItemImage& icon = *Materials[size_t(i)];
    const TPoint at = MaterialPlace(place);
    icon.SetPosition(at.X, at.Y);
    icon.Visible = true;
    // Too few carried pieces select a different grid picture and text colour.
    const bool short_ = icon.CarriedCount < icon.RequiredCount;
    const int bg =
        Se_CachePicDB ? Se_CachePicDB->FindPicture(short_ ? "icon_LifeItemGrid3" : "icon_LifeItemGrid2") : -1;
    const TPoint origin = GetAbsolutePos();
    // The icon's place is relative to the window but drawing needs screen coordinates, hence the
    // origin. The grid starts 3 pixels outside the icon.
    if (bg >= 0) Se_CachePicDB->Draw(bg, origin.X + at.X - 3, origin.Y + at.Y - 3);
    if (!DrawFont) continue;
    const auto [first_, second] = SplitName(item_talk::ItemName(icon.ItemId()), 8);
    const uint32_t colour = short_ ? 0xA4A0A0 : 0xFFFFFF;
    // Starts 11 pixels to the right of the 34-pixel icon.
    const int32_t x = origin.X + at.X + 34 + 11;
    // A one-part name sits at 11; two parts sit at 4 and 18, evenly around the same height.
    if (second.empty()) {
      DrawFont->TextOut12(x, origin.Y + at.Y + 11, first_, colour, 0, 2, false);
    } else {
      DrawFont->TextOut12(x, origin.Y + at.Y + 4, first_, colour, 0, 2, false);
      DrawFont->TextOut12(x, origin.Y + at.Y + 18, second, colour, 0, 2, false);
    }
  }
}

void TLH_LifeSkillForm::Paint() {
  // Must come before LayoutMaterials, which reads the item and the counts set here.
  RefreshMaterials();
  TLH_Form::Paint();
  const TPoint at = GetAbsolutePos();
  if (ExpBar >= 0 && Se_CachePicDB) {
    // The bar is cut to Exp percent of its picture: 50 on a picture 148 wide draws 74 pixels.
    // Values over 100 draw the full bar.
    const int32_t w = Se_CachePicDB->PictureWidth(ExpBar) * std::min<int32_t>(Exp, 100) / 100;
    if (w > 0)
      Se_CachePicDB->DrawPart(ExpBar, at.X + 111, at.Y + 89,
                              TRect{0, 0, w, Se_CachePicDB->PictureHeight(ExpBar)});
  }
  ui::Text16(*this, 168, 62, ui::SkillName(SkillId()), 0x91EBF4, kOutline);
  ui::Text16(*this, 167, 88, std::to_string(Level) + item_talk::B5Text("級"), 0x00FFFF, 0);
  if (const int grid = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_LifeItemGrid1") : -1; grid >= 0)
    Se_CachePicDB->Draw(grid, at.X + 26, at.Y + 292);
  if (Recipe.Product != 0) {
    // The same strict test as in FillList, so the product's name matches the colour of its line.
    const bool below = Recipe.RequiredLevel < Level;
    ui::Text16(*this, ProductIcon->X + 34 + 8, ProductIcon->Y + 8, item_talk::ItemName(Recipe.Product),
               below ? kBelowLevel : kPlain, below ? 0 : kOutline);
  }
  LayoutMaterials();
  if (RecipeList->LineCount() == 0)
    ui::Text16(*this, 43, 190, item_talk::B5Text("目前尚未學習任何物品製作"), 0x00FFFF, 0);
}

// Adds the proficiency figure while the mouse is over the bar. It is drawn here because Paint is
// not given the mouse position.
void TLH_LifeSkillForm::Render(TSe_HInputDevice& Input) {
  TLH_Form::Render(Input);
  if (!Visible || !DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const int32_t mx = Input.MouseX - at.X, my = Input.MouseY - at.Y;
  // Both ends are included, so x runs from 101 to 249 within the window. An Exp of 45 is written
  // as 0.45.
  if (mx >= 101 && mx <= 101 + kExpBarWidth && my >= 88 && my <= 104)
    DrawFont->TextOut12(at.X + 228, at.Y + 89, rtl::Format("%1.2f", Exp / 100.0), 0x00FFFF, 0, 2, false);
}
