#pragma once
#include <cstdint>
#include <string>

// The program's own version, four small numbers taken from the build. Each keeps only its low
// 8 bits (a part of 300 reads 44), so the number the login sends stays what the server expects.
extern uint8_t ClientVersionMajor;
extern uint8_t ClientVersionMinor;
extern uint8_t ClientVersionRelease;
extern uint8_t ClientVersionBuild;

// Takes the numbers of this build (done once at start-up before anything asks).
void ReadClientVersion();
// Stores four version parts, keeping the low 8 bits of each.
void StoreClientVersion(uint32_t major, uint32_t minor, uint32_t release, uint32_t build);

// major*10000 + minor*1000 + release*100 + build (plain sums: a part above 9 carries over).
int GetClientVersionNumber();
// "major.minor.release.build"
std::string GetClientVersionText();
