// Stand-in for the outside network-link library "dll/Dtu.so": its one
// export answers whatever the test set, and the test can read back what it
// was asked. A test sets the answer by loading the same file (the same
// absolute path gives the same loaded library) and calling DtuDoubleSet.

#include <cstdint>

#define DTU_EXPORT extern "C" __attribute__((visibility("default")))

DTU_EXPORT int LinkDtuModule(std::uint32_t address, std::uint16_t port);
DTU_EXPORT void DtuDoubleSet(int result);
DTU_EXPORT int DtuDoubleCalls();
DTU_EXPORT std::uint32_t DtuDoubleAddress();
DTU_EXPORT std::uint16_t DtuDoublePort();

namespace {
int gResult = 0;
int gCalls = 0;
std::uint32_t gAddress = 0;
std::uint16_t gPort = 0;
} // namespace

DTU_EXPORT int LinkDtuModule(std::uint32_t address, std::uint16_t port)
{
    ++gCalls;
    gAddress = address;
    gPort = port;
    return gResult;
}

DTU_EXPORT void DtuDoubleSet(int result)
{
    gResult = result;
}

DTU_EXPORT int DtuDoubleCalls()
{
    return gCalls;
}

DTU_EXPORT std::uint32_t DtuDoubleAddress()
{
    return gAddress;
}

DTU_EXPORT std::uint16_t DtuDoublePort()
{
    return gPort;
}
