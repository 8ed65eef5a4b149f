#pragma once

// The program's application object. As a last line, an exception that escapes an event handler is shown
// to the user as a message and logged; the program goes on instead of ending.

#include <QApplication>

#include <exception>

namespace core {

class Uygulama : public QApplication
{
public:
    Uygulama(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) override;
};

// Logs the error and shows it ("Hata"); a database error in its Turkish sentence.
void kacanHatayiGoster(std::exception_ptr error);

} // namespace core
