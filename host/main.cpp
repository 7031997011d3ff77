// The example host: the query builder over a SQLite file. Session.cpp shows how it is embedded.

#include "Session.h"

#include <QApplication>

#include <iostream>

namespace {

void complain(const std::string& message)
{
    std::cerr << "qb-host: " << message << '\n';
}

/// Without a display Qt writes a page of advice and aborts. One line serves better.
std::unique_ptr<QApplication> startApplication(char* programName)
{
    static int count = 1;
    static char* arguments[] = {programName, nullptr};

    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
        if (type == QtFatalMsg) {
            complain("cannot open a window: there is no display to connect to");
            std::_Exit(EXIT_FAILURE);
        }
    });
    auto application = std::make_unique<QApplication>(count, arguments);
    qInstallMessageHandler(nullptr);
    return application;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace QB::Host;
    try {
        const auto options = Options::read(std::span(argv, argc).subspan(1));
        if (options.help) {
            std::cout << Usage;
            return EXIT_SUCCESS;
        }
        const auto application = startApplication(argv[0]);
        runSession(options, std::cout);
        return EXIT_SUCCESS;
    } catch (const UnusableInput& error) {
        complain(error.what());
        return UnusableInput::ExitStatus;
    } catch (const std::exception& error) {
        complain(error.what());
        return EXIT_FAILURE;
    }
}
