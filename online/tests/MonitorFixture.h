#pragma once
// What the monitor engine's tests stand on: a document over the small test
// database, an application whose program folder is a temporary folder whose
// dll/ holds the fake link and simulator libraries of the test doubles, a
// user interface that records its messages and keeps posted tasks until the
// test runs them, and the control of the fake library the engine bound.

#include "model/CommentTable.h"
#include "model/InsSys.h"
#include "model/UserPro.h"
#include "model/tests/TestInsSys.h"
#include "online/Monitor.h"
#include "platform/DynamicLibrary.h"
#include "testsupport/FakeDevice.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace online::testing {

inline const std::string kDoubles = std::string(LADIX_TEST_DOUBLES_DIR) + "/";

class FakeDocument final : public MonitorHost {
public:
    FakeDocument() : program(sys)
    {
        EXPECT_EQ(model::testdb::Load(sys), model::inssys::LoadResult::kLoaded);
        comments.Reset(&sys, &program);
    }
    // The database the build ships, of one series and controller type.
    FakeDocument(std::uint16_t series, std::uint16_t plcType) : program(sys)
    {
        sys.SetProgramDir(LADIX_PROGRAM_DIR);
        EXPECT_EQ(sys.Load(series, plcType), model::inssys::LoadResult::kLoaded);
        comments.Reset(&sys, &program);
    }

    const model::InsSys& GetInsSys() const override { return sys; }
    const model::CUserPro& GetUserPro() const override { return program; }
    const model::CCommentTable& GetCommentTable() const override { return comments; }
    bool IsSimulating() const override { return simulating.load(); }
    void SetSimulating(bool on) override { simulating = on; }
    void SetLadderRepaint() override { ++repaints; }
    void LadderStopMonitor() override
    {
        Log("LadderStopMonitor");
        StopList(model::MonitorEngine::kLadderList);
    }
    void UpdateCommandStates() override { Log("UpdateCommandStates"); }
    std::span<const std::uint8_t> EncodeProjectImage() override
    {
        image.assign(model::CUserPro::kImageSize, 0);
        if (!program.EncodeProgram(image)) {
            image.clear();
        }
        return image;
    }
    bool RefreshView(MonitorView view) override
    {
        Log(view == MonitorView::kDeviceMonitor ? "Refresh 1" : "Refresh 2");
        if (viewsPresent && refreshed) {
            refreshed(view);
        }
        return viewsPresent;
    }
    bool StopViewMonitor(MonitorView view) override
    {
        Log(view == MonitorView::kDeviceMonitor ? "StopMonitor 1" : "StopMonitor 2");
        if (!viewsPresent) {
            return false;
        }
        StopList(static_cast<std::uint8_t>(view));
        return true;
    }

    void LogDeviceValueChange(std::uint8_t widthCode, const std::string& deviceText,
                              const std::string& valueText) override
    {
        Log("LogValue " + std::to_string(widthCode) + " " + deviceText + " = " + valueText);
    }

    // The owners' stop: wait for the tick, deactivate, empty.
    void StopList(std::uint8_t list)
    {
        if (engine != nullptr) {
            engine->WaitTickIdle();
            engine->SetListActive(list, false);
            engine->ClearList(list);
        }
    }

    // Appends a program line parsed from its text.
    void AddLine(const std::string& text)
    {
        auto line = std::make_unique<model::InsLine>();
        ASSERT_EQ(sys.ParseInsLine(text, *line, true), 0) << text;
        std::vector<std::unique_ptr<model::InsLine>> lines;
        lines.push_back(std::move(line));
        ASSERT_TRUE(program.InsertLines(program.GetLineCount(), std::move(lines), false)) << text;
    }

    std::uint16_t Elem(std::uint16_t code) const { return sys.FindElemByCode(code); }

    std::vector<std::string> Calls() const
    {
        std::lock_guard lock(logLock);
        return calls;
    }

    model::InsSys sys;
    model::CUserPro program;
    model::CCommentTable comments;
    std::atomic<bool> simulating{false};
    std::atomic<int> repaints{0};
    bool viewsPresent = true;
    // The view a refresh reaches, when a test has one.
    std::function<void(MonitorView)> refreshed;
    CMonitor* engine = nullptr;
    std::vector<std::uint8_t> image;

private:
    void Log(std::string call)
    {
        std::lock_guard lock(logLock);
        calls.push_back(std::move(call));
    }
    mutable std::mutex logLock;
    std::vector<std::string> calls;
};

class FakeApp final : public MonitorApp {
public:
    std::string GetProgramFolder() const override { return folder; }
    LinkPortSettings GetLinkPortSettings() const override { return port; }
    std::int32_t GetCommTimeout() const override { return timeout; }

    std::string folder;
    LinkPortSettings port{3, 9600, 2, 7, 1};
    std::int32_t timeout = 10000;
};

class RecordingUi final : public MonitorUi {
public:
    bool HasMainWindow() const override { return mainWindow.load(); }
    void Post(std::function<void()> task) override
    {
        std::lock_guard lock(lock_);
        tasks_.push_back(std::move(task));
    }
    void ShowInfo(const std::string& text) override
    {
        std::lock_guard lock(lock_);
        messages_.push_back(text);
    }

    // Runs the posted tasks, as the user-interface thread's event loop does.
    int RunPosted()
    {
        int ran = 0;
        for (;;) {
            std::function<void()> task;
            {
                std::lock_guard lock(lock_);
                if (tasks_.empty()) {
                    return ran;
                }
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
            ++ran;
        }
    }
    std::size_t Pending() const
    {
        std::lock_guard lock(lock_);
        return tasks_.size();
    }
    std::vector<std::string> Messages() const
    {
        std::lock_guard lock(lock_);
        return messages_;
    }

    std::atomic<bool> mainWindow{true};

private:
    mutable std::mutex lock_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::string> messages_;
};

// A program folder of its own: dll/ links to the fake libraries of one
// test-doubles folder, relate/ is empty and writable.
class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& doubles = "fakelink")
    {
        namespace fs = std::filesystem;
        fs::create_directories(Path() + "dll");
        fs::create_directories(Path() + "relate");
        for (const auto& entry : fs::directory_iterator(kDoubles + doubles + "/dll")) {
            fs::create_symlink(entry.path(), Path() + "dll/" + entry.path().filename().string());
        }
    }
    std::string Path() const { return temp_.Path() + "/"; }

private:
    testsupport::TempFolder temp_;
};

// The control of the fake library at path, opened beside the engine's own
// handle (the same loaded object).
class FakeControl {
public:
    explicit FakeControl(const std::string& path)
    {
        if (library_.Load(path) == platform::DynamicLibrary::Result::Ok) {
            auto fn = library_.Function<testsupport::FakeDeviceControlFn>("FakeDeviceControl");
            device_ = fn != nullptr ? fn() : nullptr;
        }
    }
    testsupport::FakeDeviceControl* operator->() const { return device_; }
    explicit operator bool() const { return device_ != nullptr; }

private:
    platform::DynamicLibrary library_;
    testsupport::FakeDeviceControl* device_ = nullptr;
};

// An engine ticked by hand over the fake link, bound and with its port open.
class MonitorTest : public ::testing::Test {
protected:
    explicit MonitorTest(const std::string& doubles = "fakelink") : folder(doubles)
    {
        app.folder = folder.Path();
    }

    void SetUp() override
    {
        link = std::make_unique<FakeControl>(folder.Path() + "dll/Serlo11.so");
        ASSERT_TRUE(*link);
        (*link)->Reset();
        engine = std::make_unique<CMonitor>(doc, app, ui, CMonitor::TickSource::kManual);
        doc.engine = engine.get();
    }

    void TearDown() override
    {
        doc.engine = nullptr;
        engine.reset();
    }

    testsupport::FakeDeviceControl& Fake() { return *link->operator->(); }

    // Binds as an opened project does: the library, then the address-range
    // file of the series.
    void Bind()
    {
        engine->LoadLink();
        ASSERT_TRUE(engine->IsLinkLoaded());
        ASSERT_EQ(engine->GetLink()->InsSysSelect(doc.sys.GetSysCode()),
                  model::InsSysSelectResult::kSelected);
    }
    void BindAndOpen()
    {
        ASSERT_NO_FATAL_FAILURE(Bind());
        ASSERT_EQ(engine->OpenPort(app.timeout), 1);
    }

    // Ticks until the fake saw `requests` requests in all (bounded).
    void TickUntilRequests(std::size_t requests, int limit = 10000)
    {
        for (int i = 0; i < limit && Fake().RequestCount() < requests; ++i) {
            engine->OnTick();
        }
        ASSERT_GE(Fake().RequestCount(), requests);
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine->OnTick();
        }
    }

    std::uint16_t Elem(std::uint16_t code) const { return doc.Elem(code); }

    ProgramFolder folder;
    FakeDocument doc;
    FakeApp app;
    RecordingUi ui;
    std::unique_ptr<FakeControl> link;
    std::unique_ptr<CMonitor> engine;
};

} // namespace online::testing
