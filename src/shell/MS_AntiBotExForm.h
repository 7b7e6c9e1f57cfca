#pragma once
#include <memory>
#include <string_view>

#include "shell/SM_AntiBotForm.h"

// The second challenge window: a 30-second countdown, and the map event engine knows a challenge is
// pending until a result other than a plain failure arrives.
class TMS_AntiBotExForm : public TSM_AntiBotForm {
 public:
  TMS_AntiBotExForm();

  bool ShowChallenge(std::string_view payload) override;
  bool ShowResult(std::string_view payload) override;
};

inline std::unique_ptr<TMS_AntiBotExForm> MS_AntiBotExForm;
