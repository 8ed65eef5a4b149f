// Runs one SingleInstance in a process of its own.
//   os_instance_helper <name> probe   exit 0 when first, 1 when second and the first was told, 2 when not told
//   os_instance_helper <name> hold    stays first; prints "ready", then "activated" for each second start
#include "platform/os/singleinstance.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 3;
    os::SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    if (std::strcmp(argv[2], "probe") == 0)
        return instance.isPrimary() ? 0 : (instance.requestActivation() ? 1 : 2);
    if (!instance.isPrimary())
        return 1;
    QObject::connect(&instance, &os::SingleInstance::activationRequested, [] {
        std::printf("activated\n");
        std::fflush(stdout);
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
