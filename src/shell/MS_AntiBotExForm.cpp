#include "shell/MS_AntiBotExForm.h"

#include "map/EventManage.h"

TMS_AntiBotExForm::TMS_AntiBotExForm() : TSM_AntiBotForm(87, 30000) {}

bool TMS_AntiBotExForm::ShowChallenge(std::string_view payload) {
  if (!TSM_AntiBotForm::ShowChallenge(payload)) return false;
  if (EventManage) EventManage->ChallengePending = true;
  return true;
}

bool TMS_AntiBotExForm::ShowResult(std::string_view payload) {
  if (!TSM_AntiBotForm::ShowResult(payload)) return false;
  // A plain failure leaves the challenge open: the server sends a new picture.
  if (static_cast<uint8_t>(payload[1]) != 2 && EventManage) EventManage->ChallengePending = false;
  return true;
}
