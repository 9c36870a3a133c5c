/*
 * Runs the dialog's session from start-up through reading a block to saving and showing it. Start
 * loads the settings and leaves binding the link library to a timer tick; Read then checks the
 * block, opens the port and starts the reader, which OnTimer polls until it finishes or fails. The
 * control flags double as guards: Read, Save and View return at once when theirs is off. The
 * block's start, count and samples stay in members between the read and the save.
 */
#include "curve/GrafelMain.h"

#include "curve/CurveFile.h"
#include "curve/GrafelInput.h"
#include "curve/GrafelText.h"
#include "curve/TextFormat.h"

#include <chrono>
#include <thread>
#include <utility>

namespace curve {

namespace {

// The link library's own wait after closing its port, before it is freed.
constexpr std::chrono::milliseconds kCloseSettle{100};

std::string ReadingText(int reg)
{
    return FormatText(text::kReadingFormat, reg);
}

} // namespace

GrafelMain::GrafelMain(std::string rootFolder, Host& host, Prompt& prompt, LinkBinder binder, Clock clock)
    : root_(std::move(rootFolder)), host_(host), prompt_(prompt), binder_(std::move(binder)),
      clock_(std::move(clock))
{}

GrafelMain::~GrafelMain()
{
    // Close may already have run; it then finds no link and skips the port and the wait.
    Close();
}

void GrafelMain::Start()
{
    samples_.fill(0);
    controls_ = Controls{};
    controls_.status = text::kReady;
    controls_.save = false;
    const bool loaded = LoadSettings();
    controls_.startText = std::to_string(settings_.start);
    controls_.countText = std::to_string(settings_.count);
    controls_.radix = 0;
    controls_.width = 0;
    if (!loaded) {
        // bindPending_ is not set on this path, so no library is bound, and the cleared execute
        // flag keeps Read out.
        DisableLink();
        return;
    }
    bindPending_ = true;
    host_.StartTimer(kBindTimer, kBindPeriodMs);
    if (settings_.linkType == GrafelSettings::kLinkDtu) {
        // Done before any Read, which opens settings_.port. A failed link stores 255 here without
        // a message.
        settings_.port = dtu_.Link(root_, settings_.netAddress, settings_.netPort);
    }
    Changed();
}

bool GrafelMain::LoadSettings()
{
    settings_.Load(root_);
    // The D base lookup needs the series code, so the settings load first. Its result alone
    // decides whether start-up succeeds.
    return LoadDBase(root_, settings_.seriesCode, dBase_) == DBaseResult::kOk;
}

void GrafelMain::DisableLink()
{
    controls_.execute = false;
    // The host hears that execute is off before the message appears; the status text follows once
    // the message call returns.
    Changed();
    prompt_.Message(text::kLoadFailed);
    controls_.status = text::kCheckPaths;
    Changed();
}

bool GrafelMain::BindLinkLibrary()
{
    link_ = binder_ ? binder_(root_, settings_.seriesCode) : nullptr;
    if (!link_) {
        return false;
    }
    const std::string relate = root_ + "relate/";
    link_->SetPath(relate.c_str());
    // A refused series returns false but leaves link_ set. Callers therefore go by bound_, and
    // Close still releases the object.
    if (link_->InsSysSelect(settings_.seriesCode) != model::InsSysSelectResult::kSelected) {
        return false;
    }
    link_->SetTimeouts(settings_.timeout);
    return true;
}

void GrafelMain::OnTimer(int id)
{
    if (id == kBindTimer) {
        // Makes the repeating timer fire once. The flag check below also drops a tick that arrives
        // after Read has already bound the library.
        host_.StopTimer(kBindTimer);
        if (!bindPending_) {
            return;
        }
        bindPending_ = false;
        bound_ = BindLinkLibrary();
        if (!bound_) {
            DisableLink();
        }
        return;
    }
    if (id != kReadTimer) {
        return;
    }
    const BlockReader::State state = reader_.Poll();
    switch (state) {
    case BlockReader::State::kIdle:
    case BlockReader::State::kWaiting:
        return;
    case BlockReader::State::kNextChunk:
        controls_.status = ReadingText(reader_.CurrentRegister());
        Changed();
        return;
    case BlockReader::State::kDone:
        // Timer and port are finished with before the question below, so no tick polls the reader
        // while the user is deciding.
        host_.StopTimer(kReadTimer);
        link_->CloseUartPort();
        SetReading(false);
        // Must be set before Save is called below, because Save returns at once while this flag is
        // off.
        controls_.save = true;
        controls_.status = text::kReady;
        Changed();
        if (prompt_.Ask(text::kReadDone)) {
            Save();
        }
        return;
    case BlockReader::State::kNoAcknowledge:
    case BlockReader::State::kChecksumError:
    case BlockReader::State::kTimeout:
        host_.StopTimer(kReadTimer);
        link_->CloseUartPort();
        SetReading(false);
        // After a failed read, Save stays closed to whatever samples_ then holds.
        controls_.save = false;
        controls_.status = state == BlockReader::State::kNoAcknowledge   ? text::kCommError
                           : state == BlockReader::State::kChecksumError ? text::kChecksumError
                                                                         : text::kTimeoutError;
        Changed();
        return;
    }
}

bool GrafelMain::EditChanged(Edit edit, const std::string& text)
{
    if (!AcceptDigitsText(text)) {
        return false;
    }
    (edit == Edit::kStart ? controls_.startText : controls_.countText) = text;
    return true;
}

void GrafelMain::SetRadix(int radix)
{
    controls_.radix = radix;
}

void GrafelMain::SetWidth(int width)
{
    controls_.width = width;
}

void GrafelMain::SetReading(bool reading)
{
    controls_.execute = !reading;
    controls_.edits = !reading;
    controls_.view = !reading;
    if (reading) {
        // Ending a read does not turn save back on; OnTimer decides that from the outcome.
        controls_.save = false;
    }
}

void GrafelMain::Read()
{
    if (!controls_.execute || reader_.Running()) {
        return;
    }
    // The library is bound on the first tick after start-up; a read asked
    // for before that tick binds it at once.
    if (bindPending_) {
        // Takes the same path as the tick, so the timer is stopped and a failure is reported in
        // the same way.
        OnTimer(kBindTimer);
        if (!bound_) {
            return;
        }
    }
    if (!bound_) {
        return;
    }
    const std::uint64_t start = DigitsValue(controls_.startText);
    const std::uint64_t count = DigitsValue(controls_.countText);
    // Checked at full 64-bit size, before the casts below: 70000 cut to 16 bits would pass as
    // 4464.
    switch (CheckBlock(start, count)) {
    case BlockCheck::kOk:
        break;
    case BlockCheck::kBadStart:
        prompt_.Message(text::kBadStart);
        host_.FocusEdit(Edit::kStart);
        return;
    case BlockCheck::kBadCount:
        prompt_.Message(text::kBadCount);
        host_.FocusEdit(Edit::kCount);
        return;
    case BlockCheck::kBadRange:
        prompt_.Message(text::kBadRange);
        host_.FocusEdit(Edit::kCount);
        return;
    }
    blockStart_ = static_cast<std::uint16_t>(start);
    blockCount_ = static_cast<std::uint16_t>(count);
    settings_.start = blockStart_;
    settings_.count = blockCount_;
    // Kept for the next start; a settings file that cannot be written does
    // not stop the read.
    GrafelSettings::WriteCurveRange(root_, blockStart_, blockCount_);
    // 0 means the port did not open. The controls have not been switched to reading yet, so the
    // user can simply try again.
    if (link_->OpenUartPort(settings_.port, static_cast<std::int32_t>(settings_.baudRate), settings_.parity,
                            settings_.dataBits, settings_.stopBits) == 0) {
        prompt_.Message(text::kPortFailed);
        return;
    }
    SetReading(true);
    controls_.status = ReadingText(blockStart_);
    Changed();
    reader_.Start(*link_, dBase_, blockStart_, blockCount_, samples_);
    host_.StartTimer(kReadTimer, kReadPeriodMs);
}

void GrafelMain::Save()
{
    if (!controls_.save) {
        return;
    }
    const std::optional<std::string> chosen =
        prompt_.ChooseSaveFile(DefaultCurveFileName(clock_()), dataFilePath_);
    if (!chosen) {
        return;
    }
    // Kept even if the save fails, so the next chooser is given this path.
    dataFilePath_ = WithTxtExtension(*chosen);
    // The block sits at the front of samples_, not at its register number: for start 100 and count
    // 10, elements 0 to 9 hold D100 to D109. Radix and width are taken as they stand now, not as
    // they were during the read.
    const std::span<const std::uint16_t> block(samples_.data(), blockCount_);
    if (!CurveFile::Save(dataFilePath_, blockStart_, block, controls_.radix == 1, controls_.width == 1)) {
        prompt_.Message(text::kSaveFailed);
        return;
    }
    // A saved block cannot be saved again until another read completes; a failed save leaves the
    // flag on for a retry.
    controls_.save = false;
    Changed();
    if (prompt_.Ask(text::kSaved)) {
        ShowCurveFile(dataFilePath_);
    }
}

void GrafelMain::View()
{
    if (!controls_.view) {
        return;
    }
    const std::optional<std::string> chosen = prompt_.ChooseOpenFile(dataFilePath_);
    if (!chosen) {
        return;
    }
    // Remembered before the name check, so a refused file is still passed to the next chooser.
    dataFilePath_ = *chosen;
    if (!IsTxtFileName(dataFilePath_)) {
        prompt_.Message(text::kInvalidFile);
        return;
    }
    ShowCurveFile(dataFilePath_);
}

bool GrafelMain::ShowCurveFile(const std::string& path)
{
    auto display = std::make_unique<CurveDisplay>();
    switch (display->Load(path)) {
    case CurveFile::ReadResult::kOk:
        // Ownership of the display passes to the host. On the other results it is destroyed on
        // return, so its reason text is used before that.
        host_.ShowDisplay(std::move(display), path);
        return true;
    case CurveFile::ReadResult::kCannotOpen:
        prompt_.Message(display->File().Reason());
        return false;
    case CurveFile::ReadResult::kBadFormat:
        prompt_.Message(text::kFormatError);
        return false;
    }
    return false;
}

void GrafelMain::Close()
{
    // The reader was started on *link_, so it is replaced before the link is freed.
    reader_ = BlockReader{};
    if (link_) {
        link_->CloseUartPort();
        // Blocks the calling thread between closing the port and freeing the link, which must
        // happen in that order.
        std::this_thread::sleep_for(kCloseSettle);
        link_.reset();
    }
    bound_ = false;
    bindPending_ = false;
    dtu_.Release();
}

} // namespace curve
