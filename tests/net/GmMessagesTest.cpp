/*
 * Pins the bytes queued for GM requests in families 16, 18 and 199. A table row holds a label, a
 * setup that fills the protocol object's state, the family, the sub-code and the expected payloads
 * as spaced hex. One table fixes the layouts, with family and sub-code first and numbers low byte
 * first; the other lists requests that must queue nothing.
 */
#include "CatalogueFixture.h"

namespace {

using V = std::vector<std::string>;

// Returns a reference so that the setups write into the object under test; with a copy their
// assignments would be lost.
TGmStage& Gm(TFConnect& c) {
  return c.State.Gm;
}

// The text boxes do not share one encoding. 16/11 sends 1234 as characters, 31 32 33 34, while
// 16/12 parses -2 into four bytes, FE FF FF FF. In 16/42 Edit5 258 becomes 02 01 00 00, but Edit4
// 257 keeps just its low byte, 01.
TEST_F(Catalogue, TheGmCommandSetComesOutInItsLayout) {
  // 18/2 counts its texts differently: one byte before the command text, two before the memo, so
  // body goes out as 04 00 62 6F 64 79.
  RunCases({
      {"16/5 the lookup target", [](TFConnect& c) { Gm(c).LookupTarget = 0x11223344; }, 16, 5,
       V{"10 05 44 33 22 11"}},
      {"16/6 the query target", [](TFConnect& c) { Gm(c).QueryTarget = 7; }, 16, 6, V{"10 06 07 00 00 00"}},
      {"16/11 the id's own digits", [](TFConnect& c) { Gm(c).IdText = "1234"; }, 16, 11,
       V{"10 0B 31 32 33 34"}},
      {"16/12 the id and the text", [](TFConnect& c) { Gm(c).IdText = "-2", Gm(c).CommandText = "hi"; }, 16,
       12, V{"10 0C FE FF FF FF 68 69"}},
      {"16/13 the id, the first box and the memo",
       [](TFConnect& c) { Gm(c).IdText = "5", Gm(c).ComboValue = 3, Gm(c).MemoLines = "a\r\nb"; }, 16, 13,
       V{"10 0D 05 00 00 00 03 00 00 00 61 0D 0A 62"}},
      {"16/14 the id", [](TFConnect& c) { Gm(c).IdText = "+9"; }, 16, 14, V{"10 0E 09 00 00 00"}},
      {"16/15 the id and both boxes",
       [](TFConnect& c) { Gm(c).IdText = "1", Gm(c).ComboValue = 2, Gm(c).ComboIndex = 4; }, 16, 15,
       V{"10 0F 01 00 00 00 02 04"}},
      {"16/17 no fields", nullptr, 16, 17, V{"10 11"}},
      {"16/24 Edit1", [](TFConnect& c) { Gm(c).Edit1Text = "300"; }, 16, 24, V{"10 18 2C 01 00 00"}},
      {"16/26 Edit3", [](TFConnect& c) { Gm(c).Edit3Text = "1"; }, 16, 26, V{"10 1A 01 00 00 00"}},
      {"16/35 the extra target and value", [](TFConnect& c) { Gm(c).ExtraTarget = 2, Gm(c).ExtraValue = 9; },
       16, 35, V{"10 23 02 00 00 00 09"}},
      {"16/42 Edit5 then Edit4's low byte",
       [](TFConnect& c) { Gm(c).Edit5Text = "258", Gm(c).Edit4Text = "257"; }, 16, 42,
       V{"10 2A 02 01 00 00 01"}},
      {"16/43 a bad id and Edit5 count as 0",
       [](TFConnect& c) { Gm(c).IdText = "x", Gm(c).Edit5Text = "y", Gm(c).Edit4Text = "3"; }, 16, 43,
       V{"10 2B 00 00 00 00 00 00 00 00 03"}},
      {"16/46 Edit4 first", [](TFConnect& c) { Gm(c).Edit4Text = "1", Gm(c).Edit5Text = "2"; }, 16, 46,
       V{"10 2E 01 02 00 00 00"}},
      {"16/47 the id, Edit4, Edit5",
       [](TFConnect& c) { Gm(c).IdText = "4", Gm(c).Edit4Text = "1", Gm(c).Edit5Text = "2"; }, 16, 47,
       V{"10 2F 04 00 00 00 01 02 00 00 00"}},
      {"18/2 the GM mail",
       [](TFConnect& c) { Gm(c).IdText = "6", Gm(c).CommandText = "T", Gm(c).MemoLines = "body"; }, 18, 2,
       V{"12 02 06 00 00 00 01 54 04 00 62 6F 64 79"}},
      {"199/4 the own id, the id, the text",
       [](TFConnect& c) { c.State.Player.Id = 1, Gm(c).IdText = "2", Gm(c).CommandText = "go"; }, 199, 4,
       V{"C7 04 01 00 00 00 02 00 00 00 67 6F"}},
      {"199/6 the own id and the text", [](TFConnect& c) { c.State.Player.Id = 1, Gm(c).CommandText = "go"; },
       199, 6, V{"C7 06 01 00 00 00 67 6F"}},
  });
}

// A number that cannot be read stops these requests instead of going out as 0; 99999999999 does
// not fit in 32 bits. In the layout table 16/43 differs: its bad id and Edit5 become zeros.
TEST_F(Catalogue, AGmNumberFieldWithoutANumberSendsNothing) {
  RunCases({
      {"16/12 an empty id", nullptr, 16, 12, V{}},
      {"16/14 a word", [](TFConnect& c) { Gm(c).IdText = "abc"; }, 16, 14, V{}},
      {"16/14 past 32 bits", [](TFConnect& c) { Gm(c).IdText = "99999999999"; }, 16, 14, V{}},
      {"16/24 Edit1 empty", nullptr, 16, 24, V{}},
      {"16/42 Edit4 empty", [](TFConnect& c) { Gm(c).Edit5Text = "2"; }, 16, 42, V{}},
      {"18/2 without an id", nullptr, 18, 2, V{}},
      {"199/4 without an id", nullptr, 199, 4, V{}},
      {"16/51 has no case", nullptr, 16, 51, V{}},
      {"199/5 has no case", nullptr, 199, 5, V{}},
  });
}

}  // namespace
