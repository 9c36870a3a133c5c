#pragma once
// How the online windows turn a typed device name into an element type and
// a number, and a device back into its text. The typed text is outside
// input: every refusal is a result.

#include "model/InsLine.h"

#include <cstdint>
#include <string>

namespace model {
class InsSys;
}

namespace online {

// Result of ParseDevice.
namespace DeviceParse {
inline constexpr std::uint8_t kOk = 0;
inline constexpr std::uint8_t kOutOfRange = 1; // "元件号超出范围。"
inline constexpr std::uint8_t kBadDevice = 2;  // "元件不正确。"
} // namespace DeviceParse

// The groups whose devices share one number: a timer's contact, coil and
// current value, and a counter's.
enum class DeviceGroup : std::uint8_t {
    kNoGroup,
    kTimer,
    kCounter,
};

class DeviceLookup {
public:
    // Parses a single-element operand: its first element's name and number
    // and the operand's normalised text.
    static std::uint8_t ParseDevice(const model::InsSys& sys, const std::string& text, std::string& name,
                                    std::int32_t& number, std::string& operandText);
    // Constants and labels (device types 17, 18 and 19) name no device.
    static bool NamesNoDevice(const model::InsSys& sys, const std::string& name);
    // Also the index registers (types 15 and 16): monitored ranges of them
    // make no sense.
    static bool IsPointerOrConstant(const model::InsSys& sys, const std::string& name);
    static DeviceGroup GroupOf(const model::InsSys& sys, const std::string& name);
    // The element of the group that holds the current value.
    static std::uint16_t GroupElement(const model::InsSys& sys, DeviceGroup group, const std::string& name,
                                      std::int32_t number);
    // The first element type of that name whose range holds the number and
    // whose width class is bit (bit true) or not bit; kNone when none does.
    static std::uint16_t FindElement(const model::InsSys& sys, const std::string& name, std::int32_t number,
                                     bool bit);
    // The first element type of that name whose range holds the number.
    static std::uint16_t FindAnyElement(const model::InsSys& sys, const std::string& name,
                                        std::int32_t number);
    // Element name and number in the element's own radix.
    static std::string DeviceText(const model::InsSys& sys, std::uint16_t elem, std::int32_t number);
    // Whether the name is that of the operand kind (false for an empty name).
    static bool IsKindName(const model::InsSys& sys, std::uint16_t opKind, const std::string& name);
};

} // namespace online
