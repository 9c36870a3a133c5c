#include "online/CommProgress.h"

#include "model/LadixDoc.h"
#include "model/ProgramImageLayout.h"
#include "online/CommProgressTexts.h"
#include "online/VerifyCompare.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "seriallink/LinkConstants.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace online {

namespace image = model::image;
namespace status = seriallink::status;

namespace {

bool IsKnownCapacity(std::uint16_t capacity)
{
    return capacity == 2000 || capacity == 4000 || capacity == 8000 || capacity == 16000;
}

} // namespace

CommProgress::CommProgress(CommProgressUi& ui, TransferContext& context) : ui_(ui), context_(context)
{}

CommProgress::~CommProgress()
{
    link_.Release();
}

bool CommProgress::Start(Mode mode, std::uint16_t first, std::uint16_t last, bool verifyAfterWrite)
{
    if (mode != Mode::kRead && mode != Mode::kWriteAll && mode != Mode::kWriteRange && mode != Mode::kVerify)
        throw std::logic_error("unknown transfer mode");
    const model::CLadixDoc* doc = context_.ActiveDocument();
    if (mode != Mode::kRead && doc == nullptr)
        throw std::logic_error("only a read runs without an open project");
    if (mode == Mode::kWriteRange && (last < first || last >= doc->GetProgram().GetCapacity()))
        throw std::out_of_range("write range outside the program");
    mode_ = mode;
    first_ = first;
    last_ = last;
    verifyAfterWrite_ = verifyAfterWrite && (mode == Mode::kWriteAll || mode == Mode::kWriteRange);
    librarySeries_ = doc != nullptr ? doc->GetInsSys().GetSysCode() : context_.GetTransferDefaults().series;
    switchedSeries_ = false;
    stopForWrite_ = false;
    servoWait_ = false;
    ui_.SetStatusText(mode == Mode::kWriteAll ? texts::kWritingHead : texts::kReadingHead);
    if (!Bind(librarySeries_)) {
        ui_.ShowInfo(texts::kPortNotOpened);
        Close();
        return false;
    }
    if (mode == Mode::kWriteAll) {
        // The whole program goes without asking the controller first.
        capacity_ = doc->GetProgram().GetCapacity();
        first_ = 0;
        last_ = capacity_ - 1;
        StartWrite();
    } else {
        step_ = Step::kHead;
        link_.ReadM2HeadFromPlc();
    }
    // A write runs to its end; only its wait for the servo may be given up.
    if (mode == Mode::kWriteAll || mode == Mode::kWriteRange)
        ui_.EnableAbort(false);
    return true;
}

bool CommProgress::Poll()
{
    if (!IsRunning())
        return false;
    const std::uint8_t s = link_.GetCommStatus();
    // Read after the status: a stop taken before the write ended or failed
    // is seen here, before the end is handled.
    LogStopOnceTaken();
    if (servoWait_ && s != status::kServoCheck) {
        // The program goes now: from here the write runs to its end.
        servoWait_ = false;
        ui_.EnableAbort(false);
    }
    switch (s) {
    case status::kBusy:
        if (step_ == Step::kProgram || step_ == Step::kWrite)
            ShowProgress();
        break;
    case status::kControllerRun:
        if (step_ == Step::kWrite)
            OnControllerRunning();
        break;
    case status::kMakingPermanent:
        ui_.SetStatusText(texts::kMakingPermanent);
        break;
    case status::kServoCheck:
        ui_.SetStatusText(texts::kServoCheck);
        // An axis may coast for as long as it does, and nothing of the
        // program has been written yet: the user may give the write up.
        if (step_ == Step::kWrite && !servoWait_) {
            servoWait_ = true;
            ui_.EnableAbort(true);
        }
        break;
    case status::kNoAcknowledge:
    case status::kChecksumError:
    case status::kCommError:
        Fail(texts::kCommError);
        break;
    case status::kTimeout:
        Fail(texts::kCommTimeout);
        break;
    case status::kBadHead:
        Fail(texts::kReadFailed);
        break;
    case status::kDone:
        if (step_ == Step::kHead)
            OnHeadRead();
        else if (step_ == Step::kWrite)
            OnWritten();
        else
            OnProgramRead();
        break;
    default:
        break; // the steps of a sequence still under way
    }
    return IsRunning();
}

bool CommProgress::Abort()
{
    // The link may have left the servo wait since the last poll: once the
    // program goes, cutting it would leave part of it in the controller.
    if (step_ == Step::kWrite && link_.GetCommStatus() != status::kServoCheck)
        return false;
    if (IsRunning() || link_.IsBound())
        Close();
    return true;
}

void CommProgress::OnHeadRead()
{
    const std::uint8_t* raw = link_.GetM2Head();
    image::Head head;
    bool valid = false;
    if (raw != nullptr) {
        const std::span<const std::uint8_t> bytes(raw, image::kHeaderSize);
        platform::ByteReader in(bytes);
        valid = image::HasSignature(bytes) && head.Read(in) && IsKnownCapacity(head.capacity);
    }
    if (valid)
        OnValidHead(head.series, head.plcType, head.capacity);
    else
        OnBadHead();
}

void CommProgress::OnValidHead(std::uint16_t series, std::uint16_t plcType, std::uint16_t capacity)
{
    if (mode_ != Mode::kRead) {
        if (!CheckProjectHead(series, plcType, capacity))
            return;
        capacity_ = capacity;
        if (mode_ == Mode::kWriteRange)
            StartWrite();
        else
            StartProgramRead();
        ui_.SetStatusText(texts::kHeadRead);
        return;
    }
    if (series != librarySeries_) {
        // The controller is of another series: its own library reads it,
        // starting again with the head.
        if (switchedSeries_ || !Rebind(series)) {
            Fail(texts::kPortNotOpened);
            return;
        }
        switchedSeries_ = true;
        ui_.FocusAbort();
        step_ = Step::kHead;
        link_.ReadM2HeadFromPlc();
        return;
    }
    capacity_ = capacity;
    std::copy_n(link_.GetM2Head(), image::kHeaderSize, readHead_.begin());
    StartProgramRead();
    ui_.SetStatusText(texts::kHeadRead);
}

bool CommProgress::CheckProjectHead(std::uint16_t series, std::uint16_t plcType, std::uint16_t capacity)
{
    // Only a program of the same layout can be compared or written in part.
    const bool verify = mode_ == Mode::kVerify;
    const model::CLadixDoc* doc = context_.ActiveDocument();
    if (doc == nullptr || series != librarySeries_ || plcType != doc->GetInsSys().GetPlcType()) {
        Fail(verify ? texts::kVerifyTypeMismatch : texts::kRangeTypeMismatch);
        return false;
    }
    if (capacity != doc->GetProgram().GetCapacity()) {
        Fail(verify ? texts::kVerifyCapacityMismatch : texts::kRangeCapacityMismatch);
        return false;
    }
    return true;
}

void CommProgress::StartWrite()
{
    step_ = Step::kWrite;
    total_ = mode_ == Mode::kWriteAll ? capacity_ : static_cast<std::uint16_t>(last_ + 1);
    current_ = first_;
    ui_.SetProgressRange(first_, last_);
    ui_.SetProgressPosition(first_);
    const model::CLadixDoc* doc = context_.ActiveDocument();
    if (doc == nullptr)
        throw std::logic_error("a write goes out of the open project");
    const std::span<const std::uint8_t> image = doc->GetProjectImage();
    link_.WriteM2ToPlc(image.data(), image.data() + image::kHeaderSize, first_, last_,
                       doc->GetProgram().GetEncryptFlag());
}

void CommProgress::OnWritten()
{
    if (model::CLadixDoc* doc = context_.ActiveDocument()) {
        doc->LogPlcWrite(static_cast<std::uint16_t>(first_), static_cast<std::uint16_t>(last_));
    }
    if (verifyAfterWrite_) {
        // What was written is read back and compared, from the head on.
        mode_ = Mode::kVerify;
        step_ = Step::kHead;
        link_.ReadM2HeadFromPlc();
        return;
    }
    Close();
}

void CommProgress::OnControllerRunning()
{
    model::CLadixDoc* doc = context_.ActiveDocument();
    if (doc == nullptr || doc->GetInsSys().CanRunStop() == 0) {
        Fail(texts::kNoWriteWhileRunning);
        return;
    }
    if (!ui_.AskYesNo(texts::kAskStopForWrite)) {
        Close();
        return;
    }
    stopForWrite_ = true;
    // Asked again, the library stops the controller before it writes.
    StartWrite();
}

void CommProgress::LogStopOnceTaken()
{
    if (!stopForWrite_ || link_.GetPlcStopped() == 0)
        return;
    stopForWrite_ = false;
    if (model::CLadixDoc* doc = context_.ActiveDocument())
        doc->LogPlcStop();
}

void CommProgress::OnBadHead()
{
    if (mode_ != Mode::kRead) {
        Fail(texts::kBadHead);
        return;
    }
    if (!ui_.AskYesNo(texts::kBadHeadForceRead)) {
        Close();
        return;
    }
    // Forced: the program is read as the default controller's of the
    // settings, with a head the library is given to work with.
    const TransferDefaults defaults = context_.GetTransferDefaults();
    if (defaults.series != librarySeries_) {
        librarySeries_ = defaults.series;
        link_.Release();
        if (!Bind(librarySeries_)) {
            Fail(texts::kPortNotOpened);
            return;
        }
        link_.SetM2Head();
    }
    std::uint8_t* buffer = link_.GetM2Head();
    if (buffer == nullptr) {
        link_.SetM2Head();
        buffer = link_.GetM2Head();
    }
    if (buffer == nullptr) {
        Fail(texts::kPortNotOpened);
        return;
    }
    image::Head head;
    head.series = defaults.series;
    head.plcType = defaults.plcType;
    head.capacity = defaults.capacity;
    platform::ByteWriter out(std::span<std::uint8_t>(buffer, image::kHeaderSize));
    head.Write(out);
    capacity_ = defaults.capacity;
    std::copy_n(buffer, image::kHeaderSize, readHead_.begin());
    StartProgramRead();
    ui_.SetStatusText(texts::kHeadRead);
}

bool CommProgress::Rebind(std::uint16_t series)
{
    librarySeries_ = series;
    link_.Release();
    ui_.WaitMs(kRebindWaitMs);
    if (Bind(librarySeries_))
        return true;
    librarySeries_ = context_.GetTransferDefaults().series;
    return Bind(librarySeries_);
}

bool CommProgress::Bind(std::uint16_t series)
{
    return link_.Bind(series, context_.GetLinkPortSettings(), context_.GetCommTimeout());
}

void CommProgress::StartProgramRead()
{
    // A verify after a write reads back only the steps written.
    if (!verifyAfterWrite_) {
        first_ = 0;
        last_ = capacity_ - 1;
        total_ = capacity_;
    }
    verifyAfterWrite_ = false;
    current_ = first_;
    step_ = Step::kProgram;
    ui_.SetProgressRange(first_, last_);
    ui_.SetProgressPosition(first_);
    link_.ReadM2FromPlc(first_, last_);
}

void CommProgress::ShowProgress()
{
    current_ = link_.GetNowCommStep();
    char text[96];
    std::snprintf(text, sizeof text,
                  step_ == Step::kWrite    ? texts::kWriting
                  : mode_ == Mode::kVerify ? texts::kVerifying
                                           : texts::kReadingProgram,
                  static_cast<int>(current_), static_cast<int>(total_));
    ui_.SetStatusText(text);
    ui_.SetProgressPosition(current_);
}

void CommProgress::OnProgramRead()
{
    ShowProgress();
    ui_.EnableAbort(false);
    // The library counts the steps it read; never more records than the
    // range asked for are taken from its buffer.
    const std::uint8_t* records = link_.GetM2();
    const std::int32_t asked = last_ - first_ + 1;
    const std::int32_t n = records == nullptr ? 0 : std::clamp(current_ - first_, 0, asked);
    // Copied out before the library is released with its buffer.
    const std::vector<std::uint8_t> copy(records, records + static_cast<std::size_t>(n) * image::kRecordSize);
    Close();
    if (mode_ == Mode::kVerify) {
        CompareWithProject(copy);
        return;
    }
    LoadIntoProject(copy);
}

void CommProgress::LoadIntoProject(std::span<const std::uint8_t> records)
{
    model::CLadixDoc* doc = context_.ActiveDocument();
    if (doc != nullptr) {
        doc->SetModelReady(false);
        doc->GetProgram().FreeAllLines();
    } else {
        doc = context_.CreateDocument();
        if (doc == nullptr)
            return; // the framework told the user
    }
    const std::span<std::uint8_t> image = doc->GetProjectImage();
    if (records.size() > image.size() - image::kHeaderSize)
        throw std::logic_error("more records read than a project image holds");
    std::copy(readHead_.begin(), readHead_.end(), image.begin());
    // Records of an earlier project behind the ones read would be taken for
    // part of this program.
    std::fill(image.begin() + image::kHeaderSize, image.end(), 0xFF);
    std::copy(records.begin(), records.end(), image.begin() + image::kHeaderSize);
    if (doc->LoadProjectImage() == model::CLadixDoc::LoadResult::kFailed) {
        context_.DiscardDocument();
        ui_.ShowInfo(texts::kLoadReadProgramFailed);
        return;
    }
    context_.ShowLadderView();
    doc->RefreshInsListView(true);
    doc->RefreshLadderView(true);
    doc->SetModelReady(true);
}

void CommProgress::CompareWithProject(std::span<const std::uint8_t> records)
{
    model::CLadixDoc* doc = context_.ActiveDocument();
    if (doc == nullptr)
        return;
    const VerifyCompare compare(doc->GetProgram(), doc->GetConstMode(), records,
                                static_cast<std::uint16_t>(first_),
                                static_cast<std::uint16_t>(last_ - first_ + 1));
    if (compare.Differs())
        ui_.ShowVerifyReport(compare.Mismatches());
}

void CommProgress::Close()
{
    step_ = Step::kIdle;
    ui_.WaitMs(kCloseWaitMs);
    link_.ClosePort();
    ui_.WaitMs(kFreeWaitMs);
    link_.Release();
    ui_.CloseDialog();
}

void CommProgress::Fail(const char* text)
{
    Close();
    ui_.ShowInfo(text);
}

} // namespace online
