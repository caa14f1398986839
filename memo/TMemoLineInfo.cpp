#include "TMemoLineInfo.h"

#include <QBuffer>

namespace {

QString decimal(TCount value) { return QString::fromStdString(countText(value)); }

QString numberOf(TCount line, TCount lineCount)
{
    if (lineCount == 0)
        return QStringLiteral("Der Text hat keine Zeilen.");
    if (line >= lineCount)
        return QStringLiteral("Textende nach Zeile %1 von %1").arg(decimal(lineCount));
    return QStringLiteral("Zeile %1 von %2").arg(decimal(line + 1), decimal(lineCount));
}

// The picture inline, as a PNG: a tooltip's rich text can't be handed an image any other way.
QString imageTag(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QSize size = image.deviceIndependentSize().toSize();
    return QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\">")
        .arg(QString::fromLatin1(png.toBase64()))
        .arg(size.width())
        .arg(size.height());
}

}  // namespace

TMemoLineInfo::TMemoLineInfo(const TMemoModel& model, TCount line, const TMemoLineProvider* provider,
                             qreal devicePixelRatio)
    : number_(numberOf(line, model.lineCount()))
{
    if (provider && model.isClean() && line < model.lineCount())
        note_ = provider->noteOn(line, devicePixelRatio);
}

QString TMemoLineInfo::text() const { return note_ ? number_ + u'\n' + note_->text : number_; }

QString TMemoLineInfo::toolTip() const
{
    if (!note_)
        return number_;
    // The number on one line; beneath it a table as wide as the picture, so that a long note
    // wraps there.
    const QString picture = note_->picture.isNull() ? QString() : imageTag(note_->picture);
    const int width = int(note_->picture.deviceIndependentSize().width());
    const QString table = width > 0 ? QStringLiteral("<table width=\"%1\" cellspacing=\"0\">").arg(width)
                                    : QStringLiteral("<table cellspacing=\"0\">");
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>%2<tr><td>%3</td></tr><tr><td>%4</td></tr></table>")
        .arg(number_.toHtmlEscaped(), table, picture, note_->text.toHtmlEscaped());
}
