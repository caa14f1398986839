/*
 * Passes the box's events and commands on to control_, leaves going to lines, searching and line
 * tooltips to reach_, and paints the result. What the control changes comes back as signals, which
 * the widget emits as its own or turns into a repaint of the viewport. Programmatic text changes
 * hand replaceText() a function that edits the model, so that the control settles each as one
 * change. The marks and the palette painted with are kept here and read at each paint.
 */
#include "TMemo.h"

#include "ReadableColour.h"
#include "TMemoAccessible.h"
#include "TMemoPainter.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QPainter>

namespace {

// Qt asks with the object's class name, then with those of its base classes; null lets it go on
// asking. An object of a class derived from TMemo is thus answered when the name "TMemo" comes up.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    auto* memo = qobject_cast<TMemo*>(object);
    if (!memo || className != QLatin1String("TMemo"))
        return nullptr;
    return new TMemoAccessible(memo, memo->model(), memo->view(), memo->marks(),
                               [memo](TMemoPos anchor, TMemoPos caret) { memo->setSelection(anchor, caret); });
}

}  // namespace

TMemo::TMemo(QWidget* parent) : TMemo(TMemoCapacity(), parent) {}

TMemo::TMemo(TMemoCapacity capacity, QWidget* parent)
    : QAbstractScrollArea(parent), control_(capacity, this), reach_(this, control_)
{
    // The static's initialiser runs once, with the first box; the comma gives the void call a
    // value to store.
    static const bool accessible = (QAccessible::installFactory(&accessibleFor), true);
    Q_UNUSED(accessible);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt sends the widget no input method events.
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    // Font and palette are taken over here once, since changeEvent() sees only later changes.
    control_.setFont(font());
    look_ = withVisibleSelection(palette());
    // The text is painted on the viewport, so that is what must be updated; qOverload picks the
    // update() without arguments.
    connect(&control_, &TMemoControl::updateRequest, viewport(), qOverload<>(&QWidget::update));
    connect(&control_, &TMemoControl::textChanged, this, &TMemo::textChanged);
    connect(&control_, &TMemoControl::selectionChanged, this, &TMemo::selectionChanged);
    connect(&control_, &TMemoControl::cursorPositionChanged, this, &TMemo::cursorPositionChanged);
    connect(&control_, &TMemoControl::undoAvailable, this, &TMemo::undoAvailable);
    connect(&control_, &TMemoControl::redoAvailable, this, &TMemo::redoAvailable);
    connect(&control_, &TMemoControl::copyAvailable, this, &TMemo::copyAvailable);
    // After the reaching of lines has let the provider go.
    connect(&control_, &TMemoControl::textReplaced, this, &TMemo::lineProviderChanged);
}

TMemo::~TMemo() = default;

TMemoControl& TMemo::control() { return control_; }
const TMemoControl& TMemo::control() const { return control_; }
const TMemoModel& TMemo::model() const { return control_.model(); }
const TMemoView& TMemo::view() const { return control_.view(); }
TMemoReach& TMemo::reach() { return reach_; }
const TMemoReach& TMemo::reach() const { return reach_; }

void TMemo::setLineProvider(std::unique_ptr<const TMemoLineProvider> provider)
{
    reach_.setLineProvider(std::move(provider));
    emit lineProviderChanged();
}

void TMemo::goToLine(TCount line) { reach_.goToLine(line); }
void TMemo::setSelection(TMemoPos anchor, TMemoPos caret) { control_.setSelection(anchor, caret); }
void TMemo::setMarks(TMemoMarks marks)
{
    // Equal marks cost neither a repaint nor an accessibility event, however often the owner sets
    // them.
    if (marks == marks_)
        return;
    marks_ = std::move(marks);
    viewport()->update();
    // The description is read from the marks when asked for (TMemoAccessible): they may change
    // at every frame.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void TMemo::addCommand(QAction* action) { control_.commands().addOwned(action); }
TBalloon* TMemo::balloon() const { return control_.tips().balloon(); }
QMenu* TMemo::createContextMenu() { return control_.createContextMenu(); }

void TMemo::setPlainText(const QString& text)
{
    control_.replaceText(true, [&](TMemoModel& model) { model.setPlainText(text); });
}

void TMemo::clear()
{
    control_.replaceText(true, [](TMemoModel& model) { model.clear(); });
}

void TMemo::add(const TLines& lines)
{
    control_.replaceText(false, [&](TMemoModel& model) { model.add(lines); });
}

void TMemo::replaceLines(bool cleared, const TLines& lines)
{
    // Calling clear() and then add() would be two changes, each settled on its own.
    control_.replaceText(cleared, [&](TMemoModel& model) {
        if (cleared)
            model.clear();
        model.add(lines);
    });
}

void TMemo::undo() { control_.undo(); }
void TMemo::redo() { control_.redo(); }
void TMemo::cut() { control_.clipboard().cut(); }
void TMemo::copy() { control_.clipboard().copy(); }
void TMemo::paste() { control_.clipboard().paste(); }
void TMemo::selectAll() { control_.selectAll(); }

QVariant TMemo::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // An invalid answer means that the control leaves this query to the base class.
    const QVariant answer = control_.inputMethod().query(query);
    return answer.isValid() ? answer : QAbstractScrollArea::inputMethodQuery(query);
}

bool TMemo::event(QEvent* event)
{
    // Qt sends ShortcutOverride before it matches a key to a shortcut, so the control can claim
    // the key for the box first. What it doesn't take goes the base class's way, as do the other
    // events.
    if (event->type() == QEvent::ShortcutOverride && control_.processEvent(event))
        return true;
    return QAbstractScrollArea::event(event);
}

bool TMemo::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        reach_.showLineTip(static_cast<QHelpEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// The result of processEvent() is dropped in these handlers: whether a key, mouse or wheel event
// goes on to the parent depends on its accepted flag as the control leaves it.
void TMemo::keyPressEvent(QKeyEvent* event) { control_.processEvent(event); }
void TMemo::inputMethodEvent(QInputMethodEvent* event) { control_.processEvent(event); }
void TMemo::mousePressEvent(QMouseEvent* event) { control_.processEvent(event); }
void TMemo::mouseDoubleClickEvent(QMouseEvent* event) { control_.processEvent(event); }
void TMemo::mouseMoveEvent(QMouseEvent* event) { control_.processEvent(event); }
void TMemo::mouseReleaseEvent(QMouseEvent* event) { control_.processEvent(event); }
void TMemo::wheelEvent(QWheelEvent* event) { control_.processEvent(event); }
void TMemo::contextMenuEvent(QContextMenuEvent* event) { control_.processEvent(event); }

void TMemo::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Qt gives the focus back from a closed menu without telling screen readers, which then stay
    // on the menu's item; told, they read the caret's line.
    if (event->reason() == Qt::PopupFocusReason && QAccessible::isActive()) {
        QAccessibleEvent focused(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
    control_.processEvent(event);
}

void TMemo::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    control_.processEvent(event);
}

void TMemo::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    // look_ is made only when the palette changes, so a copy takes the colour group (active,
    // inactive or disabled) that holds at this paint.
    QPalette look = look_;
    look.setCurrentColorGroup(palette().currentColorGroup());
    // A match found from the find dialog shows while the dialog has the focus.
    const bool selectionShown = control_.selectionShown() || reach_.dialogActive();
    TMemoPainter(control_.view()).paint(painter, event->rect(), {look, control_.caretShown(), selectionShown, marks_});
}

void TMemo::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The viewport's size, not the widget's, which includes the frame.
    control_.setViewportSize(viewport()->size());
}

void TMemo::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // The control needs a new font for its layout, while a new palette only changes look_, which
    // paintEvent() reads.
    if (event->type() == QEvent::FontChange)
        control_.setFont(font());
    else if (event->type() == QEvent::PaletteChange)
        look_ = withVisibleSelection(palette());
}
