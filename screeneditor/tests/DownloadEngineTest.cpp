/*
 * Drives the download engine byte by byte and tick by tick, with neither a serial line nor a
 * timer. Start puts the first frame on a fake channel; a test answers the newest frame through a
 * scripted panel, and the following tick sends the next one. The engine goes from writing pages to
 * reading them back for comparison and ends with one burn frame, rewriting the tail of the log on
 * the way. A reply is built from the last frame sent, so a tick has to come between two answers.
 */
#include "screeneditor/DownloadEngine.h"

#include "platform/GbkText.h"
#include "screeneditor/tests/FakeChannel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vyra {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The engine logs in GBK while the literals here are UTF-8, so expected text is converted before
// it is compared or measured: the tail checks subtract byte lengths, and these differ between the
// two encodings.
std::string Gbk(const std::string& utf8)
{
    return platform::Utf8ToGbk(utf8).text;
}

using testing::FakeChannel;

// Sums the half-open range [from, to) modulo 256. An eight-byte acknowledgement is summed from 2
// to 6, which leaves out the two leading bytes, the checksum itself and the closing 0x03.
std::uint8_t Sum8(const Bytes& bytes, std::size_t from, std::size_t to)
{
    unsigned sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += bytes[i];
    return static_cast<std::uint8_t>(sum & 0xFF);
}

// A panel played by the test from the frames the engine queued, written from
// the wire layout rather than from the engine's code.
class ScriptedPanel {
public:
    // Echoes bytes 2 to 4 of the frame and adds the status, 0 for accepted. The checksum covers
    // whatever status is given, so Ack(frame, 2) is a well-formed refusal. A write of page 0 is
    // answered with 06 02 83 40 00 00 C3 03.
    Bytes Ack(const Bytes& frame, std::uint8_t status = 0) const
    {
        Bytes ack = {0x06, 0x02, frame[2], frame[3], frame[4], status, 0, 0x03};
        ack[6] = Sum8(ack, 2, 6);
        return ack;
    }

    // The reply has 5 header bytes, 128 data bytes, a checksum and a closing byte, 135 in all. A
    // page that was never written reads back as zeros.
    Bytes ReadBack(const Bytes& frame) const
    {
        const std::uint8_t page = frame[4];
        const auto it = pages.find(page);
        Bytes data = it != pages.end() ? it->second : Bytes(128, 0);
        // Built in one pass into reserved room: GCC 12's optimizer warns
        // falsely about growing a five-byte vector by insert.
        Bytes reply;
        reply.reserve(5 + data.size() + 2);
        for (const std::uint8_t b :
             {std::uint8_t{0x06}, std::uint8_t{0x02}, std::uint8_t{0x03}, std::uint8_t{0x80}, page})
            reply.push_back(b);
        reply.insert(reply.end(), data.begin(), data.end());
        // Just the low byte of the sum is sent, so starting at 259 equals starting at 3: page 1
        // full of zeros gives 260 & 0xFF = 4.
        unsigned sum = 259 + page;
        for (std::uint8_t b : data)
            sum += b;
        reply.push_back(static_cast<std::uint8_t>(sum & 0xFF));
        reply.push_back(0x03);
        return reply;
    }

    // The good reply to a frame, storing written pages.
    Bytes Answer(const Bytes& frame)
    {
        if (frame[2] == 0x83) {
            // Indexes 5 to 132 hold the page's 128 data bytes. ReadBack returns this copy later,
            // so the compare phase sees what the engine really sent.
            pages[frame[4]] = Bytes(frame.begin() + 5, frame.begin() + 133);
            return Ack(frame);
        }
        if (frame[2] == 0x03)
            return ReadBack(frame);
        return Ack(frame);
    }

    std::map<std::uint8_t, Bytes> pages;
};

class DownloadEngineTest : public ::testing::Test {
protected:
    // 16384 bytes are 128 pages of 128 bytes, all erased until FillImage overwrites the front.
    DownloadEngineTest() : image(16384, 0xFF), engine(channel, log) {}

    void FillImage(std::size_t length)
    {
        // Index 0 gets 5 and index 128 gets 1669 & 0xFF = 133, so neighbouring pages differ and a
        // mix-up of the two shows. The pattern repeats after 256 bytes: pages 0 and 2 of a longer
        // fill are alike.
        for (std::size_t i = 0; i < length; ++i)
            image[i] = static_cast<std::uint8_t>(i * 13 + 5);
    }

    void Feed(const Bytes& bytes)
    {
        for (std::uint8_t b : bytes)
            engine.OnByte(b);
    }

    // Answers the last frame well and lets the next tick send the next one.
    void AnswerAndTick()
    {
        Feed(panel.Answer(channel.writes.back()));
        engine.OnTick();
    }

    // Runs to the end with good replies; the number of frames sent.
    std::size_t RunToEnd()
    {
        // The bound stops a run that keeps sending without ever finishing. It must stay above the
        // longest good run, 129 writes, 129 read-backs and one burn, 259 frames.
        while (engine.Running() && channel.writes.size() < 1000)
            AnswerAndTick();
        return channel.writes.size();
    }

    Bytes image;
    std::string log;
    FakeChannel channel;
    // Bound to the channel and the log at construction, so it has to stay declared after both.
    CDownloadEngine engine;
    ScriptedPanel panel;
};

TEST_F(DownloadEngineTest, WritesComparesAndBurnsPagesZeroToN)
{
    FillImage(256); // L = 256: N = 2, pages 0, 1 and 2 go out
    engine.Start(image, 2, 3);
    EXPECT_EQ(channel.ports, std::vector<int>{3});
    EXPECT_TRUE(engine.Running());
    EXPECT_EQ(RunToEnd(), 7u);
    EXPECT_FALSE(engine.Running());

    std::vector<std::pair<int, int>> sent; // command, page byte
    for (const Bytes& f : channel.writes)
        sent.emplace_back(f[2], f[4]);
    // With N = 2 there are N + 1 = 3 writes and 3 read-backs, and the burn frame carries N + 1 in
    // the place of the page byte.
    const std::vector<std::pair<int, int>> expected = {{0x83, 0}, {0x83, 1}, {0x83, 2}, {0x03, 0},
                                                       {0x03, 1}, {0x03, 2}, {0x08, 3}};
    EXPECT_EQ(sent, expected);
    // Page 2 lies past the used length: it carries the image's erased bytes.
    EXPECT_EQ(Bytes(channel.writes[2].begin() + 5, channel.writes[2].begin() + 133), Bytes(128, 0xFF));
    EXPECT_EQ(Bytes(channel.writes[1].begin() + 5, channel.writes[1].begin() + 133),
              Bytes(image.begin() + 128, image.begin() + 256));
    // The burn frame: guard and checksum.
    const Bytes burn = {
        0x05,
        0x02,
        0x08,
        0xC1,
        0x03,
        0x5A,
        0xA5,
        0xC3,
        0x3C,
        0x0F,
        static_cast<std::uint8_t>((0x08 + 0xC1 + 3 + 0x5A + 0xA5 + 0xC3 + 0x3C + 0x0F) & 0xFF),
        0x03};
    // The eight bytes from 0x08 to 0x0F add up to 0x2D9, so the checksum byte is 0xD9.
    EXPECT_EQ(channel.writes.back(), burn);
    EXPECT_EQ(engine.Progress(), 1000);
    EXPECT_EQ(channel.shutdowns, 1);
    EXPECT_EQ(log,
              Gbk("开始下载画面数据,请等待...\r\n数据画面共有3页数据,下载完成!\r\n与上位机比较画面数据...\r\n"
                  "比较完成!\r\n校验画面数据成功,开始固化...\r\n画面数据固化成功!"));
}

TEST_F(DownloadEngineTest, FramesFollowTheWireLayout)
{
    // An erased page 0 written: checksum 0x43; the compare frame of page 5.
    engine.Start(image, 5, 1);
    const Bytes& first = channel.writes.front();
    ASSERT_EQ(first.size(), 135u);
    EXPECT_EQ(Bytes(first.begin(), first.begin() + 5), (Bytes{0x05, 0x02, 0x83, 0x40, 0x00}));
    // 0x83 + 0x40 + 0 is 0xC3, and 128 times 0xFF is 0x7F80; together 0x8043, of which the low
    // byte is sent.
    EXPECT_EQ(first[133], 0x43);
    EXPECT_EQ(first[134], 0x03);
    while (engine.CurrentPhase() == CDownloadEngine::Phase::kWrite)
        AnswerAndTick();
    // Leaving the write phase has already put the read-back request for page 0 in flight, so five
    // more rounds bring the one for page 5.
    for (int i = 0; i < 5; ++i)
        AnswerAndTick();
    EXPECT_EQ(channel.writes.back(), (Bytes{0x05, 0x02, 0x03, 0x80, 0x05, 0x88, 0x03}));
}

TEST_F(DownloadEngineTest, RunningLineShowsThePageInFlight)
{
    FillImage(300);
    // N = 3 is logged as 4 pages, and the pages are shown counted from 1 although the frames count
    // from 0. The running line has no line end, because the next page or the closing words replace
    // it in place.
    engine.Start(image, 3, 1);
    const std::string start = Gbk("开始下载画面数据,请等待...\r\n数据画面共有4页数据,正在下载第");
    EXPECT_EQ(log, start + "1" + Gbk("页..."));
    AnswerAndTick();
    EXPECT_EQ(log, start + "2" + Gbk("页..."));
    for (int i = 0; i < 3; ++i)
        AnswerAndTick();
    EXPECT_EQ(log,
              Gbk("开始下载画面数据,请等待...\r\n数据画面共有4页数据,下载完成!\r\n与上位机比较画面数据...\r\n"
                  "正在比较第1页..."));
    AnswerAndTick();
    const std::string running = Gbk("\r\n正在比较第2页...");
    EXPECT_EQ(log.substr(log.size() - running.size()), running);
}

TEST_F(DownloadEngineTest, SilentPanelGetsResendsAtTicksTenToHundredAndTimesOutAtTick101)
{
    engine.Start(image, 1, 2);
    std::vector<int> sentAt;
    for (int tick = 1; tick <= 101; ++tick) {
        const std::size_t before = channel.writes.size();
        engine.OnTick();
        if (channel.writes.size() != before)
            sentAt.push_back(tick);
        EXPECT_EQ(engine.Running(), tick < 101) << tick;
    }
    // Resends do not restart the count: it runs on from the first sending, tick 100 still resends
    // and tick 101 gives up.
    EXPECT_EQ(sentAt, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    for (const Bytes& f : channel.writes)
        EXPECT_EQ(f, channel.writes.front());
    EXPECT_EQ(channel.shutdowns, 1);
    EXPECT_EQ(log, Gbk("开始下载画面数据,请等待...\r\n数据画面共有2页数据,正在下载第1页...\r\n"
                       "通讯超时,下载停止!\r\n请检查后尝试重新下载。"));
    engine.OnTick();
    // One frame from Start and ten resends; a tick after the timeout adds none.
    EXPECT_EQ(channel.writes.size(), 11u);
}

TEST_F(DownloadEngineTest, CompleteReplyRestartsTheTickCount)
{
    engine.Start(image, 2, 1);
    for (int i = 0; i < 9; ++i)
        engine.OnTick();
    Feed(panel.Answer(channel.writes.back()));
    engine.OnTick(); // sends page 1 and starts counting afresh
    EXPECT_EQ(channel.writes.size(), 2u);
    EXPECT_EQ(engine.Ticks(), 0);
    // The nine silent ticks before the reply no longer count. Had they been kept, the first tick
    // here would already bring a resend.
    for (int i = 0; i < 9; ++i)
        engine.OnTick();
    EXPECT_EQ(channel.writes.size(), 2u);
    engine.OnTick();
    EXPECT_EQ(channel.writes.size(), 3u);
    EXPECT_EQ(channel.writes[2], channel.writes[1]);
}

TEST_F(DownloadEngineTest, FourthBadAcknowledgementOfADownloadEndsIt)
{
    FillImage(512);
    engine.Start(image, 4, 1);
    // Refuses the newest frame with a valid checksum, then ticks so that the same page goes out
    // again. The bad replies add up over the whole download: the good answers in between do not
    // reset the count.
    auto badThenTick = [&] {
        Feed(panel.Ack(channel.writes.back(), 2));
        engine.OnTick();
    };
    badThenTick(); // page 0, bad 1
    EXPECT_EQ(channel.writes.back()[4], 0);
    AnswerAndTick(); // page 0 good
    badThenTick();   // page 1, bad 2
    AnswerAndTick(); // page 1 good
    badThenTick();   // page 2, bad 3
    EXPECT_TRUE(engine.Running());
    EXPECT_EQ(channel.writes.back()[4], 2);
    EXPECT_EQ(engine.BadReplies(), 3);
    AnswerAndTick(); // page 2 good
    // A good acknowledgement whose checksum is off counts as bad as well.
    Bytes wrongSum = panel.Ack(channel.writes.back());
    wrongSum[6] ^= 0x01;
    // The fourth bad reply ends the download as its last byte arrives, without waiting for a tick.
    Feed(wrongSum);
    EXPECT_FALSE(engine.Running());
    EXPECT_EQ(engine.BadReplies(), 4);
    EXPECT_EQ(log.substr(log.size() - Gbk("\r\n下载错误!请重新尝试!").size()),
              Gbk("\r\n下载错误!请重新尝试!"));
}

TEST_F(DownloadEngineTest, AcknowledgementIsJudgedOnBytesTwoToSixOnly)
{
    engine.Start(image, 1, 1);
    // 0x10 + 0x20 + 0x30 + 0x00 = 0x60 matches byte 6, and the status in byte 5 is 0. That is
    // enough: neither the framing bytes nor the echoed command and page are compared with the
    // frame sent.
    Feed({0xEE, 0xEE, 0x10, 0x20, 0x30, 0x00, 0x60, 0xEE});
    engine.OnTick();
    EXPECT_EQ(engine.BadReplies(), 0);
    EXPECT_EQ(engine.CurrentPage(), 1);
}

TEST_F(DownloadEngineTest, StrayByteShiftsTheReplyAndItsLastByteIsDropped)
{
    engine.Start(image, 2, 1);
    // The engine takes the first eight bytes, 00 06 02 83 40 00 00 C3, as the reply. Byte 5 looks
    // like a good status, but bytes 2 to 5 add up to 0xC5 while byte 6 holds 0, so it is bad.
    Bytes shifted = {0x00};
    const Bytes ack = panel.Answer(channel.writes.back());
    shifted.insert(shifted.end(), ack.begin(), ack.end());
    Feed(shifted); // completes one byte early: judged bad; the 9th byte is dropped
    EXPECT_EQ(engine.BadReplies(), 1);
    EXPECT_EQ(engine.CurrentPage(), 0);
    engine.OnTick();
    EXPECT_EQ(channel.writes.size(), 2u);
    EXPECT_EQ(channel.writes[1], channel.writes[0]);
    AnswerAndTick();
    EXPECT_EQ(engine.CurrentPage(), 1);
}

TEST_F(DownloadEngineTest, ShortReplyWaitsForTheResend)
{
    engine.Start(image, 2, 1);
    Bytes ack = panel.Answer(channel.writes.back());
    ack.pop_back();
    Feed(ack);
    for (int i = 0; i < 9; ++i)
        engine.OnTick();
    EXPECT_EQ(engine.CurrentPage(), 0);
    engine.OnTick(); // the resend clears the seven bytes collected
    ASSERT_EQ(channel.writes.size(), 2u);
    AnswerAndTick();
    EXPECT_EQ(engine.CurrentPage(), 1);
    // An incomplete reply is never judged, so it costs a wait for the resend but does not use up
    // one of the tolerated bad replies.
    EXPECT_EQ(engine.BadReplies(), 0);
}

TEST_F(DownloadEngineTest, BadReadBackOrRefusedBurnEndsTheDownload)
{
    struct Case {
        const char* name;
        CDownloadEngine::Phase phase; // the phase whose reply is spoiled
        int spoiledByte;              // index in the reply, XORed with 1
        std::string tail;
    };
    // Index 40 is data byte 35 of a read-back, 133 its checksum, and 5 the status of the burn
    // acknowledgement. One bad reply is enough in these two phases, whereas the write phase
    // resends after the first three.
    const Case cases[] = {
        {"wrong data byte", CDownloadEngine::Phase::kCompare, 40, "\r\n比较画面数据错误!请重新尝试!"},
        {"wrong read-back checksum", CDownloadEngine::Phase::kCompare, 133,
         "\r\n比较画面数据错误!请重新尝试!"},
        {"refused burn", CDownloadEngine::Phase::kBurn, 5, "\r\n画面数据固化错误!请重新下载!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeChannel line;
        std::string text;
        CDownloadEngine run(line, text);
        ScriptedPanel board;
        FillImage(200);
        run.Start(image, 2, 1);
        // Stops with the first frame of the wanted phase sent and still unanswered, so the spoiled
        // reply below belongs to that phase.
        while (run.Running() && run.CurrentPhase() != c.phase) {
            for (std::uint8_t b : board.Answer(line.writes.back()))
                run.OnByte(b);
            run.OnTick();
        }
        Bytes reply = board.Answer(line.writes.back());
        reply[static_cast<std::size_t>(c.spoiledByte)] ^= 1;
        for (std::uint8_t b : reply)
            run.OnByte(b);
        EXPECT_FALSE(run.Running());
        EXPECT_EQ(line.shutdowns, 1);
        const std::string tail = Gbk(c.tail);
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    }
}

TEST_F(DownloadEngineTest, ProgressStepsAndMarks)
{
    struct Case {
        int pages;
        int step;
        std::vector<int> afterWrites; // progress after each good write acknowledgement
    };
    // The step is 450 / N in whole numbers: 450 / 4 = 112. N + 1 pages are written, and the last
    // one lands on the mark 450 instead of 5 * 112 = 560; with N = 1 the first page is there
    // already.
    const Case cases[] = {
        {4, 112, {112, 224, 336, 448, 450}},
        {1, 450, {450, 450}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        FakeChannel line;
        std::string text;
        CDownloadEngine run(line, text);
        ScriptedPanel board;
        run.Start(image, c.pages, 1);
        EXPECT_EQ(run.ProgressStep(), c.step);
        std::vector<int> seen;
        while (run.CurrentPhase() == CDownloadEngine::Phase::kWrite) {
            for (std::uint8_t b : board.Answer(line.writes.back()))
                run.OnByte(b);
            // Read between the reply and the tick, since progress moves when the reply is complete
            // and not when the next frame goes out.
            seen.push_back(run.Progress());
            run.OnTick();
        }
        EXPECT_EQ(seen, c.afterWrites);
        while (run.CurrentPhase() == CDownloadEngine::Phase::kCompare) {
            for (std::uint8_t b : board.Answer(line.writes.back()))
                run.OnByte(b);
            run.OnTick();
        }
        // Comparing ends at the mark 900; the burn frame is in flight and its good acknowledgement
        // brings the full 1000.
        EXPECT_EQ(run.Progress(), 900);
    }
}

TEST_F(DownloadEngineTest, FullImageSendsPage128AsErasedBytes)
{
    FillImage(16384);
    engine.Start(image, 128, 1);
    EXPECT_EQ(RunToEnd(), 129u * 2 + 1);
    // Page 128 would begin at offset 16384, just past the end of the image, so its bytes cannot
    // come from there and are sent as 0xFF.
    const Bytes& page128 = channel.writes[128];
    EXPECT_EQ(page128[4], 128);
    EXPECT_EQ(Bytes(page128.begin() + 5, page128.begin() + 133), Bytes(128, 0xFF));
    EXPECT_EQ(channel.writes.back()[4], 129);
    EXPECT_EQ(log.substr(log.size() - Gbk("\r\n画面数据固化成功!").size()), Gbk("\r\n画面数据固化成功!"));
}

TEST_F(DownloadEngineTest, PortThatDoesNotOpenEndsTheDownloadAtOnce)
{
    channel.openSucceeds = false;
    engine.Start(image, 1, 7);
    EXPECT_FALSE(engine.Running());
    EXPECT_TRUE(channel.writes.empty());
    // The running line is already in the log when the port is opened, so the failure is added
    // below it.
    EXPECT_EQ(log, Gbk("开始下载画面数据,请等待...\r\n数据画面共有2页数据,正在下载第1页...\r\n"
                       "无法打开下载端口COM7,下载停止!"));
    engine.OnTick();
    EXPECT_TRUE(channel.writes.empty());
}

TEST_F(DownloadEngineTest, NewDownloadStartsAfreshAndClosesAPortLeftOpen)
{
    engine.Start(image, 1, 1);
    engine.Start(image, 1, 2);
    // The second Start shuts the first port down before it opens the next one, so a port is not
    // left open behind a running download.
    EXPECT_EQ(channel.shutdowns, 1);
    EXPECT_EQ(channel.ports, (std::vector<int>{1, 2}));
    EXPECT_EQ(engine.CurrentPhase(), CDownloadEngine::Phase::kWrite);
    // One frame from the abandoned download, then two writes, two read-backs and the burn.
    EXPECT_EQ(RunToEnd(), 1u + 5u);
}

TEST_F(DownloadEngineTest, ArgumentsOutsideTheImageAreProgrammingErrors)
{
    // N may be 1 to 128. The last check also accepts std::out_of_range, which derives from
    // std::logic_error.
    EXPECT_THROW(engine.Start(image, 0, 1), std::out_of_range);
    EXPECT_THROW(engine.Start(image, 129, 1), std::out_of_range);
    const Bytes small(100, 0);
    EXPECT_THROW(engine.Start(small, 1, 1), std::logic_error);
}

} // namespace
} // namespace vyra
