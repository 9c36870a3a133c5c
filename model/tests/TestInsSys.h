/*
 * Describes one made-up controller series as three code tables and turns them into a file image
 * that a test can load. The tables are linked by code: an instruction lists operand kinds for each
 * position, and an operand kind lists the elements it is composed of, so a new device needs an
 * element row, a kind row and a place in an instruction. BuildImage writes the header, the series
 * head, the three tables in that order and then the controller types, and Load passes the image to
 * InsSys. Each table is a function-local static, built on first use and read-only afterwards.
 */
#pragma once
// A small instruction-system database made in memory for the program tests:
// every width class and radix kind, timers and counters with a bit and a word
// element of the same name, constants, index registers, labels, bit groups
// and indexed registers, and one instruction of every class. Addresses are
// chosen so that records can be worked out by hand.

#include "model/InsSys.h"
#include "model/InsSysFile.h"
#include "platform/ByteWriter.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace model {

namespace testdb {

constexpr std::uint16_t kSeries = 1;
constexpr std::uint16_t kPlcType = 10;
// Lies above the highest code in Instructions(), 0x0035, so it cannot be mistaken for a row of its
// own and resolves only through the remap pair of type 10.
constexpr std::uint16_t kRemappedCode = 0x0100; // stored code that means MOV

struct Elem {
    const char* name;
    std::uint16_t code;
    // Width class: 0 is a bit, 1 a byte, 2 a word and 3 a double word.
    std::uint8_t width;
    std::uint8_t radix;
    // Start in bytes. A bit element's first bit address is eight times this value, so Y at 0x0020
    // starts at bit 0x100. For a word element number n lies at base + 2 * n, so D7999 takes bytes
    // 0x4E7E and 0x4E7F.
    std::uint16_t base;
    // Both limits are inclusive: 0 to 255 gives 256 numbers.
    std::int32_t lowest;
    std::int32_t highest;
};

struct Kind {
    const char* name;
    std::uint16_t code;
    std::uint8_t width;
    // Does not identify a kind: plain and indexed D share 7 with R, and S shares 6 with W. Use the
    // code to tell kinds apart.
    std::uint16_t devType;
    // In the order the parts are composed: an indexed D lists eD and then eZ.
    std::vector<std::uint16_t> elems; // element codes
    // Runs parallel to elems, one inclusive pair for each element code. BuildImage reads ranges[i]
    // for every index of elems, so a row must never have fewer pairs than codes.
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
};

struct Ins {
    const char* name;
    std::uint16_t code;
    // 0xFFFF marks a row without a class of its own, such as MOV. The contact classes run in
    // fours, LD from 0, AND from 4 and OR from 8, each in the order plain, inverted, P, F; ANDP is
    // therefore 4 + 2 = 6.
    std::uint16_t classCode;
    std::uint8_t steps;
    std::vector<std::vector<std::uint16_t>> operands; // operand-kind codes per position
    // One entry for each operand position when given; an empty list leaves the record's flags as
    // they were constructed.
    std::vector<std::uint8_t> flags;
    // Rows that leave this out get 0xFFFF; PID is the row that sets it.
    std::uint16_t paramLib = 0xFFFF;
};

// Element codes.
enum : std::uint16_t {
    // Counts up from 1, so eG is 13. T and C have one code for the bit element and another for the
    // word element, because their names alone cannot tell the two apart.
    eX = 1,
    eY,
    eM,
    eS,
    eTb,
    eCb,
    eSM,
    eB,
    eW,
    eP,
    eI,
    eN,
    eG,
    // The word, byte and double-word elements start again at 20 and the constants at 30, which
    // leaves room to add a bit element without moving these codes.
    eD = 20,
    eTw,
    eCw,
    eSD,
    eV,
    eZ,
    eR,
    eHC,
    eK = 30,
    eH,
};

inline const std::vector<Elem>& Elements()
{
    // Address ranges must not overlap, so a longer range may mean moving the bases after it. The
    // name with byte 0x81 is split into two literals because 'a' is a hexadecimal digit and would
    // otherwise be read as part of the escape.
    static const std::vector<Elem> elems = {
        {"X", eX, 0, 1, 0x0000, 0, 255},   // bit addresses 0x000..0x0FF
        {"Y", eY, 0, 1, 0x0020, 0, 255},   // 0x100..0x1FF
        {"M", eM, 0, 2, 0x0040, 0, 1023},  // 0x200..0x5FF
        {"S", eS, 0, 2, 0x00C0, 0, 255},   // 0x600..0x6FF
        {"T", eTb, 0, 2, 0x00E0, 0, 127},  // 0x700..0x77F
        {"C", eCb, 0, 2, 0x00F0, 0, 127},  // 0x780..0x7FF
        {"SM", eSM, 0, 2, 0x0100, 0, 255}, // 0x800..0x8FF
        {"B", eB, 0, 0, 0x0120, 0, 15},    // binary numbers, 0x900..0x90F
        {"W", eW, 0, 3, 0x0130, 0, 255},   // hexadecimal numbers, 0x980..0xA7F
        {"P", eP, 0, 2, 0x0150, 0, 127},   // pointer labels
        {"I", eI, 0, 2, 0x0160, 0, 15},    // interrupt labels
        {"N", eN, 0, 2, 0x0162, 0, 7},     // nesting levels
        {"\x81"
         "a",
         eG, 0, 2, 0x0170, 0, 7},         // a GBK name whose trail byte is 'a'
        {"D", eD, 2, 2, 0x1000, 0, 7999}, // byte addresses 0x1000..0x4E7F
        {"T", eTw, 2, 2, 0x5000, 0, 127},
        {"C", eCw, 2, 2, 0x5100, 0, 127},
        {"SD", eSD, 2, 2, 0x5200, 0, 255},
        {"V", eV, 2, 2, 0x5400, 0, 7},
        {"Z", eZ, 2, 2, 0x5410, 0, 7},
        {"R", eR, 1, 3, 0x5420, 0, 255},     // byte element, hexadecimal numbers
        {"HC", eHC, 3, 2, 0x5600, 200, 255}, // double words from number 200
        {"K", eK, 3, 2, 0, INT_MIN, INT_MAX},
        {"H", eH, 3, 3, 0, INT_MIN, INT_MAX},
    };
    return elems;
}

// Operand-kind codes.
enum : std::uint16_t {
    // Starts well above the highest element code, 31, so a kind code put in an element list by
    // mistake matches no element.
    kK16 = 100,
    kH16,
    kK32,
    kH32,
    kX,
    kY,
    kM,
    kSM,
    kS,
    kD,
    kSD,
    kTc,
    kTo,
    kTv,
    kCc,
    kCo,
    kCv,
    kV,
    kZ,
    kP,
    kI,
    kN,
    kKnY,
    kKnM,
    kDZ,
    kKnYV,
    kB,
    kW,
    kR,
    kHC,
};

inline const std::vector<Kind>& Kinds()
{
    // The 16-bit hexadecimal kind uses the signed limits too: HFFFF stands for -1, which is within
    // -32768 to 32767.
    constexpr std::pair<std::int32_t, std::int32_t> s16{-32768, 32767};
    constexpr std::pair<std::int32_t, std::int32_t> s32{INT_MIN, INT_MAX};
    // For a bit group the first range limits the K part, not the device number: KnY takes K1 to K4
    // with Y0 to Y255, while KnM is a double word and goes up to K8. T and C have separate
    // contact, coil and value kinds, so an instruction can accept one use and refuse another.
    static const std::vector<Kind> kinds = {
        {"K16", kK16, 2, 0, {eK}, {s16}},
        {"H16", kH16, 2, 1, {eH}, {s16}},
        {"K32", kK32, 3, 0, {eK}, {s32}},
        {"H32", kH32, 3, 1, {eH}, {s32}},
        {"X", kX, 0, 2, {eX}, {{0, 255}}},
        {"Y", kY, 0, 3, {eY}, {{0, 255}}},
        {"M", kM, 0, 4, {eM}, {{0, 1023}}},
        {"SM", kSM, 0, 5, {eSM}, {{0, 255}}},
        {"S", kS, 0, 6, {eS}, {{0, 255}}},
        {"D", kD, 2, 7, {eD}, {{0, 7999}}},
        {"SD", kSD, 2, 8, {eSD}, {{0, 255}}},
        {"T contact", kTc, 0, 9, {eTb}, {{0, 127}}},
        {"T coil", kTo, 0, 10, {eTb}, {{0, 127}}},
        {"T value", kTv, 2, 11, {eTw}, {{0, 127}}},
        {"C contact", kCc, 0, 12, {eCb}, {{0, 127}}},
        {"C coil", kCo, 0, 13, {eCb}, {{0, 127}}},
        {"C value", kCv, 2, 14, {eCw}, {{0, 127}}},
        {"V", kV, 2, 15, {eV}, {{0, 7}}},
        {"Z", kZ, 2, 16, {eZ}, {{0, 7}}},
        {"P", kP, 0, 17, {eP}, {{0, 127}}},
        {"I", kI, 0, 18, {eI}, {{0, 15}}},
        {"N", kN, 0, 19, {eN}, {{0, 7}}},
        {"KnY", kKnY, 2, 20, {eK, eY}, {{1, 4}, {0, 255}}},
        {"KnM", kKnM, 3, 21, {eK, eM}, {{1, 8}, {0, 1023}}},
        {"D indexed", kDZ, 2, 7, {eD, eZ}, {{0, 7999}, {0, 7}}},
        {"KnY indexed", kKnYV, 2, 22, {eK, eY, eV}, {{1, 4}, {0, 255}, {0, 7}}},
        {"B", kB, 0, 24, {eB}, {{0, 15}}},
        {"W", kW, 0, 6, {eW}, {{0, 255}}},
        {"R", kR, 1, 7, {eR}, {{0, 255}}},
        {"HC", kHC, 3, 24, {eHC}, {{200, 255}}},
    };
    return kinds;
}

inline const std::vector<Ins>& Instructions()
{
    // Shared lists for the rows below, which copy them. Adding a kind to contacts admits it in all
    // twelve contact instructions at once.
    const std::vector<std::uint16_t> contacts = {kX, kY, kM, kS, kSM, kTc, kCc, kB, kW};
    const std::vector<std::uint16_t> coils = {kY, kM, kS};
    const std::vector<std::uint16_t> cmpSource = {kK16, kH16, kD, kDZ};
    const std::vector<std::uint16_t> cmpOther = {kK16, kH16, kD};
    // Names may repeat, codes may not. OUT has two rows of the same class: 0x0010 takes a plain
    // coil in one step, and 0x0011 takes a timer or counter coil with a second operand in three
    // steps.
    static const std::vector<Ins> ins = {
        {"LD", 0x0001, 0, 1, {contacts}, {}},
        {"LDI", 0x0002, 1, 1, {contacts}, {}},
        {"LDP", 0x0003, 2, 2, {contacts}, {}},
        {"LDF", 0x0004, 3, 2, {contacts}, {}},
        {"AND", 0x0005, 4, 1, {contacts}, {}},
        {"ANI", 0x0006, 5, 1, {contacts}, {}},
        {"ANDP", 0x0007, 6, 2, {contacts}, {}},
        {"ANDF", 0x0008, 7, 2, {contacts}, {}},
        {"OR", 0x0009, 8, 1, {contacts}, {}},
        {"ORI", 0x000A, 9, 1, {contacts}, {}},
        {"ORP", 0x000B, 10, 2, {contacts}, {}},
        {"ORF", 0x000C, 11, 2, {contacts}, {}},
        {"ANB", 0x000D, 12, 1, {}, {}},
        {"ORB", 0x000E, 13, 1, {}, {}},
        {"OUT", 0x0010, 14, 1, {coils}, {}},
        {"OUT", 0x0011, 14, 3, {{kTo, kCo}, {kK16, kD}}, {}},
        {"SET", 0x0012, 15, 1, {coils}, {}},
        {"RST", 0x0013, 16, 1, {{kY, kM, kS, kTo, kCo, kD}}, {}},
        {"PLS", 0x0014, 17, 2, {{kY, kM}}, {}},
        {"PLF", 0x0015, 18, 2, {{kY, kM}}, {}},
        {"MC", 0x0016, 19, 3, {{kN}, {kY, kM}}, {}},
        {"MCR", 0x0017, 20, 2, {{kN}}, {}},
        {"MPS", 0x0018, 21, 1, {}, {}},
        {"MRD", 0x0019, 22, 1, {}, {}},
        {"MPP", 0x001A, 23, 1, {}, {}},
        {"INV", 0x001B, 24, 1, {}, {}},
        {"NOP", 0x001C, 25, 1, {}, {}},
        {"END", 0x001D, 26, 1, {}, {}},
        {"STL", 0x001E, 27, 1, {{kS}}, {}},
        {"RET", 0x001F, 28, 1, {}, {}},
        {"FEND", 0x0020, 29, 1, {}, {}},
        {"LBL", 0x0021, 30, 1, {{kP}}, {}},
        {"CALL", 0x0022, 31, 3, {{kP}}, {}},
        {"CJ", 0x0023, 32, 3, {{kP}}, {}},
        {"SRET", 0x0024, 33, 1, {}, {}},
        {"INTL", 0x0025, 34, 1, {{kI}}, {}},
        {"IRET", 0x0026, 35, 1, {}, {}},
        {"EI", 0x0027, 36, 1, {}, {}},
        {"DI", 0x0028, 37, 1, {}, {}},
        {"FOR", 0x0029, 38, 3, {{kK16, kD}}, {}},
        {"NEXT", 0x002A, 39, 1, {}, {}},
        {"LD=", 0x002B, 40, 5, {cmpSource, cmpOther}, {}},
        {"AND=", 0x002C, 41, 5, {cmpSource, cmpOther}, {}},
        {"OR=", 0x002D, 42, 5, {cmpSource, cmpOther}, {}},
        {"WDT", 0x002E, 43, 1, {}, {}},
        {"ALT", 0x002F, 44, 3, {{kY, kM}}, {}},
        {"EIX", 0x0030, 45, 1, {}, {}},
        {"MOV",
         0x0031,
         0xFFFF,
         5,
         {{kK16, kH16, kD, kDZ, kKnY, kKnYV, kTv, kCv, kV, kZ, kSD, kR},
          {kD, kDZ, kKnY, kKnYV, kTv, kCv, kV, kZ, kR}},
         {}},
        {"DMOV", 0x0032, 0xFFFF, 7, {{kK32, kH32, kD, kKnM, kHC}, {kD, kKnM, kHC}}, {1, 1}},
        {"SCL", 0x0033, 0xFFFF, 7, {{kD}, {kD}, {kH16}, {kD}, {kD}}, {}}, // hexadecimal only
        {"PID", 0x0034, 0xFFFF, 7, {{kD}, {kD}, {kD}, {kD}}, {}, 3},
        {"ZRST", 0x0035, 0xFFFF, 5, {{kW, kB, kY}, {kW, kB, kY}}, {}},
    };
    return ins;
}

// A controller type record: its name, code, run/stop word and the lists of
// its override area (element overrides, excluded codes, remap pairs).
struct PlcType {
    const char* name;
    std::uint16_t code;
    // Nonzero for a type with run/stop: 1 for TYPE10 and 0 for TYPE11.
    std::uint16_t runStop;
    InsSysFile::OverrideLists overrides;
};

// An "InsSys.tql" image of one series with the given tables and controller
// types, written with the file's own record writers.
inline std::vector<std::uint8_t> BuildImage(std::uint16_t series, const std::vector<Elem>& elems,
                                            const std::vector<Kind>& kinds, const std::vector<Ins>& ins,
                                            const std::vector<PlcType>& types)
{
    std::vector<std::uint8_t> f;
    // Appends to f, so the order of the Write calls below is the layout of the image.
    platform::ByteWriter out(f);
    InsSysFile::Header header;
    header.seriesCount = 1;
    header.typeCount = static_cast<std::uint16_t>(types.size());
    header.Write(out);

    InsSysFile::SeriesHead head;
    // Computed from the row counts before any row is written, so the loops below must write
    // exactly these tables. The controller types are not part of the sum.
    head.size = static_cast<std::uint32_t>(InsSysFile::BlockSize(elems.size(), kinds.size(), ins.size()));
    head.name = "TEST";
    head.code = series;
    head.elemCount = static_cast<std::uint16_t>(elems.size());
    head.kindCount = static_cast<std::uint16_t>(kinds.size());
    head.insCount = static_cast<std::uint16_t>(ins.size());
    head.Write(out);
    for (const Elem& e : elems)
        InsSysFile::ElemRecord{e.name, "", e.code, e.width, e.radix, e.base, e.lowest, e.highest}.Write(out);
    for (const Kind& k : kinds) {
        InsSysFile::OpKindRecord rec;
        rec.name = k.name;
        rec.code = k.code;
        rec.width = k.width;
        rec.devType = k.devType;
        // The number of parts in use; entries of the record's arrays beyond it keep their initial
        // values.
        rec.elemCount = static_cast<std::uint8_t>(k.elems.size());
        for (std::size_t i = 0; i < k.elems.size(); ++i) {
            rec.elemCodes[i] = k.elems[i];
            rec.lowest[i] = k.ranges[i].first;
            rec.highest[i] = k.ranges[i].second;
        }
        rec.Write(out);
    }
    for (const Ins& d : ins) {
        InsSysFile::InsRecord rec;
        rec.name = d.name;
        rec.code = d.code;
        rec.classCode = d.classCode;
        rec.steps = d.steps;
        rec.operandCount = static_cast<std::uint8_t>(d.operands.size());
        // The copies do not grow their target, so a row must fit the record's arrays. The largest
        // here are the twelve kinds of MOV's first operand and the five operands of SCL.
        for (std::size_t p = 0; p < d.operands.size(); ++p)
            std::copy(d.operands[p].begin(), d.operands[p].end(), rec.opKindCodes[p].begin());
        std::copy(d.flags.begin(), d.flags.end(), rec.operandFlags.begin());
        rec.paramLib = d.paramLib;
        rec.Write(out);
    }
    for (const PlcType& t : types) {
        InsSysFile::PlcTypeRecord rec;
        rec.name = t.name;
        rec.code = t.code;
        rec.series = series;
        rec.runStop = t.runStop;
        // The area has a limited size, and lists that do not fit stop the build instead of giving
        // a cut-off record.
        if (!t.overrides.Write(rec.overrideArea))
            throw std::logic_error(std::string("override lists of ") + t.name + " do not fit their area");
        rec.Write(out);
    }
    return f;
}

// The whole "InsSys.tql" image of this database: controller type 10 with
// run/stop and a remap of kRemappedCode to MOV (0x0031); type 11 without ALT
// (0x002F).
inline std::vector<std::uint8_t> BuildImage()
{
    // The override lists stand in the order element overrides, excluded codes, remap pairs, so an
    // entry in the wrong braces changes its meaning.
    return BuildImage(kSeries, Elements(), Kinds(), Instructions(),
                      {{"TYPE10", kPlcType, 1, {{}, {}, {{kRemappedCode, 0x0031}}}},
                       {"TYPE11", 11, 0, {{}, {0x002F}, {}}}});
}

inline inssys::LoadResult Load(InsSys& sys, std::uint16_t plcType = kPlcType)
{
    // Built anew on each call, so loads share no image. It holds records for types 10 and 11 only.
    const std::vector<std::uint8_t> image = BuildImage();
    return sys.LoadImage(image, kSeries, plcType);
}

} // namespace testdb

} // namespace model
