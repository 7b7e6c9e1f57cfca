#pragma once
#include <cstdint>

class TSe_Button;
class TSe_Editor;
class TSe_GrBasic;
class TSe_Memo;

// The controls the game-master and developer windows are made of: "btn_module" buttons with a
// caption, yellow "editorBG" editors and framed read-only memos. Texts are UTF-8.
namespace gm_widgets {

TSe_Button* Button(TSe_GrBasic* Parent, const char* Text, int32_t X, int32_t Y, int32_t W, int32_t H);
TSe_Editor* Edit(TSe_GrBasic* Parent, const char* Text, int32_t X, int32_t Y, int32_t W, int32_t H = 20);
TSe_Memo* Memo(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t H);
void Label(TSe_GrBasic* Parent, const char* Text, int32_t X, int32_t Y, int32_t W);
// The small close button "btn_close_s" in the top right corner.
TSe_Button* CloseButton(TSe_GrBasic* Parent, int32_t FormWidth);

}  // namespace gm_widgets
