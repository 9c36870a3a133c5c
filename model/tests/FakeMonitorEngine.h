#pragma once
// A recording stand-in for the monitor engine and its general link library:
// every call is appended to a shared call log as text ("LoadLink",
// "SetPath relate/", "InsSysSelect 1", ...), and the answers are fields a
// test sets beforehand. Binding follows the engine's rules: LoadLink binds
// when `bindSucceeds`, UnloadLink unbinds, Disconnect ends a simulation
// through the callback the test gives.

#include "model/GeneralLink.h"
#include "model/MonitorEngine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace model {

using CallLog = std::vector<std::string>;

class FakeGeneralLink : public GeneralLink {
public:
    explicit FakeGeneralLink(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}

    void SetPath(const std::string& folder) override { log_->push_back("SetPath " + folder); }
    InsSysSelectResult InsSysSelect(std::uint16_t seriesCode) override
    {
        log_->push_back("InsSysSelect " + std::to_string(seriesCode));
        return insSysSelectResult;
    }

    InsSysSelectResult insSysSelectResult = InsSysSelectResult::kSelected;

private:
    std::shared_ptr<CallLog> log_;
};

class FakeMonitorEngine : public MonitorEngine {
    std::shared_ptr<CallLog> log_; // first: the link records into it

public:
    explicit FakeMonitorEngine(std::shared_ptr<CallLog> log = std::make_shared<CallLog>())
        : log_(std::move(log)), link(log_)
    {}

    // --- answers set by the test ---------------------------------------------
    bool bindSucceeds = true;
    int openPortResult = 1;
    SimulatorResult loadSimulatorResult = SimulatorResult::kLoaded;
    bool valueChangeInProgress = false;
    bool tickBusy = false;
    std::array<bool, kListCount> listActive{};
    std::string runStateText;
    std::string scanTimeText;
    // The lists whose answers were to set the texts, in order.
    std::vector<std::uint8_t> runStateUpdates;
    std::uint8_t radix = kRadixDecimal;
    // Run by Disconnect when it ends a simulation (the real engine clears the
    // document's simulation flag and has it recompute its command states).
    std::function<void()> onEndSimulation;
    bool simulating = false;

    FakeGeneralLink link;
    bool linkLoaded = false;

    // --- what was asked -------------------------------------------------------
    const CallLog& Calls() const { return *log_; }
    std::shared_ptr<CallLog> Log() const { return log_; }
    bool Called(const std::string& call) const
    {
        return std::find(log_->begin(), log_->end(), call) != log_->end();
    }

    // --- MonitorEngine ----------------------------------------------------------
    void StopTicks() override { log_->push_back("StopTicks"); }
    bool IsLinkLoaded() const override { return linkLoaded; }
    bool HasAddressTable() const override
    {
        return linkLoaded && link.insSysSelectResult == InsSysSelectResult::kSelected;
    }
    bool IsValueChangeInProgress() const override { return valueChangeInProgress; }
    bool IsListActive(std::uint8_t list) const override { return list < kListCount && listActive[list]; }
    bool IsTickBusy() const override { return tickBusy; }
    std::string GetRunStateText() const override { return runStateText; }
    std::string GetScanTimeText() const override { return scanTimeText; }
    void UpdateRunStateTexts(std::uint8_t list) override { runStateUpdates.push_back(list); }
    void ClearRunStateTexts() override
    {
        runStateText.clear();
        scanTimeText.clear();
    }

    void LoadLink() override
    {
        log_->push_back("LoadLink");
        linkLoaded = bindSucceeds;
    }
    void UnloadLink() override
    {
        log_->push_back("UnloadLink");
        linkLoaded = false;
    }
    int ReloadLink() override
    {
        log_->push_back("ReloadLink");
        if (linkLoaded) {
            return 1;
        }
        linkLoaded = bindSucceeds;
        if (!linkLoaded) {
            return 0;
        }
        link.SetPath("relate/");
        return link.InsSysSelect(0) == InsSysSelectResult::kSelected ? 1 : 0;
    }
    GeneralLink* GetLink() override { return linkLoaded ? &link : nullptr; }
    int OpenPort(std::int32_t timeoutMs) override
    {
        log_->push_back("OpenPort " + std::to_string(timeoutMs));
        return linkLoaded ? openPortResult : 0;
    }
    void StopAll() override
    {
        log_->push_back("StopAll");
        listActive = {};
        Disconnect();
    }
    void Disconnect() override
    {
        log_->push_back("Disconnect");
        if (simulating) {
            simulating = false;
            if (onEndSimulation) {
                onEndSimulation();
            }
        }
    }
    SimulatorResult LoadSimulator() override
    {
        log_->push_back("LoadSimulator");
        simulating = loadSimulatorResult == SimulatorResult::kLoaded;
        return loadSimulatorResult;
    }

    void ClearList(std::uint8_t list) override { log_->push_back("ClearList " + std::to_string(list)); }
    int AddRequest(std::uint8_t list, std::uint8_t type, std::uint16_t elemIndex, std::uint16_t address,
                   std::uint8_t count, std::int32_t value) override
    {
        log_->push_back("AddRequest " + std::to_string(list) + " " + std::to_string(type) + " " +
                        std::to_string(elemIndex) + " " + std::to_string(address) + " " +
                        std::to_string(count) + " " + std::to_string(value));
        return count == 0 || count > kMaxRequestBytes ? 0 : 1;
    }
    void AddRunStateRequests(std::uint8_t list) override
    {
        log_->push_back("AddRunStateRequests " + std::to_string(list));
    }
    void SetListActive(std::uint8_t list, bool active) override
    {
        log_->push_back("SetListActive " + std::to_string(list) + " " + (active ? "1" : "0"));
        if (list < kListCount)
            listActive[list] = active;
    }
    int GetValues(std::uint8_t /*list*/, std::uint16_t /*elemIndex*/, std::uint16_t /*number*/,
                  std::span<std::int32_t> /*out*/) const override
    {
        return 0; // nothing answered
    }
    // The device an operand names, as the test answers it (none when unset).
    std::function<int(std::uint16_t, const InsOperand&, std::uint16_t&, std::uint8_t&)> findOperandDevice;
    int FindOperandDevice(std::uint16_t opKind, const InsOperand& operand, std::uint16_t& elemIndex,
                          std::uint8_t& position) const override
    {
        return findOperandDevice ? findOperandDevice(opKind, operand, elemIndex, position) : 0;
    }
    std::string FormatReal(std::uint32_t bits, std::uint8_t precision) const override
    {
        return "real " + std::to_string(bits) + " " + std::to_string(precision);
    }
    std::uint8_t GetRadix() const override { return radix; }
    void SetValueRadix(std::uint8_t value) override
    {
        log_->push_back("SetValueRadix " + std::to_string(value));
        radix = value;
    }
};

} // namespace model
