/*
 * Sets up the season pass: creates its two data tables, connects its hooks and the redeem route,
 * and builds and frees its windows. The tables are loaded once from the program folder, while the
 * hooks read the clock and the switches each time they are asked.
 */
#include "shell/PassWiring.h"

#include <memory>

#include "characters/PurseSeams.h"
#include "hud/Se_MainStatus.h"
#include "missions/PassBuyUI.h"
#include "missions/PassDocUI.h"
#include "missions/PassHooks.h"
#include "missions/RD_RedeemMgr.h"
#include "missions/Read_PassDocument.h"
#include "net/FConnect.h"
#include "shell/FuncsManage.h"
#include "shell/SharedUtils.h"
#include "shell/TimeManage.h"

// Each table loads only when it is created, so a second call does not read the data again.
void CreatePassTables(const std::string& ProgramFolder) {
  if (!RD_RedeemMgr) {
    RD_RedeemMgr = std::make_unique<TRD_RedeemMgr>();
    RD_RedeemMgr->LoadDataFile(ProgramFolder);
  }
  if (!RD_PassDocMgr) {
    RD_PassDocMgr = std::make_unique<TRD_PassDocMgr>();
    RD_PassDocMgr->Load(ProgramFolder);
  }
}

void FreePassTables() {
  RD_PassDocMgr.reset();
  RD_RedeemMgr.reset();
}

void WirePass(TFConnect& Connect) {
  Connect.Routes().Register("RevRedeem", [](const TRouteCall& call) { RevRedeem(call.Text); });
  // Without their managers the time reads 0.0 and the switches below read as off.
  PassHooks.ServerNow = [] { return TimeManage ? TimeManage->ServerNow() : 0.0; };
  PassHooks.SwitchOn = [](uint8_t byte) { return FuncsManage && FuncsManage->Flag(byte) != 0; };
  MainStatusHooks.OpenPass = [] { OpenPassWindow(); };
  purse_seams::AchievementHooks.PassEntryChanged = [](uint16_t counter) { PassCounterChanged(counter); };
}

TSe_Component* BuildPassDocUI(TForm1&) {
  if (!PassDocUI) PassDocUI = std::make_unique<TPassDocUI>();
  // Runs on each build, even when the window already exists.
  PassDocUI->LoadAdvertisement(ProgramFolder());
  return PassDocUI.get();
}

TSe_Component* BuildPassBuyUI(TForm1&) {
  if (!PassBuyUI) PassBuyUI = std::make_unique<TPassBuyUI>();
  return PassBuyUI.get();
}

void FreePassForms() {
  PassBuyUI.reset();
  PassDocUI.reset();
}
