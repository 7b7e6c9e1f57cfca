// The breakthrough, transformation, holiday and experience-bonus tables and the event-buff table:
// any file loads or is refused with a message, any 23/142 block fills, and every look-up stays inside.
// ctest runs: 5000
#include <cstddef>
#include <cstdint>
#include <string>

#include "skills/FAddExpStyle.h"
#include "skills/FChangeBody.h"
#include "skills/FEventBuff.h"
#include "skills/FHolidayTime.h"
#include "skills/NpcStrengthenFile.h"

// Fills one of five tables from the input and probes it with an id from bytes 1 and 2, with byte 0
// choosing the table. The loops step past the expected ends on purpose, since look-ups must cope
// with bad indexes. Tables are static and refilled by later inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint16_t id = static_cast<uint16_t>(data[1] | data[2] << 8);
  const std::string file(reinterpret_cast<const char*>(data) + 3, size - 3);
  switch (data[0] % 5) {
    case 0: {
      static TNpcStrengthenFile table;
      table.LoadFromBytes(file);
      for (int step = 0; step <= 6; ++step) (void)table.GetValue(id, step);
      break;
    }
    case 1: {
      static TFChangeBody table;
      table.LoadFromBytes(file);
      const uint32_t r = table.RecordIndex(id);
      // Runs one past the count: with 3 shapes, k goes from 0 to 4. The record index is used even
      // when the id wasn't found.
      for (int k = 0; k <= table.ShapeCount(r) + 1; ++k) (void)table.Shape(r, k);
      break;
    }
    case 2: {
      static TFHolidayTime table;
      table.LoadFromBytes(file);
      for (int k = -1; k <= 6; ++k) (void)table.InPeriod(id, k, 46000.0 + id);
      break;
    }
    case 3: {
      static TFAddExpStyle table;
      table.LoadFromBytes(file);
      (void)table.IsActiveNow(46000.0 + id);
      for (uint32_t r = 0; r <= 31; ++r) {
        (void)table.WearsSet(r, {id, 0, 0, 0, 0, 0, 0});
        (void)table.Title(r);
      }
      break;
    }
    default: {
      static TFEventBuff table;
      // As 256 is a multiple of 64, data[1] alone decides the slot: 70 fills slot 6.
      table.Fill(static_cast<int32_t>(id % 64), file);
      const uint32_t e = table.RecordIndex(data[1]);
      const int b = table.FindBuff(data[1], id);
      (void)table.BuffName(e, b);
      (void)table.BuffEffects(e, b);
      (void)table.DailyOnly(e);
      break;
    }
  }
  return 0;
}
