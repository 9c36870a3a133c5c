/*
 * Translates between LadixSettings and the entry numbers of the dialog's lists, in both
 * directions. FromSettings maps each stored value to an entry, falling back where the value has
 * none; Store reverses the mapping and skips most entries that lie outside their list. The serial
 * values are read and written under kSerial whichever link type is chosen.
 */
#include "workbench/CommSetChoices.h"

#include "platform/ProfileFile.h"

#include <algorithm>

namespace workbench {

namespace {
constexpr std::uint8_t kSerial = LadixSettings::kLinkSerial;
} // namespace

CommSetChoices CommSetChoices::FromSettings(const LadixSettings& settings)
{
    CommSetChoices c;
    c.linkType = settings.GetCommType() == LadixSettings::kLinkDtu ? LadixSettings::kLinkDtu : kSerial;
    c.timeoutText = std::to_string(settings.GetCommTimeout());
    const int storedPort = settings.GetPort(kSerial);
    // Ports are stored from 1 and entries count from 0: stored 5 gives entry 4 (COM5), 0 gives -1,
    // which is kNoSelection, and 21 gives entry 0.
    c.port = storedPort > kPortEntries ? 0 : storedPort - 1;
    const auto baud = std::find(kBaudRates.begin(), kBaudRates.end(), settings.GetBaudRate(kSerial));
    c.baudRate = baud == kBaudRates.end() ? kDefaultBaudEntry : static_cast<int>(baud - kBaudRates.begin());
    c.dataBits = settings.GetDataBits(kSerial) == 8 ? 1 : 0;
    c.stopBits = settings.GetStopBits(kSerial) == 2 ? 1 : 0;
    c.parity = std::min<int>(settings.GetParity(kSerial), 2);
    c.dtuAddress = settings.GetDtuAddress();
    c.dtuPortText = std::to_string(settings.GetDtuPort());
    return c;
}

void CommSetChoices::Store(LadixSettings& settings, DtuModule& dtu, const DtuModule::ShowInfo& show) const
{
    if (linkType == LadixSettings::kLinkDtu) {
        const auto netPort = static_cast<std::uint16_t>(platform::ParseProfileInt(dtuPortText));
        dtu.Link(settings, dtuAddress, netPort, show);
    } else {
        dtu.Free();
    }
    settings.SetCommType(linkType);
    // The reverse of the mapping in FromSettings: entry 4 stores 5, and -1 or anything lower
    // stores 0.
    settings.SetPort(kSerial, static_cast<std::uint8_t>(std::max(port, kNoSelection) + 1));
    if (baudRate >= 0 && baudRate < static_cast<int>(kBaudRates.size()))
        settings.SetBaudRate(kSerial, kBaudRates[static_cast<std::size_t>(baudRate)]);
    if (dataBits == 0 || dataBits == 1)
        settings.SetDataBits(kSerial, dataBits == 1 ? 8 : 7);
    if (stopBits == 0 || stopBits == 1)
        settings.SetStopBits(kSerial, stopBits == 1 ? 2 : 1);
    if (parity >= 0 && parity <= 2)
        settings.SetParity(kSerial, static_cast<std::uint8_t>(parity));
    settings.SetCommTimeout(platform::ParseProfileInt(timeoutText));
}

} // namespace workbench
