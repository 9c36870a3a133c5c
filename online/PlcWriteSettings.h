#pragma once
// The program write settings ("PLC写入设置") without the window: the whole
// program or a step range, verify after write, the encryption option; the
// range checks, the question when the range leaves out END, widening the
// range to whole instructions, and the write itself with the monitor's
// link released around it.
//
// Step texts are typed: a number past 65535 is past every capacity, it is
// never cut down to 16 bits.

#include "online/CommProgress.h"

#include <cstdint>
#include <optional>
#include <string>

namespace model {
class CLadixDoc;
}

namespace online {

// What the write settings use of the application: the verify setting (saved
// at once when changed), the range remembered while the program runs, the
// transfer dialog and the waits around the port.
class PlcWriteHost {
public:
    virtual ~PlcWriteHost() = default;

    virtual int GetVerify() const = 0;
    // Stores the setting and saves its group of the settings file.
    virtual void SaveVerify(int verify) = 0;
    virtual std::uint16_t GetRememberedFirst() const = 0;
    virtual std::uint16_t GetRememberedLast() const = 0;
    virtual void RememberRange(std::uint16_t first, std::uint16_t last) = 0;
    virtual void WaitMs(int ms) = 0;
    // The transfer dialog, modal, in the mode.
    virtual void RunTransfer(CommProgress::Mode mode, std::uint16_t first, std::uint16_t last,
                             bool verify) = 0;
    virtual void FocusMainWindow() = 0;
};

// What they use of their own window.
class PlcWriteUi {
public:
    enum class Field {
        kFirst,
        kLast,
    };

    virtual ~PlcWriteUi() = default;

    virtual void ShowInfo(const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& text) = 0;
    virtual void Focus(Field field, bool select) = 0;
    // The settings dialog closes before the transfer dialog opens.
    virtual void CloseDialog() = 0;
};

namespace WriteRangeResult {
inline constexpr std::uint8_t kOk = 0;
inline constexpr std::uint8_t kFirstBeyond = 1;     // "起始下载步数超出工程程序容量。"
inline constexpr std::uint8_t kLastBeyond = 2;      // "终止下载步数超出工程程序容量。"
inline constexpr std::uint8_t kLastBeforeFirst = 3; // "终止下载步数小于起始下载步数。"
} // namespace WriteRangeResult

class PlcWriteSettings {
public:
    static constexpr int kReleaseWaitMs = 150;

    struct Request {
        CommProgress::Mode mode = CommProgress::Mode::kWriteAll;
        std::uint16_t first = 0;
        std::uint16_t last = 0;
        bool verify = false;
    };

    PlcWriteSettings(model::CLadixDoc& doc, PlcWriteHost& host, PlcWriteUi& ui);

    // The fields the window shows and reads.
    int rangeChoice = 0; // 0 whole program, 1 step range
    std::string firstText;
    std::string lastText;
    bool verify = false;
    bool encrypt = false;
    // The instruction system offers program encryption.
    bool EncryptAvailable() const;

    // The verify box was clicked: a change is saved at once.
    void OnVerifyClicked(bool checked);
    // The step edits take digits only.
    static bool AcceptsStepText(const std::string& text);
    // The range of the texts against the capacity.
    static std::uint8_t CheckRange(const std::string& firstText, const std::string& lastText,
                                   std::uint16_t capacity, std::uint16_t& first, std::uint16_t& last);
    // The last step of the program (END's last step).
    std::uint16_t ProgramEnd() const;

    // "开始写入": the checks, then the dialog closes and the request is
    // returned; nothing when it stays open.
    std::optional<Request> Start();
    // Writes: the monitor stopped and its link released, the transfer, the
    // link bound again whatever the outcome.
    static void Execute(model::CLadixDoc& doc, PlcWriteHost& host, const Request& request);

private:
    model::CLadixDoc& doc_;
    PlcWriteHost& host_;
    PlcWriteUi& ui_;
};

} // namespace online
