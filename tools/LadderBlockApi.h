#pragma once
// The interface between Ladix and a ladder-block plug-in, the one header an
// outside plug-in compiles against. A plug-in is "dll/LadderBlock/<name>.so"
// below the program folder: plain `extern "C"` exports with fixed-width
// types, every other symbol hidden, built against Debian's wxWidgets 3.2,
// the one wx library the process shares with it.
//
// Memory behind a pointer a plug-in returns stays the plug-in's; Ladix reads
// it at once and keeps no pointer into it. Texts are GBK, NUL-terminated
// inside their fields; a text that fills its field without a NUL takes the
// whole field. Integers inside the blocks are little-endian.
//
// Exports (all required but DllPreTranslateKey):
//   uint32_t LadderBlockAbiVersion(void)            kLadderBlockAbiVersion, else the plug-in is refused
//   void SetParaUIRect(int32_t l, int32_t t, int32_t r, int32_t b)   page B's client area, before ShowParaUI
//   void ShowParaUI(wxWindow* page)                 the plug-in makes its parameter window a child of page
//   const uint8_t* GetFuncLadder(void)              the plug-in's 116-byte ladder settings record
//   void SetFuncLadder(const uint8_t* record)       Ladix's record (116 bytes) before generating
//   const char* GetFuncParaCheckInfo(void)          "" when the parameters are valid, else the message
//   uint32_t GetFuncParaBytes(void)                 size of the parameter block
//   const uint8_t* GetFuncPara(void)                the parameter block
//   void SetFuncPara(const uint8_t* block, uint32_t size)  a parameter block read from a settings file
//   const uint8_t* GetFuncLadder0(void)             line list for the insertion point, or null
//   const uint8_t* GetFuncLadder1(void)             line list for behind the main-program end, or null
//   const uint8_t* GetResComment(void)              device-comment list, never null
//   int32_t DllPreTranslateKey(int32_t keyCode, int32_t modifiers)   optional; each key-down in page B
//                                                   (wx key code, wx modifier bits); non-zero: handled
//
// Line list: u16 count, then count LadderBlockLine entries.
// Comment list: u16 count, then count LadderBlockComment entries.

#include <cstddef>
#include <cstdint>

class wxWindow;

// Our ABI 1 (high half) over wxWidgets 3.2 (low half).
inline constexpr std::uint32_t kLadderBlockAbiVersion = 0x00010302;

// One generated instruction line, 181 bytes.
struct LadderBlockLine {
    char instruction[40];
    char comment[140];
    std::uint8_t commentKind; // 1 block comment of the line, 2 output comment, other none
};
static_assert(sizeof(LadderBlockLine) == 181);

// One generated device comment, 48 bytes.
struct LadderBlockComment {
    char device[16];
    char comment[32];
};
static_assert(sizeof(LadderBlockComment) == 48);

// The ladder settings record, 116 bytes; every field sits at its natural
// alignment, so the struct has no padding.
struct LadderBlockRecord {
    std::uint8_t selection; // 0 execution ladder only, 1 configuration ladder only, 2 both
    std::uint8_t reserved1;
    std::uint16_t insertStep;
    std::uint8_t configContact; // 0 normally open, 1 normally closed, 2 rising, 3 falling edge
    char configTrigger[16];
    std::uint8_t reserved21[3];
    std::int32_t subroutineCall; // non-zero: the configuration ladder is a called subroutine
    std::uint16_t subroutineNumber;
    std::uint8_t execContact;
    char execTrigger[16];
    std::uint8_t reserved47;
    std::int32_t wordNeeded;
    std::int32_t bitNeeded;
    std::int32_t indexNeeded;
    std::uint16_t wordCount;
    char wordStart[16];
    std::uint16_t bitCount;
    char bitStart[16];
    std::uint16_t indexCount;
    char indexStart[16];
    std::uint8_t reserved114[2];
};
static_assert(sizeof(LadderBlockRecord) == 116);
static_assert(offsetof(LadderBlockRecord, subroutineCall) == 24);
static_assert(offsetof(LadderBlockRecord, execTrigger) == 31);
static_assert(offsetof(LadderBlockRecord, wordCount) == 60);
static_assert(offsetof(LadderBlockRecord, indexStart) == 98);

// The exports, declared for a plug-in to define (Ladix only looks them up).
extern "C" {
std::uint32_t LadderBlockAbiVersion();
void SetParaUIRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
void ShowParaUI(wxWindow* page);
const std::uint8_t* GetFuncLadder();
void SetFuncLadder(const std::uint8_t* record);
const char* GetFuncParaCheckInfo();
std::uint32_t GetFuncParaBytes();
const std::uint8_t* GetFuncPara();
void SetFuncPara(const std::uint8_t* block, std::uint32_t size);
const std::uint8_t* GetFuncLadder0();
const std::uint8_t* GetFuncLadder1();
const std::uint8_t* GetResComment();
std::int32_t DllPreTranslateKey(std::int32_t keyCode, std::int32_t modifiers);
}

// The exports' types, for looking them up.
extern "C" {
using LadderBlockAbiVersionFn = std::uint32_t (*)();
using SetParaUIRectFn = void (*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t);
using ShowParaUIFn = void (*)(wxWindow*);
using GetFuncLadderFn = const std::uint8_t* (*)();
using SetFuncLadderFn = void (*)(const std::uint8_t*);
using GetFuncParaCheckInfoFn = const char* (*)();
using GetFuncParaBytesFn = std::uint32_t (*)();
using GetFuncParaFn = const std::uint8_t* (*)();
using SetFuncParaFn = void (*)(const std::uint8_t*, std::uint32_t);
using GetFuncLadderListFn = const std::uint8_t* (*)();
using GetResCommentFn = const std::uint8_t* (*)();
using DllPreTranslateKeyFn = std::int32_t (*)(std::int32_t, std::int32_t);
}
