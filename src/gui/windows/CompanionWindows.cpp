#include "gui/windows/CompanionWindows.h"

#include "BuildInfo.h"
#include "gui/windows/AboutWindow.h"
#include "gui/windows/ActivationTracker.h"
#include "gui/windows/HelpWindow.h"

#include <QDesktopServices>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace quorelle {

CompanionWindows::CompanionWindows(QObject* parent, ActivationTracker& activation)
    : QObject(parent)
    , activation_(activation)
{}

CompanionWindows::~CompanionWindows()
{
    unloadAll();
}

AboutWindow* CompanionWindows::about() const
{
    return about_;
}

HelpWindow* CompanionWindows::help() const
{
    return help_;
}

template <typename Window>
void CompanionWindows::load(QPointer<Window>& slot)
{
    if (slot)
        return;
    slot = new Window;
    activation_.addCompanion(slot);
    // Closed means unloaded: the window deletes itself, and the next load makes a new one.
    connect(slot, &Window::unloaded, this, [&slot] { slot = nullptr; });
}

void CompanionWindows::loadAbout()
{
    load(about_);
}

void CompanionWindows::loadHelp()
{
    load(help_);
}

void CompanionWindows::showAbout()
{
    loadAbout();
    about_->show();
    about_->activateWindow();
}

void CompanionWindows::showHelp()
{
    loadHelp();
    help_->show();
    help_->activateWindow();
}

void CompanionWindows::unloadAll()
{
    // Deleted at once, not later: at the end of the program no event loop is left to do it.
    delete about_.data();
    delete help_.data();
}

QString CompanionWindows::contactMail()
{
    return QString::fromUtf16(build::contactMail);
}

QString CompanionWindows::contactWeb()
{
    return QString::fromUtf16(build::contactWeb);
}

void CompanionWindows::openMailContact()
{
    QDesktopServices::openUrl(QUrl(u"mailto:"_s + contactMail()));
}

void CompanionWindows::openWebContact()
{
    QDesktopServices::openUrl(QUrl(contactWeb()));
}

} // namespace quorelle
