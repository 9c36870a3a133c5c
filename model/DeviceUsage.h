#pragma once
// Where the devices of one element type are used in the program: per device,
// how often and whether as input (contacts, sources) or output (coils,
// destinations, jumps). The device usage list shows the result.

#include <cstdint>
#include <span>
#include <string>

namespace model {

class InsSys;
class CUserPro;
struct InsLine;

// One device of the scanned element type, at index device number minus the
// type's lowest number.
struct DeviceUsage {
    std::uint16_t elemIndex = 0;
    std::int32_t number = 0;
    int inputUse = 0;  // 1 when some line reads it
    int outputUse = 0; // 1 when some line writes it
    int useCount = 0;  // operands naming it, at most one per operand and line
};

// Adds the uses of the element type named elemName whose number range holds
// `number` to the caller's cleared array, which holds one entry per number
// of the type (a smaller array is a programming error: std::out_of_range).
void CollectDeviceUsage(const InsSys& sys, const CUserPro& program, const std::string& elemName,
                        std::int32_t number, std::span<DeviceUsage> usage);

// The last device offset (number minus the type's lowest) that element k of
// operand j covers: the device itself, or for a bit group the four bits of
// each digit, ending at the element type's highest number.
std::int32_t GetOperandDeviceEnd(const InsSys& sys, const InsLine& line, int j, int k);

} // namespace model
