#pragma once

#include <QApplication>
#include <QTranslator>

#include <memory>

class TZorvak;

// The program's application object. It speaks German whatever the user's locale (Qt's own texts,
// such as the edit menus, come from Qt's German catalogue) and maps the form's Windows font names
// onto their metric-compatible Liberation fonts where those aren't installed.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Creates the main window and keeps it in `Zorvak`.
    void createForm();
    // Shows `Zorvak` centred on its screen and runs the event loop until the window closes.
    // Precondition: createForm() has run.
    int run();

private:
    QTranslator qtTranslator_;
    std::unique_ptr<TZorvak> form_;
};
