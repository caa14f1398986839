#include "TTowersLink.h"

#include "TCallsPanel.h"
#include "TMemo.h"
#include "TMoveLines.h"
#include "TTowersWindow.h"
#include "TWindowPlacement.h"

#include <QAction>
#include <QScreen>

namespace {

// Where the window first opens: its frame beside the form's, inside the screen's available area.
// Before it is first shown its own frame is unknown; the form's frame is the same window
// manager's.
QPoint besideOwner(const QWidget& owner, QSize size)
{
    const QRect form = owner.frameGeometry();
    const QRect inner = owner.geometry();
    const QMargins frame(inner.left() - form.left(), inner.top() - form.top(), form.right() - inner.right(),
                         form.bottom() - inner.bottom());
    return placeBeside(owner.screen()->availableGeometry(), form, size, frame);
}

}  // namespace

TTowersLink::TTowersLink(TMemo* box, QWidget* owner)
    : QObject(owner), box_(box), owner_(owner), command_(new QAction(QStringLiteral("&Türme anzeigen"), this))
{
    command_->setShortcut(Qt::CTRL | Qt::Key_T);
    connect(command_, &QAction::triggered, this, &TTowersLink::openWindow);
    connect(box_, &TMemo::lineProviderChanged, this, &TTowersLink::newLines);
    connect(box_, &TMemo::textChanged, this, &TTowersLink::followBox);
    connect(box_, &TMemo::cursorPositionChanged, this, &TTowersLink::followBox);
    box_->addCommand(command_);
    // Strg+T anywhere in the owner's window too, not only in the box: the action is the owner's,
    // which shows no menu and so looks the same; in the box, the box's key table runs it.
    owner_->addAction(command_);
}

void TTowersLink::listed(int discs, TCount lineCount)
{
    std::unique_ptr<TMoveLines> lines = TMoveLines::forRun(discs, lineCount);
    const int run = lines ? lines->discs() : 0;
    box_->setLineProvider(std::move(lines));
    run_ = run;
    if (window_ && run_ > 0)
        window_->setRun(run_);
}

void TTowersLink::openWindow()
{
    if (!window_) {
        window_ = new TTowersWindow(owner_);
        window_->move(besideOwner(*owner_, window_->size()));
        connect(window_, &TTowersWindow::moved, this, &TTowersLink::moveCaret);
        connect(window_->calls(), &TCallsPanel::marksChanged, this, [this](const TMemoMarks& marks) {
            if (linked(window_->isVisible()))
                box_->setMarks(marks);
        });
        window_->installEventFilter(this);
        if (run_ > 0)
            window_->setRun(run_);
        followBox();
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

// Lines said anew by a change of the text (or another provider): no run's any more; the window
// keeps the last run shown, unlinked. The run's own provider comes in listed().
void TTowersLink::newLines()
{
    run_ = 0;
    followBox();
}

void TTowersLink::followBox()
{
    if (!window_ || movingCaret_ || window_->discs() == 0)
        return;
    const bool following = run_ == window_->discs() && box_->model().isClean();
    window_->setFollowing(following);
    if (following)
        window_->showMove(box_->model().caret().line + 1);
    markBox(window_->isVisible());
}

bool TTowersLink::linked(bool shown) const { return shown && window_ && window_->discs() > 0 && window_->following(); }

void TTowersLink::markBox(bool shown) { box_->setMarks(linked(shown) ? window_->calls()->boxMarks() : TMemoMarks()); }

bool TTowersLink::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        markBox(event->type() == QEvent::Show);
    return QObject::eventFilter(watched, event);
}

// Line k is the move that led to move k's towers; the start stands at line 1 too.
void TTowersLink::moveCaret(TCount move)
{
    if (!window_->following())
        return;
    movingCaret_ = true;
    box_->goToLine(move > 0 ? move : 1);
    movingCaret_ = false;
}
