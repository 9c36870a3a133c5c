/*
 * Fills the dialog's fields from remembered settings, turns them into a checked write request, and
 * carries that request out. Start is the gate: it hands out a Request only after the range has
 * passed, the program has been encoded and the dialog has been told to close. Execute is static
 * and works from the Request alone, so it needs neither the fields nor the window.
 */
#include "online/PlcWriteSettings.h"

#include "model/InsSys.h"
#include "model/LadixDoc.h"
#include "model/MonitorEngine.h"
#include "online/OnlineTexts.h"

#include <algorithm>

namespace online {

namespace {

// Digits until the first other character; anything past 16 bits stays past
// them (the value is only compared).
long ReadStep(const std::string& text)
{
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        // The clamp keeps long input from overflowing a 32-bit long: 10000000 * 10 + 9 still fits.
        // "70000" stays 70000, so it fails against a 16-bit capacity instead of wrapping to 4464.
        value = std::min(value * 10 + (c - '0'), 10000000L);
    }
    return value;
}

} // namespace

PlcWriteSettings::PlcWriteSettings(model::CLadixDoc& doc, PlcWriteHost& host, PlcWriteUi& ui)
    : doc_(doc), host_(host), ui_(ui)
{
    firstText = std::to_string(host_.GetRememberedFirst());
    lastText = std::to_string(host_.GetRememberedLast());
    verify = host_.GetVerify() != 0;
    encrypt = doc_.GetProgram().GetEncryptFlag() != 0;
}

bool PlcWriteSettings::EncryptAvailable() const
{
    return doc_.GetInsSys().GetEncryptFlag() != 0;
}

void PlcWriteSettings::OnVerifyClicked(bool checked)
{
    verify = checked;
    // Saves only on a real change, so a repeated click event with the same state writes nothing.
    if ((host_.GetVerify() != 0) != checked) {
        host_.SaveVerify(checked ? 1 : 0);
    }
}

bool PlcWriteSettings::AcceptsStepText(const std::string& text)
{
    // An empty text passes too; CheckRange then reads it as step 0.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::uint8_t PlcWriteSettings::CheckRange(const std::string& firstText, const std::string& lastText,
                                          std::uint16_t capacity, std::uint16_t& first, std::uint16_t& last)
{
    const long f = ReadStep(firstText);
    const long l = ReadStep(lastText);
    // Steps count from 0, so with a capacity of 2000 step 1999 passes and 2000 is refused. The
    // first step is tested before the last, so it is the one reported when both are beyond.
    if (f >= capacity) {
        return WriteRangeResult::kFirstBeyond;
    }
    if (l >= capacity) {
        return WriteRangeResult::kLastBeyond;
    }
    if (l < f) {
        return WriteRangeResult::kLastBeforeFirst;
    }
    // The outputs are written only on success. Both values are below a 16-bit capacity here, so
    // the casts lose nothing.
    first = static_cast<std::uint16_t>(f);
    last = static_cast<std::uint16_t>(l);
    return WriteRangeResult::kOk;
}

std::uint16_t PlcWriteSettings::ProgramEnd() const
{
    const model::CUserPro& program = doc_.GetProgram();
    if (program.GetLineCount() == 0) {
        return 0;
    }
    const auto last = static_cast<std::uint16_t>(program.GetLineCount() - 1);
    // Counts at least one step: a lone line at step 0 with 0 steps would otherwise give -1, which
    // becomes 65535. A last line at step 120 with 3 steps ends at 122.
    const int steps = std::max<int>(program.GetLineSteps(last), 1);
    return static_cast<std::uint16_t>(program.GetLineStep(last) + steps - 1);
}

std::optional<PlcWriteSettings::Request> PlcWriteSettings::Start()
{
    model::CUserPro& program = doc_.GetProgram();
    Request request;
    request.verify = verify;
    // Any other choice leaves the request at its defaults, the whole-program mode with first and
    // last 0.
    if (rangeChoice == 1) {
        std::uint16_t first = 0;
        std::uint16_t last = 0;
        switch (CheckRange(firstText, lastText, program.GetCapacity(), first, last)) {
        case WriteRangeResult::kFirstBeyond:
            ui_.ShowInfo(texts::kFirstBeyondCapacity);
            ui_.Focus(PlcWriteUi::Field::kFirst, true);
            return std::nullopt;
        case WriteRangeResult::kLastBeyond:
            ui_.ShowInfo(texts::kLastBeyondCapacity);
            ui_.Focus(PlcWriteUi::Field::kLast, true);
            return std::nullopt;
        case WriteRangeResult::kLastBeforeFirst:
            ui_.ShowInfo(texts::kLastBeforeFirst);
            ui_.Focus(PlcWriteUi::Field::kLast, true);
            return std::nullopt;
        default:
            break;
        }
        // With the program ending at step 122, a last step of 121 asks and 122 does not. Answering
        // no keeps the dialog open on the last step.
        if (last < ProgramEnd() && !ui_.AskYesNo(texts::kAskRangeWithoutEnd)) {
            ui_.Focus(PlcWriteUi::Field::kLast, true);
            return std::nullopt;
        }
        // Remembered before the range is fitted to whole instructions, so the steps are kept as
        // typed, even if the encoding below is refused.
        host_.RememberRange(first, last);
        // A range starts and ends on whole instructions.
        std::uint16_t firstLine = 0;
        std::uint16_t lastLine = 0;
        program.StepRangeToLines(firstLine, lastLine, first, last);
        request.mode = CommProgress::Mode::kWriteRange;
        request.first = first;
        request.last = last;
    }
    if (!program.EncodeProgram(doc_.GetProjectImage())) {
        // A refused program is said so: a dialog that stayed open without a
        // word would look as if the button did nothing.
        ui_.ShowInfo(program.GetUsedSteps() > program.GetCapacity() ? texts::kCapacityBelowUsed
                                                                    : texts::kProgramNotEncodable);
        return std::nullopt;
    }
    // Reached only once the encoding succeeded; a refused start returns before the choice is
    // stored in the program.
    program.SetEncryptFlag(encrypt ? 1 : 0);
    ui_.CloseDialog();
    return request;
}

void PlcWriteSettings::Execute(model::CLadixDoc& doc, PlcWriteHost& host, const Request& request)
{
    model::MonitorEngine& monitor = doc.GetMonitor();
    monitor.StopAll();
    if (monitor.IsLinkLoaded()) {
        monitor.UnloadLink();
    }
    host.WaitMs(kReleaseWaitMs);
    host.RunTransfer(request.mode, request.first, request.last, request.verify);
    // Looked up again after the transfer instead of reusing doc, because the link belongs to
    // whichever document is active by then, and there may be none.
    if (model::CLadixDoc* active = model::GetActiveLadixDoc()) {
        active->GetMonitor().ReloadLink();
    }
    host.FocusMainWindow();
}

} // namespace online
