// The entry point of the benchmarks that show widgets. They need no display, and print only their figures.

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QtMessageHandler qtHandler = nullptr;

void skipPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The offscreen platform says so whenever a window asks for something that only a window manager has.
    if (!message.startsWith("This plugin does not support"))
        qtHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);

    const QTemporaryDir home;
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    qtHandler = qInstallMessageHandler(skipPlatformNotes);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
