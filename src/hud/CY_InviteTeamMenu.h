#pragma once
#include <memory>

#include "widgets/CL_TalkMsgForm.h"

// The party invitations (its own fields and answers come with the party window).
class TCY_InviteTeamMenu : public TCL_TalkMsgForm {};

inline std::unique_ptr<TCY_InviteTeamMenu> CY_InviteTeamMenu;
