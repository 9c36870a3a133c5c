/*
 * Splits a register read into chunks and advances it one step per poll. link_ doubles as the
 * running flag: Start sets it, Finish clears it on success or error, and Poll does nothing while
 * it is null. Each stored reply moves current_ towards end_, and SendChunk asks for what remains.
 */
#include "curve/BlockReader.h"

#include "platform/ByteOrder.h"
#include "seriallink/LinkConstants.h"

#include <algorithm>
#include <stdexcept>

namespace curve {

void BlockReader::Start(GeneralLink& link, std::uint16_t dBase, std::uint16_t start, std::uint16_t count,
                        std::span<std::uint16_t> samples)
{
    if (count == 0 || samples.size() < count) {
        throw std::logic_error("BlockReader::Start: no room for the block");
    }
    link_ = &link;
    samples_ = samples;
    dBase_ = dBase;
    start_ = start;
    end_ = start + count;
    current_ = start;
    SendChunk();
}

void BlockReader::SendChunk()
{
    // A count of 45 goes out as chunks of 20, 20 and 5. A full chunk is 40 bytes, so the byte
    // count below fits in 8 bits.
    chunk_ = std::min(kChunkRegisters, end_ - current_);
    // The controller's registers are words at dBase + 2 x number; the
    // address wraps at 16 bits as the link's address does.
    const auto address = static_cast<std::uint16_t>(dBase_ + 2 * current_);
    link_->ComToPlc(seriallink::command::kReadBytes, address, static_cast<std::uint8_t>(2 * chunk_), nullptr);
}

BlockReader::State BlockReader::Finish(State result)
{
    link_ = nullptr;
    return result;
}

BlockReader::State BlockReader::Poll()
{
    if (link_ == nullptr) {
        return State::kIdle;
    }
    switch (link_->GetCommStatus()) {
    case seriallink::status::kDataReady:
        break;
    case seriallink::status::kNoAcknowledge:
        return Finish(State::kNoAcknowledge);
    case seriallink::status::kChecksumError:
        return Finish(State::kChecksumError);
    case seriallink::status::kTimeout:
        return Finish(State::kTimeout);
    // Any other status leaves the chunk untouched, and the next tick asks again.
    default:
        return State::kWaiting;
    }
    const std::uint8_t* data = link_->GetResDataFromPlc();
    if (data == nullptr) {
        return Finish(State::kNoAcknowledge);
    }
    // Two bytes a register, low byte first.
    const std::span<const std::uint8_t> reply(data, 2 * static_cast<std::size_t>(chunk_));
    for (int i = 0; i < chunk_; ++i) {
        // The index runs from the block start, not the chunk: with start 100 and current 120,
        // reply word 0 lands in samples_[20].
        const auto at = static_cast<std::size_t>(current_ - start_ + i);
        samples_[at] = platform::LoadU16LE(reply, 2 * static_cast<std::size_t>(i));
    }
    current_ += chunk_;
    if (current_ >= end_) {
        return Finish(State::kDone);
    }
    SendChunk();
    return State::kNextChunk;
}

} // namespace curve
