/*
 * Runs the work behind the compile and download dialog as two tick-driven stages. OnCompile
 * removes the old listing and arms OnCompileTick, which does one step per tick: errors lead to the
 * report and stop there, while an error-free check leads to the generated image and straight on to
 * OnStartDownload. From then on OnDownloadTick and PumpBytes feed the engine. Compiler and engine
 * write into the same log text. Port failure reports can come from the receive thread, so they are
 * kept behind reportLock_.
 */
#include "screeneditor/DownloadSession.h"

#include "platform/ProfileFile.h"

#include <filesystem>
#include <system_error>

namespace vyra {

namespace {

constexpr const char* kCompiling =
    "\xbf\xaa\xca\xbc\xb1\xe0\xd2\xeb\xb9\xa4\xb3\xcc...\r\n"; // 开始编译工程...\r\n
constexpr const char* kNoErrors =
    "\xc3\xbb\xd3\xd0\xbc\xec\xb2\xe9\xb3\xf6\xb4\xed\xce\xf3\xa1\xa3\r\n"; // 没有检查出错误。\r\n
constexpr const char* kGenerating = "\xd5\xfd\xd4\xda\xc9\xfa\xb3\xc9";     // 正在生成
constexpr const char* kFoundLead = "\xbc\xec\xb2\xe9\xb3\xf6";              // 检查出
constexpr const char* kFoundTail = "\xb4\xa6\xb4\xed\xce\xf3!\r\n";         // 处错误!\r\n

int ReadInt(const std::string& path, const VyraIniKeys::Key& key)
{
    return platform::ProfileReadInt(path, key.section, key.key, 0);
}

void Write(const std::string& path, const VyraIniKeys::Key& key, const std::string& value)
{
    platform::ProfileWriteString(path, key.section, key.key, value);
}

} // namespace

// The initializers rely on the member order: ownPort_ exists before channel_ refers to it, and
// compiler_ before engine_ takes its log. A channel passed in is not owned and must outlive the
// session.
CDownloadSession::CDownloadSession(CVyraDoc& doc, DownloadChannel* channel)
    : doc_(doc), ownPort_(channel == nullptr ? std::make_unique<CDownloadPort>() : nullptr),
      channel_(channel != nullptr ? *channel : *ownPort_), compiler_(doc), engine_(channel_, compiler_.log)
{
    if (ownPort_) {
        ownPort_->SetProgramFolder(doc.Folder());
        ownPort_->SetReportHook([this](const std::string& report) {
            std::function<void()> listener;
            {
                std::lock_guard guard(reportLock_);
                reports_.push_back(report);
                toShow_.Add(report);
                // The listener is copied under the lock but called after its release: reportLock_
                // is not recursive, so a listener that called TakeReportToShow directly would
                // otherwise deadlock.
                listener = reportListener_;
            }
            if (listener)
                listener();
        });
    }
}

CDownloadSession::~CDownloadSession()
{
    // The port's receive thread, and its shutdown itself, report into this
    // session's reports and listener.
    if (ownPort_)
        ownPort_->Shutdown();
}

std::vector<std::string> CDownloadSession::Reports() const
{
    std::lock_guard guard(reportLock_);
    return reports_;
}

std::optional<std::string> CDownloadSession::TakeReportToShow()
{
    std::lock_guard guard(reportLock_);
    return toShow_.TakeToShow();
}

void CDownloadSession::ReportClosed()
{
    std::lock_guard guard(reportLock_);
    toShow_.Closed();
}

void CDownloadSession::SetReportListener(std::function<void()> listener)
{
    std::lock_guard guard(reportLock_);
    reportListener_ = std::move(listener);
}

std::vector<StyleLibrary::Fault> CDownloadSession::Open()
{
    state_ = State::kDisplayRange;
    engine_.Reset();
    std::vector<StyleLibrary::Fault> unread = compiler_.LoadStyleSizes();
    const std::string path = SettingsPath();
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    const int port = exists ? ReadInt(path, VyraIniKeys::kCommPort) : 1;
    // A stored 3 selects entry 2, 0 or less falls back to entry 0 (COM1), and a port above 9, such
    // as 12, gives -1 because the box has no entry for it.
    selectedEntry_ = port < 1 ? 0 : (port <= kPortEntries ? port - 1 : -1);
    compiler_.useInternal = exists && ReadInt(path, VyraIniKeys::kSysLibUsed) != 0;
    internalIndex_ = exists ? ReadInt(path, VyraIniKeys::kSysLibIndex) : 0;
    compiler_.internal.Clear();
    return unread;
}

void CDownloadSession::SelectPort(int entry)
{
    selectedEntry_ = entry;
    Write(SettingsPath(), VyraIniKeys::kCommPort, std::to_string(entry + 1));
}

void CDownloadSession::ConfirmInternalLibrary(bool use, int row)
{
    compiler_.internal.Clear();
    internalIndex_ = row < 0 ? 0 : row;
    compiler_.useInternal = use;
    // The row is checked before the cast, since -1 would become a huge index.
    if (use && row >= 0)
        CInternalLibraryFile(doc_.LibraryPath(CInternalLibraryFile::kFileName))
            .LoadSelectedLibrary(static_cast<std::size_t>(row), compiler_.internal);
    Write(SettingsPath(), VyraIniKeys::kSysLibUsed, use ? "1" : "0");
    Write(SettingsPath(), VyraIniKeys::kSysLibIndex, std::to_string(internalIndex_));
}

bool CDownloadSession::OnCompile()
{
    const std::string listing = doc_.LibraryPath(kListingName);
    std::error_code error;
    if (std::filesystem::exists(listing, error) && !std::filesystem::remove(listing, error))
        return false;
    state_ = State::kDisplayRange;
    // Keeps the start button disabled until this compile has reached kGenerate, even if an earlier
    // one succeeded.
    compiled_ = false;
    compiler_.BeginCompile();
    compiler_.log = kCompiling;
    compileRunning_ = true;
    return true;
}

void CDownloadSession::OnCompileTick()
{
    if (!compileRunning_)
        return;
    switch (state_) {
    case State::kDisplayRange:
        compiler_.CheckDisplayRange();
        // Any error skips the remaining checks, so the count in the report covers only the stages
        // run so far.
        state_ = compiler_.errorCount != 0 ? State::kReport : State::kBitmaps;
        break;
    case State::kBitmaps:
        compiler_.CheckBitmapAddressing();
        state_ = compiler_.errorCount != 0 ? State::kReport : State::kParameters;
        break;
    case State::kParameters:
        compiler_.CheckParameters();
        state_ = State::kReport;
        break;
    case State::kReport:
        if (compiler_.errorCount == 0) {
            compiler_.log += kNoErrors;
            compiler_.log += std::string(kGenerating) + kListingName + "...\r\n";
            state_ = State::kGenerate;
        } else {
            compiler_.log += kFoundLead + (" " + std::to_string(compiler_.errorCount) + " ") + kFoundTail;
            compileRunning_ = false;
        }
        break;
    case State::kGenerate:
        listingFailed_ = !compiler_.Generate(doc_.LibraryPath(kListingName));
        compileRunning_ = false;
        compiled_ = true;
        OnStartDownload();
        break;
    }
}

void CDownloadSession::OnStartDownload()
{
    {
        // Only the download opens the port: its next failure is shown.
        std::lock_guard guard(reportLock_);
        toShow_.Opened();
    }
    // With no entry selected (-1) this asks for port 0, which CDownloadPort refuses; the engine
    // then logs the failure and ends.
    engine_.Start(compiler_.Image(), compiler_.PageCount(), selectedEntry_ + 1);
}

void CDownloadSession::OnDownloadTick()
{
    // Bytes go in before the tick, so a reply completed by them lets this same tick send the next
    // frame instead of waiting another 150 ms.
    PumpBytes();
    engine_.OnTick();
}

void CDownloadSession::PumpBytes()
{
    if (!ownPort_)
        return;
    // TakeBytes hands over a separate vector, so the loop stays valid even when a byte ends the
    // download and the engine shuts the port down midway.
    for (std::uint8_t byte : ownPort_->TakeBytes())
        engine_.OnByte(byte);
}

void CDownloadSession::Close()
{
    channel_.Shutdown();
}

} // namespace vyra
