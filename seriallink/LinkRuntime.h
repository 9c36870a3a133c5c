#pragma once
// One loaded link library: its event-loop thread, its serial port and its
// engine. Every export runs on the loop thread through Run and returns when
// the engine is done with it, so a request has queued its first frame (and
// the status reads busy) when its export returns. Only the engine's atomic
// values (the status byte and the progress counters) are read directly,
// from any thread.

#include "platform/ProgramFolder.h"
#include "seriallink/LinkLoop.h"
#include "seriallink/LinkPort.h"

#include <cstdint>
#include <type_traits>
#include <utility>

namespace seriallink {

// The exports every link library has, whatever its engine; each library
// defines TheLinkRuntime(), its one runtime, for exports/CommonLinkExports.cpp.
class LinkRuntime {
public:
    virtual ~LinkRuntime() = default;
    virtual int OpenUartPort(std::uint8_t port, std::int32_t baud, std::uint8_t parity, std::uint8_t dataBits,
                             std::uint8_t stopBits) = 0;
    virtual void CloseUartPort() = 0;
    virtual void SetTimeouts(std::uint32_t milliseconds) = 0;
    virtual std::uint8_t GetCommStatus() const = 0;
};
LinkRuntime& TheLinkRuntime();

template <class Engine>
class CLinkRuntime final : public LinkRuntime {
public:
    CLinkRuntime() : port_(loop_), engine_(port_, loop_) { loop_.Attach(&engine_); }
    ~CLinkRuntime() override
    {
        // Unloading closes the port before the loop ends.
        loop_.Call([&] { engine_.CloseUartPort(); });
        loop_.Stop();
    }
    CLinkRuntime(const CLinkRuntime&) = delete;
    CLinkRuntime& operator=(const CLinkRuntime&) = delete;

    // Runs `work(engine)` on the loop thread and gives back its result.
    template <class Work>
    auto Run(Work&& work) -> std::invoke_result_t<Work, Engine&>
    {
        using Result = std::invoke_result_t<Work, Engine&>;
        if constexpr (std::is_void_v<Result>) {
            loop_.Call([&] { work(engine_); });
        } else {
            Result result{};
            loop_.Call([&] { result = work(engine_); });
            return result;
        }
    }

    int OpenUartPort(std::uint8_t port, std::int32_t baud, std::uint8_t parity, std::uint8_t dataBits,
                     std::uint8_t stopBits) override
    {
        return Run([&](Engine& engine) {
            // Port n may be named by "<suite folder>/ports/COM<n>". Looked
            // up here, not while the library is being loaded, when the
            // program folder's own statics may not exist yet.
            port_.SetProgramFolder(platform::SuiteFolder());
            return engine.OpenUartPort(port, baud, parity, dataBits, stopBits);
        });
    }

    void CloseUartPort() override
    {
        Run([](Engine& engine) { engine.CloseUartPort(); });
    }
    void SetTimeouts(std::uint32_t milliseconds) override
    {
        Run([&](Engine& engine) { engine.SetTimeouts(milliseconds); });
    }
    // Safe from any thread.
    std::uint8_t GetCommStatus() const override { return engine_.GetCommStatus(); }

    // For the values that are safe to read from any thread.
    const Engine& Values() const { return engine_; }

private:
    CLinkLoop loop_;
    CLinkPort port_;
    Engine engine_;
};

} // namespace seriallink
