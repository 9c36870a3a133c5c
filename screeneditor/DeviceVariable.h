#pragma once
// One variable of a communication device: a run of bit or byte addresses the
// panel elements show or set. Its text form, the variable record, lives inside
// a device record of "device.lib".

#include <cstdint>
#include <string>
#include <string_view>

namespace vyra {

struct DeviceVariable {
    std::string name;     // GBK, one or two bytes
    int kind = 0;         // 1 byte variable, 0 bit variable
    int radix = 10;       // 10 or 8: how addresses inside it are shown
    int readOnly = 0;     // 1: the panel only reads it
    int multiSelect = 0;  // byte variables: an element may take two addresses
    int bytesPerItem = 1; // byte variables: 1 or 2; bit variables 1
    int start = 0;
    int end = 0;
    int code = 0; // the number by which the panel names the variable's area
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;

    bool IsByte() const { return kind == 1; }
    bool IsWritable() const { return readOnly == 0; }
    // An address as the panel's fields show it: octal in radix 8, decimal
    // in any other.
    static std::string FormatAddress(long address, int radix);

    // The variable record: a bit record of 16 + L bytes or a byte record of
    // 34 + L bytes, L the name's length (cut to two bytes at a whole
    // character).
    std::string EncodeRecord() const;
    // Reads a variable record; false (variable unchanged) when the text is too
    // short for its kind or its kind digit is neither '0' nor '1'. A bit
    // record leaves multi-select, minimum and maximum as they were.
    bool DecodeRecord(std::string_view record);
};

} // namespace vyra
