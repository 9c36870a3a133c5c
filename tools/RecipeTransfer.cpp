/*
 * Runs one recipe request at a time over a link and turns the link's status bytes into outcomes
 * and their messages. Start records the request, prepares the buffer and hands the link a pointer
 * into it; Poll then asks the link for its state until OutcomeOfStatus gives something other than
 * kBusy. The link is kept by pointer between the two, so it must stay alive until the last Poll.
 */
#include "tools/RecipeTransfer.h"

#include "seriallink/LinkConstants.h"
#include "tools/RecipeTexts.h"

#include <stdexcept>

namespace tools {

namespace status = seriallink::status;

TransferOutcome OutcomeOfStatus(std::uint8_t value)
{
    switch (value) {
    case status::kDone:
        return TransferOutcome::kDone;
    case status::kNoAcknowledge:
    case status::kChecksumError:
    case status::kCommError:
        return TransferOutcome::kBlocked;
    case status::kTimeout:
        return TransferOutcome::kNoConnection;
    case status::kControllerRun:
        return TransferOutcome::kWrongModel;
    case status::kRecipeRun:
        return TransferOutcome::kMustBeStopped;
    case status::kRecipeIndex:
        return TransferOutcome::kBadRecipeIndex;
    default:
        return TransferOutcome::kBusy;
    }
}

const char* TextOfOutcome(TransferOutcome outcome)
{
    switch (outcome) {
    case TransferOutcome::kBlocked:
        return texts::kCommBlocked;
    case TransferOutcome::kNoConnection:
        return texts::kNoConnection;
    case TransferOutcome::kWrongModel:
        return texts::kWrongModel;
    case TransferOutcome::kMustBeStopped:
        return texts::kMustBeStopped;
    case TransferOutcome::kBadRecipeIndex:
        return texts::kBadRecipeIndex;
    default:
        return "";
    }
}

void RecipeTransfer::Start(RecipeLink& link, RecipeOperation operation, const model::RecipeRecord& recipe,
                           std::uint16_t byteCount, std::vector<std::uint8_t> bytes)
{
    // Refusing a second start also protects the buffer: replacing it during a request would pull
    // the memory from under the link.
    if (busy_)
        throw std::logic_error("a recipe transfer is already running");
    link_ = &link;
    operation_ = operation;
    percent_ = 1;
    busy_ = true;
    switch (operation) {
    case RecipeOperation::kWrite:
        if (bytes.size() != byteCount)
            throw std::logic_error("a recipe write needs its byte count of data");
        // The bytes move into the member first, so the pointer given to the link stays valid after
        // Start returns.
        buffer_ = std::move(bytes);
        link.WriteRecipeData(buffer_.data(), recipe.registerAddress, byteCount);
        break;
    case RecipeOperation::kRead:
        // The buffer gets its full size before its address is taken; later growth could move it.
        buffer_.assign(byteCount, 0);
        link.ReadRecipeData(buffer_.data(), recipe.registerAddress, byteCount);
        break;
    case RecipeOperation::kImport:
        // Import and export carry no data, so buffer_ keeps what the last write or read left
        // there.
        link.ImportRecipe(recipe.recipeIndex, recipe.registerAddress, byteCount);
        break;
    case RecipeOperation::kExport:
        link.ExportRecipe(recipe.recipeIndex, recipe.registerAddress, byteCount);
        break;
    }
}

TransferOutcome RecipeTransfer::Poll()
{
    if (!busy_)
        throw std::logic_error("no recipe transfer is running");
    const std::uint8_t value = link_->GetCommStatus();
    // The percentage is also read on the poll that ends the transfer, so Percent() shows the
    // link's last figure afterwards.
    percent_ = link_->GetCommPercent();
    const TransferOutcome outcome = OutcomeOfStatus(value);
    if (outcome != TransferOutcome::kBusy)
        busy_ = false;
    return outcome;
}

} // namespace tools
