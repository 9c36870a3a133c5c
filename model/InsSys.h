#pragma once
// The instruction-system database of one project: for one series and one
// controller type of that series, the element (device) types, the operand
// kinds and the instruction definitions read from "InsSys.tql", plus the
// controller type's own settings (run/stop, encryption, overrides, remap).
//
// Every table index (element-type, operand-kind and instruction index) is a
// position in the loaded tables; codes are what files and program records
// store. Lookups return 0xFFFF (indexes and codes) or 0xFF (small attributes)
// for "none". Texts are GBK bytes as stored in the file.

#include "model/None.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace model {

struct InsLine;
struct InsOperand;

namespace inssys {

// Result of InsSys::Load, LoadFile, LoadImage and ReadSeriesElemTypes.
enum class LoadResult : int {
    kLoaded = 0,
    kBadFile = 1,   // cannot be opened, another signature, or damaged
    kNoSeries = 2,  // no series with that code
    kNoPlcType = 3, // no controller type with that code
};

// Result of InsSys::ParseOperandText.
namespace OperandResult {
inline constexpr std::uint8_t kParsed = 10;
// Empty text, a blank inside, or no element type applies at some position
// before any digits were read.
inline constexpr std::uint8_t kNotOperand = 11;
// Digits were read for some element of the text but an element failed.
inline constexpr std::uint8_t kBadNumber = 12;
} // namespace OperandResult

// Result of InsSys::ParseInsLine.
namespace LineResult {
inline constexpr std::uint8_t kParsed = 0;
// Not an instruction line: unknown mnemonic, a device alone, a label with
// more after it (the input dialogs then open the instruction help).
inline constexpr std::uint8_t kNotLine = 1;
// An operand text is not an operand, no definition takes these operands, or
// more than five operands.
inline constexpr std::uint8_t kBadOperand = 2;
// A number that its element type does not accept.
inline constexpr std::uint8_t kBadNumber = 3;
// The end-of-program instruction (parsed; the editors refuse to place it).
inline constexpr std::uint8_t kEnd = 4;
} // namespace LineResult

// Table limits of the in-memory database (and of the file it is read from).
inline constexpr std::size_t kMaxElemTypes = 128;
inline constexpr std::size_t kMaxOpKinds = 256;
inline constexpr std::size_t kMaxInstructions = 512;
inline constexpr std::size_t kMaxRemapPairs = 32;
inline constexpr std::size_t kMaxOpElems = 5;       // elements of one operand kind
inline constexpr std::size_t kMaxOperands = 5;      // operands of one instruction
inline constexpr std::size_t kMaxAlternatives = 64; // operand kinds per position
inline constexpr std::size_t kOverrideAreaSize = 256;
inline constexpr std::size_t kStandardSlotCount = 23;

// Width class of element types and operand kinds; also the address step of
// GetDeviceAddress.
namespace Width {
inline constexpr std::uint8_t kBit = 0;
inline constexpr std::uint8_t kByte = 1;
inline constexpr std::uint8_t kWord = 2;
inline constexpr std::uint8_t kDWord = 3;

// Bytes one device of the width class takes in the controller's address
// space: bits share their byte, so a bit counts as one, as does a value
// outside the classes.
inline constexpr int Bytes(std::uint8_t width)
{
    switch (width) {
    case kWord:
        return 2;
    case kDWord:
        return 4;
    default:
        return 1;
    }
}
} // namespace Width

// Radix kind of an element type's device numbers.
namespace Radix {
inline constexpr std::uint8_t kBinary = 0;
inline constexpr std::uint8_t kOctal = 1;
inline constexpr std::uint8_t kDecimal = 2;
inline constexpr std::uint8_t kHex = 3;
} // namespace Radix

// Device type of an operand kind: the role the rest of the program gives it.
namespace DevType {
inline constexpr std::uint16_t kDecConst = 0;
inline constexpr std::uint16_t kHexConst = 1;
inline constexpr std::uint16_t kFamily2 = 2;
inline constexpr std::uint16_t kFamily3 = 3;
inline constexpr std::uint16_t kFamily4 = 4;
inline constexpr std::uint16_t kStatusRelay = 5; // number 0: run state
inline constexpr std::uint16_t kFamily6 = 6;
inline constexpr std::uint16_t kFamily7 = 7;   // data registers
inline constexpr std::uint16_t kStatusReg = 8; // number 10: scan time
inline constexpr std::uint16_t kTimerGroup = 9;
inline constexpr std::uint16_t kTimerContact = 10;
inline constexpr std::uint16_t kTimerValue = 11; // monitored through type 10
inline constexpr std::uint16_t kCounterGroup = 12;
inline constexpr std::uint16_t kCounterContact = 13;
inline constexpr std::uint16_t kCounterValue = 14; // monitored through type 13
inline constexpr std::uint16_t kIndexHigh = 15;
inline constexpr std::uint16_t kIndexLow = 16;
inline constexpr std::uint16_t kPointerLabel = 17;
inline constexpr std::uint16_t kInterruptLabel = 18;
inline constexpr std::uint16_t kNonDevice = 19;
inline constexpr std::uint16_t kUnmonitored20 = 20;
inline constexpr std::uint16_t kUnmonitored21 = 21;
inline constexpr std::uint16_t kUnmonitored22 = 22;
inline constexpr std::uint16_t kUnmonitored23 = 23;
inline constexpr std::uint16_t kFamily24 = 24;
} // namespace DevType

// Class code of an instruction definition: its role in the program logic.
namespace InsClass {
inline constexpr std::uint16_t kLoad = 0;
inline constexpr std::uint16_t kLoadInverse = 1;
inline constexpr std::uint16_t kLoadRising = 2;
inline constexpr std::uint16_t kLoadFalling = 3;
inline constexpr std::uint16_t kAnd = 4;
inline constexpr std::uint16_t kAndInverse = 5;
inline constexpr std::uint16_t kAndRising = 6;
inline constexpr std::uint16_t kAndFalling = 7;
inline constexpr std::uint16_t kOr = 8;
inline constexpr std::uint16_t kOrInverse = 9;
inline constexpr std::uint16_t kOrRising = 10;
inline constexpr std::uint16_t kOrFalling = 11;
inline constexpr std::uint16_t kAndBlock = 12;
inline constexpr std::uint16_t kOrBlock = 13;
inline constexpr std::uint16_t kCoil = 14;
inline constexpr std::uint16_t kBox15 = 15;
inline constexpr std::uint16_t kBox16 = 16;
inline constexpr std::uint16_t kBox17 = 17;
inline constexpr std::uint16_t kBox18 = 18;
inline constexpr std::uint16_t kMasterControl = 19;      // common series contact
inline constexpr std::uint16_t kMasterControlReset = 20; // its release
inline constexpr std::uint16_t kStackPush = 21;
inline constexpr std::uint16_t kStackRead = 22;
inline constexpr std::uint16_t kStackPop = 23;
inline constexpr std::uint16_t kInvert = 24;
inline constexpr std::uint16_t kNop = 25;
inline constexpr std::uint16_t kEnd = 26;
inline constexpr std::uint16_t kStepStart = 27;
inline constexpr std::uint16_t kStepEnd = 28;
inline constexpr std::uint16_t kMainEnd = 29;
inline constexpr std::uint16_t kPointerLabel = 30;
inline constexpr std::uint16_t kCall = 31;
inline constexpr std::uint16_t kJump = 32;
inline constexpr std::uint16_t kSubReturn = 33;
inline constexpr std::uint16_t kInterruptLabel = 34;
inline constexpr std::uint16_t kInterruptReturn = 35;
inline constexpr std::uint16_t kBox36 = 36;
inline constexpr std::uint16_t kBox37 = 37;
inline constexpr std::uint16_t kLoopStart = 38;
inline constexpr std::uint16_t kLoopEnd = 39;
inline constexpr std::uint16_t kCompareLoad = 40;
inline constexpr std::uint16_t kCompareAnd = 41;
inline constexpr std::uint16_t kCompareOr = 42;
inline constexpr std::uint16_t kBox43 = 43;
inline constexpr std::uint16_t kBox44 = 44;
inline constexpr std::uint16_t kBox45 = 45;
inline constexpr std::uint16_t kGeneric = 0xFFFF; // box output without a role
} // namespace InsClass

// Ladder element kind of an instruction.
namespace LadderKind {
inline constexpr std::uint8_t kLabel = 0;
inline constexpr std::uint8_t kContact = 1;
inline constexpr std::uint8_t kBreakContact = 2;
inline constexpr std::uint8_t kCoil = 5;
inline constexpr std::uint8_t kBox = 6;
inline constexpr std::uint8_t kRisingContact = 11;
inline constexpr std::uint8_t kFallingContact = 12;
inline constexpr std::uint8_t kInvert = 15;
inline constexpr std::uint8_t kNone = 255;
} // namespace LadderKind

// Ladder width of an instruction.
namespace LadderWidth {
inline constexpr std::uint8_t kNone = 0;
inline constexpr std::uint8_t kLabel = 1;
inline constexpr std::uint8_t kContactSide = 6;
inline constexpr std::uint8_t kOutput = 24;
} // namespace LadderWidth

// Ladder side: what the ladder shows of the instruction.
namespace LadderSide {
inline constexpr std::uint8_t kOperandsOnly = 0;
inline constexpr std::uint8_t kMnemonicCell = 1;
inline constexpr std::uint8_t kCompareBox = 2;
} // namespace LadderSide

// Connection kind: how the instruction joins the rung.
namespace ConnKind {
inline constexpr std::uint8_t kNone = 0;
inline constexpr std::uint8_t kLabel = 1;
inline constexpr std::uint8_t kLoad = 2;
inline constexpr std::uint8_t kSeries = 4;
inline constexpr std::uint8_t kParallel = 6;
inline constexpr std::uint8_t kOutput = 8;
inline constexpr std::uint8_t kBusOutput = 16; // must connect to the left bus
} // namespace ConnKind

} // namespace inssys

// One element type: a device prefix with its number range and address.
struct ElemType {
    std::string name; // upper case
    std::uint16_t code = 0;
    std::uint8_t width = 0; // inssys::Width
    std::uint8_t radix = 0; // inssys::Radix
    std::uint16_t base = 0; // controller address of number 0
    std::int32_t lowest = 0;
    std::int32_t highest = 0; // after the controller type's override
};

// One operand kind: a device or a combined form of up to five elements.
struct OperandKind {
    std::string elemText; // the element names joined
    std::string name;     // display name
    std::uint16_t code = 0;
    std::uint8_t width = 0;
    std::uint16_t devType = 0; // inssys::DevType
    std::uint8_t elemCount = 0;
    std::array<std::uint16_t, inssys::kMaxOpElems> elems{}; // element-type indexes
    std::array<std::int32_t, inssys::kMaxOpElems> lowest{};
    std::array<std::int32_t, inssys::kMaxOpElems> highest{};
};

// One instruction definition.
struct InsDef {
    std::string name; // mnemonic, upper case
    std::string description;
    std::uint16_t code = 0;
    std::uint16_t classCode = 0; // inssys::InsClass
    std::uint8_t steps = 0;
    std::uint8_t operandCount = 0;
    std::array<std::uint8_t, inssys::kMaxOperands> altCounts{};
    // Allowed operand-kind indexes per position; unused entries 0xFFFF.
    std::array<std::array<std::uint16_t, inssys::kMaxAlternatives>, inssys::kMaxOperands> opKinds{};
    std::array<std::uint8_t, inssys::kMaxOperands> operandFlags{}; // 1 = 32-bit use
    std::uint16_t paramLib = kNone;
    // Derived from the class code by InsSys::DeriveLadderAttrs.
    std::uint8_t ladderKind = 0;
    std::uint8_t ladderWidth = 0;
    std::uint8_t side = 0;
    std::uint8_t valid = 0;
    std::uint8_t connKind = 0;
};

struct RemapPair {
    std::uint16_t storedCode = 0;
    std::uint16_t databaseCode = 0;
};

class InsSys {
public:
    InsSys();
    virtual ~InsSys();
    InsSys(const InsSys&) = default;
    InsSys& operator=(const InsSys&) = default;
    InsSys(InsSys&&) = default;
    InsSys& operator=(InsSys&&) = default;

    // The folder "InsSys.tql" is read from; with a trailing separator or
    // without. Unset, Load reads it from the program folder.
    void SetProgramDir(const std::string& dir);
    const std::string& GetProgramDir() const { return programDir_; }

    // Loads series `sysCode`, controller type `plcType` from "InsSys.tql" in
    // the program folder; an inssys::LoadResult. On any failure the object is
    // left as it was.
    inssys::LoadResult Load(std::uint16_t sysCode, std::uint16_t plcType);
    inssys::LoadResult LoadFile(const std::string& path, std::uint16_t sysCode, std::uint16_t plcType);
    inssys::LoadResult LoadImage(std::span<const std::uint8_t> file, std::uint16_t sysCode,
                                 std::uint16_t plcType);

    // The element types of series `sysCode` as the file stores them (names as
    // stored, no controller type applied), for programs that need only the
    // device layout; the first block with that code is read. kLoaded, kBadFile
    // (not a database, or damaged) or kNoSeries; never kNoPlcType, as no
    // controller type is read. `out` is left as it was unless kLoaded.
    static inssys::LoadResult ReadSeriesElemTypes(std::span<const std::uint8_t> file, std::uint16_t sysCode,
                                                  std::vector<ElemType>& out);

    // Lookups: the first match from index 0, 0xFFFF when none. The code
    // lookup answers from a table built at load time.
    std::uint16_t FindInsByCode(std::uint16_t code) const;
    std::uint16_t FindInsByClass(std::uint16_t classCode) const;
    std::uint16_t FindOpKindByCode(std::uint16_t code) const;
    std::uint16_t FindElemByCode(std::uint16_t code) const;
    std::uint16_t FindOpKindByType(std::uint16_t devType, std::uint8_t elemCount) const;
    std::uint16_t FindOpKindByTypeWidth(std::uint16_t devType, std::uint8_t elemCount,
                                        std::uint8_t width) const;

    // Database code of the first remap pair whose stored code is `code`;
    // `code` itself when there is none.
    std::uint16_t RemapCode(std::uint16_t code) const;

    // Base address of the element plus the number scaled by the width class
    // (number / 8 for bits); 16-bit arithmetic, wrapping.
    std::uint16_t GetDeviceAddress(std::uint16_t elemIndex, std::uint16_t number) const;

    // 2, 8, 10, 16 for radix kinds 0..3, else 0.
    static std::uint8_t GetRadix(std::uint8_t radixKind);

    static void DeriveLadderAttrs(InsDef& def);
    std::string BuildOpKindElemText(const OperandKind& kind) const;

    // Controller type and series.
    std::uint16_t GetSysCode() const { return sysCode_; }
    std::uint16_t GetPlcType() const { return plcType_; }
    const std::string& GetSystemName() const { return sysName_; }
    const std::string& GetPlcTypeName() const { return plcTypeName_; }
    int CanRunStop() const { return runStop_; }
    int GetEncryptFlag() const { return encryptFlag_; }

    std::uint16_t GetElemCount() const { return static_cast<std::uint16_t>(elems_.size()); }
    std::uint16_t GetOpKindCount() const { return static_cast<std::uint16_t>(opKinds_.size()); }
    std::uint16_t GetInsCount() const { return static_cast<std::uint16_t>(ins_.size()); }

    // Element types; out of range: empty, 0xFFFF or 0xFF as noted.
    const std::string& GetElemName(std::uint16_t i) const;
    std::uint16_t GetElemCode(std::uint16_t i) const; // 0xFFFF
    std::uint8_t GetElemWidth(std::uint16_t i) const; // 0xFF
    std::uint8_t GetElemRadix(std::uint16_t i) const; // 0xFF
    std::uint16_t GetElemBase(std::uint16_t i) const; // 0xFFFF
    std::int32_t GetElemMin(std::uint16_t i) const;   // 0xFFFF
    std::int32_t GetElemMax(std::uint16_t i) const;   // 0xFFFF

    // Operand kinds; out of range (index, or element position not below the
    // element count): empty, 0xFFFF or 0xFF.
    const std::string& GetOpKindElemText(std::uint16_t k) const;
    const std::string& GetOpKindName(std::uint16_t k) const;
    std::uint16_t GetOpKindCode(std::uint16_t k) const;
    std::uint8_t GetOpKindWidth(std::uint16_t k) const;
    std::uint16_t GetOpKindDevType(std::uint16_t k) const;
    std::uint8_t GetOpKindElemCount(std::uint16_t k) const;
    std::uint16_t GetOpKindElem(std::uint16_t k, std::uint8_t e) const;
    std::int32_t GetOpKindMin(std::uint16_t k, std::uint8_t e) const;
    std::int32_t GetOpKindMax(std::uint16_t k, std::uint8_t e) const;

    // Instruction definitions. An index at or beyond the count, an operand
    // position beyond 4 or an alternative beyond 63 is a programming error
    // (std::out_of_range): lines and tables give only valid ones.
    const std::string& GetInsName(std::uint16_t n) const;
    const std::string& GetInsText2(std::uint16_t n) const;
    std::uint16_t GetInsDefCode(std::uint16_t n) const;
    std::uint16_t GetInsClass(std::uint16_t n) const;
    std::uint8_t GetInsSteps(std::uint16_t n) const;
    std::uint8_t GetInsOperandCount(std::uint16_t n) const;
    std::uint8_t GetInsOpKindCount(std::uint16_t n, std::uint8_t p) const;
    std::uint16_t GetInsOpKind(std::uint16_t n, std::uint8_t p, std::uint8_t a) const;
    std::uint8_t GetInsOperandFlag(std::uint16_t n, std::uint8_t p) const;
    std::uint16_t GetInsParamLib(std::uint16_t n) const;
    std::uint8_t GetInsElemKind(std::uint16_t n) const;
    std::uint8_t GetInsElemWidth(std::uint16_t n) const;
    std::uint8_t GetInsSide(std::uint16_t n) const;
    std::uint8_t GetInsValid(std::uint16_t n) const;
    std::uint8_t GetInsConnKind(std::uint16_t n) const;

    // Whole records, for readers that need several fields at once; null when
    // the index is out of range.
    const ElemType* GetElemType(std::uint16_t i) const;
    const OperandKind* GetOperandKind(std::uint16_t k) const;
    const InsDef* GetInsDef(std::uint16_t n) const;

    // Remap table of the controller type.
    std::uint8_t GetRemapCount() const { return static_cast<std::uint8_t>(remap_.size()); }

    // Standard operand-kind slots (operand-kind index, 0xFFFF when none).
    std::uint16_t GetDecConstOpKind() const { return slots_[0]; }
    std::uint16_t GetHexConstOpKind() const { return slots_[1]; }
    std::uint16_t GetDecConst32OpKind() const { return slots_[2]; }
    std::uint16_t GetHexConst32OpKind() const { return slots_[3]; }
    std::uint16_t GetOpKindType2() const { return slots_[4]; }
    std::uint16_t GetOpKindType3() const { return slots_[5]; }
    std::uint16_t GetOpKindType4() const { return slots_[6]; }
    std::uint16_t GetStatusRelayOpKind() const { return slots_[7]; }
    std::uint16_t GetOpKindType6() const { return slots_[8]; }
    std::uint16_t GetIndexHighOpKind() const { return slots_[9]; }
    std::uint16_t GetIndexLowOpKind() const { return slots_[10]; }
    std::uint16_t GetOpKindType7() const { return slots_[11]; }
    std::uint16_t GetStatusRegOpKind() const { return slots_[12]; }
    std::uint16_t GetOpKindType17() const { return slots_[13]; }
    std::uint16_t GetOpKindType18() const { return slots_[14]; }
    std::uint16_t GetOpKindType19() const { return slots_[15]; }
    std::uint16_t GetOpKindType12() const { return slots_[16]; }
    std::uint16_t GetOpKindType13() const { return slots_[17]; }
    std::uint16_t GetOpKindType14() const { return slots_[18]; }
    std::uint16_t GetOpKindType9() const { return slots_[19]; }
    std::uint16_t GetOpKindType10() const { return slots_[20]; }
    std::uint16_t GetOpKindType11() const { return slots_[21]; }
    std::uint16_t GetOpKindType24() const { return slots_[22]; }

    // Instruction lines (defined with the line parsers).
    // ParseOperandText: an inssys::OperandResult; on kNotOperand and
    // kBadNumber the element count says how many elements were accepted
    // first.
    std::uint8_t ParseOperandText(const std::string& text, InsOperand& out) const;
    // ParseInsLine: an inssys::LineResult. A failed parse leaves what was
    // filled before the failure; callers discard the line.
    std::uint8_t ParseInsLine(const std::string& text, InsLine& out, bool strict) const;
    std::uint16_t ParseDeviceText(const std::string& text, std::int32_t& number) const;
    static std::string FormatDeviceNumber(std::int32_t number, std::uint8_t width, std::uint8_t radixKind);
    std::string FormatDeviceByCode(std::uint16_t elemCode, std::uint16_t number) const;
    // The normalised line text: the mnemonic and a blank when the definition
    // is valid, then each operand text below the operand count and a blank.
    std::string BuildLineText(const InsLine& line) const;
    void ApplyConstMode(InsLine& line, int constMode) const;
    void SetCompareClass(std::uint16_t classCode, InsLine& line) const;

    // --- instruction lines: further parser entry points (InsSysParser.cpp) ---
    // The device-text parser with the choice the comment list needs: with
    // constantsAllowed set, constants, index registers and non-device
    // operands are taken as well; the two-argument form refuses them.
    std::uint16_t ParseDeviceText(const std::string& text, std::int32_t& number, bool constantsAllowed) const;
    // Moves one constant operand between the decimal and the hexadecimal
    // constant element (width class 2 or 3); the stored number stays.
    void SwitchConstRadix(InsOperand& operand, bool toHex, std::uint8_t width) const;
    // The operand text: each element's name followed by its number written
    // in the element's NumberForm. Its length, without building it.
    std::string GetOperandText(const InsOperand& operand) const;
    std::size_t GetOperandTextLength(const InsOperand& operand) const;
    // Name of an operand element (empty for an element the tables lack).
    const std::string& GetOperandElemName(const InsOperand& operand, int element) const;
    // --- end of instruction lines ---

    // --- lookup tables, built after every load (InsSysLookup.cpp) ---
    // The first element type of that name; 0xFFFF when none.
    std::uint16_t FindElemByName(std::string_view name) const;
    // The first element type named like element type e (what an operand
    // element stores); 0xFF beyond the count.
    std::uint8_t GetElemNameId(std::uint16_t e) const;
    // The same for element position e of operand kind k; 0xFF beyond the
    // counts.
    std::uint8_t GetOpKindElemNameId(std::uint16_t k, std::uint8_t e) const;
    // Name ids of the elements with a meaning of their own inside operand
    // fields: the decimal constant (also the digit count), the hexadecimal
    // constant and the two index registers; 0xFF when the database lacks
    // the standard kind.
    std::uint8_t GetDecConstNameId() const { return decConstName_; }
    std::uint8_t GetHexConstNameId() const { return hexConstName_; }
    std::uint8_t GetIndexHighNameId() const { return indexHighName_; }
    std::uint8_t GetIndexLowNameId() const { return indexLowName_; }
    // True for an element type named like one of the two constants.
    bool IsConstNamed(std::uint16_t e) const;
    // The device at a bit address (element types of width class 0) or at a
    // byte address (the other width classes), constants left out: the first
    // element type in table order whose range holds the address, with the
    // number there; 0xFFFF when none.
    std::uint16_t FindBitDevice(std::uint16_t address, std::int32_t& number) const;
    std::uint16_t FindWordDevice(std::uint16_t address, std::int32_t& number) const;

private:
    void FillStandardSlots();
    void BuildLookupTables();
    const InsDef& InsAt(std::uint16_t n) const;

    // Addresses one element type covers in program records.
    struct AddressRange {
        std::int64_t low = 0;
        std::int64_t high = 0;
        std::int64_t size = 1; // address step per number
        std::int32_t lowest = 0;
        std::uint16_t elem = kNone;
    };

    std::string programDir_;

    std::uint16_t sysCode_ = kNone;
    std::uint16_t plcType_ = kNone;
    std::string sysName_;
    std::string plcTypeName_;
    int runStop_ = 0;
    int encryptFlag_ = 0;

    std::vector<ElemType> elems_;      // at most kMaxElemTypes
    std::vector<OperandKind> opKinds_; // at most kMaxOpKinds
    std::vector<InsDef> ins_;          // at most kMaxInstructions
    std::vector<RemapPair> remap_;     // at most kMaxRemapPairs
    std::array<std::uint16_t, inssys::kStandardSlotCount> slots_{};

    // Lookup tables (BuildLookupTables).
    // Instruction code -> first instruction index, in pages of 256 codes:
    // the codes of a series fill a few pages of the 65536 possible ones, so
    // only those pages are made (a flat table would be 128 KiB to fill at
    // every load). codePage_ gives a code's page by its high byte, kNone for
    // a page with no code.
    using CodePage = std::array<std::uint16_t, 256>;
    std::array<std::uint16_t, 256> codePage_{};
    std::vector<CodePage> insByCode_;
    std::vector<std::uint8_t> elemNameIds_;
    std::vector<std::array<std::uint8_t, inssys::kMaxOpElems>> opKindNameIds_;
    std::vector<AddressRange> bitRanges_;
    std::vector<AddressRange> wordRanges_;
    std::uint8_t decConstName_ = kNoneByte;
    std::uint8_t hexConstName_ = kNoneByte;
    std::uint8_t indexHighName_ = kNoneByte;
    std::uint8_t indexLowName_ = kNoneByte;
};

} // namespace model
