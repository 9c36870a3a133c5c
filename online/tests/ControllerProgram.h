#pragma once
// A program put into the controller emulator through the program-transfer
// library's own write, for the tests that then read or verify it.

#include "online/BlockLinkBinding.h"
#include "seriallink/LinkConstants.h"
#include "seriallink/tests/SeriesProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace online::testing {

// Writes the whole program (up to its END) with the library of series 1
// on the port; fails when the write does not end done within a minute.
inline ::testing::AssertionResult WriteIntoController(const seriallink::testing::SeriesProgram& program,
                                                      const LinkPortSettings& port, std::int32_t timeoutMs)
{
    namespace status = seriallink::status;
    BlockLinkBinding writer;
    if (!writer.Bind(1, port, timeoutMs))
        return ::testing::AssertionFailure()
               << "the library of series 1 did not bind on COM" << static_cast<int>(port.port);
    writer.WriteM2ToPlc(program.image.data(), program.image.data() + 32, 0, program.usedSteps - 1, 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::uint8_t s = status::kBusy;
    while (std::chrono::steady_clock::now() < end) {
        s = writer.GetCommStatus();
        if (s == status::kDone || (s >= status::kNoAcknowledge && s != status::kBusy))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    writer.Release();
    if (s != status::kDone)
        return ::testing::AssertionFailure() << "the write ended with status " << static_cast<int>(s);
    return ::testing::AssertionSuccess();
}

} // namespace online::testing
