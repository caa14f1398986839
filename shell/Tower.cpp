#include "Tower.h"

#include "ui_Tower.h"

#include "MoveList.h"
#include "ReadableColour.h"
#include "TAnnouncer.h"
#include "TMemo.h"
#include "TMemoOutput.h"
#include "TTowersLink.h"
#include "TransportRun.h"

#include <QPixmap>
#include <QScreen>
#include <QStyle>

#include <algorithm>

TZorvak* Zorvak = nullptr;

namespace {

#include "morandel.xpm"

// The form's controls exist once setupUi has run; the fields are bound to them right after.
std::unique_ptr<Ui::TZorvak> setUp(TZorvak* window)
{
    // Window flags are beyond what a form can say. Set before the controls exist: set later, they
    // make the window a new native window and every styled control is polished again.
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowCloseButtonHint);
    auto ui = std::make_unique<Ui::TZorvak>();
    ui->setupUi(window);
    // From the XPM compiled in: no file to read, no image format to probe.
    window->setWindowIcon(QPixmap(morandel));
    return ui;
}

}  // namespace

TZorvak::TZorvak(QWidget* parent)
    : QWidget(parent),
      ui_(setUp(this)),
      LabelN(ui_->LabelN),
      SpinEditS(ui_->SpinEditS),
      Start(ui_->Start),
      Ausgabe(ui_->Ausgabe),
      LabelA(ui_->LabelA),
      summaryOrigin_(LabelA->pos()),
      digitsColour_(SpinEditS->palette().color(QPalette::Active, QPalette::Text))
{
    // The self-sizing labels are beyond what a form can say. The form fixes the size; without a
    // maximise button the window manager offers no way to grow it either.
    LabelN->adjustSize();
    LabelA->adjustSize();
    keepDigitsReadable();
    SpinEditS->installEventFilter(this);
    towers_ = new TTowersLink(Ausgabe, this);
}

TZorvak::~TZorvak() = default;

void TZorvak::MoveDiscs(int Count, int FromTower, int ViaTower, int ToTower)
{
    TMemoOutput output(*Ausgabe);
    ::MoveDiscs(output, Count, FromTower, ViaTower, ToTower);
    output.commit();
}

void TZorvak::centreOnScreen()
{
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
}

void TZorvak::StartClick()
{
    // A click that doesn't take the focus from the field (a screen reader's, say) leaves it unsettled.
    SpinEditS->clampText();
    const int discs = SpinEditS->Value();
    // The run's change reaches the box whole: one change of its text, one textChanged.
    TMemoOutput output(*Ausgabe);
    const std::string summary = TransportRun(discs, output);
    output.commit();
    setSummary(QString::fromStdString(summary));
    // Only the run can say that the box's lines are the moves of so many discs.
    towers_->listed(discs, output.lineCount());
    // The summary is the run's status: a screen reader says it, wherever the focus is.
    TAnnouncer::sayIn(LabelA, LabelA->text());
}

// Pure blue on a dark window colour reads at 1.3:1 to 2.4:1. A lighter blue keeps what the form
// asks for of the ground, the system's window colour, and looks like the other fields of a dark
// desktop; a light ground would glare there. On a light window colour nothing changes.
void TZorvak::keepDigitsReadable()
{
    QPalette palette = SpinEditS->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Text, readableOn(digitsColour_, palette.color(group, QPalette::Base)));
    // Setting it changes the palette once more, to what it already is then.
    if (palette != SpinEditS->palette())
        SpinEditS->setPalette(palette);
}

// The field's palette is settled when it says it changed (the window hears of a change first).
bool TZorvak::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SpinEditS && event->type() == QEvent::PaletteChange)
        keepDigitsReadable();
    return QWidget::eventFilter(watched, event);
}

void TZorvak::SpinEditSChange()
{
    if (!SpinEditS->text().isEmpty())
        return;
    SpinEditS->setText(QStringLiteral("4"));
    // Selected, what the user types next replaces the start value.
    SpinEditS->selectAll();
}

void TZorvak::setSummary(const QString& text)
{
    LabelA->setText(text);
    LabelA->setWordWrap(false);
    LabelA->move(summaryOrigin_);
    LabelA->adjustSize();
    const QRect box = Ausgabe->geometry();
    if (LabelA->geometry().right() <= box.right())
        return;
    // Too long for one line (a 31-digit count): two lines across the box's width, in the middle
    // of the space between the box and the window's bottom edge.
    LabelA->setWordWrap(true);
    const int width = box.right() + 1 - summaryOrigin_.x();
    const int height = LabelA->heightForWidth(width);
    const int below = box.bottom() + 1;
    const int top = std::clamp(below + (this->height() - below - height) / 2, below, summaryOrigin_.y());
    LabelA->setGeometry(summaryOrigin_.x(), top, width, height);
}
