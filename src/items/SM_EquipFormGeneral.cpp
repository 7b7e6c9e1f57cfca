// The equipment window's general tab (tab 3): what it draws of the shown general over its children.
#include <string>

#include "characters/FNpcManage.h"
#include "characters/FollowNpc.h"
#include "items/SM_EquipForm.h"
#include "render/Se_CachePicDB.h"
#include "runtime/RunTime.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"
#include "widgets/CL_StarLight.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_panel.h"

namespace {

constexpr int32_t kLevelLabelX = 194, kLevelX = 215, kLevelY = 110;
constexpr int32_t kDateX = 25, kDateY = 330;
constexpr int kLevelDigits = 2;                          // the inn's level digits
constexpr uint32_t kDateColour = 255, kDateOutline = 0;  // red, black outline
constexpr int64_t kDateText = 4506;

}  // namespace

void TSM_EquipForm::PaintGeneralTab() {
  const auto* g = ShownOrder != 0 ? static_cast<const TFollowNpc*>(Shown()) : nullptr;
  if (!g) return;
  const TPoint at = GetAbsolutePos();
  BindIcon->Picture = g->BindIconPicture();
  std::string hint;
  g->BindStateText(hint);
  BindIcon->SetHintText(hint);
  const TPoint bind = BindIcon->GetAbsolutePos();
  TFNpcManage::DrawStarBadge(g->StrengthenLevel, bind.X + BindIcon->Width + 2, bind.Y - 6);
  if (Se_CachePicDB) {
    const int32_t label = Se_CachePicDB->FindPicture("Word_NpcUpLv");
    if (label >= 0) Se_CachePicDB->Draw(label, at.X + kLevelLabelX, at.Y + kLevelY);
  }
  DrawPictureNumber(at.X + kLevelX, at.Y + kLevelY, g->UpgradeStar, kLevelDigits, 1, false, false);
  StarLight->TargetLevel = g->UpgradeStar;
  // The server dates some generals (a hire that runs out): the date shows until it has passed.
  const double now = ItemHooks.ServerNow ? ItemHooks.ServerNow() : 0.0;
  if (DrawFont && g->GeneralDate > now)
    DrawFont->TextOut16(at.X + kDateX, at.Y + kDateY,
                        GetGameText(kDateText) + rtl::FormatKnownDate(" yyyy-mm-dd hh:nn", g->GeneralDate),
                        kDateColour, kDateOutline, 2, false);
}
