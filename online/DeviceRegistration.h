#pragma once
// The rules of the device registration dialog ("元件登陆"): the typed name
// and count become rows of the device monitor, written from an insertion
// row, never past the 48th.

#include "online/Monitor.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace online {

namespace RegisterResult {
inline constexpr std::uint8_t kDone = 0;
inline constexpr std::uint8_t kOutOfRange = 1; // "元件号超出范围。"
inline constexpr std::uint8_t kBadDevice = 2;  // "元件不正确。"
inline constexpr std::uint8_t kBadCount = 3;   // "添加元件个数必须大于0且在%d个以内。"
} // namespace RegisterResult

struct RegistrationRequest {
    std::string name;
    std::string countText = "1";
    bool width32 = false;
    std::uint8_t displayMode = DisplayMode::kDecimal;
};

struct RegistrationOutcome {
    std::uint8_t result = RegisterResult::kBadDevice;
    std::size_t rowsWritten = 0;
    // The row the view moves to: the first after the new ones (the last
    // row when the table is full).
    std::size_t nextRow = 0;
};

class DeviceRegistration {
public:
    static constexpr std::size_t kMaxCount = CMonitor::kMaxRows;

    // Writes the rows into the engine; nothing changes on a refusal.
    static RegistrationOutcome Register(CMonitor& monitor, const MonitorHost& document,
                                        std::size_t insertionRow, const RegistrationRequest& request);
    // The count edit takes digits only.
    static bool IsDigitsOnly(const std::string& text);
    // The message of a refusal (GBK).
    static std::string Message(std::uint8_t result);
    // Register kinds whose rows may be shown as 32-bit.
    static bool IsPairKind(const model::InsSys& sys, const std::string& name);
    static bool IsIndexKind(const model::InsSys& sys, const std::string& name);
};

} // namespace online
