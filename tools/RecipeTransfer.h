#pragma once
// One transfer of the project-linked recipe through the recipe link library,
// as a state machine the dialog polls every 100 ms: idle, then busy from
// Start until Poll sees a final status. The transfer owns the data buffer
// the library writes or reads, so the buffer lives as long as the request.

#include "model/RecipeRecord.h"
#include "tools/RecipeLink.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tools {

enum class RecipeOperation : std::uint8_t {
    kWrite = 0,  // presets to the registers
    kRead = 1,   // registers to the current values
    kImport = 2, // the controller's running recipe into its recipe memory
    kExport = 3, // recipe memory to the running recipe
};

// What a poll found. Every value but kBusy ends the transfer.
enum class TransferOutcome : std::uint8_t {
    kBusy,
    kDone,
    kBlocked,        // no acknowledge, checksum or line error
    kNoConnection,   // time-out
    kWrongModel,     // the controller refused the kind of request
    kMustBeStopped,  // controller in RUN
    kBadRecipeIndex, // the controller has no recipe of that index
};

// The status byte's meaning; 255 and every value not listed keep polling.
TransferOutcome OutcomeOfStatus(std::uint8_t status);
// The message of a failed outcome (GBK); empty for kBusy and kDone.
const char* TextOfOutcome(TransferOutcome outcome);

class RecipeTransfer {
public:
    bool IsBusy() const { return busy_; }
    RecipeOperation Operation() const { return operation_; }
    std::uint8_t Percent() const { return percent_; }
    // The data of the last write or read (the read's data once it is done).
    std::span<const std::uint8_t> Buffer() const { return buffer_; }

    // Starts the operation for `recipe` (the project-linked one); a data
    // write sends `bytes`, a data read takes `byteCount` bytes. Starting
    // while busy is a programming error (std::logic_error).
    void Start(RecipeLink& link, RecipeOperation operation, const model::RecipeRecord& recipe,
               std::uint16_t byteCount, std::vector<std::uint8_t> bytes = {});
    // Reads the status and the percentage; any outcome but kBusy ends the
    // transfer. Idle: kBusy is never returned, a programming error instead.
    TransferOutcome Poll();

private:
    RecipeLink* link_ = nullptr;
    RecipeOperation operation_ = RecipeOperation::kWrite;
    std::vector<std::uint8_t> buffer_;
    std::uint8_t percent_ = 1;
    bool busy_ = false;
};

} // namespace tools
