/*
 * Lets the dialog run without a serial port or a user. What a test sets and looks at on the link
 * is in a Script that both share. ComToPlc builds the reply from the script's words, GetCommStatus
 * then counts off the busy polls before it gives the status, and GetResDataFromPlc hands out the
 * bytes. The prompt takes its answers from the front of queues, and an empty queue means no or
 * cancel. The host starts no real timer, so a test has to call OnTimer itself.
 */
#pragma once
// Stand-ins for Grafel's tests: a general link whose statuses and replies the
// test scripts, a prompt that records what the user was told and answers as
// scripted, and a host that records timers and displays.

#include "curve/GeneralLink.h"
#include "curve/GrafelMain.h"
#include "curve/Prompt.h"
#include "platform/ByteOrder.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace curve::testing {

class FakeLink : public GeneralLink {
public:
    struct Request {
        std::int32_t command;
        std::uint16_t address;
        std::uint8_t length;
    };

    // Shared with the test after the link was handed over.
    struct Script {
        std::vector<std::string> calls;
        std::vector<Request> requests;
        int openResult = 1;
        model::InsSysSelectResult selectResult = model::InsSysSelectResult::kSelected;
        std::uint32_t timeout = 0;
        std::string path;
        std::uint8_t openedPort = 0;
        std::int32_t openedBaud = 0;
        // Status after each request; 2 answers with the data below.
        std::uint8_t replyStatus = 2;
        // Polls that read 255 before the status.
        int busyPolls = 0;
        // Register values the replies come from, by byte address / 2.
        std::vector<std::uint16_t> words = std::vector<std::uint16_t>(0x8000, 0);
    };

    // The script is shared, not copied: links made one after another from it add to the same call
    // list.
    explicit FakeLink(std::shared_ptr<Script> script) : s_(std::move(script)) {}

    void SetPath(const char* folder) override
    {
        s_->calls.push_back("SetPath");
        // Copied into a string, so the caller's buffer need not outlive the call.
        s_->path = folder;
    }
    int OpenUartPort(std::uint8_t port, std::int32_t baud, std::uint8_t, std::uint8_t, std::uint8_t) override
    {
        s_->calls.push_back("OpenUartPort");
        s_->openedPort = port;
        s_->openedBaud = baud;
        return s_->openResult;
    }
    void CloseUartPort() override { s_->calls.push_back("CloseUartPort"); }
    void SetTimeouts(std::uint32_t ms) override
    {
        s_->calls.push_back("SetTimeouts");
        s_->timeout = ms;
    }
    std::uint8_t GetCommStatus() override
    {
        // With busyPolls at 1, the first poll after a request reads 255 and the second reads the
        // scripted status.
        if (pollsLeft_ > 0) {
            --pollsLeft_;
            return 255;
        }
        return status_;
    }
    model::InsSysSelectResult InsSysSelect(std::uint16_t) override
    {
        s_->calls.push_back("InsSysSelect");
        return s_->selectResult;
    }
    void ComToPlc(std::int32_t command, std::uint16_t address, std::uint8_t length,
                  const std::uint8_t*) override
    {
        // Only the command, address and length are recorded; the data pointer is ignored.
        s_->requests.push_back({command, address, length});
        reply_.clear();
        // The length is in bytes, two to a register, so an odd last byte gets no data.
        for (unsigned i = 0; i < length / 2u; ++i) {
            // A byte address of 0x10C8 reads words[0x864]. The index wraps at the end of the list,
            // which must not be empty because its size is the divisor.
            const std::uint16_t w = s_->words.at((address / 2u + i) % s_->words.size());
            // The low byte goes first: 0xA864 is sent as 64 A8.
            const auto bytes = platform::U16LEBytes(w);
            reply_.insert(reply_.end(), bytes.begin(), bytes.end());
        }
        // Both values are taken from the script when the request is made, so a later change to the
        // script counts from the next request on.
        pollsLeft_ = s_->busyPolls;
        status_ = s_->replyStatus;
    }
    // Busy polls that are still left are not cleared and read 255 before this status is seen.
    void SetCommStatus(std::uint8_t status) override { status_ = status; }
    // The pointer is null when the last request asked for less than two bytes, and it is valid
    // only until the next ComToPlc.
    const std::uint8_t* GetResDataFromPlc() override { return reply_.empty() ? nullptr : reply_.data(); }

private:
    std::shared_ptr<Script> s_;
    std::vector<std::uint8_t> reply_;
    std::uint8_t status_ = 0;
    int pollsLeft_ = 0;
};

class ScriptedPrompt : public Prompt {
public:
    void Message(const std::string& text) override { messages.push_back(text); }
    bool Ask(const std::string& text) override
    {
        // The question is recorded even when no answer is queued, so a test can check what was
        // asked without scripting a reply.
        questions.push_back(text);
        if (answers.empty()) {
            return false;
        }
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> ChooseSaveFile(const std::string& defaultName, const std::string&) override
    {
        proposedNames.push_back(defaultName);
        return Next();
    }
    std::optional<std::string> ChooseOpenFile(const std::string&) override { return Next(); }
    std::optional<Rgb> ChooseColour(Rgb) override { return std::nullopt; }

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::string> proposedNames;
    std::deque<bool> answers;
    // Save and open choices share this queue in the order they are asked for. An entry of
    // std::nullopt plays a cancelled dialog.
    std::deque<std::optional<std::string>> files;

private:
    std::optional<std::string> Next()
    {
        if (files.empty()) {
            return std::nullopt;
        }
        auto f = files.front();
        files.pop_front();
        return f;
    }
};

class RecordingHost : public GrafelMain::Host {
public:
    void StartTimer(int id, int periodMs) override
    {
        started.push_back({id, periodMs});
        // The id is used directly as an index, so it must be 0, 1 or 2.
        running[static_cast<std::size_t>(id)] = true;
    }
    // Only the running flag is cleared; the entry in started stays as history.
    void StopTimer(int id) override { running[static_cast<std::size_t>(id)] = false; }
    void FocusEdit(GrafelMain::Edit edit) override { focused.push_back(edit); }
    void ShowDisplay(std::unique_ptr<CurveDisplay> display, const std::string& path) override
    {
        // The host takes ownership, so a display can be examined after the call. Its path has the
        // same index in displayPaths.
        displays.push_back(std::move(display));
        displayPaths.push_back(path);
    }
    void ControlsChanged() override { ++changes; }

    struct Started {
        int id;
        int period;
    };
    std::vector<Started> started;
    bool running[3] = {false, false, false};
    std::vector<GrafelMain::Edit> focused;
    std::vector<std::unique_ptr<CurveDisplay>> displays;
    std::vector<std::string> displayPaths;
    int changes = 0;
};

} // namespace curve::testing
