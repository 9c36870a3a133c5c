// The user-interface thread adding, clearing, reading and changing values
// while the engine's own 1 ms timer thread works the lists over the fake
// link: run under the sanitizers (and once under ThreadSanitizer), it shows
// that the lists, slots and flags are shared safely. Every value read must be
// the controller's value of that register: a torn or misplaced slot shows.

#include "online/tests/MonitorFixture.h"
#include "platform/ByteOrder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

namespace online::testing {
namespace {

using model::testdb::eD;
using E = model::MonitorEngine;
using Clock = std::chrono::steady_clock;

constexpr int kRegisters = 1000;

std::uint16_t DAddr(int n)
{
    return static_cast<std::uint16_t>(0x1000 + 2 * n);
}

TEST(MonitorStress, UserInterfaceAgainstTheTickingThread)
{
    ProgramFolder folder;
    FakeControl fake(folder.Path() + "dll/Serlo11.so");
    ASSERT_TRUE(fake);
    fake->Reset();
    fake->SetBusyPolls(0);
    // Register n holds n.
    std::vector<std::uint8_t> pattern;
    for (int n = 0; n < kRegisters; ++n) {
        const auto bytes = platform::U16LEBytes(static_cast<std::uint16_t>(n));
        pattern.insert(pattern.end(), bytes.begin(), bytes.end());
    }
    fake->SetBytes(DAddr(0), pattern);

    FakeDocument doc;
    FakeApp app;
    app.folder = folder.Path();
    RecordingUi ui;
    CMonitor engine(doc, app, ui); // its own 1 ms timer
    doc.engine = &engine;
    engine.LoadLink();
    ASSERT_TRUE(engine.IsLinkLoaded());
    ASSERT_EQ(engine.OpenPort(1000), 1);
    const std::uint16_t d = doc.Elem(eD);

    std::mt19937 random(12345);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int reads = 0;
    int answered = 0;
    int rounds = 0;
    const auto end = Clock::now() + std::chrono::milliseconds(1500);
    while (Clock::now() < end) {
        ++rounds;
        // A few rounds a tick, so that passes complete between restarts.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        const auto list = static_cast<std::uint8_t>(pick(3));
        switch (pick(8)) {
        case 0: // an owner restarts its list
            engine.WaitTickIdle();
            engine.SetListActive(list, false);
            engine.ClearList(list);
            for (int k = 0, n = pick(40); k < n; ++k) {
                const int first = pick(kRegisters - 32);
                engine.AddRequest(list, E::kReadBytes, d, DAddr(first),
                                  static_cast<std::uint8_t>(2 + 2 * pick(31)), 0);
            }
            engine.AddRunStateRequests(list);
            engine.SetListActive(list, true);
            break;
        case 1: // a value change into registers nobody reads
            engine.AddRequest(3, E::kWriteBytes, d, DAddr(kRegisters + pick(100)), 2, pick(1000));
            break;
        case 2:
            if (engine.IsValueChangeInProgress() && engine.GetValueChangeState() != SlotState::kWaiting) {
                engine.EndValueChange();
            }
            break;
        case 3:
            ui.RunPosted();
            break;
        case 4:
            if (pick(50) == 0) {
                engine.StopAll();
                ASSERT_EQ(engine.OpenPort(1000), 1);
            } else if (pick(50) == 0) {
                // Around a transfer: the library is freed and bound again
                // while the timer thread goes on ticking.
                engine.StopAll();
                engine.UnloadLink();
                ASSERT_EQ(engine.ReloadLink(), 1);
                ASSERT_EQ(engine.OpenPort(1000), 1);
            }
            break;
        default: { // a painter reads
            const int first = pick(kRegisters - 8);
            std::vector<std::int32_t> out(static_cast<std::size_t>(1 + pick(8)), -1);
            ++reads;
            if (engine.GetValues(list, d, static_cast<std::uint16_t>(first), out) == 1) {
                ++answered;
                for (std::size_t i = 0; i < out.size(); ++i) {
                    ASSERT_EQ(out[i], first + static_cast<int>(i)) << "D" << first + static_cast<int>(i);
                }
            }
            break;
        }
        }
    }
    engine.EndValueChange();
    engine.StopAll();
    ui.RunPosted();
    doc.engine = nullptr;
    EXPECT_GT(rounds, 100);
    EXPECT_GT(answered, 0) << reads << " reads, " << fake->RequestCount() << " requests";
    EXPECT_GT(fake->RequestCount(), 100u) << "the timer thread worked the lists";
}

} // namespace
} // namespace online::testing
