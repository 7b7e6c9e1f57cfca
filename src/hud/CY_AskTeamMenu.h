#pragma once
#include <memory>

#include "widgets/CL_TalkMsgForm.h"

// The party join requests and the kick question (its own fields and answers come with the party
// window).
class TCY_AskTeamMenu : public TCL_TalkMsgForm {};

inline std::unique_ptr<TCY_AskTeamMenu> CY_AskTeamMenu;
