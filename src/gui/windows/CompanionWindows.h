#pragma once

#include <QObject>
#include <QPointer>

namespace quorelle {

class AboutWindow;
class ActivationTracker;
class HelpWindow;

// The Help and About windows around the main window, and the two contact links. Each window is
// created by its load, which runs its load handler, and destroyed when it closes.
class CompanionWindows : public QObject
{
    Q_OBJECT

public:
    // Coming back to the main window from one of them counts as its activation.
    CompanionWindows(QObject* parent, ActivationTracker& activation);
    ~CompanionWindows() override;

    // Create the window hidden, unless it is loaded already.
    void loadAbout();
    void loadHelp();
    // Load if needed, then show modeless and without owner.
    void showAbout();
    void showHelp();
    void unloadAll();

    AboutWindow* about() const;
    HelpWindow* help() const;

    // Hand the contact addresses to the desktop's handlers. Whether one could open them is not
    // the program's concern.
    static void openMailContact();
    static void openWebContact();
    static QString contactMail();
    static QString contactWeb();

private:
    template <typename Window>
    void load(QPointer<Window>& slot);

    ActivationTracker& activation_;
    QPointer<AboutWindow> about_;
    QPointer<HelpWindow> help_;
};

} // namespace quorelle
