#pragma once
// A controller in memory behind the request exports of a link library or of
// the simulator, for the monitor engine's tests. The fake general link
// library ("Serlo<series>1.so") and the fake simulator ("Qentor<series>.so")
// of testsupport/doubles each hold one FakeDevice and export its control
// interface as FakeDeviceControl(), so that a test drives the very object the
// engine talks to:
//
//     using ControlFn = testsupport::FakeDeviceControl* (*)();
//     auto* fake = library.Function<ControlFn>("FakeDeviceControl")();
//     fake->SetBytes(0x1000, bytes);
//     fake->QueueStatus(162);             // the next request times out
//
// Requests: a request export starts a request and the status byte reads 255
// for a short busy spell (SetBusyPolls status reads), then the final status:
// 1 for enquiries, forces and writes, 2 with reply data for reads; a queued
// status replaces the final status of the next request (a read that ends in
// 161 keeps the previous reply data). Addresses are the link addresses
// themselves: byte reads and writes at the address, bit reads of `count`
// bytes from address / 8, forces of bit (address mod 8) of byte address / 8.
//
// Every call may come from any thread.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct FakeRequest {
    std::int32_t type = 0;
    std::uint16_t address = 0;
    std::uint8_t count = 0;
    std::vector<std::uint8_t> data;
};

// What the simulation panel did to the simulator.
struct FakeSimDebug {
    std::vector<std::pair<int, std::uint16_t>> breaks; // SimSetBreak(on, line)
    std::vector<std::uint16_t> errorSteps;             // SimSetErrStep(step)
    int continues = 0;
    int steps = 0;
    int saves = 0;
    int loads = 0;
};

struct FakePortOpen {
    std::uint8_t port = 0;
    std::int32_t baud = 0;
    std::uint8_t parity = 0;
    std::uint8_t dataBits = 0;
    std::uint8_t stopBits = 0;
};

// What a test sees and sets of a fake library. Implemented inside the
// library, so the calls run on the library's own object.
class FakeDeviceControl {
public:
    virtual ~FakeDeviceControl() = default;
    virtual void Reset() = 0;
    virtual void SetBytes(std::uint16_t address, std::span<const std::uint8_t> bytes) = 0;
    virtual std::vector<std::uint8_t> GetBytes(std::uint16_t address, std::size_t count) const = 0;
    virtual void QueueStatus(std::uint8_t status) = 0;
    virtual void SetBusyPolls(int polls) = 0;
    // The next status read waits, and keeps whoever reads it (the engine's
    // tick) waiting, until ReleaseStatus; WaitStatusHeld tells when such a
    // read waits (false when none came within the time).
    virtual void HoldStatus() = 0;
    virtual bool WaitStatusHeld(std::chrono::milliseconds timeout) = 0;
    virtual void ReleaseStatus() = 0;
    virtual std::vector<FakeRequest> Requests() const = 0;
    virtual std::size_t RequestCount() const = 0;
    // Link side.
    virtual void SetOpenResult(int result) = 0;
    virtual void SetSelectResult(int result) = 0;
    virtual std::vector<FakePortOpen> Opens() const = 0;
    virtual int Closes() const = 0;
    virtual std::vector<std::uint32_t> Timeouts() const = 0;
    // The port exports called, by export name, in the order they came
    // (OpenUartPort, SetTimeouts, SetPath, CloseUartPort): a binding's order
    // of calls is part of what it promises the library.
    virtual std::vector<std::string> PortCalls() const = 0;
    virtual std::vector<std::uint8_t> StatusResets() const = 0;
    virtual std::string PathGiven() const = 0;
    virtual std::vector<std::uint16_t> SeriesSelected() const = 0;
    // Simulator side.
    virtual std::vector<std::uint8_t> Records() const = 0;
    virtual std::string DataPath() const = 0;
    virtual void SetUnsupportedLines(std::vector<std::uint16_t> lines) = 0;
    virtual std::uint8_t RunState() const = 0;
    virtual bool Closed() const = 0;
    // The simulator's state as SimGetPlcRunSta reports it (0 stop, 1 run,
    // 2 error, 3 break) and the line SimGetNowInsNo reports.
    virtual void SetSimState(std::uint8_t state) = 0;
    virtual void SetNowLine(std::uint16_t line) = 0;
    virtual FakeSimDebug SimDebug() const = 0;
};

using FakeDeviceControlFn = FakeDeviceControl* (*)();

class FakeDevice final : public FakeDeviceControl {
public:
    static constexpr std::size_t kMemorySize = 0x10000;
    static constexpr std::size_t kRecordBytes = 16000u * 32u;

    FakeDevice();
    // The one device of the library this code is linked into (each fake
    // library links its own copy, so each has a device of its own).
    static FakeDevice& Instance();

    // Request side, as the exports call it.
    void Request(std::int32_t type, std::uint16_t address, std::uint8_t count, const std::uint8_t* data);
    std::uint8_t Status();
    void SetStatus(std::uint8_t status);
    const std::uint8_t* ReplyData() const;
    int Open(const FakePortOpen& open);
    void Close();
    void SetTimeout(std::uint32_t ms);
    void SetPath(const char* folder);
    int Select(std::uint16_t series);
    // Simulator side.
    void TakeRecords(const std::uint8_t* records);
    void SetDataPath(const char* path);
    bool SaveData() const;
    bool LoadData();
    void SetRunState(std::uint8_t state);
    std::uint16_t NowLine() const;
    void Break(int on, std::uint16_t line);
    void ErrorStep(std::uint16_t step);
    void Continue();
    void Step();
    const std::uint16_t* UnsupportedLines();
    void MarkClosed();

    // FakeDeviceControl
    void Reset() override;
    void SetBytes(std::uint16_t address, std::span<const std::uint8_t> bytes) override;
    std::vector<std::uint8_t> GetBytes(std::uint16_t address, std::size_t count) const override;
    void QueueStatus(std::uint8_t status) override;
    void SetBusyPolls(int polls) override;
    void HoldStatus() override;
    bool WaitStatusHeld(std::chrono::milliseconds timeout) override;
    void ReleaseStatus() override;
    std::vector<FakeRequest> Requests() const override;
    std::size_t RequestCount() const override;
    void SetOpenResult(int result) override;
    void SetSelectResult(int result) override;
    std::vector<FakePortOpen> Opens() const override;
    int Closes() const override;
    std::vector<std::uint32_t> Timeouts() const override;
    std::vector<std::string> PortCalls() const override;
    std::vector<std::uint8_t> StatusResets() const override;
    std::string PathGiven() const override;
    std::vector<std::uint16_t> SeriesSelected() const override;
    std::vector<std::uint8_t> Records() const override;
    std::string DataPath() const override;
    void SetUnsupportedLines(std::vector<std::uint16_t> lines) override;
    std::uint8_t RunState() const override;
    bool Closed() const override;
    void SetSimState(std::uint8_t state) override { SetRunState(state); }
    void SetNowLine(std::uint16_t line) override;
    FakeSimDebug SimDebug() const override;

    // The device-data file: "FAKESIMDATA" and a NUL, then the memory.
    static constexpr char kDataSignature[12] = "FAKESIMDATA";

private:
    void ResetLocked();
    void Finish();

    mutable std::mutex lock_;
    std::condition_variable holdChanged_;
    bool holdNext_ = false; // the next status read waits
    bool holding_ = false;  // a status read waits now
    std::vector<std::uint8_t> memory_;
    std::vector<std::uint8_t> reply_;
    bool hasReply_ = false;
    std::uint8_t status_ = 0;
    std::uint8_t final_ = 0;
    int busyLeft_ = 0;
    int busyPolls_ = 1;
    std::vector<std::uint8_t> queued_;
    std::vector<FakeRequest> requests_;
    FakeRequest current_;
    int openResult_ = 1;
    int selectResult_ = 1;
    std::vector<FakePortOpen> opens_;
    int closes_ = 0;
    std::vector<std::uint32_t> timeouts_;
    std::vector<std::string> portCalls_;
    std::vector<std::uint8_t> statusResets_;
    std::string path_;
    std::vector<std::uint16_t> series_;
    std::vector<std::uint8_t> records_;
    std::string dataPath_;
    std::vector<std::uint16_t> unsupported_;
    std::uint8_t runState_ = 0;
    bool closed_ = false;
    std::uint16_t nowLine_ = 0;
    FakeSimDebug debug_;
    mutable int saves_ = 0;
    int loads_ = 0;
};

} // namespace testsupport
