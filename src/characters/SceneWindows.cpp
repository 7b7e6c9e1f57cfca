/*
 * Closes the windows tied to a scene the player has left. TPlayer::CloseSceneWindows hands a fixed
 * table of window kinds, one by one, to WindowKinds.
 */
#include <array>

#include "characters/Player.h"
#include "widgets/WindowKinds.h"

namespace {

// The windows that belong to the scene just left, in the order they close.
constexpr std::array<const char*, 24> kSceneWindows{
    "TInterForm",        "TSe_TalkMsgFormPlus 2", "TSe_ArmyRecruit",
    "TSM_BankMoneyForm", "TSM_BankForm",          "TCY_WareMenu",
    "TThingSaleForm",    "TINNAskForm",           "TINNFNpcForm",
    "TCL_Register",      "TLH_BadoMash",          "TLH_NpcSaleForm",
    "TMR_NpcSaleForm",   "TLH_SkillLevelUpForm",  "TSM_FNpcSkillLvUpForm",
    "TSM_BuyVenderMenu", "TMS_BuyFNpcVenderMenu", "TCL_Gather",
    "TCL_TalkMsgForm",   "TCY_AskTeamMenu",       "TCY_InviteTeamMenu",
    "TMR_CityMoneyForm", "TLN_ChgBodyForm",       "TZW_BlissBagContinue",
};

}  // namespace

void TPlayer::CloseSceneWindows() {
  // A name added to the table needs its size of 24 raised too; a size larger than the list would
  // pass null pointers to HideIfShown.
  for (const char* kind : kSceneWindows) WindowKinds().HideIfShown(kind);
}
