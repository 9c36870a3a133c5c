#pragma once
// The recipe engine of Serlo13: moves recipe data between the caller's
// buffer and the controller's data registers in chunks of at most 32 bytes,
// and tells the controller to load a stored recipe into its registers
// (import) or to store them as a recipe (export). Writes, imports and
// exports first read the run state and are refused in RUN (178). After an
// import or export command the controller needs time to settle: the
// percent climbs in a 250 ms phase of its own before the status turns 6.
//
// A byte count of 0, a missing buffer or a register block that runs past
// the end of the address space is refused at the export with status 0 and
// nothing sent. A time-out disarms the reply expectation, so a late reply is
// not taken for the next request's.

#include "seriallink/LinkEngine.h"

#include <atomic>
#include <cstdint>
#include <span>

namespace seriallink {

class CRecipeLinkDlg : public CLinkEngine {
public:
    enum class Operation : std::uint8_t {
        kWrite = 0,
        kRead = 1,
        kImport = 2,
        kExport = 3,
        kIdle = 5
    };
    static constexpr int kSettleTimer = 3;
    static constexpr unsigned kSettleMs = 250;
    static constexpr unsigned kSettleTicks = 8;
    static constexpr std::uint8_t kSettleStep = 8;
    static constexpr unsigned kChunkBytes = 32;
    static constexpr unsigned kResends = 3;
    // Recipes the controller keeps.
    static constexpr std::uint16_t kRecipeCount = 2;

    CRecipeLinkDlg(LinkChannel& channel, LinkTimers& timers);

    void WriteRecipeData(const std::uint8_t* data, std::uint16_t firstRegister, std::uint16_t byteCount);
    void ReadRecipeData(std::uint8_t* data, std::uint16_t firstRegister, std::uint16_t byteCount);
    void ImportRecipe(std::uint16_t index);
    void ExportRecipe(std::uint16_t index);
    // Safe from any thread.
    std::uint8_t GetCommPercent() const { return percent_.load(std::memory_order_acquire); }

    Operation CurrentOperation() const { return operation_; }

protected:
    void HandleReply() override;
    void OnRequestTimeout() override;
    void OnLibraryTimer(int id) override;

private:
    bool StartData(Operation op, std::uint16_t firstRegister, std::uint16_t byteCount);
    void StartCommand(Operation op, std::uint16_t index);
    void Start(Operation op);
    void Refuse(std::uint8_t status);
    std::vector<std::uint8_t> BuildFrame();
    void HandleRunState(std::span<const std::uint8_t> reply);
    void HandleChunk(std::span<const std::uint8_t> reply);
    void HandleCommand(bool acknowledged);
    void ChunkDone(unsigned bytes);
    void Advance(std::uint8_t subStep);
    void Finish(std::uint8_t status);
    void ResendOrFinish(std::uint8_t status);
    void Settle();
    void SetPercent(unsigned percent)
    {
        percent_.store(static_cast<std::uint8_t>(percent), std::memory_order_release);
    }

    Operation operation_ = Operation::kIdle;
    std::uint8_t subStep_ = 0;
    const std::uint8_t* writeData_ = nullptr;
    std::uint8_t* readData_ = nullptr;
    unsigned bytesDone_ = 0;
    std::uint16_t register_ = 0;
    std::uint16_t index_ = 0;
    unsigned byteCount_ = 0;
    std::atomic<std::uint8_t> percent_{0};
    unsigned chunk_ = 0;
    bool advanced_ = false;
    bool ended_ = false;
    unsigned resends_ = 0;
    unsigned settleTicks_ = 0;
    int expectLength_ = 0;
    std::uint8_t expectStart_ = 0;
};

} // namespace seriallink
