#pragma once
#include <cstdint>
#include <string>

// Free routines used all over the client: elapsed-time tests, dates, string search, XOR
// scrambling, rounding, bit tests, opening web pages, deleting cache folders, IPv4 text and the
// game-master kinds.

// The program folder (ending in '/'): the executable's folder unless set otherwise (tests).
const std::string& ProgramFolder();
void SetProgramFolder(const std::string& folder);

// ---- Elapsed-time tests (both true at exactly ms) --------------------------------------------

// On the date-time clock; a stamp in the future (clock set back) answers false.
bool ElapsedMsAtLeast(uint32_t ms, double stamp);
// On the tick counter. A stamp up to 2^31 ms ahead counts as in the future (false); a larger
// gap means the counter wrapped past 2^32 since the stamp, and the elapsed time is taken modulo 2^32.
bool TickElapsedAtLeast(uint32_t ms, double stamp);

// ---- Dates -----------------------------------------------------------------------------------

int IsoWeekday(double dateTime);  // 1 = Monday .. 7 = Sunday
bool TryMakeDate(uint16_t year, uint16_t month, uint16_t day, double& date);

// ---- Strings ---------------------------------------------------------------------------------

// 1-based position of sub in s at or after offset; 0 when absent (and for an empty sub).
int PosFrom(const std::string& sub, const std::string& s, int offset);
std::string XorString(const std::string& text, uint8_t key);
void XorBuffer(void* buffer, int length, uint8_t key);
void XorInt(int32_t& value, uint8_t key);

// ---- Numbers and bits ------------------------------------------------------------------------

int32_t RoundHalfAway(double x);
uint8_t BitCount(uint8_t value);
bool TestBit(uint8_t value, int bit);  // bits 0..5 only; false above

// ---- Shell and network -----------------------------------------------------------------------

// Opens an http or https address in the desktop's browser (xdg-open, the address as one argument,
// no shell). 1 when started; 0 for an empty text, any other kind of address, or a failed start.
int ShellOpen(const std::string& address);

// Moves a file or folder (with its contents) to the trash (platform/Trash.h), given as a backslash
// path relative to the program folder. Only entries strictly inside the program folder's "User\"
// tree are taken; a path that resolves anywhere else, through symbolic links included, is refused.
// Called on server request.
bool DeleteFolder(const std::string& windowsPath);
// The same, confined to the tree below the program folder's `baseFolder` (a backslash path).
bool DeleteFolderInside(const std::string& baseFolder, const std::string& windowsPath);

// Dotted IPv4 text <-> address in network byte order; all ones for invalid or over-long text.
uint32_t StrToIp(const std::string& text);
std::string IpToStr(uint32_t address);

// ---- Game-master kinds -----------------------------------------------------------------------

uint8_t GmKindOf(int32_t accountId);  // 0 for an ordinary player
bool GmFeatureAllowed(int32_t accountId, uint8_t featureCode);
