#include "tests/support/child_step.h"

#include "platform/ui/icontheme.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

// Every test binary runs with a QApplication, on the offscreen platform unless told otherwise,
// so that widgets, fonts and printing behave as they do for a user.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QApplication app(argc, argv);
    ui::useProgramIconTheme(); // as the program does: the same icons whatever the desktop says
    if (!qEnvironmentVariableIsEmpty("VELMORA_TEST_CHILD")) {
        const test::ChildStep step = test::childStepToRun();
        return step ? step() : 125;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
