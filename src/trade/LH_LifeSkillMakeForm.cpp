/*
 * Runs the making of life-skill items one piece at a time. Either make button fixes MakeCount and
 * goes through StartMaking, which checks materials and bag space, sends 48/11 and starts the
 * clock. HandleResult takes the answers: a success counts one piece down and restarts the clock, a
 * refusal ends the run. Making guards the cycle: the make buttons do nothing while it is set, and
 * Paint draws the bar from PieceStart only while it holds.
 */
#include "trade/LH_LifeSkillMakeForm.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "trade/NpcServiceTalk.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"

namespace {

namespace ui = life_skill_ui;
constexpr uint32_t kRefusalMs = 5000;
constexpr const char* kMakingSound = "sound\\WA0196.ogg";
constexpr const char* kNoMaterials = "材料不足";
constexpr const char* kBagFull = "物品欄已滿，請清出空間再製作物品";
constexpr uint8_t kExpCeiling = 99;

void MakingSound() {
  if (character_seams::PlayerHooks.PlaySound) character_seams::PlayerHooks.PlaySound(kMakingSound);
}

}  // namespace

TLH_LifeSkillMakeForm::TLH_LifeSkillMakeForm() : TLH_LifeSkillForm("form_LifeSkill2", 536, 500) {
  Name = "TLH_LifeSkillMakeForm";
  MakeButton = ui::Button(*this, "btn_Make", 142, 445, 46, 25);
  MakeButton->OnLeftUp = [this] { MakeClick(); };
  MakeAllButton = ui::Button(*this, "btn_MakeAll", 195, 445, 72, 25);
  MakeAllButton->OnLeftUp = [this] { MakeAllClick(); };
  CountEdit = new TSe_Editor(this);
  CountEdit->SetupPicture("Editor_S", 65, 449, 54, 17, true, 0, 0, 61, 24);
  CountEdit->SetMargins(3, 3, 3, 3);
  CountEdit->SetInputFilter(1);
  CountEdit->SetAlignment(2);
  CountEdit->SetTextColor(0xFFFFFF);
  ui::Button(*this, "arrow_up1", 124, 446, 11, 12)->OnLeftUp = [this] { CountUp(); };
  ui::Button(*this, "arrow_dw1", 124, 459, 11, 12)->OnLeftUp = [this] { CountDown(); };
  ui::Button(*this, "btn_Cancel_SRed", 226, 475, 41, 21)->OnLeftUp = [this] { CancelClick(); };
  // Looked up once: without a picture cache at this moment the index stays -1 and Paint leaves the
  // bar out.
  ProgressPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("iconBarLifeMake") : -1;
  ShowCount();
}

void TLH_LifeSkillMakeForm::ShowCount() {
  CountEdit->SetText(std::to_string(MakeCount));
}

void TLH_LifeSkillMakeForm::OpenKind(int NewKind) {
  TLH_LifeSkillForm::OpenKind(NewKind);
  MakeCount = 1;
  ShowCount();
}

// The scarcest material decides. Carrying 7 of one that needs 2 gives 3 pieces, 10 of another that
// needs 5 gives 2, so the answer is 2.
int32_t TLH_LifeSkillMakeForm::MaxMakeCount() const {
  int32_t best = -1;
  for (const rLifeRecipe::rMaterial& m : Recipe.Materials) {
    // An id of 0 ends the list; entries behind it are not looked at.
    if (m.ThingId == 0) break;
    // A material needed 0 times limits nothing.
    if (m.Count == 0) continue;
    const int32_t carried = ThingManage ? ThingManage->CountItem(m.ThingId) : 0;
    const int32_t pieces = carried / m.Count;
    if (pieces == 0) return 0;
    best = best < 0 ? pieces : std::min(best, pieces);
  }
  // best is still -1 when no material set a limit; that comes out as 0, which StartMaking treats
  // as missing materials.
  return std::max(best, 0);
}

void TLH_LifeSkillMakeForm::MakeClick() {
  if (Making) return;
  if (MakeCount == 0) MakeCount = 1;
  ShowCount();
  StartMaking();
}

void TLH_LifeSkillMakeForm::MakeAllClick() {
  if (Making) return;
  // With no materials the count still shows 1, and StartMaking then refuses.
  MakeCount = std::max(MaxMakeCount(), 1);
  ShowCount();
  StartMaking();
}

void TLH_LifeSkillMakeForm::CountUp() {
  if (MakeCount >= MaxMakeCount()) return;
  ++MakeCount;
  ShowCount();
}

void TLH_LifeSkillMakeForm::CountDown() {
  if (MakeCount <= 1) return;
  --MakeCount;
  ShowCount();
}

void TLH_LifeSkillMakeForm::StopMaking() {
  Making = false;
  MakeCount = 1;
  ShowCount();
}

void TLH_LifeSkillMakeForm::CancelClick() {
  if (!Making) return;
  if (FConnect) FConnect->SedMsg(48, 12);
  StopMaking();
}

void TLH_LifeSkillMakeForm::StartMaking() {
  if (MaxMakeCount() == 0) return item_talk::Box(kNoMaterials, kRefusalMs);
  if (!ThingManage || ThingManage->FreeSlotCount() == 0) return item_talk::Box(kBagFull, kRefusalMs);
  if (FConnect) {
    FConnect->State.Skill.LifeKind = Kind;
    FConnect->State.Skill.Recipe = Recipe.RecipeNo;
    FConnect->State.Skill.MakeCount = MakeCount;
    FConnect->SedMsg(48, 11);
  }
  PieceStart = character_seams::Ticks();
  Making = true;
  MakingSound();
}

void TLH_LifeSkillMakeForm::HandleResult(std::string_view Payload) {
  if (Payload.size() < 2) return;
  switch (uint8_t(Payload[1])) {
    case 1: {
      int gain = Payload.size() >= 3 ? uint8_t(Payload[2]) : 0;
      // At the top level the gain is cut so that Exp stops at 99 instead of wrapping: 95 with a
      // gain of 10 becomes 99.
      if (MaxLevel != 0 && Level == MaxLevel) gain = std::min(gain, kExpCeiling - Exp);
      // Below the top level Exp wraps at 100, so 95 with a gain of 10 becomes 5. Level itself is
      // not raised here.
      Exp = uint8_t((Exp + std::max(gain, 0)) % 100);
      --MakeCount;
      ShowCount();
      // After the last piece StopMaking clears Making and puts the count back to 1, so the sound
      // below is played only when another piece follows.
      if (MakeCount <= 0) StopMaking();
      PieceStart = character_seams::Ticks();
      if (Making) MakingSound();
      return;
    }
    case 2:
      item_talk::Box(kNoMaterials, kRefusalMs);
      // Ends the run without StopMaking, so the count keeps the number of pieces still undone.
      Making = false;
      return;
    case 3:
      item_talk::Box(kBagFull, kRefusalMs);
      Making = false;
      return;
    default:
      return;
  }
}

void TLH_LifeSkillMakeForm::Hide() {
  TLH_LifeSkillForm::Hide();
  // Unlike CancelClick, this sends 48/12 even when nothing is being made.
  if (FConnect) FConnect->SedMsg(48, 12);
  npc_service_talk::EndConversation();
  Making = false;
}

void TLH_LifeSkillMakeForm::Paint() {
  TLH_LifeSkillForm::Paint();
  if (!Making || ProgressPicture < 0 || !Se_CachePicDB) return;
  // Capped at 1 so that a late answer leaves the bar full. Halfway, at 2500 ms, 88.5 rounds to a
  // width of 89.
  const double part = std::min(1.0, double(character_seams::Ticks() - PieceStart) / kPieceMs);
  const int32_t w = int32_t(std::lround(part * kBarWidth));
  if (w <= 0) return;
  const TPoint at = GetAbsolutePos();
  Se_CachePicDB->DrawPart(ProgressPicture, at.X + 35, at.Y + 477, TRect{0, 0, w, 17});
}
