#pragma once
#include <cstdint>
#include <functional>
#include <string>

class TSe_Editor;
class TSe_GrBasic;
class TSe_FixedButton;

// What the army's small windows share: a picture button, the map event's step-done flag and the
// confirmation question.
namespace army_kit {

TSe_FixedButton* Button(TSe_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y, int32_t W,
                        int32_t H, std::function<void()> Action);
// A window that a map event opened has closed: the event engine reports the step's end.
void StepDone();
// The confirmation box with no speaker; Cancel does nothing.
void AskConfirm(const std::string& Question, std::function<void()> OnOk);
// A rising notice: size 16, white with a black outline.
void Notice(const std::string& Big5Text);
// The count box of the workshop windows ("Editor_S", right-aligned digits) at (X, Y); OnChange runs
// after each typed character.
TSe_Editor* CountEditor(TSe_GrBasic* Parent, int32_t X, int32_t Y, std::function<void()> OnChange);
// The editor's text as a number; 0 when it is none.
int32_t EditorNumber(const TSe_Editor& Editor);
// The count arrows: Direction 1 adds one below Cap, 2 takes one off above 1; the editor shows the
// count. The count the editor holds afterwards.
int32_t StepCount(TSe_Editor& Editor, int Direction, int32_t Cap);
// A typed count outside 1..Cap becomes 1.
int32_t ClampCount(TSe_Editor& Editor, int32_t Cap);

}  // namespace army_kit
