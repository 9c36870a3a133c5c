#pragma once
// The online monitor engine as the project document and the program views see
// it. The engine itself lives with the online operation, which builds on the
// model; it implements this interface so that the document can own one (made
// by whoever creates the document) without the model depending on it.
//
// Threads: every call here is made on the user-interface thread. The engine's
// tick runs on a timer thread of its own, so the flag queries read state the
// tick may change at any moment; they are snapshots.

#include "model/GeneralLink.h"
#include "model/InsLine.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace model {

// Result of MonitorEngine::LoadSimulator. On every failure no simulator is
// left bound.
enum class SimulatorResult : int {
    kMissing = 0, // the library or one of its entry points is missing
    kLoaded = 1,
    kNotEncoded = 2, // the program cannot be encoded into the project image
};

class MonitorEngine {
public:
    // Request lists and their owners; list 3 is the single value-change slot.
    static constexpr std::uint8_t kLadderList = 0;
    static constexpr std::uint8_t kDeviceMonitorList = 1;
    static constexpr std::uint8_t kBatchMonitorList = 2;
    static constexpr std::uint8_t kValueChangeList = 3;
    static constexpr std::uint8_t kListCount = 3; // lists 0..2
    static constexpr std::size_t kMaxRequests = 512;
    static constexpr std::uint8_t kMaxRequestBytes = 64;

    // Request types: the link library's ComToPlc command. Bit reads take bit
    // addresses (8 x byte address) with the count in bytes; the others take
    // byte addresses.
    static constexpr std::uint8_t kReadBits = 1;
    static constexpr std::uint8_t kForceOn = 2;
    static constexpr std::uint8_t kForceOff = 3;
    static constexpr std::uint8_t kReadBytes = 4;
    static constexpr std::uint8_t kWriteBytes = 5;

    // Radix of monitored values.
    static constexpr std::uint8_t kRadixDecimal = 2;
    static constexpr std::uint8_t kRadixHex = 3;

    // Precision of FormatReal: kRealShort "%.2E", any other value "%.5E".
    static constexpr std::uint8_t kRealShort = 2;
    static constexpr std::uint8_t kRealLong = 5;

    virtual ~MonitorEngine() = default;

    // Ends the ticks for good: none runs once this returns (one that runs is
    // finished first), and what a tick handed to the user-interface thread
    // is dropped. The tick reaches the document, so whoever owns the engine
    // calls this first when it goes, before any part of the document does.
    // Safe to call twice.
    virtual void StopTicks() = 0;

    // --- state --------------------------------------------------------------
    // The general link library "dll/Serlo<series>1" is bound with every
    // required entry point.
    virtual bool IsLinkLoaded() const = 0;
    // The bound library read the address-range file of the document's
    // series (InsSysSelect). Without it every device would map to the
    // controller's address 0: nothing is sent to the controller then.
    virtual bool HasAddressTable() const = 0;
    // A value change was queued and the device value dialog has not taken its
    // result yet.
    virtual bool IsValueChangeInProgress() const = 0;
    // The owner of list 0, 1 or 2 monitors with it; false for other lists.
    virtual bool IsListActive(std::uint8_t list) const = 0;
    // A tick works on the lists; callers wait until it is clear before they
    // change a list.
    virtual bool IsTickBusy() const = 0;
    // Texts of the status bar: the run state ("运行" or "停止") and the scan
    // time ("%dMS", " 模拟" appended while simulating); both empty while
    // nothing is monitored. GBK.
    virtual std::string GetRunStateText() const = 0;
    virtual std::string GetScanTimeText() const = 0;
    // The owner of a monitoring list sets both texts from the run bit and
    // the scan-time register read in its list (AddRunStateRequests); a text
    // whose device has no answer yet stays as it was.
    virtual void UpdateRunStateTexts(std::uint8_t list) = 0;
    // Both texts empty: nothing is monitored.
    virtual void ClearRunStateTexts() = 0;

    // --- link library -------------------------------------------------------
    // Binds the general link library of the document's series; IsLinkLoaded
    // tells whether it worked (nothing is shown; the document reports it).
    virtual void LoadLink() = 0;
    // Unbinds it: the link-loaded flag is cleared first, the port closed and
    // the library freed once no tick can be calling it.
    virtual void UnloadLink() = 0;
    // Binds again after a transfer (LoadLink, then SetPath and InsSysSelect):
    // 0 when binding or InsSysSelect fails, else 1 (also when the library was
    // already bound).
    virtual int ReloadLink() = 0;
    // The bound library's own calls, null while no library is bound.
    virtual GeneralLink* GetLink() = 0;
    // Opens the serial port of the configured link type and hands the library
    // the time-out (ms, passed on whole): 1 opened, 0 no library or no port.
    virtual int OpenPort(std::int32_t timeoutMs) = 0;
    // Stops every monitoring list through its owner, then Disconnect. Safe
    // when nothing runs.
    virtual void StopAll() = 0;
    // Ends a running simulation (the document's simulation flag is cleared and
    // its command states recomputed), then closes the port.
    virtual void Disconnect() = 0;
    // Binds the simulator of the series and hands it the encoded program
    // (nothing is shown).
    virtual SimulatorResult LoadSimulator() = 0;

    // --- requests -----------------------------------------------------------
    // Lists 0..2: no requests, cursor at the start. List 3: no value change
    // waiting.
    virtual void ClearList(std::uint8_t list) = 0;
    // Queues a request (see the request types above; count in bytes, 1..64;
    // value only for writes): 1 queued, merged into a queued read or already
    // covered; 0 refused (list full, or a count of 0 or above 64).
    virtual int AddRequest(std::uint8_t list, std::uint8_t type, std::uint16_t elemIndex,
                           std::uint16_t address, std::uint8_t count, std::int32_t value) = 0;
    // Queues the reads of the run bit and the scan-time register in a list.
    virtual void AddRunStateRequests(std::uint8_t list) = 0;
    // Marks list 0..2 active once its owner filled it, inactive before the
    // owner changes it; the tick serves only active lists.
    virtual void SetListActive(std::uint8_t list, bool active) = 0;
    // The current values of out.size() devices of one element type from
    // `number` on, one int per device (bits 0 or 1; bytes, words and double
    // words unsigned as stored): 1 when an answered request of the list covers
    // them all, else 0 with out untouched.
    virtual int GetValues(std::uint8_t list, std::uint16_t elemIndex, std::uint16_t number,
                          std::span<std::int32_t> out) const = 0;
    // The device an operand names, for monitoring: 0 for operand kinds that
    // are not monitored (constants, labels, bit groups and the like); else 1
    // with the element-type index and the position of that element in the
    // operand (the operand's number there is the device number).
    virtual int FindOperandDevice(std::uint16_t opKind, const InsOperand& operand, std::uint16_t& elemIndex,
                                  std::uint8_t& position) const = 0;

    // --- display ------------------------------------------------------------
    // A 32-bit float given by its bits, as the monitoring views show it.
    virtual std::string FormatReal(std::uint32_t bits, std::uint8_t precision) const = 0;
    // Radix of monitored values: kRadixDecimal (initially) or kRadixHex.
    virtual std::uint8_t GetRadix() const = 0;
    virtual void SetValueRadix(std::uint8_t radix) = 0;
};

} // namespace model
