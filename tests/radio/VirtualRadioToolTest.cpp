// The virtual radio program end to end: started as a process, spoken to through its
// pseudo-terminal with plain POSIX calls, as the program's serial port would.
#include "virtual-radio/RadioEngine.h"

#include "support/RadioFrames.h"
#include "support/VirtualRadio.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The program's side of the line: the pseudo-terminal opened as a serial device.
class TLine {
public:
    // The terminal is opened read-write and non-blocking. O_NOCTTY keeps it from becoming the
    // test's controlling terminal. If the open fails, m_fd stays negative and IsOpen reports
    // false.
    explicit TLine(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK))
    {
        termios settings{};
        // Raw mode lets every byte pass unchanged, with no echo, line editing or character
        // translation. It is only applied when the open succeeded.
        if (m_fd >= 0 && ::tcgetattr(m_fd, &settings) == 0) {
            ::cfmakeraw(&settings);
            ::tcsetattr(m_fd, TCSANOW, &settings);
        }
    }
    ~TLine() { Close(); }
    bool IsOpen() const { return m_fd >= 0; }
    // Setting m_fd to -1 makes Close safe to call more than once, so an explicit Close followed by
    // the destructor closes the descriptor only once.
    void Close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    void Send(const QByteArray& bytes)
    {
        // A short or failed write fails the assertion, which ends only Send and not the calling
        // test.
        ASSERT_EQ(::write(m_fd, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
    }
    QByteArray Exchange(const QByteArray& request, int expected, int milliseconds = 2000)
    {
        Send(request);
        return Collect(expected, milliseconds);
    }
    // Up to `expected` bytes, or what came within the time. A line that went dead ends the wait
    // early.
    QByteArray Collect(int expected, int milliseconds)
    {
        QByteArray reply;
        QElapsedTimer clock;
        clock.start();
        // Polling in 20 ms slices lets the time limit be checked even when nothing arrives. A poll
        // that times out or is interrupted simply tries again.
        while (reply.size() < expected && clock.elapsed() < milliseconds) {
            pollfd line{m_fd, POLLIN, 0};
            if (::poll(&line, 1, 20) <= 0)
                continue;
            char buffer[64];
            const ssize_t count = ::read(m_fd, buffer, sizeof buffer);
            // A read of zero bytes, or an error, after poll reported the line as ready means the
            // other side hung up.
            if (count <= 0) {
                m_deadSeen = true;
                break;
            }
            reply.append(buffer, static_cast<int>(count));
        }
        return reply;
    }
    bool DeadSeen() const { return m_deadSeen; }

    // Wake-up, program request and identification, as the program does them.
    QByteArray Handshake(int milliseconds = 2000)
    {
        // The first wake-up gets no reply that is collected. If PROGRAM is answered with AckByte,
        // a second wake-up collects the 8-byte identification. Any other answer is returned as it
        // came, such as the Nak byte for --refuse-program or nothing for --ignore-program.
        Send(WakeUp);
        const QByteArray accepted = Exchange("PROGRAM", 1, milliseconds);
        return accepted == AckByte ? Exchange(WakeUp, 8, milliseconds) : accepted;
    }

private:
    // -1 means either not open or already closed.
    int m_fd = -1;
    // Once set, this is never cleared, so it records any hang-up seen during the line's life.
    bool m_deadSeen = false;
};

} // namespace

TEST(VirtualRadioTool, ServesHandshakeIdentificationAndRows)
{
    // An in-process engine for the same model supplies the expected row contents.
    const TRadioEngine factory("6641");
    TVirtualRadio radio({"--trace"});
    ASSERT_FALSE(radio.Port().isEmpty()) << radio.StandardError().toStdString();
    TLine line(radio.Port());
    ASSERT_TRUE(line.IsOpen());

    EXPECT_EQ(line.Handshake(), Identification("6641"));
    // A read request for one row expects a 12-byte reply carrying the first 8 bytes of that row.
    EXPECT_EQ(line.Exchange(ReadRequest(0x03D0), 12),
              ReadReply(0x03D0, RowBytes(factory.Row(0x03D0)).left(8)));
    EXPECT_EQ(line.Exchange(AckByte, 1), AckByte);
    // Sending "E" ends the session, so that Stop finds the radio ready to exit with 0.
    line.Send("E");
    EXPECT_EQ(radio.Stop(), 0);
    // --trace writes each exchange to standard error, which the test can read once the process has
    // stopped.
    const QByteArray trace = radio.StandardError();
    EXPECT_TRUE(trace.contains("program: 50 52 4f 47 52 41 4d -> 06\n")) << trace.toStdString();
    EXPECT_TRUE(trace.contains("read: 52 03 d0 08 -> 57 03 d0 08 ")) << trace.toStdString();
}

TEST(VirtualRadioTool, OptionsReachTheRadio)
{
    struct Case {
        QStringList arguments;
        QByteArray handshake;     // what the handshake collects
        QByteArray readReply;     // what a read request then collects
    };
    const QByteArray read = ReadRequest(0x0000);
    const QByteArray blankRead = ReadReply(0x0000, QByteArray(8, '\xFF'));
    const Case cases[] = {
        {{"--model", "5641"}, Identification("5641"), blankRead},
        {{"--ident-model", "1234"}, Identification("1234"), blankRead},
        {{"--ignore-program"}, {}, {}},
        {{"--refuse-program"}, QByteArray(1, TRadioEngine::Nak), {}},
        {{"--short-read"}, Identification("6641"), blankRead.left(11)},
        {{"--silent-after", "3"}, Identification("6641"), {}},
        {{"--wrong-row"}, Identification("6641"), ReadReply(0x0010, RowBytes(TRadioEngine("6641").Row(0x10)).left(8))},
        {{"--echo-read"}, Identification("6641"), ReadReply(0x0000, QByteArray(8, '\xFF'), 'R')},
        {{"--stray-byte", "1"}, Identification("6641"), QByteArray(1, '\0') + blankRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        TVirtualRadio radio(c.arguments);
        ASSERT_FALSE(radio.Port().isEmpty()) << radio.StandardError().toStdString();
        TLine line(radio.Port());
        // The 300 ms limits keep the silent cases short. A missing reply shows up as an empty
        // result rather than as a failure to wait.
        EXPECT_EQ(line.Handshake(300), c.handshake);
        EXPECT_EQ(line.Exchange(read, 12, 300), c.readReply);
        EXPECT_EQ(radio.Stop(), 0);
    }

    // With --wrong-ack, the acknowledgement that follows a read is answered with Nak instead of
    // AckByte.
    TVirtualRadio radio({"--wrong-ack"});
    TLine line(radio.Port());
    line.Handshake();
    line.Exchange(read, 12);
    EXPECT_EQ(line.Exchange(AckByte, 1), QByteArray(1, TRadioEngine::Nak));
}

TEST(VirtualRadioTool, EndsWithTheProcessThatStartedIt)
{
    // A shell starts the radio, tells its process id and then dies without a word.
    QProcess shell;
    // "$0" is the radio's path, passed as the argument after the script. The shell starts the
    // radio in the background, prints its process id, and then waits.
    shell.start("/bin/sh", {"-c", "\"$0\" >/dev/null & echo $!; wait", QStringLiteral(K640_VIRTUAL_RADIO_PATH)});
    ASSERT_TRUE(shell.waitForReadyRead(5000));
    const pid_t radio = shell.readLine().trimmed().toInt();
    ASSERT_GT(radio, 0);
    // Running, or ended and not yet reaped by whoever inherits it.
    const auto running = [radio] {
        QFile status(QStringLiteral("/proc/%1/stat").arg(radio));
        // A "Z" state after the closing parenthesis of the command name means a zombie, which
        // counts as ended. A missing /proc entry also counts as ended.
        return status.open(QIODevice::ReadOnly) && !status.readAll().contains(") Z ");
    };
    // Gives the radio time to start before the first check.
    QThread::msleep(500);
    ASSERT_TRUE(running());
    // Killing the shell orphans the radio. The radio is expected to notice that its starting
    // process has gone and to exit within 3 seconds.
    shell.kill();
    shell.waitForFinished();
    QElapsedTimer clock;
    clock.start();
    while (running() && clock.elapsed() < 3000)
        QThread::msleep(20);
    EXPECT_FALSE(running());
}

TEST(VirtualRadioTool, HangsUpTheLineWhenAsked)
{
    TVirtualRadio radio({"--hang-up-after", "2"});
    TLine line(radio.Port());
    line.Send(WakeUp);
    EXPECT_EQ(line.Exchange("PROGRAM", 1), AckByte);
    // After the acknowledged PROGRAM, nothing more arrives and the line goes dead. Collect
    // therefore returns empty and records the hang-up.
    EXPECT_EQ(line.Collect(1, 5000), QByteArray());
    EXPECT_TRUE(line.DeadSeen());
    EXPECT_TRUE(radio.WaitForExit(5000));
    EXPECT_EQ(radio.ExitCode(), 0);
}

TEST(VirtualRadioTool, KeepsServingWhenThePortIsClosedAndReopened)
{
    TVirtualRadio radio({});
    ASSERT_FALSE(radio.Port().isEmpty());
    const QByteArray data("\x11\x22\x33\x44\x55\x66\x77\x88", 8);
    {
        TLine line(radio.Port());
        line.Handshake();
        EXPECT_EQ(line.Exchange(WriteRequest(0x0100, data), 1), AckByte);
        line.Send("E");
    }
    {
        // Pulled in the middle of a frame: the rest of it must not swallow the next handshake.
        TLine line(radio.Port());
        line.Handshake();
        // Only 5 bytes of the write frame are sent before the line closes at the end of this
        // block.
        line.Send(WriteRequest(0x0100, data).left(5));
    }
    QThread::msleep(100);  // the radio notices a closed port within a few tens of milliseconds
    TLine line(radio.Port());
    ASSERT_TRUE(line.IsOpen());
    // A clean handshake on the third line shows that the partial frame was dropped. The read then
    // returns the data written in the first session.
    EXPECT_EQ(line.Handshake(), Identification("6641"));
    EXPECT_EQ(line.Exchange(ReadRequest(0x0100), 12), ReadReply(0x0100, data));
    EXPECT_EQ(radio.Stop(), 0);
}

TEST(VirtualRadioTool, LinkNamesThePortWhileItRuns)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString link = folder.filePath("radio");
    {
        // A stale link from an earlier run is replaced.
        ASSERT_TRUE(QFile::link(folder.filePath("gone"), link));
        TVirtualRadio radio({"--link", link});
        ASSERT_FALSE(radio.Port().isEmpty()) << radio.StandardError().toStdString();
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), radio.Port());
        // Opening through the link reaches the radio's pseudo-terminal.
        TLine line(link);
        EXPECT_EQ(line.Handshake(), Identification("6641"));
        // The line is closed before Stop, so the radio is not left with an open line when it is
        // asked to stop.
        line.Close();
        EXPECT_EQ(radio.Stop(), 0);
        EXPECT_FALSE(QFileInfo(link).isSymLink()) << "link removed at exit";
    }
    {
        // Anything else at the path is not the radio's to replace.
        QFile file(link);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
        file.close();
        // With a regular file at the path, the radio exits with code 2, and the test checks that
        // the file's contents are left as they were.
        TVirtualRadio radio({"--link", link});
        EXPECT_TRUE(radio.WaitForExit(5000));
        EXPECT_EQ(radio.ExitCode(), 2);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "mine");
    }
}

TEST(VirtualRadioTool, ImageKeepsWrittenRowsAcrossRuns)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString image = folder.filePath("radio.img");
    const QByteArray data("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    {
        TVirtualRadio radio({"--image", image});
        TLine line(radio.Port());
        line.Handshake();
        EXPECT_EQ(line.Exchange(WriteRequest(0x0010, data), 1), AckByte);
        line.Send("E");
        EXPECT_EQ(radio.Stop(), 0);
    }
    // After the first run, the image file holds exactly the radio's whole memory.
    ASSERT_EQ(QFileInfo(image).size(), TRadioEngine::MemorySize);
    {
        // The second run uses the same image with another model. The identification follows
        // --model, while the row written earlier comes from the image.
        TVirtualRadio radio({"--image", image, "--model", "5641"});
        TLine line(radio.Port());
        EXPECT_EQ(line.Handshake(), Identification("5641"));
        EXPECT_EQ(line.Exchange(ReadRequest(0x0010), 12), ReadReply(0x0010, data));
        EXPECT_EQ(radio.Stop(), 0);
    }
    {
        // A damaged image is neither served nor overwritten.
        QFile file(image);
        // Cutting the image down to 100 bytes leaves it the wrong size. The radio must then exit
        // with code 2, name the file on standard error, and leave its size unchanged.
        ASSERT_TRUE(file.resize(100));
        TVirtualRadio radio({"--image", image});
        EXPECT_TRUE(radio.WaitForExit(5000));
        EXPECT_EQ(radio.ExitCode(), 2);
        EXPECT_TRUE(radio.StandardError().contains("radio.img"));
        EXPECT_EQ(QFileInfo(image).size(), 100);
    }
}

TEST(VirtualRadioTool, PacedRepliesTakeTheTimeOfTheWire)
{
    TVirtualRadio radio({"--pace"});
    TLine line(radio.Port());
    line.Handshake();
    // Four request bytes and twelve reply bytes, 11 bits each at 9600 baud.
    const qint64 floorMicroseconds = 16 * 11 * 1'000'000LL / 9600;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(line.Exchange(ReadRequest(0x0010), 12).size(), 12);
    // The elapsed time is converted from nanoseconds to microseconds to match the floor.
    EXPECT_GE(clock.nsecsElapsed() / 1000, floorMicroseconds);
}

TEST(VirtualRadioTool, RefusesBadUsage)
{
    QTemporaryDir folder;
    const auto pathOf = [&folder](const char* name) { return folder.filePath(QString::fromLatin1(name)); };
    struct Case {
        QStringList arguments;
        int exitCode;
    };
    // From these cases, the exit codes are 0 for help, 1 for a bad argument or a bad combination
    // of options, and 2 when the count file cannot be created in a missing folder.
    const Case cases[] = {
        {{"--help"}, 0},
        {{"--model", "66411"}, 1},
        {{"--model", ""}, 1},
        {{"--silent-after", "-1"}, 1},
        {{"--hang-up-after", "many"}, 1},
        {{"--no-such-option"}, 1},
        {{"extra"}, 1},
        // The bench options only with --bench, and not with one radio's image.
        {{"--bench-pause", "100"}, 1},
        {{"--count-file", pathOf("counts.txt")}, 1},
        {{"--bench", "--image", pathOf("radio.img")}, 1},
        {{"--bench", "--bench-pause", "soon"}, 1},
        {{"--bench", "--count-file", pathOf("missing/counts.txt")}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess process;
        process.start(K640_VIRTUAL_RADIO_PATH, c.arguments);
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitCode(), c.exitCode);
        // Help must go to standard output and begin with "usage:", while every refusal must
        // explain itself on standard error.
        if (c.exitCode == 0)
            EXPECT_TRUE(process.readAllStandardOutput().startsWith("usage:"));
        else
            EXPECT_FALSE(process.readAllStandardError().isEmpty());
    }
}
