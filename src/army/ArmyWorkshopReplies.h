#pragma once
#include <string_view>

// The local player's answers from the army workshop, payload from the sub-code on: a unit done
// (39/90), the work stopped (39/56) and a take-out refused (39/93).
namespace army_workshop {

void OnWorkshopDone(std::string_view Payload);
void OnWorkshopStopped(std::string_view Payload);
void OnTakeOutRefused(std::string_view Payload);
// 39/95: window 1 weapon research, 2 weapon take-out, 3 conscription, 4 troop take-out.
void ShowWorkshop(std::string_view Payload);

}  // namespace army_workshop
