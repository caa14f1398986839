/*
 * Joins a scroll area to two members that do the work: control_ handles text, keys, mouse and
 * drawing, reach_ handles going to lines, searching and tooltips. Qt's events come in through the
 * overridden handlers and are passed on, while the control's signals are connected to the box's
 * own and to a repaint of the viewport. Both members work on the same control_, so a search and a
 * typed key act on one text. Size and font are handed to the control whenever Qt reports a change.
 */
#include "TMemo.h"

#include "TMemoAccessible.h"

#include <QAccessible>
#include <QAction>
#include <QHelpEvent>
#include <QPainter>

namespace {

// Qt asks with the object's class name first and then with those of its base classes, so a
// subclass of TMemo is served when its turn comes to "TMemo". Null leaves the object to other
// factories.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    auto* memo = qobject_cast<TMemo*>(object);
    if (!memo || className != QLatin1String("TMemo"))
        return nullptr;
    // The interface reads model and view directly, but selects through the box, so that the view
    // follows and the signals go out.
    return new TMemoAccessible(memo, memo->model(), memo->view(),
                               [memo](TMemoPos anchor, TMemoPos caret) { memo->setSelection(anchor, caret); });
}

}  // namespace

TMemo::TMemo(QWidget* parent) : TMemo(TMemoCapacity(), parent) {}

// reach_ is given control_ by reference, so control_ must stay declared before it: it is then
// constructed first and destroyed last.
TMemo::TMemo(TMemoCapacity capacity, QWidget* parent)
    : QAbstractScrollArea(parent), control_(capacity, this), reach_(this, control_)
{
    // The static's initializer runs once, with the first box made; the comma expression only gives
    // it a value.
    static const bool accessible = (QAccessible::installFactory(&accessibleFor), true);
    Q_UNUSED(accessible);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // The name a screen reader gives the box; a form may give it another.
    setAccessibleName(QStringLiteral("Ausgabe"));
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    // The form's font for the box: a character height of 13 pixels is an em of 13 pixels.
    // Bold as the form has it, so that a form's style sheet giving it again loads no other font.
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(13);
    font.setBold(true);
    setFont(font);
    // Handed over here as well as in changeEvent(), since Qt sends no FontChange when setFont()
    // changes nothing.
    control_.setFont(this->font());

    // Repaints the whole viewport; Qt merges several requests into one paint event.
    connect(&control_, &TMemoControl::updateRequest, viewport(), qOverload<>(&QWidget::update));
    connect(&control_, &TMemoControl::textChanged, this, &TMemo::textChanged);
    connect(&control_, &TMemoControl::selectionChanged, this, &TMemo::selectionChanged);
    connect(&control_, &TMemoControl::cursorPositionChanged, this, &TMemo::cursorPositionChanged);
    connect(&control_, &TMemoControl::undoAvailable, this, &TMemo::undoAvailable);
    connect(&control_, &TMemoControl::redoAvailable, this, &TMemo::redoAvailable);
    connect(&control_, &TMemoControl::copyAvailable, this, &TMemo::copyAvailable);
    // After the controller has let the provider go.
    connect(&control_, &TMemoControl::textReplaced, this, &TMemo::lineProviderChanged);
}

TMemo::~TMemo() = default;

void TMemo::clear() { control_.clear(); }
void TMemo::add(const TLines& lines) { control_.add(lines); }
TCount TMemo::lineCount() const { return control_.model().lineCount(); }
void TMemo::setPlainText(const QString& text) { control_.setPlainText(text); }

void TMemo::setLineProvider(std::unique_ptr<const TMemoLineProvider> provider)
{
    // The provider's ownership passes to reach_ before the signal goes out, so a slot that asks
    // lineProvider() finds the new state. The signal is sent for null too.
    reach_.setLineProvider(std::move(provider));
    emit lineProviderChanged();
}

const TMemoLineProvider* TMemo::lineProvider() const { return reach_.lineProvider(); }

void TMemo::addCommand(QAction* action)
{
    // With Qt's default context the shortcut would run from anywhere in the window, and two boxes
    // with the same one would make it ambiguous. The action itself is changed, wherever else it is
    // used.
    action->setShortcutContext(Qt::WidgetShortcut);
    addAction(action);
}

const TMemoModel& TMemo::model() const { return control_.model(); }
const TMemoView& TMemo::view() const { return control_.view(); }
const TLines& TMemo::document() const { return control_.model().document(); }
std::optional<QString> TMemo::plainText() const { return control_.model().plainText(); }
int TMemo::visibleRows() const { return control_.view().visibleRows(); }

void TMemo::setSelection(TMemoPos anchor, TMemoPos caret) { control_.setSelection(anchor, caret); }
QMenu* TMemo::createContextMenu() { return control_.createContextMenu(); }
TFindDialog* TMemo::findDialog() const { return reach_.findDialog(); }
TBalloon* TMemo::balloon() const { return control_.balloon(); }

void TMemo::goToLine(TCount line) { reach_.goToLine(line); }
bool TMemo::find(const TFindQuery& query) { return reach_.find(query); }
TCount TMemo::count(const TFindQuery& query) { return reach_.count(query); }

void TMemo::undo() { control_.undo(); }
void TMemo::redo() { control_.redo(); }
void TMemo::cut() { control_.cut(); }
void TMemo::copy() { control_.copy(); }
void TMemo::paste() { control_.paste(); }
void TMemo::deleteSelection() { control_.deleteSelection(); }
void TMemo::selectAll() { control_.selectAll(); }
void TMemo::askForLine() { reach_.askForLine(); }
void TMemo::openFind() { reach_.openFind(); }
void TMemo::findNext() { reach_.findAgain(true); }
void TMemo::findPrevious() { reach_.findAgain(false); }
void TMemo::showCaretLine() { reach_.showCaretLine(); }

QVariant TMemo::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const QVariant answer = control_.inputMethodQuery(query);
    // An invalid QVariant means that the control has no answer to this query; the base class then
    // gives its own.
    return answer.isValid() ? answer : QAbstractScrollArea::inputMethodQuery(query);
}

bool TMemo::event(QEvent* event)
{
    // Qt sends ShortcutOverride before it matches a key against shortcuts, so that a widget can
    // claim the key for itself. QWidget has no separate handler for it, hence the check here; what
    // the control does not take goes on to the base class.
    if (event->type() == QEvent::ShortcutOverride && control_.processEvent(event))
        return true;
    return QAbstractScrollArea::event(event);
}

bool TMemo::viewportEvent(QEvent* event)
{
    // Help events for the text arrive at the viewport, with positions in its coordinates.
    // Returning true keeps the base class from handling the tooltip as well.
    if (event->type() == QEvent::ToolTip) {
        reach_.showLineTip(static_cast<QHelpEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// The base class's handlers are left out here and in those below: the control alone decides what a
// key, a click or the wheel does. Mouse positions are the viewport's, since the scroll area passes
// on its viewport's events.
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
    // In a scroll area the painter must be opened on the viewport, not on the box itself.
    QPainter painter(viewport());
    // A match found from the find dialog shows while the dialog has the focus.
    const bool selectionShown = control_.selectionShown() || reach_.dialogActive();
    control_.view().paint(painter, event->rect(), {palette(), control_.caretShown(), selectionShown});
}

void TMemo::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The viewport's size, not the box's: the frame takes its share.
    control_.setViewportSize(viewport()->size());
}

void TMemo::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // Runs for a font set on the box as well as for one inherited from the form or given by a
    // style sheet.
    if (event->type() == QEvent::FontChange)
        control_.setFont(font());
}
