/*
 * Builds the escort agency window and lets other modules read what it has staged. A server message
 * opens it, the connection's send sources pull the recipient and slot text from it, and the party
 * and tooltip hooks ask for names. Without the window the staged texts come back empty.
 */
#include "shell/EscortWiring.h"

#include <utility>

#include "characters/PartySeams.h"
#include "characters/Player.h"
#include "hud/Se_PopInfoForm.h"
#include "items/BankSeams.h"
#include "items/CL_Register.h"
#include "net/FConnect.h"
#include "shell/FuncsManage.h"
#include "social/MR_FriendForm.h"
#include "widgets/WindowKinds.h"

TSe_Component* BuildEscortWindow(TForm1&) {
  if (!CL_Register) CL_Register = std::make_unique<TCL_Register>();
  WindowKinds().Register("TCL_Register", [] { return static_cast<TSe_GrBasic*>(CL_Register.get()); });
  return CL_Register.get();
}

void FreeEscortWindow() {
  WindowKinds().Unregister("TCL_Register");
  CL_Register.reset();
}

void WireEscort(TFConnect& Connect) {
  Connect.Routes().Register("TCL_Register.Open", [](const TRouteCall& call) {
    if (CL_Register) CL_Register->Open(int(call.Values[0]));
  });
  // One function serves both sources below; each reads RequestText as it stands when it is called.
  const auto staged = [] { return CL_Register ? CL_Register->RequestText : std::string(); };
  Connect.Sources.ConsignRecipient = [] { return CL_Register ? CL_Register->StagedRecipient : std::string(); };
  Connect.Sources.ConsignSlots = staged;
  Connect.Sources.ConsignEntries = staged;
  namespace cs = character_seams;
  cs::PartyHooks.EscortReceiver = [] { return CL_Register ? CL_Register->StagedRecipient : std::string(); };
  cs::PartyHooks.RefreshEscortItems = [] {
    if (CL_Register) CL_Register->RefreshReceived();
  };
  PopInfoHooks.EscortSender = [](const TSe_ItemImage& icon) {
    const size_t slot = icon.CarriedSlot;
    // Slot 0 and slots past the end of the name list give an empty name.
    return Player && slot >= 1 && slot < Player->EscortNames.size() ? Player->EscortNames[slot] : std::string();
  };
  bank_seams::Hooks.FriendNames = [] {
    std::vector<std::string> names;
    if (!MR_FriendForm) return names;
    // Friends are numbered from 1. Entries with id 0 or no name are left out, so a position in the
    // result does not match the friend's number.
    for (int i = 1; i <= TMR_FriendForm::kFriends; ++i) {
      const rMR_FriendNumber& f = MR_FriendForm->Friends[size_t(i)];
      if (f.Id != 0 && !f.Name.empty()) names.push_back(f.Name);
    }
    return names;
  };
}
