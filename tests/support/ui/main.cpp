// The entry point of every test program that shows widgets: no display needed, and a logged warning fails the test.

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void failOnWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // The offscreen platform says so whenever a window asks for something that only a window manager has.
    const bool platformLacksIt = message.startsWith("This plugin does not support");
    if (type != QtDebugMsg && type != QtInfoMsg && !platformLacksIt)
        ADD_FAILURE() << "Qt logged: " << message.toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);

    const QTemporaryDir home;
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QB_TEST_PLATFORM", "offscreen").toLocal8Bit());

    const QApplication application(argc, argv);
    qInstallMessageHandler(failOnWarning);
    return RUN_ALL_TESTS();
}
