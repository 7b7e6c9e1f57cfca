/*
 * Lists the recipes of one life skill that the player has yet to learn and sends the request to
 * buy one. OpenKind sets Kind, from which SkillId is derived, and FillList walks the recipe table,
 * filters it and selects the first line. SelectRecipe loads that line into Recipe, which
 * StudyClick checks and Paint displays. Level and the two counters are taken anew by FillList, so
 * they are as old as its last run; Refresh or a click on either check box runs it again.
 */
#include "trade/LH_LifeSkillStudyForm.h"

#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/RunTime.h"
#include "tables/FLifeSkill.h"
#include "tables/FSkill.h"
#include "trade/LH_LifeSkillForm.h"
#include "trade/NpcServiceTalk.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"

namespace {

namespace ui = life_skill_ui;
constexpr uint32_t kLearnable = 0x91E8F4, kUnlearnable = 0x2C1BFF, kOutline = 0x1E2F40;
constexpr uint32_t kInk = 0x000000, kLevelInk = 0x000080;
constexpr uint32_t kRefusalMs = 5000;
constexpr uint32_t kDescriptionAt = 102;

// Builds a box that starts ticked and hands it back, so that the caller can attach its own click
// handler.
TLH_CheckBox* Check(TSe_GrBasic& Window, int32_t X, const char* Label, uint32_t Colour) {
  auto* box = new TLH_CheckBox(&Window);
  box->SetupPicture("", X, 108, 16, 16, false);
  box->SetLabel(item_talk::B5Text(Label), Colour, kOutline, 2);
  box->Checked = true;
  return box;
}

}  // namespace

TLH_LifeSkillStudyForm::TLH_LifeSkillStudyForm() {
  Name = "TLH_LifeSkillStudyForm";
  SetupPicture("form_LifeSkill1", 0, 0, ui::kWidth, 514, true, 0, 0, ui::kWidth, 514);
  SetCloseButtonPos(263, 15);
  KindPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_LifeSkill") : -1;
  DescriptionMemo = new TSe_Memo(this);
  DescriptionMemo->SetBounds(107, 62, 154, 40);
  DescriptionMemo->SetTextColor(0xF6F6F6);
  DescriptionMemo->OutlineColor = kOutline;
  DescriptionMemo->ReadOnly = true;
  DescriptionMemo->SetLineLength(19);
  LearnableBox = Check(*this, 103, "可學", kLearnable);
  LearnableBox->OnLeftUp = [this] { FillList(); };
  UnlearnableBox = Check(*this, 179, "不可學", kUnlearnable);
  UnlearnableBox->OnLeftUp = [this] { FillList(); };
  RecipeList = new TLH_SelectText(this);
  RecipeList->SetBounds(27, 138, 225, 208);
  RecipeList->OnLineChoose = [this](int32_t line) { SelectRecipe(line); };
  ListBar = ui::AttachBar(*this, *RecipeList, 255, 146, 188, 133, 335);
  ProductIcon = new TLH_ItemImage(this);
  ProductIcon->SetupPicture("", 35, 361, 34, 34, false);
  ProductIcon->SetSlotKind(29, 255);
  ProductIcon->Draggable = false;
  StudyButton = ui::Button(*this, "btn_LifeSkillStudy", 185, 414, 72, 25);
  StudyButton->OnLeftUp = [this] { StudyClick(); };
  ShutButton = ui::Button(*this, "btn_Close", 110, 476, 72, 25);
  ShutButton->OnLeftUp = [this] { Hide(); };
  // Both close buttons lead to Hide, which also ends the talk with the NPC.
  if (CloseButton) CloseButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

void TLH_LifeSkillStudyForm::OpenKind(int NewKind) {
  // Kinds 1 to 6 give skill ids 25001 to 25006; another number leaves the window as it was.
  if (NewKind < 1 || NewKind > 6) return;
  // Ticked before FillList runs, because it reads both boxes; a filter left from the last visit
  // would otherwise hide lines.
  LearnableBox->Checked = UnlearnableBox->Checked = true;
  Kind = uint8_t(NewKind);
  FillList();
  DescriptionMemo->Clear();
  if (FSkill)
    DescriptionMemo->AddLine(FSkill->Records.ShortString(FSkill->RecordIndex(SkillId()), kDescriptionAt, 56));
  Show();
}

void TLH_LifeSkillStudyForm::Refresh() {
  // Kind is 0 until the first successful OpenKind, and without it there is no skill to list.
  if (Kind != 0) FillList();
}

void TLH_LifeSkillStudyForm::FillList() {
  RecipeList->Clear();
  Level = ui::PlayerLevel(SkillId());
  LearnableCount = UnlearnableCount = 0;
  // Slots count from 1 up to and including Count. A missing table ends the loop at once and leaves
  // the list empty.
  for (uint32_t slot = 1; FLifeSkill && slot <= FLifeSkill->Count; ++slot) {
    const rLifeRecipe r = rLifeRecipe::FromBytes(FLifeSkill->Records.Copy(slot));
    // Skips other skills' recipes and those flagged as not for study.
    if (r.LifeSkillId != SkillId() || r.NoStudy == 1) continue;
    if (Player && Player->LifeSkillRecipeKnown(r.LifeSkillId, r.RecipeNo)) continue;
    const std::string name = item_talk::ItemName(r.Product);
    // A product without a name would give a blank line, so it is left out.
    if (name.empty()) continue;
    // The required level itself is enough: a recipe of level 10 is learnable at 10 and not at 9.
    if (r.RequiredLevel <= Level) {
      ++LearnableCount;
      // The recipe counts as learnable even when its box is unticked, so hiding it does not bring
      // up the "everything learned" text in Paint. The recipe number goes along as the line's tag,
      // since line positions change with the filters.
      if (LearnableBox->Checked) RecipeList->AddItem(name, r.RecipeNo, kLearnable, kOutline, 2);
    } else if (UnlearnableBox->Checked) {
      ++UnlearnableCount;
      RecipeList->AddItem(name, r.RecipeNo, kUnlearnable, kOutline, 2);
    }
  }
  ListBar->SetScrollPos(0);
  RecipeList->SelectItem(0);
  // Also needed for an empty list: it then clears the recipe and icon of the previous selection.
  SelectRecipe(0);
}

void TLH_LifeSkillStudyForm::SelectRecipe(int32_t Line) {
  // Cleared before the checks, so a line out of range leaves an empty Recipe, which StudyClick
  // ignores.
  Recipe = {};
  ProductIcon->ClearItem();
  ProductIcon->Count = 0;
  if (RecipeList->LineCount() == 0 || Line < 0 || Line >= RecipeList->LineCount() || !FLifeSkill) return;
  // The tag set by FillList is the recipe number; together with Kind it finds the record again.
  Recipe = rLifeRecipe::FromBytes(FLifeSkill->GetRecipe(Kind, RecipeList->ItemTag(Line)));
  ProductIcon->SetItem(Recipe.Product, Recipe.ProductCount);
  ProductIcon->Count = Recipe.ProductCount;
}

void TLH_LifeSkillStudyForm::StudyClick() {
  if (Recipe.Empty()) return;
  // Lines above the player's level can be selected too, so the level is tested here before the
  // gold.
  if (Level < Recipe.RequiredLevel)
    return item_talk::BoxB5(
        rtl::Format(item_talk::B5Text("%s等級尚未到達，尚無法學習"), ui::SkillName(SkillId())), kRefusalMs);
  if (!Player || Player->Gold < Recipe.Price) return item_talk::Box("學習物品金錢不足", kRefusalMs);
  if (!FConnect) return;
  // The choice is written to the connection's state before the message is sent. Gold and the list
  // are not touched here; Refresh rebuilds the list.
  FConnect->State.Skill.LifeKind = Kind;
  FConnect->State.Skill.Recipe = Recipe.RecipeNo;
  FConnect->SedMsg(48, 1);
}

void TLH_LifeSkillStudyForm::Hide() {
  TLH_Form::Hide();
  npc_service_talk::EndConversation();
}

void TLH_LifeSkillStudyForm::Paint() {
  TLH_Form::Paint();
  const TPoint at = GetAbsolutePos();
  // The picture holds one 58-pixel row per kind, the first at the top: kind 3 uses rows 116 to
  // 174.
  if (KindPicture >= 0 && Se_CachePicDB && Kind >= 1)
    Se_CachePicDB->DrawPart(KindPicture, at.X + 33, at.Y + 62, TRect{0, 58 * (Kind - 1), 64, 58 * Kind});
  if (!Recipe.Empty()) {
    ui::Text16(*this, 79, 368, item_talk::ItemName(Recipe.Product),
               Level < Recipe.RequiredLevel ? kUnlearnable : kLearnable, kOutline);
  }
  // The line is drawn in three parts to give the number its own colour. Each part starts 8 pixels
  // further right per byte of text before it: after a 13-byte label the level stands at 31 + 104 =
  // 135, and a two-digit level puts the suffix at 151.
  const std::string label = item_talk::B5Text("所需等級:") + ui::SkillName(SkillId());
  const std::string level = std::to_string(Recipe.RequiredLevel);
  ui::Text16(*this, 31, 402, label, kInk, kInk);
  ui::Text16(*this, 31 + 8 * int32_t(label.size()), 402, level, kLevelInk, kLevelInk);
  ui::Text16(*this, 31 + 8 * int32_t(label.size() + level.size()), 402, item_talk::B5Text("級"), kInk, kInk);
  ui::Text16(*this, 31, 424, rtl::Format(item_talk::B5Text("所需金錢:%6d金"), Recipe.Price), kInk, kInk);
  if (LearnableCount == 0 && UnlearnableCount == 0)
    ui::Text16(*this, 43, 230, item_talk::B5Text("已將目前可做物品學習完全"), 0x00FFFF, 0);
  ui::Text16(*this, 79, 454, rtl::Format(item_talk::B5Text("%10d 金"), Player ? Player->Gold : 0), kInk,
             kInk);
}
