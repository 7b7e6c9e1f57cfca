#pragma once
#include <cstdint>
#include <string>

class TSe_FixedButton;
class TSe_GrBasic;

// What the fight-soul windows build and draw alike.
namespace fight_soul {

TSe_FixedButton* Button(TSe_GrBasic& Parent, const char* Picture, int32_t X, int32_t Y, int32_t Width,
                        int32_t Height);
// A picture by name at a screen point; nothing when it is missing.
void DrawPicture(const char* Name, int32_t X, int32_t Y);
// Sends a request whose fields the fight-soul message buffer carries; the buffer lives for this
// one request only.
void Send(uint8_t Family, uint8_t Sub, const std::string& Fields);

}  // namespace fight_soul
