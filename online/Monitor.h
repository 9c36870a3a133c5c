#pragma once
// CMonitor: the online device engine of one project document. It binds the
// general link library of the project's series (or, while the project runs
// on the simulator, the simulator library), keeps three request lists that
// the monitoring views fill and one value-change slot that the device value
// dialog fills, and works them off one request at a time from a 1 ms
// periodic timer. Every answered read lands in the value slot of its
// request, from which the views take current values with GetValues. It also
// holds the 48 device monitor rows, the 8 device templates, the status-bar
// texts and the value radix of the ladder view.
//
// Threads: the tick (OnTick) runs on the timer thread; everything else on
// the user-interface thread. The lists, slots and bound entry points are
// under one mutex: the tick only tries it (a tick that finds it taken does
// nothing), the user-interface operations take it, so a list is never
// changed or read while a tick works on it, and a library is never freed
// while a tick may be calling it. The tick touches no window: errors and the
// views' refreshes are posted to the user-interface thread.

#include "model/MonitorEngine.h"
#include "online/MonitorApp.h"
#include "online/MonitorHost.h"
#include "online/MonitorTicks.h"
#include "online/MonitorUi.h"
#include "online/SimulatorApi.h"
#include "online/ValueChangeHistory.h"
#include "platform/DynamicLibrary.h"
#include "seriallink/GeneralLinkBinder.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace online {

inline constexpr std::uint16_t kNone = 0xFFFF;

// One request of a list: a ComToPlc command.
struct MonitorRequest {
    std::uint8_t type = 0;       // model::MonitorEngine::kReadBits .. kWriteBytes
    std::uint16_t elemIndex = 0; // not sent
    std::uint16_t address = 0;   // bit address for bit reads and forces, else byte address
    std::int32_t value = 0;      // writes only
    std::uint8_t count = 0;      // bytes, 1..64 (1 for forces)
};

// State of a monitor value slot.
namespace SlotState {
inline constexpr std::uint8_t kWaiting = 0;
inline constexpr std::uint8_t kValid = 1;  // a read was answered with data
inline constexpr std::uint8_t kDone = 2;   // a force or write was acknowledged
inline constexpr std::uint8_t kFailed = 3; // no data came, or the request failed
} // namespace SlotState

// The answer to one request.
struct MonitorValueSlot {
    std::uint16_t elemIndex = 0;
    std::uint16_t address = 0;
    std::uint8_t count = 0;
    std::array<std::uint8_t, 64> data{}; // the controller's order (little-endian words)
    std::uint8_t state = SlotState::kWaiting;
};

// The answers of one list as they stood at one moment. A view that reads
// its values once per refresh and makes every text from that copy shows
// one reading of the controller in all its cells, whatever the tick brings
// in while it paints.
struct MonitorValues {
    std::vector<MonitorValueSlot> slots;
};

// Width of a device monitor row and of a template entry.
namespace RowWidth {
inline constexpr std::uint8_t kBit = 0;
inline constexpr std::uint8_t k16 = 2;
inline constexpr std::uint8_t k32 = 3;
} // namespace RowWidth

// Display mode of a device monitor row.
namespace DisplayMode {
inline constexpr std::uint8_t kBitPattern = 0;
inline constexpr std::uint8_t kDecimal = 2;
inline constexpr std::uint8_t kHex = 3;
inline constexpr std::uint8_t kReal = 4;
inline constexpr std::uint8_t kText = 5;
} // namespace DisplayMode

// One row of the device monitor view.
struct DeviceRow {
    std::string deviceText;
    std::uint16_t elemIndex = kNone;
    std::uint16_t number = 0;
    std::uint8_t width = RowWidth::k16;
    std::uint8_t displayMode = DisplayMode::kDecimal;
    std::string comment;
    std::uint16_t contactElem = kNone;
    std::uint16_t coilElem = kNone;
    std::uint16_t contactNumber = 0;
    std::uint16_t coilNumber = 0;
    bool hasSetValue = false;
    std::int32_t setValue = 0;
};

// One entry of a device template, as stored in the template file.
struct TemplateEntry {
    std::uint16_t elemCode = 0;
    std::uint16_t number = 0;
    std::uint8_t width = 0;
    std::uint8_t displayMode = 0;
};

struct DeviceTemplate {
    std::uint8_t count = 0;
    std::array<TemplateEntry, 48> entries{};
};

class CMonitor final : public model::MonitorEngine {
public:
    static constexpr std::size_t kMaxRows = 48;
    static constexpr std::size_t kTemplateCount = 8;
    static constexpr std::chrono::milliseconds kTickPeriod{1};
    // Texts of the template file.
    static constexpr char kTemplateSignature[] = "LX MD FILE";
    static constexpr std::size_t kTemplateSignatureSize = 16;
    static constexpr std::size_t kTemplateReservedSize = 16;
    static constexpr std::size_t kTemplateEntrySize = 6;

    // Who calls OnTick: the engine's own 1 ms timer, or the test by hand.
    enum class TickSource {
        kTimer,
        kManual
    };

    // Starts the 1 ms timer (TickSource::kTimer); the engine works for the
    // document that owns it.
    CMonitor(MonitorHost& document, MonitorApp& app, MonitorUi& ui, TickSource ticks = TickSource::kTimer);
    // Ticked by the source given (a test's), started at once.
    CMonitor(MonitorHost& document, MonitorApp& app, MonitorUi& ui, std::unique_ptr<MonitorTicks> ticks);
    // Stops the ticks first, then frees the simulator and the link library.
    ~CMonitor() override;
    CMonitor(const CMonitor&) = delete;
    CMonitor& operator=(const CMonitor&) = delete;

    // --- model::MonitorEngine -----------------------------------------------
    void StopTicks() override;
    bool IsLinkLoaded() const override { return linkBound_.load(); }
    bool HasAddressTable() const override { return linkBound_.load() && addressTable_.load(); }
    bool IsValueChangeInProgress() const override { return valueChange_.load(); }
    bool IsListActive(std::uint8_t list) const override;
    bool IsTickBusy() const override { return tickBusy_.load(); }
    std::string GetRunStateText() const override { return runStateText_; }
    std::string GetScanTimeText() const override { return scanTimeText_; }

    void LoadLink() override;
    void UnloadLink() override;
    int ReloadLink() override;
    model::GeneralLink* GetLink() override;
    int OpenPort(std::int32_t timeoutMs) override;
    void StopAll() override;
    void Disconnect() override;
    model::SimulatorResult LoadSimulator() override;

    void ClearList(std::uint8_t list) override;
    int AddRequest(std::uint8_t list, std::uint8_t type, std::uint16_t elemIndex, std::uint16_t address,
                   std::uint8_t count, std::int32_t value) override;
    void AddRunStateRequests(std::uint8_t list) override;
    int GetValues(std::uint8_t list, std::uint16_t elemIndex, std::uint16_t number,
                  std::span<std::int32_t> out) const override;
    // A copy of the answers of list 0..2, taken at once.
    MonitorValues CopyValues(std::uint8_t list) const;
    // GetValues over such a copy.
    int GetValues(const MonitorValues& values, std::uint16_t elemIndex, std::uint16_t number,
                  std::span<std::int32_t> out) const;
    int FindOperandDevice(std::uint16_t opKind, const model::InsOperand& operand, std::uint16_t& elemIndex,
                          std::uint8_t& position) const override;

    std::string FormatReal(std::uint32_t bits, std::uint8_t precision) const override;
    std::uint8_t GetRadix() const override { return radix_; }
    void SetValueRadix(std::uint8_t radix) override { radix_ = radix; }

    // --- list owners ----------------------------------------------------------
    // Marks list 0..2 active (after filling it) or inactive (before changing
    // it). Any other list is a programming error.
    void SetListActive(std::uint8_t list, bool active) override;
    void SetRunStateText(std::string text) { runStateText_ = std::move(text); }
    void SetScanTimeText(std::string text) { scanTimeText_ = std::move(text); }
    // The status-bar texts from the run bit and the scan-time register read
    // in the list: "运行" or "停止", and "%dMS" of the register / 10 with
    // " 模拟" while simulating; a text whose device is not read stays.
    void UpdateRunStateTexts(std::uint8_t list) override;
    void ClearRunStateTexts() override;
    // A value change or any list is active: the port is open.
    bool IsMonitoring() const;
    // The application's communication time-out in ms, for opening the port.
    std::int32_t CommTimeout() const { return app_.GetCommTimeout(); }
    // Waits until no tick works on the lists.
    void WaitTickIdle() const;
    // Resets the send cursor of list 0..2.
    void ResetCursor(std::uint8_t list);
    std::uint16_t GetRequestCount(std::uint8_t list) const;
    MonitorRequest GetRequest(std::uint8_t list, std::uint16_t index) const;

    // --- value change (the device value dialog) -------------------------------
    // State of the value-change slot (SlotState).
    std::uint8_t GetValueChangeState() const;
    // The dialog took the result: no value change in progress, list 0 current.
    void EndValueChange();
    // The results of the device value dialog, kept for the project's life.
    ValueChangeHistory& History() { return history_; }
    const ValueChangeHistory& History() const { return history_; }

    // --- the tick ---------------------------------------------------------------
    // One tick: reads the status of the request in flight, stores its answer
    // and sends the next request. Returns whether there is monitoring work
    // (the timer sleeps while there is none).
    bool OnTick();
    // The last status byte the tick read.
    std::uint8_t GetLastStatus() const { return lastStatus_.load(); }
    // Periods the timer skipped because a tick overran (0 with manual ticks).
    std::uint64_t MissedTicks() const { return ticks_ ? ticks_->Missed() : 0; }

    // --- searches and formats -----------------------------------------------------
    int FindSetValue(std::uint16_t elemIndex, std::uint16_t number, std::int32_t& value) const;
    static std::string FormatChar(std::uint8_t byte);
    // Combines the values read for one monitor row: target width t (1, 2 or
    // 4 bytes) from units of u bytes, in the order read.
    static std::int32_t CombineValue(std::uint8_t target, std::uint8_t unit,
                                     std::span<const std::int32_t> values);

    // --- device rows and templates -----------------------------------------------
    std::uint8_t GetRowCount() const { return rowCount_; }
    void SetRowCount(std::uint8_t count);
    DeviceRow& Row(std::size_t index);
    const DeviceRow& Row(std::size_t index) const;
    const DeviceTemplate& Template(std::size_t n) const;
    // Contact, coil and set value of a row of the timer-like or counter-like
    // group; none for other elements.
    void CompleteDeviceRow(DeviceRow& row) const;
    // "<program folder>relate/PLC<controller type>.md".
    std::string TemplatePath() const;
    // Fills the templates from the file when it opens and its signature
    // matches; a template whose record is cut short and those after it stay
    // as they were; at most 48 entries of a template are kept.
    void ReadTemplateFile(const std::string& path);
    // 1 written, 0 not (the old file is left as it was).
    int WriteTemplateFile(const std::string& path) const;
    // Stores the rows as template n (0..7) and tells the user the outcome.
    void SaveTemplate(std::size_t n);
    // Replaces the rows with template n (0..7); entries of element types the
    // database does not know are left out.
    void LoadTemplate(std::size_t n);

    // --- simulator ------------------------------------------------------------
    void UnloadSimulator();
    bool IsSimulatorLoaded() const { return simulator_.IsLoaded(); }
    // The simulator's entry points, for the simulation panel (null while no
    // simulator is bound).
    const simapi::SimulatorExports& Simulator() const { return sim_; }
    // The lines the simulator cannot run (at most 16000 are taken).
    std::vector<std::uint16_t> GetSimUnsupportedLines() const;

private:
    // The document's own calls of the bound link library.
    class LinkCalls final : public model::GeneralLink {
    public:
        explicit LinkCalls(CMonitor& owner) : owner_(owner) {}
        void SetPath(const std::string& folder) override;
        model::InsSysSelectResult InsSysSelect(std::uint16_t seriesCode) override;

    private:
        CMonitor& owner_;
    };

    // The request in flight and whom its answer belongs to.
    struct InFlight {
        bool active = false;
        std::uint8_t list = 0; // 0..2, or 3 for the value change
        std::uint16_t index = 0;
        std::uint32_t generation = 0;
        MonitorRequest request; // as it was sent
    };

    struct RequestList {
        std::uint16_t count = 0;
        std::uint16_t cursor = 0;
        std::uint32_t generation = 0; // raised by every clear
        std::array<MonitorRequest, kMaxRequests> requests{};
        std::array<MonitorValueSlot, kMaxRequests> slots{};
    };

    // Tick phases (under the lock).
    bool HasWork() const;
    void HandleFinalStatus(std::uint8_t status, bool simulating);
    void HandleErrorStatus(std::uint8_t status, bool simulating);
    void StoreReply(const std::uint8_t* reply);
    void SendNext(bool simulating);
    void Send(const MonitorRequest& request, bool simulating);
    void EndOfPass(std::uint8_t list);
    void PostError(const char* text);
    void WakeTicks();

    int AddRead(RequestList& list, const MonitorRequest& request) const;
    int ReadSlots(std::span<const MonitorValueSlot> slots, std::uint16_t elemIndex, std::uint16_t number,
                  std::span<std::int32_t> out) const;
    bool IsIndexRegisterElem(std::uint16_t elemIndex) const;
    void DeactivateLeftovers();
    bool InFlightIsValueChange() const;
    std::string ProgramFolder() const { return app_.GetProgramFolder(); }
    static void CheckList(std::uint8_t list, std::uint8_t limit);

    MonitorHost& doc_;
    MonitorApp& app_;
    MonitorUi& ui_;

    std::atomic<bool> linkBound_{false};
    // The last InsSysSelect of the bound library found its file.
    std::atomic<bool> addressTable_{false};
    std::atomic<bool> valueChange_{false};
    std::array<std::atomic<bool>, kListCount> listActive_{};
    std::atomic<bool> tickBusy_{false};
    std::atomic<bool> errorHandling_{false};
    std::atomic<bool> timeoutSeen_{false};
    std::atomic<std::uint8_t> lastStatus_{0};
    std::array<std::atomic<bool>, kListCount> refreshPending_{};

    // Guarded by mutex_: lists, slots, value change, the request in flight,
    // the bound entry points.
    mutable std::mutex mutex_;
    std::uint8_t currentList_ = 0;
    std::array<RequestList, kListCount> lists_{};
    MonitorRequest valueChangeRequest_;
    std::uint16_t valueChangeCount_ = 0;
    std::uint32_t valueChangeGeneration_ = 0; // raised by every queued value change
    MonitorValueSlot valueChangeSlot_;
    InFlight inFlight_;
    seriallink::GeneralLinkBinder link_;
    platform::DynamicLibrary simulator_;
    simapi::SimulatorExports sim_;

    // User-interface thread only.
    std::uint8_t radix_ = kRadixDecimal;
    std::string runStateText_;
    std::string scanTimeText_;
    std::uint8_t rowCount_ = 0;
    std::array<DeviceRow, kMaxRows> rows_{};
    std::array<DeviceTemplate, kTemplateCount> templates_{};
    ValueChangeHistory history_;
    LinkCalls linkCalls_{*this};

    // Tasks posted to the user-interface thread hold a weak reference: a
    // task that runs after the ticks stopped does nothing.
    std::shared_ptr<CMonitor*> self_;
    // Null while the test ticks by hand (TickSource::kManual).
    std::unique_ptr<MonitorTicks> ticks_;
};

} // namespace online
