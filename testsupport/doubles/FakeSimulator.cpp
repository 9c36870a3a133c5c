// A simulator library in front of a FakeDevice, for the monitor engine's
// tests: it keeps a copy of the program records, its data path and run
// state, serves requests from its memory after a short busy spell, saves its
// device data atomically in a format of its own, reports the lines it
// cannot run and keeps what the simulation panel asked of it (breakpoints,
// continue, single steps, error steps) with the current line the test sets. Built once with every export and once without SimStep.

#include "online/SimulatorApi.h"
#include "testsupport/FakeDevice.h"

namespace {
testsupport::FakeDevice& Device()
{
    return testsupport::FakeDevice::Instance();
}
} // namespace

extern "C" {

LADIX_SIM_EXPORT testsupport::FakeDeviceControl* FakeDeviceControl();
testsupport::FakeDeviceControl* FakeDeviceControl()
{
    return &Device();
}

void SimTransferM2(const std::uint8_t* records)
{
    Device().TakeRecords(records);
}

void SimSetDataPath(const char* path)
{
    Device().SetDataPath(path);
}

void SimSaveRes()
{
    Device().SaveData();
}

void SimLoadRes()
{
    Device().LoadData();
}

std::uint8_t SimGetPlcRunSta()
{
    return Device().RunState();
}

void SimPlcRun()
{
    Device().SetRunState(1);
}

void SimPlcStop()
{
    Device().SetRunState(0);
}

void SimSetBreak(int on, std::uint16_t line)
{
    Device().Break(on, line);
}

void SimContinue()
{
    Device().Continue();
}

#ifndef FAKE_SIM_WITHOUT_SIMSTEP
void SimStep()
{
    Device().Step();
}
#endif

std::uint16_t SimGetNowInsNo()
{
    return Device().NowLine();
}

void SimSetErrStep(std::uint16_t step)
{
    Device().ErrorStep(step);
}

void SimClose()
{
    Device().MarkClosed();
}

void SimComToPlc(int command, std::uint16_t address, std::uint8_t length, const std::uint8_t* data)
{
    Device().Request(command, address, length, data);
}

void SimSetCommStatus(std::uint8_t status)
{
    Device().SetStatus(status);
}

std::uint8_t SimGetCommStatus()
{
    return Device().Status();
}

const std::uint8_t* SimGetResDataFromPlc()
{
    return Device().ReplyData();
}

const std::uint16_t* SimGetDisableIns()
{
    return Device().UnsupportedLines();
}

} // extern "C"
