#include "TWrappedLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <utility>

namespace {

// Words kept laid out beyond twice those in use, before those not in use are let go.
constexpr qsizetype kSpareWords = 256;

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

}  // namespace

TWrappedLabel::TWrappedLabel(QWidget* parent) : QWidget(parent)
{
    static const bool accessible = (QAccessible::installFactory(&accessibleFor), true);
    Q_UNUSED(accessible);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    measureFont();
}

void TWrappedLabel::measureFont()
{
    const QFontMetricsF metrics(font());
    space_ = metrics.horizontalAdvance(u' ');
    heights_.clear();
}

void TWrappedLabel::setText(const QString& text)
{
    if (text == text_)
        return;
    const QString before = std::exchange(text_, text);
    const QVector<TWord> wordsBefore = std::exchange(words_, {});
    const QVector<TLaidOut> laidBefore = std::exchange(laid_, {});
    // Words between spaces; a line of its own after each '\n', empty ones too.
    bool lineStart = true;
    qsizetype start = 0;
    for (qsizetype at = 0; !text_.isEmpty() && at <= text_.size(); ++at) {
        const bool lineEnd = at == text_.size() || text_[at] == u'\n';
        if (!lineEnd && text_[at] != u' ')
            continue;
        if (at > start || (lineEnd && lineStart)) {
            words_.append({int(start), int(at - start), lineStart});
            lineStart = false;
        }
        lineStart = lineStart || lineEnd;
        start = at + 1;
    }
    // The words the text begins and ends with as before are as they were laid out; a text that
    // changes a little at a time looks few of the others up.
    const auto word = [](const QString& in, const TWord& w) { return QStringView(in).mid(w.start, w.length); };
    const qsizetype shorter = std::min(words_.size(), wordsBefore.size());
    qsizetype same = 0;
    while (same < shorter && word(text_, words_[same]) == word(before, wordsBefore[same]))
        ++same;
    qsizetype sameEnd = 0;
    while (same + sameEnd < shorter
           && word(text_, words_[words_.size() - 1 - sameEnd])
               == word(before, wordsBefore[wordsBefore.size() - 1 - sameEnd]))
        ++sameEnd;
    laid_.reserve(words_.size());
    for (qsizetype i = 0; i < words_.size(); ++i) {
        if (i < same)
            laid_.append(laidBefore[i]);
        else if (i >= words_.size() - sameEnd)
            laid_.append(laidBefore[i - words_.size() + wordsBefore.size()]);
        else
            laid_.append(laidOut(word(text_, words_[i])));
    }
    if (laidOut_.size() > 2 * words_.size() + kSpareWords)
        keepWordsInUse();
    relayout();
    if (accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

const TWrappedLabel::TLaidOut& TWrappedLabel::laidOut(QStringView word) const
{
    const QString key = word.toString();
    auto found = laidOut_.find(key);
    if (found != laidOut_.end())
        return *found;
    QStaticText text(key);
    text.setTextFormat(Qt::PlainText);
    text.prepare(QTransform(), font());
    return *laidOut_.insert(key, {text, QFontMetricsF(font()).horizontalAdvance(key)});
}

void TWrappedLabel::keepWordsInUse()
{
    QHash<QString, TLaidOut> kept;
    for (const TWord& word : words_) {
        const QString key = text_.mid(word.start, word.length);
        kept.insert(key, laidOut_.value(key));
    }
    laidOut_ = kept;
}

void TWrappedLabel::rewrap()
{
    linesWidth_ = contentsRect().width();
    lines_ = wrap(linesWidth_);
}

QVector<TWrappedLabel::TLine> TWrappedLabel::wrap(int width) const
{
    QVector<TLine> lines;
    qreal used = 0;
    for (int i = 0; i < words_.size(); ++i) {
        const bool fits = !lines.isEmpty() && !words_[i].lineStart && used + space_ + laid_[i].advance <= width;
        if (fits) {
            ++lines.last().count;
            used += space_ + laid_[i].advance;
        } else {
            lines.append({i, 1});
            used = laid_[i].advance;
        }
    }
    return lines;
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

QString TWrappedLabel::lineText(const TLine& line) const
{
    const TWord& first = words_[line.first];
    const TWord& last = words_[line.first + line.count - 1];
    return text_.mid(first.start, last.start + last.length - first.start);
}

QRect TWrappedLabel::lineRect(int line) const
{
    const QRect area = contentsRect();
    const qreal top = textTop() + lineOffset(line);
    return QRect(area.left(), int(std::floor(top)), area.width(), int(std::ceil(top + heightOf(1))) - int(top));
}

qreal TWrappedLabel::textTop() const
{
    // Centred upright in the room it has, as a label is.
    const QRect area = contentsRect();
    return area.top() + std::max(0.0, (area.height() - heightOf(int(lines_.size()))) / 2.0);
}

// From the first line's top to this one's, as the lines were measured.
int TWrappedLabel::lineOffset(int line) const { return line == 0 ? 0 : heightOf(line + 1) - heightOf(1); }

QVector<TWrappedLabel::TPlaced> TWrappedLabel::placed(int line) const
{
    QVector<TPlaced> words;
    qreal x = contentsRect().left();
    for (int i = lines_[line].first; i < lines_[line].first + lines_[line].count; ++i) {
        words.append({QStringView(text_).mid(words_[i].start, words_[i].length), x, laid_[i].advance});
        x += laid_[i].advance + space_;
    }
    return words;
}

QRect TWrappedLabel::changedPart(int line, const QVector<TPlaced>& before, const QVector<TPlaced>& now) const
{
    // The words a line begins and ends with where they were, as they were, stay; what lies
    // between is painted again, with a little room for glyphs that reach past their advance.
    const qsizetype shorter = std::min(before.size(), now.size());
    qsizetype same = 0;
    while (same < shorter && before[same].text == now[same].text)
        ++same;
    qsizetype sameEnd = 0;
    while (same + sameEnd < shorter && before[before.size() - 1 - sameEnd].text == now[now.size() - 1 - sameEnd].text
           && std::abs(before[before.size() - 1 - sameEnd].x - now[now.size() - 1 - sameEnd].x) < 0.01)
        ++sameEnd;
    qreal left = QWIDGETSIZE_MAX;
    qreal right = 0;
    for (const QVector<TPlaced>* words : {&before, &now}) {
        for (qsizetype i = same; i < words->size() - sameEnd; ++i) {
            left = std::min(left, (*words)[i].x);
            right = std::max(right, (*words)[i].x + (*words)[i].advance);
        }
    }
    if (left > right)
        return {};
    const QRect whole = lineRect(line);
    return QRect(int(std::floor(left)) - 2, whole.top(), int(std::ceil(right - left)) + 4, whole.height());
}

void TWrappedLabel::relayout()
{
    const int before = heightOf(int(lines_.size()));
    const qreal topBefore = textTop();
    const QVector<QVector<TPlaced>> placedBefore = placedShown_;
    rewrap();
    QStringList texts;
    for (const TLine& line : lines_)
        texts.append(lineText(line));
    if (heightOf(int(lines_.size())) != before)
        updateGeometry();
    // Only what changed is painted again: most of a long text stays put.
    if (textTop() != topBefore) {
        update();
    } else {
        QRegion changed;
        for (int i = 0; i < std::max(texts.size(), lineTexts_.size()); ++i) {
            if (i >= texts.size() || i >= lineTexts_.size())
                changed += lineRect(i);
            else if (texts[i] != lineTexts_[i])
                changed += changedPart(i, placedBefore.value(i), placed(i));
        }
        update(changed);
    }
    lineTexts_ = texts;
    keepPlaced();
}

void TWrappedLabel::keepPlaced()
{
    shownText_ = text_;
    placedShown_.clear();
    for (int l = 0; l < lines_.size(); ++l)
        placedShown_.append(placed(l));
}

QSize TWrappedLabel::sizeHint() const
{
    // As a word-wrapped label: no wider than 80 average characters.
    qreal natural = 0;
    for (const TLine& line : wrap(QWIDGETSIZE_MAX)) {
        qreal used = -space_;
        for (int i = line.first; i < line.first + line.count; ++i)
            used += space_ + laid_[i].advance;
        natural = std::max(natural, used);
    }
    const QMargins margins = contentsMargins();
    const int width = std::min(int(std::ceil(natural)), fontMetrics().averageCharWidth() * 80);
    return {width + margins.left() + margins.right(), heightForWidth(width + margins.left() + margins.right())};
}

QSize TWrappedLabel::minimumSizeHint() const
{
    // The widest word, and the height of one line.
    qreal widest = 0;
    for (const TLaidOut& word : laid_)
        widest = std::max(widest, word.advance);
    const QMargins margins = contentsMargins();
    return {int(std::ceil(widest)) + margins.left() + margins.right(),
            heightOf(words_.isEmpty() ? 0 : 1) + margins.top() + margins.bottom()};
}

int TWrappedLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right();
    const int lines = inner == linesWidth_ ? int(lines_.size()) : int(wrap(inner).size());
    return heightOf(lines) + margins.top() + margins.bottom();
}

void TWrappedLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const qreal left = contentsRect().left();
    const qreal top = textTop();
    for (int l = 0; l < lines_.size(); ++l) {
        const QRect line = lineRect(l);
        if (!event->region().intersects(line))
            continue;
        // Only the words in what is painted: the rest of the line is as it was.
        qreal x = left;
        for (int i = lines_[l].first; i < lines_[l].first + lines_[l].count; ++i) {
            const QRect word(int(std::floor(x)) - 2, line.top(), int(std::ceil(laid_[i].advance)) + 4, line.height());
            if (event->region().intersects(word))
                painter.drawStaticText(QPointF(x, top + lineOffset(l)), laid_[i].text);
            x += laid_[i].advance + space_;
        }
    }
}

void TWrappedLabel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rewrap();
    lineTexts_.clear();
    for (const TLine& line : lines_)
        lineTexts_.append(lineText(line));
    keepPlaced();
}

void TWrappedLabel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    laidOut_.clear();
    measureFont();
    for (int i = 0; i < words_.size(); ++i)
        laid_[i] = laidOut(QStringView(text_).mid(words_[i].start, words_[i].length));
    rewrap();
    lineTexts_.clear();
    for (const TLine& line : lines_)
        lineTexts_.append(lineText(line));
    keepPlaced();
    updateGeometry();
    update();
}
