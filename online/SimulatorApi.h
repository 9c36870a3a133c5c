#pragma once
// The exported interface of the outside simulator "dll/Qentor<series>.so":
// plain C functions with unmangled names, all 18 required. While a project
// runs on the simulator, the monitor engine sends its requests through the
// four counterparts of the link calls (SimComToPlc, SimSetCommStatus,
// SimGetCommStatus, SimGetResDataFromPlc) with the link's status codes.

#include <cstdint>

#define LADIX_SIM_EXPORT __attribute__((visibility("default")))

extern "C" {
// The program records (project image after its 32-byte head).
LADIX_SIM_EXPORT void SimTransferM2(const std::uint8_t* records);
// Full path of the simulator's device-data file.
LADIX_SIM_EXPORT void SimSetDataPath(const char* path);
LADIX_SIM_EXPORT void SimSaveRes();
LADIX_SIM_EXPORT void SimLoadRes();
// 0 stop, 1 run, 2 error, 3 break.
LADIX_SIM_EXPORT std::uint8_t SimGetPlcRunSta();
LADIX_SIM_EXPORT void SimPlcRun();
LADIX_SIM_EXPORT void SimPlcStop();
// (0, 0) clears the break line.
LADIX_SIM_EXPORT void SimSetBreak(int on, std::uint16_t line);
LADIX_SIM_EXPORT void SimContinue();
LADIX_SIM_EXPORT void SimStep();
// Instruction-list line of the current instruction.
LADIX_SIM_EXPORT std::uint16_t SimGetNowInsNo();
LADIX_SIM_EXPORT void SimSetErrStep(std::uint16_t step);
// Before the library is freed.
LADIX_SIM_EXPORT void SimClose();
LADIX_SIM_EXPORT void SimComToPlc(int command, std::uint16_t address, std::uint8_t length,
                                  const std::uint8_t* data);
LADIX_SIM_EXPORT void SimSetCommStatus(std::uint8_t status);
LADIX_SIM_EXPORT std::uint8_t SimGetCommStatus();
LADIX_SIM_EXPORT const std::uint8_t* SimGetResDataFromPlc();
// A count, then that many instruction-list lines the simulator cannot run.
LADIX_SIM_EXPORT const std::uint16_t* SimGetDisableIns();
}

namespace online::simapi {
using SimTransferM2Fn = void (*)(const std::uint8_t*);
using SimSetDataPathFn = void (*)(const char*);
using SimSaveResFn = void (*)();
using SimLoadResFn = void (*)();
using SimGetPlcRunStaFn = std::uint8_t (*)();
using SimPlcRunFn = void (*)();
using SimPlcStopFn = void (*)();
using SimSetBreakFn = void (*)(int, std::uint16_t);
using SimContinueFn = void (*)();
using SimStepFn = void (*)();
using SimGetNowInsNoFn = std::uint16_t (*)();
using SimSetErrStepFn = void (*)(std::uint16_t);
using SimCloseFn = void (*)();
using SimComToPlcFn = void (*)(int, std::uint16_t, std::uint8_t, const std::uint8_t*);
using SimSetCommStatusFn = void (*)(std::uint8_t);
using SimGetCommStatusFn = std::uint8_t (*)();
using SimGetResDataFromPlcFn = const std::uint8_t* (*)();
using SimGetDisableInsFn = const std::uint16_t* (*)();

// The bound entry points.
struct SimulatorExports {
    SimTransferM2Fn SimTransferM2 = nullptr;
    SimSetDataPathFn SimSetDataPath = nullptr;
    SimSaveResFn SimSaveRes = nullptr;
    SimLoadResFn SimLoadRes = nullptr;
    SimGetPlcRunStaFn SimGetPlcRunSta = nullptr;
    SimPlcRunFn SimPlcRun = nullptr;
    SimPlcStopFn SimPlcStop = nullptr;
    SimSetBreakFn SimSetBreak = nullptr;
    SimContinueFn SimContinue = nullptr;
    SimStepFn SimStep = nullptr;
    SimGetNowInsNoFn SimGetNowInsNo = nullptr;
    SimSetErrStepFn SimSetErrStep = nullptr;
    SimCloseFn SimClose = nullptr;
    SimComToPlcFn SimComToPlc = nullptr;
    SimSetCommStatusFn SimSetCommStatus = nullptr;
    SimGetCommStatusFn SimGetCommStatus = nullptr;
    SimGetResDataFromPlcFn SimGetResDataFromPlc = nullptr;
    SimGetDisableInsFn SimGetDisableIns = nullptr;
};
} // namespace online::simapi
