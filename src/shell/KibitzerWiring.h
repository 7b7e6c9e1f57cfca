#pragma once
#include <cstdint>

class TForm1;
class TSe_Component;
struct TFightConditions;

// The victory and defeat condition text: made at start-up (no window of its own) and shown by the
// fight's system bar.
TSe_Component* BuildKibitzer(TForm1& Form);
void FreeKibitzer();
// The loaded map's victory and defeat lists of fight Number; false when the map defines no such fight.
bool EventFightConditions(uint8_t Number, TFightConditions& Out);
