// The marriage messages over random payloads through the routes the program wires: the couple
// state and partner (45/7, 45/9, 45/10), the booking slots (45/1), the open weddings (45/3), the
// invitation window (45/6) and the gift money (45/11, 45/12). The lists never hold more than their
// places, and a chosen entry always exists.
// ctest runs: 10000
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "characters/Player.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "shell/MarriageWiring.h"
#include "social/CC_CoupleForm.h"
#include "social/CC_EnterWeddingForm.h"
#include "social/MS_InvitationForm.h"
#include "social/MS_MarryOrder.h"
#include "social/MS_WithdrawCashGift.h"
#include "widgets/Se_SelectTextPlus.h"

namespace {

TFConnect& SetUp() {
  ScreenWidth = 800;
  ScreenHeight = 600;
  Player = std::make_unique<TPlayer>();
  Player->Name = "Me";
  CC_CoupleForm = std::make_unique<TCC_CoupleForm>();
  MS_MarryOrder = std::make_unique<TMS_MarryOrder>();
  CC_EnterWeddingForm = std::make_unique<TCC_EnterWeddingForm>();
  MS_WithdrawCashGift = std::make_unique<TMS_WithdrawCashGift>();
  MS_InvitationForm = std::make_unique<TMS_InvitationForm>();
  static TFConnect connect;
  connect.SendQueue = [](const std::string&) {};
  WireMarriage(connect);
  return connect;
}

void Check() {
  if (MS_MarryOrder->List->LineCount() > 3) std::abort();
  const TCC_EnterWeddingForm& entry = *CC_EnterWeddingForm;
  if (entry.List->LineCount() > int32_t(TCC_EnterWeddingForm::kPlaces)) std::abort();
  if (entry.Selected > TCC_EnterWeddingForm::kPlaces) std::abort();
  if (MS_InvitationForm->Visible && MS_InvitationForm->WeddingTime == 0) std::abort();
  if (CC_CoupleForm->Data.PartnerName.empty() && CC_CoupleForm->Data.PartnerLevel != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFConnect& connect = SetUp();
  if (size < 1) return 0;
  static constexpr uint8_t kSubs[] = {1, 3, 6, 7, 9, 10, 11, 12};
  const uint8_t pick = data[0] % (sizeof kSubs + 1);
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (pick < sizeof kSubs) {
    connect.Routes().Dispatch(45, std::string(1, char(kSubs[pick])) + rest);
  } else {
    // The windows' own actions on whatever the messages left.
    CC_EnterWeddingForm->SelectVenue(rest.empty() ? 0 : int32_t(uint8_t(rest[0])) - 2);
    MS_InvitationForm->ToggleRow(rest.empty() ? 1 : uint8_t(rest[0]) % 6);
    MS_InvitationForm->PageStep(2);
    MS_InvitationForm->RadioChosen(1);
  }
  Check();
  return 0;
}
