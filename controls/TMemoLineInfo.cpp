#include "TMemoLineInfo.h"

#include "TTowerPicture.h"

#include <QBuffer>
#include <QImage>

namespace {

QString decimal(TCount value) { return QString::fromStdString(toDecimal(value)); }

QString numberOf(TCount line, TCount lineCount)
{
    if (lineCount == 0)
        return QStringLiteral("Der Text hat keine Zeilen.");
    if (line >= lineCount)
        return QStringLiteral("Textende nach Zeile %1 von %1").arg(decimal(lineCount));
    return QStringLiteral("Zeile %1 von %2").arg(decimal(line + 1), decimal(lineCount));
}

// The picture inline, as a PNG: a tooltip's rich text can't be handed an image any other way.
QString imageTag(const TTowerState& state, qreal devicePixelRatio)
{
    const QImage image = towerImage(state, devicePixelRatio);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QSize size = towerPictureSize(state.discs());
    return QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\">")
        .arg(QString::fromLatin1(png.toBase64()))
        .arg(size.width())
        .arg(size.height());
}

}  // namespace

TMemoLineInfo::TMemoLineInfo(const TMemoModel& model, TCount line)
    : number_(numberOf(line, model.lineCount()))
{
    const std::optional<int> discs = model.runDiscs();
    if (discs && line < model.lineCount())
        towers_.emplace(*discs, line + 1);
}

const QString& TMemoLineInfo::number() const { return number_; }
const std::optional<TTowerState>& TMemoLineInfo::towers() const { return towers_; }

QString TMemoLineInfo::text() const
{
    return towers_ ? number_ + u'\n' + QString::fromStdString(towers_->text()) : number_;
}

QString TMemoLineInfo::toolTip(qreal devicePixelRatio) const
{
    if (!towers_)
        return number_;
    // The number on one line; beneath it a table as wide as the picture, so that the towers'
    // text of many discs wraps there.
    const int width = towerPictureSize(towers_->discs()).width();
    return QStringLiteral("<p style=\"white-space:pre\">%1</p><table width=\"%2\" cellspacing=\"0\">"
                          "<tr><td>%3</td></tr><tr><td>%4</td></tr></table>")
        .arg(number_.toHtmlEscaped(), QString::number(width), imageTag(*towers_, devicePixelRatio),
             QString::fromStdString(towers_->text()).toHtmlEscaped());
}
