// Stand-in for the outside instruction-help library "dll/Halvo.so": it
// answers InsSysSelect and GetInsStrFormHalvo with what the test set through
// HalvoDoubleSet and keeps every call, which the test reads back through
// HalvoDoubleCalls. A test reaches these exports by loading the same file
// (the same absolute path gives the same loaded library). Built once with
// every export and once without GetInsStrFormHalvo.

#include <cstdint>
#include <string>

#define HALVO_EXPORT extern "C" __attribute__((visibility("default")))

HALVO_EXPORT void SetPath(const char* folder);
HALVO_EXPORT int InsSysSelect(std::uint16_t sysCode, std::uint16_t plcType);
HALVO_EXPORT void OpenHalvo(const char* text);
#ifndef HALVO_WITHOUT_GETINSSTR
HALVO_EXPORT const char* GetInsStrFormHalvo();
#endif
// Test-only: the answer of InsSysSelect and of GetInsStrFormHalvo (null
// answers null); clears the calls kept.
HALVO_EXPORT void HalvoDoubleSet(int selectResult, const char* answer);
// The calls since the last HalvoDoubleSet, one a line: "SetPath <folder>",
// "InsSysSelect <code> <type>", "OpenHalvo <text>", "GetInsStrFormHalvo".
HALVO_EXPORT const char* HalvoDoubleCalls();

namespace {
int gSelectResult = 1;
bool gNullAnswer = true;
std::string gAnswer;
std::string gCalls;

void Keep(const std::string& call)
{
    gCalls += call;
    gCalls += '\n';
}
} // namespace

HALVO_EXPORT void SetPath(const char* folder)
{
    Keep(std::string("SetPath ") + (folder != nullptr ? folder : "(null)"));
}

HALVO_EXPORT int InsSysSelect(std::uint16_t sysCode, std::uint16_t plcType)
{
    Keep("InsSysSelect " + std::to_string(sysCode) + " " + std::to_string(plcType));
    return gSelectResult;
}

HALVO_EXPORT void OpenHalvo(const char* text)
{
    Keep(std::string("OpenHalvo ") + (text != nullptr ? text : "(null)"));
}

#ifndef HALVO_WITHOUT_GETINSSTR
HALVO_EXPORT const char* GetInsStrFormHalvo()
{
    Keep("GetInsStrFormHalvo");
    return gNullAnswer ? nullptr : gAnswer.c_str();
}
#endif

HALVO_EXPORT void HalvoDoubleSet(int selectResult, const char* answer)
{
    gSelectResult = selectResult;
    gNullAnswer = answer == nullptr;
    gAnswer = answer != nullptr ? answer : "";
    gCalls.clear();
}

HALVO_EXPORT const char* HalvoDoubleCalls()
{
    return gCalls.c_str();
}
