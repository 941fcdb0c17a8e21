/*
 * Tests how the device frames a master image for download, first on a bare pseudo-terminal and
 * then against the simulated bootloader. StartMasterImage checks the pages, sends the first frame
 * and keeps the page index and image CRC. Each later SendMasterFrame call sends the next frame of
 * the kind asked for. A 135-byte frame holds a marker byte, a kind, an end flag, a little-endian
 * word (the page address, or the image CRC on the end frame), 128 payload bytes and a CRC over the
 * first 133 bytes. On the bridge, each acknowledgement line makes the test send the next frame,
 * until a final answer arrives.
 */
#include "device/MasterFrame.h"
#include "bridge/BridgeSim.h"
#include "bridge/SimCrc16.h"
#include "device/TuneInitDevice.h"
#include "fakes/RecordingWindowImp.h"
#include "sim/PtyPair.h"
#include "state/CloseState.h"
#include "state/Crc16.h"
#include "state/TextHelpers.h"

#include <gtest/gtest.h>

#include <QTest>

using fakes::RecordingWindowImp;
using morvel_gui::MasterPages;
using morvel_gui::StateHolder;
using morvel_gui::TuneInitDevice;
using Bytes = std::vector<unsigned char>;

namespace {

// Builds pageCount pages of 128 bytes from a linear congruential generator. Each byte is bits 16
// to 23 of the running state, so one seed always gives the same image and different seeds give
// different images.
MasterPages Image(int pageCount, int seed = 1)
{
    MasterPages pages(size_t(pageCount), Bytes(128));
    unsigned v = unsigned(seed);
    for (Bytes& page : pages)
        for (unsigned char& b : page) {
            v = v * 1103515245u + 12345u;
            b = static_cast<unsigned char>(v >> 16);
        }
    return pages;
}

Bytes ToBytes(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// Reads a little-endian 16-bit value, for example bytes 0x80, 0x01 give 0x0180 = 384.
unsigned short Word(const Bytes& frame, size_t at)
{
    return static_cast<unsigned short>(frame[at] | frame[at + 1] << 8);
}

// The device on a bare pseudo-terminal: what it writes is read back whole.
class FramesOnPty : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        // Records every pause the device asks for, so the tests can count the pauses and check
        // their lengths.
        device.SetPauseHook([this](int ms) { pauses.push_back(ms); });
        device.setPortName(QString::fromStdString(pty.slavePath()));
        ASSERT_TRUE(device.open(QIODevice::ReadWrite));
    }

    // The next 135 bytes the device wrote (fewer when it wrote no more).
    Bytes Frame()
    {
        const size_t size = morvel_gui::kMasterFrameSize;
        // Tops the buffer up to one frame, waiting up to a second. Bytes past the first 135 stay
        // in received for the next call, so frames written back to back are split apart.
        if (received.size() < size)
            received += pty.ReadExactly(size - received.size(), 1000);
        const std::string frame = received.substr(0, size);
        received.erase(0, frame.size());
        return ToBytes(frame);
    }

    PtyPair pty;
    RecordingWindowImp win;
    StateHolder holder{new morvel_gui::CloseState(&win)};
    TuneInitDevice device{&win, &holder};
    std::vector<int> pauses;
    std::string received;
};

TEST_F(FramesOnPty, DataFramesCarryTheAddressThePageAndTheCrc)
{
    const MasterPages pages = Image(4);
    // StartMasterImage itself sends page 0, so only pages 1 to 3 need SendMasterFrame with kind 0.
    ASSERT_TRUE(device.StartMasterImage(pages));
    for (int k = 0; k < 4; ++k) {
        if (k > 0) {
            ASSERT_TRUE(device.SendMasterFrame(pages, 0));
        }
        const Bytes frame = Frame();
        ASSERT_EQ(frame.size(), 135u);
        // The address is k * 128, so page 1 carries 0x80, 0x00 and page 3 carries 0x80, 0x01.
        EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 5),
                  (Bytes{0x01, 0x01, 0x00, static_cast<unsigned char>((k * 128) & 0xFF),
                         static_cast<unsigned char>((k * 128) >> 8)}));
        EXPECT_EQ(Bytes(frame.begin() + 5, frame.begin() + 133), pages[size_t(k)]);
        EXPECT_EQ(Word(frame, 133), Crc16(frame, 133));
    }
    // Every one of the four frames, the first included, is preceded by one 20 ms pause.
    EXPECT_EQ(pauses, std::vector<int>(4, 20));
}

TEST_F(FramesOnPty, PageThreeStartsWithItsAddress)
{
    const MasterPages pages = Image(4);
    // All four frames are written before any is read, which checks that Frame() splits a stream of
    // frames in order.
    device.StartMasterImage(pages);
    for (int k = 1; k <= 3; ++k)
        device.SendMasterFrame(pages, 0);
    for (int k = 0; k < 3; ++k)
        Frame();
    const Bytes third = Frame();
    ASSERT_EQ(third.size(), 135u);
    EXPECT_EQ(Bytes(third.begin(), third.begin() + 5), (Bytes{0x01, 0x01, 0x00, 0x80, 0x01}));
}

TEST_F(FramesOnPty, OnePageGoesOutAsADataFrameAndAnEndFrameWithTheImageCrc)
{
    const MasterPages pages = Image(1);
    ASSERT_TRUE(device.StartMasterImage(pages));
    // Kind 1 asks for the end frame. The end flag in byte 2 is 1, the word field carries the CRC
    // of the whole image, and the payload is zeros.
    ASSERT_TRUE(device.SendMasterFrame(pages, 1));
    const Bytes data = Frame();
    const Bytes end = Frame();
    EXPECT_EQ(Word(data, 3), 0);
    EXPECT_EQ(Bytes(end.begin(), end.begin() + 3), (Bytes{0x01, 0x01, 0x01}));
    EXPECT_EQ(Word(end, 3), Crc16(pages[0], 128));
    EXPECT_EQ(Bytes(end.begin() + 5, end.begin() + 133), Bytes(128, 0));
    EXPECT_EQ(Word(end, 133), Crc16(end, 133));
    // Past the end, the next frame is the end frame again.
    ASSERT_TRUE(device.SendMasterFrame(pages, 0));
    EXPECT_EQ(Frame(), end);
    // The index is pinned at 3 after one data frame and two end frames.
    EXPECT_EQ(device.pageIndex, 3);
}

TEST_F(FramesOnPty, AnEmptyImageSendsTheEndFrameAtOnce)
{
    // With no pages, the first frame StartMasterImage sends is already the end frame, and its
    // image CRC word is zero.
    ASSERT_TRUE(device.StartMasterImage({}));
    const Bytes end = Frame();
    EXPECT_EQ(Bytes(end.begin(), end.begin() + 5), (Bytes{0x01, 0x01, 0x01, 0x00, 0x00}));
}

TEST_F(FramesOnPty, OtherKindsLeaveThePageIndexAlone)
{
    const MasterPages pages = Image(2);
    device.StartMasterImage(pages);
    Frame();
    // Kind 3 gives a frame with only the marker byte set plus its CRC. Kind 7 gives 135 zero
    // bytes. Neither moves the index past the one data frame already sent.
    ASSERT_TRUE(device.SendMasterFrame(pages, 3));
    Bytes kind3(135, 0);
    kind3[0] = 0x01;
    kind3[133] = static_cast<unsigned char>(Crc16(kind3, 133) & 0xFF);
    kind3[134] = static_cast<unsigned char>(Crc16(kind3, 133) >> 8);
    EXPECT_EQ(Frame(), kind3);
    ASSERT_TRUE(device.SendMasterFrame(pages, 7));
    EXPECT_EQ(Frame(), Bytes(135, 0));
    EXPECT_EQ(device.pageIndex, 1);
}

struct BadImage
{
    const char* name;
    MasterPages pages;
};

class RefusedImages : public FramesOnPty, public ::testing::WithParamInterface<BadImage>
{
};

TEST_P(RefusedImages, AreRefusedBeforeAnythingIsSent)
{
    // Validation happens before the first pause and the first write. Compare this with the
    // closed-port test, where a valid image still pauses.
    EXPECT_FALSE(device.StartMasterImage(GetParam().pages));
    EXPECT_FALSE(device.SendMasterFrame(GetParam().pages, 0));
    EXPECT_TRUE(pty.Read(100).empty());
    EXPECT_TRUE(pauses.empty());
}

MasterPages WithPage(Bytes page)
{
    MasterPages pages = Image(3);
    pages[1] = std::move(page);
    return pages;
}

// The limits shown here are at most 512 pages, each exactly 128 bytes. One page wrong out of three
// is enough to refuse the image.
INSTANTIATE_TEST_SUITE_P(Table, RefusedImages,
                         ::testing::Values(BadImage{"MoreThan512Pages", Image(513)},
                                           BadImage{"ShortPage", WithPage(Bytes(127, 0xFF))},
                                           BadImage{"LongPage", WithPage(Bytes(129, 0xFF))},
                                           BadImage{"EmptyPage", WithPage(Bytes())}),
                         [](const ::testing::TestParamInfo<BadImage>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FramesOnPty, AFullImageOf512PagesIsTaken)
{
    ASSERT_TRUE(device.StartMasterImage(Image(512)));
    EXPECT_EQ(Frame().size(), 135u);
}

TEST_F(FramesOnPty, ARefusedWriteReportsFalseAndStillPauses)
{
    // With the port closed, the image passes the checks and the pause happens, but the write
    // fails, so the call returns false.
    device.close();
    EXPECT_FALSE(device.StartMasterImage(Image(1)));
    EXPECT_EQ(pauses, std::vector<int>{20});
}

TEST(SimCrc16, TheBridgeTableAgreesWithTheConsoleCrc)
{
    const std::string digits = "123456789";
    // The check string "123456789" pins the table to 0xD52E. The seeded pages then compare the
    // bridge's table CRC with the console's Crc16.
    EXPECT_EQ(SimCrc16(reinterpret_cast<const unsigned char*>(digits.data()), digits.size()), 0xD52E);
    for (int seed = 1; seed < 5; ++seed) {
        const Bytes page = Image(1, seed)[0];
        EXPECT_EQ(SimCrc16(page.data(), page.size()), Crc16(page, 128));
    }
}

// The device against the simulated bootloader, answering each acknowledgement with the
// next frame as the download dialog does.
class FramesOnBridge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.ok());
        sim.EnterBootloader();
        device.setPortName(QString::fromStdString(sim.slavePath()));
        ASSERT_TRUE(device.open(QIODevice::ReadWrite));
        // The line settings run only after open succeeds, because they need the opened port.
        device.ApplyLineSettings("460800");
    }

    // Reads lines until one of the final answers or a NAK arrives; each ACK sends the next frame.
    std::string Download(const MasterPages& pages)
    {
        // last holds the most recent line, so if the 30 s wait times out the caller still sees the
        // final thing the bridge said.
        std::string last;
        (void)QTest::qWaitFor(
            [&] {
                const QByteArray got = device.readAll();
                buffer.insert(buffer.end(), got.begin(), got.end());
                int count = int(buffer.size());
                std::vector<std::string> lines;
                // SplitLines takes the whole lines out and leaves in count the number of bytes to
                // keep. The buffer is then cut to that size, so a partial line waits for more
                // input.
                SplitLines(buffer.data(), count, lines);
                buffer.resize(size_t(count));
                for (const std::string& line : lines) {
                    last = line;
                    // Only an ACK line carries on. The next frame is requested as kind 0, which
                    // sends the end frame once the pages run out.
                    if (line == "\x06")
                        device.SendMasterFrame(pages, 0);
                    else
                        return true;
                }
                return false;
            },
            30000);
        return last;
    }

    BridgeSim sim;
    RecordingWindowImp win;
    StateHolder holder{new morvel_gui::CloseState(&win)};
    TuneInitDevice device{&win, &holder};
    std::vector<char> buffer;
};

TEST_F(FramesOnBridge, AnImageOfNPagesGoesOutAsNDataFramesAndOneEndFrame)
{
    const MasterPages pages = Image(5);
    ASSERT_TRUE(device.StartMasterImage(pages));
    EXPECT_EQ(Download(pages), "S");
    EXPECT_EQ(sim.ReceivedPages(), pages);
    // Five pages give five ACKs, one per data frame, then "S" for the end frame. That makes six
    // 135-byte frame commands in all.
    EXPECT_EQ(sim.FrameAnswers(), (std::vector<std::string>{"\x06", "\x06", "\x06", "\x06", "\x06", "S"}));
    int frames = 0;
    for (const BridgeSim::Command& c : sim.Commands())
        frames += c.frame && c.bytes.size() == 135;
    EXPECT_EQ(frames, 6);
    EXPECT_FALSE(sim.InBootloader());
}

TEST_F(FramesOnBridge, ACorruptedFrameGetsANak)
{
    morvel_gui::MasterFrame frame = morvel_gui::MasterDataFrame(Image(1)[0], 0);
    // Flipping one payload bit breaks the frame CRC. The bridge answers with NAK and stores no
    // page.
    frame[40] ^= 0x01;
    device.write(reinterpret_cast<const char*>(frame.data()), qint64(frame.size()));
    EXPECT_EQ(Download({}), "\x15");
    EXPECT_TRUE(sim.ReceivedPages().empty());
}

TEST_F(FramesOnBridge, AnEndFrameWithTheWrongImageCrcFails)
{
    const MasterPages pages = Image(2);
    ASSERT_TRUE(device.StartMasterImage(pages));
    // Flipping a bit in the high byte of the image CRC makes only the end frame wrong. The bridge
    // answers "F" and stays in the bootloader.
    device.imageCrc ^= 0x0100;
    EXPECT_EQ(Download(pages), "F");
    EXPECT_TRUE(sim.InBootloader());
}

TEST_F(FramesOnBridge, TheBootloaderAnswersTheVersionQuery)
{
    device.SendCommand("@");
    device.SendCommand("G");
    std::string line;
    // The reply is collected until a carriage return arrives, since it can come in several reads.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        line += device.readAll().toStdString();
        return line.find('\r') != std::string::npos;
    }, 30000));
    EXPECT_EQ(line, "Master_Bootloader_BV3\r");
}

} // namespace
