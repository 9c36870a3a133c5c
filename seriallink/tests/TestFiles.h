#pragma once
// Files the link tests write: address-range files built record by record,
// in a temporary folder removed at the end of the test.

#include "seriallink/AddressRangeFile.h"
#include "testsupport/TempFolder.h"

namespace seriallink::testing {

using testsupport::TempFolder;

// Bit areas 0-2, word areas 9, 10, 13, 14 and 15, an area requests never
// use (17) and the extended range (19).
inline AddressRangeFile SeriesFile()
{
    AddressRangeFile tp;
    tp.areas = {{0, 0x0000, 0x001F, 8},  {1, 0x0020, 0x003F, 8},  {2, 0x0040, 0x007F, 8},
                {9, 0x1000, 0x1FFF, 2},  {10, 0x2000, 0x21FF, 2}, {13, 0x2400, 0x25FF, 2},
                {14, 0x3000, 0x30FF, 2}, {15, 0x3100, 0x31FF, 2}, {17, 0x0080, 0x008F, 8},
                {19, 0x9000, 0x9FFF, 2}};
    return tp;
}

} // namespace seriallink::testing
