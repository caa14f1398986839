#include "TWrappedLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QStringList>

#include <cmath>
#include <utility>

namespace {

// Pieces kept laid out beyond twice those in use, before those not in use are let go: enough for
// each of the thousand groups of three digits a number counting on runs through.
constexpr size_t kSparePieces = 1024;
// Room either side of a piece's ink for the smoothing of its edges.
constexpr int kEdge = 1;

// A label to assistive technology: static text named by its words, unless given a name.
class TWrappedLabelAccessible : public QAccessibleWidget {
public:
    explicit TWrappedLabelAccessible(TWrappedLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        const QString given = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !given.isEmpty())
            return given;
        return static_cast<const TWrappedLabel*>(widget())->text();
    }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    auto* label = qobject_cast<TWrappedLabel*>(object);
    if (!label || className != QLatin1String("TWrappedLabel"))
        return nullptr;
    return new TWrappedLabelAccessible(label);
}

// Lines broken greedily: a word goes on the line before when it fits there after a space, else
// it begins a line (a word wider than `width` stands alone). `place(first, end, line, x, advance)`
// is told each word's pieces [first, end), its line, its x from the line's left and its advance.
// Returns the number of lines. O(pieces).
template <typename Pieces, typename Place>
int wrapWords(const Pieces& pieces, qreal space, int width, Place&& place)
{
    int lines = 0;
    qreal used = 0;
    for (size_t first = 0; first < pieces.size();) {
        size_t end = first + 1;
        qreal advance = pieces[first].laid->advance;
        for (; end < pieces.size() && !pieces[end].wordStart; ++end)
            advance += pieces[end].laid->advance;
        const bool fits = lines > 0 && !pieces[first].lineStart && used + space + advance <= width;
        const qreal x = fits ? used + space : 0;
        if (!fits)
            ++lines;
        used = x + advance;
        place(first, end, lines - 1, x, advance);
        first = end;
    }
    return lines;
}

void placeNowhere(size_t, size_t, int, qreal, qreal) {}

bool near(qreal a, qreal b) { return std::abs(a - b) < 0.01; }

}  // namespace

TWrappedLabel::TWrappedLabel(QWidget* parent) : QWidget(parent)
{
    static const bool accessible = (QAccessible::installFactory(&accessibleFor), true);
    Q_UNUSED(accessible);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // What a change paints stands on the label's own ground: nothing under it is painted again.
    setAutoFillBackground(true);
    measureFont();
}

void TWrappedLabel::measureFont()
{
    const QFontMetricsF metrics(font());
    space_ = metrics.horizontalAdvance(u' ');
    heights_.clear();
}

void TWrappedLabel::cut(const QString& text, QChar lineEnd, std::vector<TPiece>& pieces)
{
    // Words between spaces, cut after each '.' or ',' in them; a line of its own after each '\n'
    // (empty ones too) and after a word that ends in lineEnd.
    pieces.clear();
    bool newLine = true;  // nothing yet since the start or a '\n'
    bool endAfter = false;
    bool wordStart = true;
    qsizetype start = 0;
    for (qsizetype at = 0; !text.isEmpty() && at <= text.size(); ++at) {
        const bool lineBreak = at == text.size() || text[at] == u'\n';
        const bool pieceEnd = !lineBreak && (text[at] == u'.' || text[at] == u',');
        if (!lineBreak && !pieceEnd && text[at] != u' ')
            continue;
        const qsizetype end = pieceEnd ? at + 1 : at;
        if (end > start || (lineBreak && newLine)) {
            pieces.push_back({int(start), int(end - start), wordStart, newLine || endAfter});
            newLine = endAfter = false;
        }
        if (lineBreak)
            newLine = true;
        else if (!pieceEnd && !lineEnd.isNull() && at > 0 && text[at - 1] == lineEnd)
            endAfter = true;
        wordStart = !pieceEnd;
        start = end + (pieceEnd ? 0 : 1);
    }
}

void TWrappedLabel::setText(const QString& text)
{
    if (text == text_)
        return;
    const QString before = std::exchange(text_, text);
    std::swap(pieces_, spare_);
    cut(text_, lineEnd_, pieces_);
    layOutPieces(before, spare_);
    const int shownBefore = shownLines();
    const qreal topBefore = textTop();
    rewrap();
    followLines(shownBefore, topBefore, changedPart(before, spare_));
    if (laidOut_.size() > 2 * (pieces_.size() + roomPieces_.size()) + kSparePieces)
        keepPiecesInUse();
    if (accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TWrappedLabel::layOutPieces(const QString& before, const std::vector<TPiece>& piecesBefore)
{
    // The pieces the text begins and ends with as before are as they were laid out; a text that
    // changes a little at a time looks few of the others up.
    const size_t count = pieces_.size();
    const size_t countBefore = piecesBefore.size();
    const size_t shorter = std::min(count, countBefore);
    size_t same = 0;
    while (same < shorter && textOf(text_, pieces_[same]) == textOf(before, piecesBefore[same]))
        ++same;
    size_t sameEnd = 0;
    while (same + sameEnd < shorter
           && textOf(text_, pieces_[count - 1 - sameEnd]) == textOf(before, piecesBefore[countBefore - 1 - sameEnd]))
        ++sameEnd;
    for (size_t i = 0; i < same; ++i)
        pieces_[i].laid = piecesBefore[i].laid;
    for (size_t i = count - sameEnd; i < count; ++i)
        pieces_[i].laid = piecesBefore[i - count + countBefore].laid;
    // Between them, a piece put in, taken out or changed here and there leaves the others as they
    // were, one place on or back: they are matched one by one, not looked up.
    const size_t endBefore = countBefore - sameEnd;
    const auto kept = [&](size_t i, size_t was) {
        return was < endBefore && textOf(text_, pieces_[i]) == textOf(before, piecesBefore[was]);
    };
    for (size_t i = same, was = same; i < count - sameEnd; ++i) {
        if (kept(i, was)) {
            pieces_[i].laid = piecesBefore[was++].laid;
        } else if (kept(i, was + 1)) {
            pieces_[i].laid = piecesBefore[was + 1].laid;
            was += 2;
        } else {
            pieces_[i].laid = laidOut(pieceText(pieces_[i]));
            // Put in where the next piece is the one before's: that one is still to come.
            if (!(i + 1 < count - sameEnd && kept(i + 1, was)))
                ++was;
        }
    }
}

const TWrappedLabel::TLaidOut* TWrappedLabel::laidOut(QStringView piece) const
{
    // Looked up by the text's own characters: only a piece not seen before makes a string.
    const auto found = laidOut_.find(QString::fromRawData(piece.data(), piece.size()));
    if (found != laidOut_.end())
        return &found->second;
    const QString key = piece.toString();
    QStaticText text(key);
    text.setTextFormat(Qt::PlainText);
    text.prepare(QTransform(), font());
    const QFontMetricsF metrics(font());
    const QRectF ink = metrics.boundingRect(key);
    return &laidOut_.emplace(key, TLaidOut{text, metrics.horizontalAdvance(key), ink.left(), ink.right()})
                .first->second;
}

void TWrappedLabel::keepPiece(QStringView piece, std::unordered_map<QString, TLaidOut, THash>& kept) const
{
    auto node = laidOut_.extract(QString::fromRawData(piece.data(), piece.size()));
    if (!node.empty())
        kept.insert(std::move(node));
}

void TWrappedLabel::keepPiecesInUse()
{
    // Moved node by node, the pieces in use keep their places.
    std::unordered_map<QString, TLaidOut, THash> kept;
    for (const TPiece& piece : pieces_)
        keepPiece(pieceText(piece), kept);
    for (const TPiece& piece : roomPieces_)
        keepPiece(textOf(room_, piece), kept);
    laidOut_.swap(kept);
    spare_.clear();
}

void TWrappedLabel::layOutAnew()
{
    for (TPiece& piece : pieces_)
        piece.laid = laidOut(pieceText(piece));
    layOutRoom();
}

void TWrappedLabel::layOutRoom()
{
    for (TPiece& piece : roomPieces_)
        piece.laid = laidOut(textOf(room_, piece));
}

void TWrappedLabel::setLineEndAfter(QChar end)
{
    if (end == lineEnd_)
        return;
    lineEnd_ = end;
    cut(text_, lineEnd_, pieces_);
    cut(room_, lineEnd_, roomPieces_);
    layOutAnew();
    spare_.clear();
    linesWidth_ = -1;
    rewrap();
    updateGeometry();
    update();
}

void TWrappedLabel::setRoom(const QString& room)
{
    if (room == room_)
        return;
    room_ = room;
    cut(room_, lineEnd_, roomPieces_);
    layOutRoom();
    const int shownBefore = shownLines();
    const qreal topBefore = textTop();
    measureRoom();
    followLines(shownBefore, topBefore, QRegion());
}

void TWrappedLabel::followLines(int shownBefore, qreal topBefore, const QRegion& changed)
{
    if (shownLines() != shownBefore)
        updateGeometry();
    // Only what changed is painted again: most of a long text stays put.
    if (textTop() != topBefore)
        update();
    else
        update(changed);
}

void TWrappedLabel::measureRoom()
{
    roomLines_ = room_.isEmpty() ? 0 : wrapWords(roomPieces_, space_, linesWidth_, placeNowhere);
    mostLines_ = room_.isEmpty() ? 0 : lineCount_;
}

void TWrappedLabel::rewrap()
{
    const int width = contentsRect().width();
    const bool newWidth = width != linesWidth_;
    linesWidth_ = width;
    lineCount_ = wrapWords(pieces_, space_, linesWidth_, [this](size_t first, size_t end, int line, qreal x, qreal) {
        for (size_t i = first; i < end; x += pieces_[i++].laid->advance) {
            pieces_[i].line = line;
            pieces_[i].x = x;
        }
    });
    if (newWidth)
        measureRoom();
    else if (!room_.isEmpty())
        mostLines_ = std::max(mostLines_, lineCount_);
}

int TWrappedLabel::heightOf(int lines) const
{
    // As a label measures its lines: the platform's font engines round line heights and leading
    // each their own way, so lines of one letter are measured once per count and font.
    if (lines <= 0)
        return 0;
    if (heights_.size() < lines) {
        const QFontMetrics metrics(font());
        const QRect room(0, 0, 1 << 20, 1 << 20);
        for (int count = int(heights_.size()) + 1; count <= lines; ++count) {
            const QString letters = QStringList(count, QStringLiteral("x")).join(u'\n');
            heights_.append(metrics.boundingRect(room, Qt::TextWordWrap, letters).height());
        }
    }
    return heights_[lines - 1];
}

TWrappedLabel::TPlace TWrappedLabel::place() const
{
    // Centred upright in the room it has, as a label is, the lines at the top of the room kept.
    const QRect area = contentsRect();
    return {area, area.top() + std::max(0.0, (area.height() - heightOf(shownLines())) / 2.0)};
}

QRect TWrappedLabel::lineRect(const TPlace& place, int line) const
{
    const qreal top = place.top + lineOffset(line);
    return QRect(place.area.left(), int(std::floor(top)), place.area.width(),
                 int(std::ceil(top + heightOf(1))) - int(top));
}

QRect TWrappedLabel::pieceRect(const TPlace& place, const TPiece& piece) const
{
    // Where its glyphs paint: their ink may reach past the advance (an italic's, a 'j''s).
    const QRect line = lineRect(place, piece.line);
    const qreal left = place.area.left() + piece.x;
    const int inkLeft = int(std::floor(left + piece.laid->inkLeft)) - kEdge;
    const int inkRight = int(std::ceil(left + piece.laid->inkRight)) + kEdge;
    return QRect(inkLeft, line.top(), inkRight - inkLeft, line.height());
}

// From the first line's top to this one's, as the lines were measured.
int TWrappedLabel::lineOffset(int line) const { return line == 0 ? 0 : heightOf(line + 1) - heightOf(1); }

QRegion TWrappedLabel::changedPart(const QString& before, const std::vector<TPiece>& piecesBefore) const
{
    // On each line, the pieces it begins and ends with where they were, as they were, stay; what
    // lies between is painted again. A line only one text has is painted whole.
    const auto same = [&](const TPiece& was, const TPiece& is) {
        return near(was.x, is.x) && textOf(before, was) == pieceText(is);
    };
    const auto lineEnd = [](const std::vector<TPiece>& pieces, size_t first) {
        size_t end = first;
        while (end < pieces.size() && pieces[end].line == pieces[first].line)
            ++end;
        return end;
    };
    const int linesBefore = piecesBefore.empty() ? 0 : piecesBefore.back().line + 1;
    const TPlace at = place();
    QRegion changed;
    for (size_t was = 0, is = 0; was < piecesBefore.size() || is < pieces_.size();) {
        const int line = std::min(was < piecesBefore.size() ? piecesBefore[was].line : lineCount_,
                                  is < pieces_.size() ? pieces_[is].line : linesBefore);
        const size_t wasStop =
            was < piecesBefore.size() && piecesBefore[was].line == line ? lineEnd(piecesBefore, was) : was;
        const size_t isStop = is < pieces_.size() && pieces_[is].line == line ? lineEnd(pieces_, is) : is;
        if (was == wasStop || is == isStop) {
            changed += lineRect(at, line);
        } else {
            size_t wasEnd = wasStop;
            size_t isEnd = isStop;
            while (was < wasEnd && is < isEnd && same(piecesBefore[was], pieces_[is]))
                ++was, ++is;
            while (was < wasEnd && is < isEnd && same(piecesBefore[wasEnd - 1], pieces_[isEnd - 1]))
                --wasEnd, --isEnd;
            QRect part;
            for (; was < wasEnd; ++was)
                part |= pieceRect(at, piecesBefore[was]);
            for (; is < isEnd; ++is)
                part |= pieceRect(at, pieces_[is]);
            changed += part;
        }
        was = wasStop;
        is = isStop;
    }
    return changed;
}

void TWrappedLabel::paintEvent(QPaintEvent* event)
{
    // Only the pieces in what is painted: the rest of the label is as it was.
    QPainter painter(this);
    const QRegion& region = event->region();
    const auto inRegion = [&region](const QRect& rect) {
        return std::any_of(region.begin(), region.end(), [&rect](const QRect& part) { return part.intersects(rect); });
    };
    const TPlace at = place();
    for (size_t i = 0; i < pieces_.size();) {
        const int line = pieces_[i].line;
        const bool inLine = inRegion(lineRect(at, line));
        const qreal top = at.top + lineOffset(line);
        for (; i < pieces_.size() && pieces_[i].line == line; ++i) {
            if (inLine && inRegion(pieceRect(at, pieces_[i])))
                painter.drawStaticText(QPointF(at.area.left() + pieces_[i].x, top), pieces_[i].laid->text);
        }
    }
}

void TWrappedLabel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rewrap();
}

void TWrappedLabel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    laidOut_.clear();
    spare_.clear();
    measureFont();
    layOutAnew();
    linesWidth_ = -1;
    rewrap();
    updateGeometry();
    update();
}

QSize TWrappedLabel::sizeHint() const
{
    // As a word-wrapped label: no wider than 80 average characters.
    qreal natural = 0;
    wrapWords(pieces_, space_, QWIDGETSIZE_MAX,
              [&natural](size_t, size_t, int, qreal x, qreal advance) { natural = std::max(natural, x + advance); });
    const QMargins margins = contentsMargins();
    const int width = std::min(int(std::ceil(natural)), fontMetrics().averageCharWidth() * 80);
    return {width + margins.left() + margins.right(), heightForWidth(width + margins.left() + margins.right())};
}

QSize TWrappedLabel::minimumSizeHint() const
{
    // The widest word, and the height of one line.
    qreal widest = 0;
    wrapWords(pieces_, space_, 0,
              [&widest](size_t, size_t, int, qreal, qreal advance) { widest = std::max(widest, advance); });
    const QMargins margins = contentsMargins();
    return {int(std::ceil(widest)) + margins.left() + margins.right(),
            heightOf(pieces_.empty() ? 0 : 1) + margins.top() + margins.bottom()};
}

int TWrappedLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right();
    int lines = shownLines();
    if (inner != linesWidth_) {
        lines = wrapWords(pieces_, space_, inner, placeNowhere);
        if (!room_.isEmpty())
            lines = std::max(lines, wrapWords(roomPieces_, space_, inner, placeNowhere));
    }
    return heightOf(lines) + margins.top() + margins.bottom();
}
