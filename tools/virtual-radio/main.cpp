// k640-virtual-radio: a K-640 radio on a pseudo-terminal, for the tests and for trying the
// program without a radio. It prints the path of its port and serves until it is stopped.
#include "PtyServer.h"
#include "RadioEngine.h"

#include "codeplug/ReplaceFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/prctl.h>
#include <unistd.h>
#include <variant>

namespace {

// Returned by main and listed at the end of Usage: success, a bad command line, and a failed port,
// link, image or count file.
constexpr int ExitDone = 0;
constexpr int ExitUsage = 1;
constexpr int ExitFailure = 2;

// The reference for the options ParseOptions accepts and their meaning; the two must stay in step.
const char Usage[] =
    "usage: k640-virtual-radio [OPTIONS]\n"
    "\n"
    "Acts as a K-640 radio on a pseudo-terminal and prints the path of its port. Stop it with\n"
    "Ctrl+C or SIGTERM.\n"
    "\n"
    "options:\n"
    "  --model CODE           model code of the radio, one to four characters (default 6641)\n"
    "  --link PATH            also reach the port through a symbolic link at PATH, removed at exit\n"
    "  --image FILE           load the memory from FILE at start (when it exists), save it at exit\n"
    "  --pace                 carry bytes at the real speed of 9600 baud, 8N2, both ways\n"
    "  --trace                tell every frame and its reply on standard error\n"
    "  --help                 show this text\n"
    "\n"
    "bench:\n"
    "  --bench                act as a bench of radios plugged in one after the other: once a\n"
    "                         radio has been written completely and then read back completely,\n"
    "                         it is unplugged, nothing answers for a pause, and a blank radio\n"
    "                         (factory memory) is plugged in; not with --image\n"
    "  --bench-pause MS       the pause between two radios (default 3000)\n"
    "  --count-file FILE      keep the counts in FILE, rewritten at start, after each radio is\n"
    "                         unplugged and at exit\n"
    "\n"
    "faults:\n"
    "  --ignore-program       give no answer to the program request\n"
    "  --refuse-program       answer the program request without 0x06\n"
    "  --short-read           answer read requests with 11 bytes instead of 12\n"
    "  --wrong-ack            answer the acknowledge with a byte other than 0x06\n"
    "  --silent-after N       answer nothing after the first N frames\n"
    "  --hang-up-after N      hang up the line after answering the first N frames\n"
    "  --ident-model CODE     report this model code in the identification\n"
    "  --band-model CODE      hold this model code in the band row\n"
    "  --answer-wake-up       answer the wake-up byte with 0x06\n"
    "  --late-program MS      answer the program request this many milliseconds late\n"
    "  --stray-byte N         send a stray byte before the reply to the Nth read (from 1)\n"
    "  --wrong-row            answer each read with the row above it, its address included\n"
    "  --babble-ack           answer every acknowledge with two 0x06\n"
    "  --refuse-writes        answer writes with 0x15 and store nothing\n"
    "  --forget-writes        acknowledge writes and store nothing\n"
    "  --echo-read            begin read replies with 'R', the request's command, not 'W'\n"
    "\n"
    "The radio ends itself, as on SIGTERM, when the process that started it ends.\n"
    "\n"
    "A bench counts a write complete when, in one session from the identification to the end\n"
    "frame, every row of the model that the program writes was acknowledged, and a read complete\n"
    "when every row that the program reads was answered; a read-back is a complete read after a\n"
    "complete write. A session broken off, or without rows (a poll), counts for nothing. The\n"
    "faults hold for every radio, their frame counts starting again with each: a radio that\n"
    "refuses writes stays plugged in, one that forgets them is unplugged after its read-back all\n"
    "the same. With --trace a bench also tells each radio it unplugs. At exit it prints, after\n"
    "the port, one line per radio plugged in so far, as in the count file:\n"
    "  radio N: written W, verified V\n"
    "W counts the complete writes, V the read-backs (0 or 1: the first unplugs the radio).\n"
    "\n"
    "exit codes: 0 done, 1 usage error, 2 the port, the link, the image or the count file failed\n";

// Set by RequestStop from a signal handler, hence volatile sig_atomic_t; Run hands it to the
// server's Serve.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int)
{
    stopRequested = 1;
}

// Every complaint goes to standard error as one line, prefixed with the program name.
void Complain(const QString& text)
{
    std::fprintf(stderr, "k640-virtual-radio: %s\n", qPrintable(text));
}

// Bench stays empty unless --bench is given, and CountFile is set only with it.
struct TOptions {
    QString Model = QStringLiteral("6641");
    QString Link;
    QString Image;
    bool Pace = false;
    bool Trace = false;
    TRadioFaults Faults;
    std::optional<TBenchPlan> Bench;
    QString CountFile;
};

// Printable ASCII from space to tilde, one to four characters: "66 A" passes, "" and "ABCDE" do
// not.
bool IsModelCode(const QString& code)
{
    if (code.isEmpty() || code.size() > 4)
        return false;
    return std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c >= ' ' && c <= '~'; });
}

// Non-negative whole numbers only: "0" gives 0, while "-1" and "3ms" give nothing, which the
// caller reports as a usage error.
std::optional<int> Count(const QString& text)
{
    bool ok = false;
    const int count = text.toInt(&ok);
    return ok && count >= 0 ? std::optional<int>(count) : std::nullopt;
}

// Gives the options, or the exit code when the program should end at once.
std::variant<TOptions, int> ParseOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption model("model", {}, "CODE"), link("link", {}, "PATH"),
        image("image", {}, "FILE"), pace("pace"), trace("trace"), help("help"), ignoreProgram("ignore-program"),
        refuseProgram("refuse-program"), shortRead("short-read"), wrongAck("wrong-ack"),
        silentAfter("silent-after", {}, "N"), hangUpAfter("hang-up-after", {}, "N"),
        identModel("ident-model", {}, "CODE"), bandModel("band-model", {}, "CODE"),
        answerWakeUp("answer-wake-up"), lateProgram("late-program", {}, "MS"), strayByte("stray-byte", {}, "N"),
        wrongRow("wrong-row"), babbleAck("babble-ack"), refuseWrites("refuse-writes"),
        forgetWrites("forget-writes"), echoRead("echo-read"), bench("bench"), benchPause("bench-pause", {}, "MS"),
        countFile("count-file", {}, "FILE");
    parser.addOptions({model, link, image, pace, trace, help, ignoreProgram, refuseProgram, shortRead,
                       wrongAck, silentAfter, hangUpAfter, identModel, bandModel, answerWakeUp, lateProgram,
                       strayByte, wrongRow, babbleAck, refuseWrites, forgetWrites, echoRead, bench, benchPause,
                       countFile});

    // Each usage error names the problem, points to --help and ends the program with ExitUsage.
    auto usageError = [](const QString& text) {
        Complain(text);
        std::fputs("try k640-virtual-radio --help\n", stderr);
        return ExitUsage;
    };
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    // Once the line parses, --help wins over every other option and ends with success.
    if (parser.isSet(help)) {
        std::fputs(Usage, stdout);
        return ExitDone;
    }
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));

    TOptions options;
    options.Link = parser.value(link);
    options.Image = parser.value(image);
    options.Pace = parser.isSet(pace);
    options.Trace = parser.isSet(trace);
    TRadioFaults& faults = options.Faults;
    faults.IgnoreProgramRequest = parser.isSet(ignoreProgram);
    faults.RefuseProgramRequest = parser.isSet(refuseProgram);
    faults.ShortReadReply = parser.isSet(shortRead);
    faults.WrongAcknowledge = parser.isSet(wrongAck);
    faults.AnswerWakeUp = parser.isSet(answerWakeUp);
    faults.WrongRowReply = parser.isSet(wrongRow);
    faults.BabbleAcknowledge = parser.isSet(babbleAck);
    faults.RefuseWrites = parser.isSet(refuseWrites);
    faults.ForgetWrites = parser.isSet(forgetWrites);
    faults.EchoReadCommand = parser.isSet(echoRead);
    // The three code options share one check; a value is taken and checked only when its option is
    // given, so the default model stays as it is.
    for (const auto& [option, code] : {std::pair{&model, &options.Model}, std::pair{&identModel, &faults.IdentModelCode},
                                       std::pair{&bandModel, &faults.BandModelCode}}) {
        if (!parser.isSet(*option))
            continue;
        *code = parser.value(*option);
        if (!IsModelCode(*code))
            return usageError(QStringLiteral("--%1 wants one to four ASCII characters, not \"%2\"")
                                  .arg(option->names().first(), *code));
    }
    std::optional<int> programDelay;
    std::optional<int> pause;
    // The numeric options share one parse; zero is allowed, so --silent-after 0 answers no frame
    // and --hang-up-after 0 leaves the radio dead from the start.
    for (const auto& [option, count] : {std::pair{&silentAfter, &faults.SilentAfterFrames},
                                        std::pair{&hangUpAfter, &faults.HangUpAfterFrames},
                                        std::pair{&strayByte, &faults.StrayByteBeforeRead},
                                        std::pair{&lateProgram, &programDelay},
                                        std::pair{&benchPause, &pause}}) {
        if (!parser.isSet(*option))
            continue;
        *count = Count(parser.value(*option));
        // count points at the optional itself; left empty, it means Count refused the text.
        if (!*count)
            return usageError(QStringLiteral("--%1 wants a number, not \"%2\"")
                                  .arg(option->names().first(), parser.value(*option)));
    }
    // Without --late-program the answer comes at once.
    faults.ProgramAnswerDelayMs = programDelay.value_or(0);

    // --bench-pause and --count-file mean nothing without a bench and are refused rather than
    // ignored.
    for (const QCommandLineOption* benchOnly : {&benchPause, &countFile}) {
        if (parser.isSet(*benchOnly) && !parser.isSet(bench))
            return usageError(QStringLiteral("--%1 needs --bench").arg(benchOnly->names().first()));
    }
    if (parser.isSet(bench)) {
        // One image is one radio's memory; every radio after the first would start blank.
        if (parser.isSet(image))
            return usageError(QStringLiteral("--image and --bench exclude each other"));
        // A default plan with a 3000 ms pause and the steady clock; Run fills in Unplugged.
        options.Bench = TBenchPlan{};
        if (pause)
            options.Bench->Pause = std::chrono::milliseconds(*pause);
        options.CountFile = parser.value(countFile);
    }
    return options;
}

// A symbolic link to the port, so that settings can name a fixed path. A stale link from an
// earlier run is replaced; anything else at the path is left alone.
class TPortLink {
public:
    // Needs a non-null error. A symbolic link at the path is removed and replaced; anything else
    // there makes Make fail without touching it.
    bool Make(const QString& path, const QString& target, QString* error)
    {
        const QFileInfo existing(path);
        if (existing.isSymLink()) {
            QFile::remove(path);
        } else if (existing.exists()) {
            *error = QStringLiteral("%1 exists and is not a symbolic link; it is left alone").arg(path);
            return false;
        }
        if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) != 0) {
            *error = QStringLiteral("cannot make the link %1").arg(path);
            return false;
        }
        // Remembered only on success, so the destructor leaves alone a path it never made.
        m_path = path;
        m_target = target;
        return true;
    }
    // Removes the link unless another radio has taken the path over meanwhile.
    ~TPortLink()
    {
        if (!m_path.isEmpty() && QFileInfo(m_path).symLinkTarget() == m_target)
            QFile::remove(m_path);
    }

private:
    QString m_path;
    QString m_target;
};

// The signals that end the radio cleanly. They stay blocked except while it waits, so one that
// arrives between two waits is not lost.
sigset_t BlockStopSignals()
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    struct sigaction action {};
    action.sa_handler = RequestStop;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&stopSignals, signal);
        sigaction(signal, &action, nullptr);
    }
    sigset_t waitMask;
    // The mask in force before blocking comes back in waitMask with the stop signals taken out, so
    // a wait under it admits them and keeps blocked whatever was blocked before.
    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigdelset(&waitMask, signal);
    return waitMask;
}

// A radio left behind by a test or a script that died would serve forever: it goes with the
// process that started it. One started by nobody in particular (its parent is init) stays.
void EndWithParent()
{
    const pid_t parent = ::getppid();
    // A parent of 1 leaves nothing to watch.
    if (parent == 1)
        return;
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent)  // the parent died before it could be watched
        ::raise(SIGTERM);
}

// The bench's counts into the count file, whole or not at all, so that a reader never sees
// half of them. Nothing to do without a count file.
bool SaveCounts(const QString& path, const std::vector<TBenchRadio>& radios, QString* error)
{
    QString reason;
    // An empty path counts as success, so callers need not check for a count file.
    if (path.isEmpty() || ReplaceFileContent(path, BenchReport(radios).toUtf8(), reason))
        return true;
    *error = QStringLiteral("cannot write the counts to %1: %2").arg(path, reason);
    return false;
}

int Run(TOptions options)
{
    if (options.Bench) {
        // Set before the engine is built, since its bench keeps its own copy of the plan; the
        // lambda refers to options, which outlives the engine here. radios.size() is the number of
        // the radio just unplugged, as it comes last.
        options.Bench->Unplugged = [&options](const std::vector<TBenchRadio>& radios) {
            if (options.Trace)
                std::fprintf(stderr, "bench: radio %zu unplugged\n", radios.size());
            QString error;
            // A failed count file is only complained about here; serving goes on.
            if (!SaveCounts(options.CountFile, radios, &error))
                Complain(error);
        };
    }
    TRadioEngine engine(options.Model, options.Faults, options.Bench);
    QString error;
    // A missing image file is no error: the radio starts with factory memory and the file is made
    // at exit.
    if (!options.Image.isEmpty() && QFile::exists(options.Image) && !engine.LoadImage(options.Image, &error)) {
        Complain(error);
        return ExitFailure;
    }
    // Written at start, so the file holds "radio 1: written 0, verified 0" before any programming.
    if (engine.Bench() && !SaveCounts(options.CountFile, engine.Bench()->Radios(), &error)) {
        Complain(error);
        return ExitFailure;
    }
    // Blocked before EndWithParent, so the SIGTERM it may raise reaches RequestStop instead of
    // ending the process before the image and counts are saved.
    const sigset_t waitMask = BlockStopSignals();
    EndWithParent();

    TPtyServer server(engine, options.Pace, options.Trace);
    if (!server.Open(&error)) {
        Complain(error);
        return ExitFailure;
    }
    TPortLink link;
    // Made only once the port exists, pointing at its path; TPortLink's destructor removes it when
    // Run returns.
    if (!options.Link.isEmpty() && !link.Make(options.Link, server.PortPath(), &error)) {
        Complain(error);
        return ExitFailure;
    }
    // The port path is the first line on standard output, flushed at once, since
    // TVirtualRadioProcess waits for that line.
    std::printf("%s\n", qPrintable(server.PortPath()));
    std::fflush(stdout);

    int result = ExitDone;
    // Even when serving fails, the image and counts below are still saved.
    if (!server.Serve(stopRequested, waitMask, &error)) {
        Complain(error);
        result = ExitFailure;
    }
    // A notice only: it does not change the exit code.
    if (engine.HungUp())
        Complain(QStringLiteral("hung up the line as asked"));
    // A failed save turns the exit code to ExitFailure without stopping the counts from being
    // written.
    if (!options.Image.isEmpty() && !engine.SaveImage(options.Image, &error)) {
        Complain(error);
        result = ExitFailure;
    }
    if (const TRadioBench* bench = engine.Bench()) {
        // The file first: with the parent gone, nobody may be left to read standard output.
        const std::vector<TBenchRadio> radios = bench->Radios();
        if (!SaveCounts(options.CountFile, radios, &error)) {
            Complain(error);
            result = ExitFailure;
        }
        // The same report follows the port line on standard output.
        std::fputs(qPrintable(BenchReport(radios)), stdout);
    }
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    // QCoreApplication supplies arguments(); its event loop is never started, as TPtyServer does
    // the serving.
    QCoreApplication app(argc, argv);
    const std::variant<TOptions, int> parsed = ParseOptions(app.arguments());
    // An int means the run ends now: 0 after --help, 1 on a usage error.
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;
    return Run(std::get<TOptions>(parsed));
}
