#pragma once
#include <cstdint>

class TFollowNpc;
class THuman;
class TLH_HumHead;
class TSe_Button;
class TSe_GrBasic;
class TSe_Memo;
class TSe_ScrollButton;
class TSM_SkillPanel;

// The parts the skill windows share, built into Parent.
namespace skill_parts {

TSe_Button* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                   const char* HintUtf8 = nullptr);
// The rail "rail_H6" with the thumb "bar_H6", H pixels high.
TSe_ScrollButton* ScrollBar(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t H);
// A read-only memo in the description colours.
TSe_Memo* DescriptionMemo(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t H);
// Panel I (1..12) of the skill book's main page, framed by "Panel_Skill".
TSM_SkillPanel* BookPanel(TSe_GrBasic* Parent, int32_t I);
// The skill book's frame: the header panel, the description panel with its memo and the two close
// buttons (both hide Parent); gives back the memo.
TSe_Memo* BookFrame(TSe_GrBasic* Parent, TSe_Button*& CloseSmall, TSe_Button*& CloseButton);

// The owner's name (in NameColour), level and job name at (172, 66 / 83 / 101) of Window.
void DrawHeader(const TSe_GrBasic& Window, const THuman& Owner, uint32_t NameColour);

// The general windows' parts: the arrows to the previous and next general at (43, 68) and
// (291, 68), the portrait at (69, 55), and the general's name (coloured by its kind), level and job
// name at (158, 55 / 73 / 91).
TSe_Button* GeneralArrow(TSe_GrBasic* Parent, bool Next);
TLH_HumHead* GeneralPortrait(TSe_GrBasic* Parent);
void ShowGeneralPortrait(TLH_HumHead& Portrait, const TFollowNpc& General);
uint32_t GeneralNameColour(const TFollowNpc& General);
void DrawGeneralHeader(const TSe_GrBasic& Window, const TFollowNpc& General);
// The next or previous order among N present generals, wrapping.
int32_t StepOrder(int32_t Order, int32_t N, bool Next);

}  // namespace skill_parts
