#pragma once

#include "gui/look/Twips.h"
#include "gui/mainwindow/MainWindow.h"
#include "support/RecordingMessageBox.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedClock.h"
#include "support/ScriptedRandom.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace quorelle::test {

// A main window whose clock, generator, message boxes and printer the test holds. Given a
// printer, the window prints on it instead of a recording one.
struct TestWindow
{
    ScriptedClock* clock = nullptr;
    ScriptedRandom* random = nullptr;
    RecordingMessageBox* messages = nullptr;
    RecordingPrinter* printer = nullptr;
    std::unique_ptr<MainWindow> window;

    explicit TestWindow(std::unique_ptr<LinePrinter> realPrinter = nullptr)
    {
        auto scriptedClock = std::make_unique<ScriptedClock>();
        auto scriptedRandom = std::make_unique<ScriptedRandom>();
        auto recorder = std::make_unique<RecordingMessageBox>();
        clock = scriptedClock.get();
        random = scriptedRandom.get();
        messages = recorder.get();
        if (!realPrinter) {
            auto recordingPrinter = std::make_unique<RecordingPrinter>();
            printer = recordingPrinter.get();
            realPrinter = std::move(recordingPrinter);
        }
        window = std::make_unique<MainWindow>(
            MainWindowServices{std::move(scriptedClock), std::move(scriptedRandom), std::move(recorder),
                               std::move(realPrinter)});
        messages->window = window.get();
    }

    MainWindow* operator->() const { return window.get(); }
    const MainWindowUi& ui() const { return window->ui(); }
    PickerState& state() const { return window->pickerState(); }

    // The user goes to another window of the program and closes it again: the main window is
    // activated anew. True once its activation sequence has run.
    [[nodiscard]] bool returnFromACompanion() const
    {
        QWidget companion;
        window->addCompanionWindow(&companion);
        QSignalSpy activations(window.get(), &MainWindow::activationSequenceDone);
        companion.show();
        companion.activateWindow();
        if (!QTest::qWaitForWindowActive(&companion))
            return false;
        companion.close();
        return !activations.isEmpty() || activations.wait();
    }

    // Opens the window as the program does and waits for its first activation sequence.
    [[nodiscard]] bool open() const
    {
        QSignalSpy activations(window.get(), &MainWindow::activationSequenceDone);
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get()) && (!activations.isEmpty() || activations.wait());
    }
};

// The count label sized to its text, with "selection/s." 50 twips to its right.
inline bool countLabelsPlaced(const MainWindowUi& ui)
{
    const QRect count = ui.lblrandtosets->geometry();
    return count.size() == ui.lblrandtosets->sizeHint() &&
           ui.lblsnglsets->x() == qRound((pixelsToTwips(count.x() + count.width()) + 50) / 15.0);
}

} // namespace quorelle::test
