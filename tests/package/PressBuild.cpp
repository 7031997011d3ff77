// Linked into the README's example in place of a user: clicks Build as soon as the window is up.

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {

void pressBuildSoon()
{
    QTimer::singleShot(0, [] {
        for (QPushButton* button : QApplication::activeModalWidget()->findChildren<QPushButton*>()) {
            if (button->text() == "Build")
                button->click();
        }
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(pressBuildSoon)
