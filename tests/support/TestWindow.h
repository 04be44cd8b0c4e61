#pragma once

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

// The design's places, in pixels of 15 twips: the count label at 2250, 2070 twips (150, 138), sized
// to its text; "selection/s." on the same line (138), its left edge 50 twips right of the count's
// right edge: 3 1/3 pixels, so 3 whole pixels at any width of the count.
inline bool countLabelsPlaced(const MainWindowUi& ui)
{
    const QRect count = ui.lblrandtosets->geometry();
    return count.topLeft() == QPoint(150, 138) && count.size() == ui.lblrandtosets->sizeHint() &&
           ui.lblsnglsets->pos() == QPoint(150 + count.width() + 3, 138) &&
           ui.lblsnglsets->size() == ui.lblsnglsets->sizeHint();
}

} // namespace quorelle::test
