/*
 * Turns a command and a device address into one request frame for the controller, and the reply
 * into a status and, for reads, a data block. ComToPlc builds the frame with MapAddress, which
 * relies on the area table loaded by InsSysSelect; HandleReply later judges the answer by the
 * stored command_ and requestedLength_. One request runs at a time, since a new one is taken only
 * when the status is not busy. SetPath has to come before InsSysSelect, which looks for its file
 * in that folder.
 */
#include "seriallink/LinkDlg.h"

#include "seriallink/AddressRangeFile.h"
#include "seriallink/LinkConstants.h"
#include "seriallink/LinkFrame.h"

#include <span>

namespace seriallink {

CLinkDlg::CLinkDlg(GeneralLink variant, LinkChannel& channel, LinkTimers& timers)
    : CLinkEngine(channel, timers), variant_(variant),
      areaCount_(variant == GeneralLink::Serlo01 ? kAreaCountSerlo01 : kAreaCount)
{}

void CLinkDlg::SetPath(const char* folder)
{
    dataFolder_ = folder != nullptr ? folder : "";
}

int CLinkDlg::InsSysSelect(std::uint16_t series)
{
    const auto file = AddressRangeFile::Load(AddressRangeFile::PathFor(dataFolder_, series));
    if (!file) {
        return 0;
    }
    // Reached only after a good load, so a failed one keeps the earlier ranges.
    areas_.fill(Range{});
    for (const AddressRangeFile::Area& a : file->areas) {
        // The Serlo01 table ends at area 15, so higher entries in the file are dropped for it.
        if (a.index < areaCount_) {
            areas_[a.index] = Range{a.low, a.high};
        }
    }
    return 1;
}

bool CLinkDlg::FindArea(std::uint16_t test, unsigned& area) const
{
    auto inArea = [&](unsigned i) {
        const Range& r = areas_[i];
        // An unused entry holds 0xFFFF in both bounds and matches nothing.
        const bool unused = r.low == kUnusedArea && r.high == kUnusedArea;
        return !unused && r.low <= test && test <= r.high;
    };
    // The lowest matching index wins where ranges overlap; areas 16 to 18 are not tried in either
    // variant.
    for (unsigned i = 0; i < 16 && i < areaCount_; ++i) {
        if (inArea(i)) {
            area = i;
            return true;
        }
    }
    if (variant_ == GeneralLink::Serlo11 && inArea(kExtendedArea)) {
        area = kExtendedArea;
        return true;
    }
    return false;
}

std::uint16_t CLinkDlg::MapAddress(std::uint8_t command, std::uint16_t address)
{
    // Reset first, because the early returns below must not leave the flag of an earlier request
    // standing.
    extendedRange_ = false;
    const bool bitRequest =
        command == command::kReadBits || command == command::kForceOn || command == command::kForceOff;
    // The ranges count bytes while bit requests count bits, so bit 0x25 is looked up as byte 4.
    const std::uint16_t test = bitRequest ? static_cast<std::uint16_t>(address >> 3) : address;
    unsigned area = 0;
    if (!FindArea(test, area)) {
        return 0;
    }
    const std::uint16_t low = areas_[area].low;
    if (variant_ == GeneralLink::Serlo01 && (area == 14 || area == 15)) {
        const std::uint16_t first = area == 14 ? kSerlo01Area14First : kSerlo01Area15First;
        const std::uint16_t rest = area == 14 ? kSerlo01Area14Rest : kSerlo01Area15Rest;
        if (address == low) {
            return first;
        }
        // The address low + 1 goes to rest + 2 and low + 2 to rest + 4; low itself was answered
        // above.
        return static_cast<std::uint16_t>((address - low) * 2 + rest);
    }
    const std::uint16_t base = kAreaBase[area];
    extendedRange_ = area == kExtendedArea;
    if (command == command::kReadBits) {
        // Bits are read by the byte that holds them: with low 0 and base 0x0240, bit 0x25 gives
        // 0x0244, and its place within that byte is dropped.
        return static_cast<std::uint16_t>(base + (address >> 3) - low);
    }
    if (bitRequest) {
        // Forcing addresses a single bit, so the byte offset is scaled by 8: with the same low and
        // base, bit 0x25 gives 0x1200 + 0x25 = 0x1225.
        return static_cast<std::uint16_t>(address + (base - low) * 8);
    }
    return static_cast<std::uint16_t>(address + base - low);
}

bool CLinkDlg::BuildRequest(std::uint8_t command, std::uint16_t address, std::uint8_t length,
                            const std::uint8_t* data, std::vector<std::uint8_t>& frame)
{
    const bool extendedCharacters = variant_ == GeneralLink::Serlo11;
    switch (command) {
    case command::kEnquiry:
        frame = LinkFrame::Enquiry();
        ExpectReply(1, kAck);
        return true;
    case command::kReadBits:
    case command::kReadBytes: {
        // The reply must fit the reply buffer's count.
        if (length > kMaxReadBytes) {
            return false;
        }
        // The mapping has to come before the choice of command character, because it sets
        // extendedRange_.
        const std::uint16_t mapped = MapAddress(command, address);
        const bool extended = command == command::kReadBytes && extendedCharacters && extendedRange_;
        frame = LinkFrame::Read(extended ? kCmdReadExtended : kCmdRead, kSpaceData, mapped, length);
        requestedLength_ = length;
        ExpectReply(LinkFrame::DataReplyLength(length), kStx);
        return true;
    }
    case command::kForceOn:
    case command::kForceOff:
        frame = LinkFrame::Force(command == command::kForceOn ? kCmdForceOn : kCmdForceOff,
                                 MapAddress(command, address));
        ExpectReply(1, kAck);
        return true;
    case command::kWriteBytes: {
        // A null pointer is accepted only for a write of 0 bytes; 120 bytes still pass, 121 are
        // refused.
        if (length > kMaxWriteBytes || (length > 0 && data == nullptr)) {
            return false;
        }
        const std::uint16_t mapped = MapAddress(command, address);
        const bool extended = extendedCharacters && extendedRange_;
        frame = LinkFrame::Write(extended ? kCmdWriteExtended : kCmdWrite, kSpaceData, mapped,
                                 std::span<const std::uint8_t>(data, length));
        ExpectReply(1, kAck);
        return true;
    }
    default:
        return false;
    }
}

void CLinkDlg::ComToPlc(std::int32_t command, std::uint16_t address, std::uint8_t length,
                        const std::uint8_t* data)
{
    // A request made while another is running is dropped without a sign to the caller, and the
    // running one keeps its command and expected length.
    if (GetCommStatus() == status::kBusy) {
        return;
    }
    SetStatus(status::kBusy);
    command_ = static_cast<std::uint8_t>(command & 0xFF);
    std::vector<std::uint8_t> frame;
    if (!BuildRequest(command_, address, length, data, frame)) {
        // Nothing goes out and no reply is awaited.
        ExpectReply(0, 0);
        SetStatus(status::kIdle);
        return;
    }
    SendRequest(std::move(frame));
}

void CLinkDlg::HandleReply()
{
    const auto reply = Reply();
    switch (command_) {
    case command::kEnquiry:
    case command::kForceOn:
    case command::kForceOff:
    case command::kWriteBytes:
        // An empty reply counts as a missing acknowledge, just like a wrong first byte.
        SetStatus(!reply.empty() && reply[0] == kAck ? status::kAcknowledged : status::kNoAcknowledge);
        break;
    case command::kReadBits:
    case command::kReadBytes:
        // The reply is decoded against the length asked for; when that fails, the block of the
        // last good read stays in place.
        if (auto data = LinkFrame::DecodeDataReply(reply, requestedLength_)) {
            // Never a null block, so a good read of 0 bytes still shows.
            auto block = std::make_unique<std::uint8_t[]>(data->empty() ? 1 : data->size());
            std::copy(data->begin(), data->end(), block.get());
            replyData_ = std::move(block);
            // Set only after the new block is in place, because a caller polling from another
            // thread may ask for the data as soon as it sees this status.
            SetStatus(status::kDataReady);
        } else {
            SetStatus(status::kChecksumError);
        }
        break;
    default:
        break;
    }
    // Stops the request timer whether the reply was good or bad, since either one ends the wait.
    Timers().KillTimer(kRequestTimer);
}

} // namespace seriallink
