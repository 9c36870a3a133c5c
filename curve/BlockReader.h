#pragma once
// Reads a block of consecutive data registers through a general link, one
// request of at most 20 registers at a time: Start sends the first request,
// and the caller's timer calls Poll, which stores a finished reply, sends the
// next request and reports how the read stands. Exactly one request is in
// flight while the read runs.

#include "curve/GeneralLink.h"

#include <cstdint>
#include <span>

namespace curve {

class BlockReader {
public:
    static constexpr int kChunkRegisters = 20;

    enum class State : int {
        kIdle = 0,
        kWaiting = 1,       // the request in flight has not ended
        kNextChunk = 2,     // a reply was stored and the next request sent
        kDone = 3,          // every register arrived
        kNoAcknowledge = 4, // status 160, or a reply without data
        kChecksumError = 5, // status 161
        kTimeout = 6,       // status 162
    };

    // Starts reading `count` registers from D`start` into samples[0..count)
    // (samples must hold them); dBase is the byte address of D0.
    // A read needs a count of at least 1.
    void Start(GeneralLink& link, std::uint16_t dBase, std::uint16_t start, std::uint16_t count,
               std::span<std::uint16_t> samples);
    // One tick of the caller's timer. After kDone or an error the read is
    // over (State() is kIdle again).
    State Poll();

    bool Running() const { return link_ != nullptr; }
    // D number of the next chunk (the one in flight while reading).
    int CurrentRegister() const { return current_; }

private:
    void SendChunk();
    State Finish(State result);

    GeneralLink* link_ = nullptr;
    std::span<std::uint16_t> samples_;
    std::uint16_t dBase_ = 0;
    int start_ = 0;
    int end_ = 0;
    int current_ = 0;
    int chunk_ = 0;
};

} // namespace curve
