#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace quorelle {

class HeldTexts;

// Lets the window handle its events between two selections of a run. Painting, and the list's
// layout, are held back to once a frame from the first selection of a run to its end: doing them
// on every pass would cost far more than the selections themselves, and so are the texts of the
// number boxes and the cost label, and the reports of the list's new lines to assistive tools. A
// frame paints only what changed since the last one, with the latest texts. A run has ended when
// an event loop other than these passes runs, or when a message box opens outside a pass.
class RunPacer : public QObject
{
public:
    RunPacer(QWidget& window, QObject& list, HeldTexts& texts);

    void betweenSelections();
    // The run stops at this selection (its window is closing, or going away): painting and the
    // texts are as usual again at once.
    void runEnded();

    // Runs nestedLoop (a message box) with the window painting and laying out as usual, also when
    // the box opens in the middle of a run.
    void whileReleased(const std::function<void()>& nestedLoop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hold();
    void release();
    void paintChanges();

    static constexpr qint64 frameMilliseconds = 16;

    QWidget& window_;
    QObject& list_;
    HeldTexts& texts_;
    QElapsedTimer sinceRepaint_;
    // Fires only in an event loop other than a pass: the run no longer yields, so it is over.
    QTimer runOver_;
    bool holding_ = false;
    bool repaintsHeld_ = false;
    bool inPass_ = false;
    bool listTimersHeld_ = false;
};

} // namespace quorelle
