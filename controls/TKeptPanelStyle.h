#pragma once

#include <QList>
#include <QPixmap>
#include <QProxyStyle>

class QLineEdit;
class QStyleOptionFrame;

// The application's style for one line edit whose text changes often (at every frame of an
// animation), with the edit's panel (its ground and frame, which stay) drawn from a picture kept
// for its size, state and colours, and the edit painting all of itself: where the background it
// stands on is one colour, the panel comes over that colour, so that nothing under the edit is
// painted with it. Looks as the application's style draws it, pixel for pixel.
// Its parents are taken to paint nothing under the edit but their background.
class TKeptPanelStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over a new instance of the application's style; does nothing where that style can't be
    // made by its name. The style is the edit's.
    static void keepPanelOf(QLineEdit* edit);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the panel's pixels depend on.
    struct TKey {
        QSize size;  // in device pixels
        qreal ratio;
        int state;
        int lineWidth;
        int features;
        int direction;
        qint64 palette;
        int colourGroup;
        QRgb ground;
        bool operator==(const TKey&) const = default;
    };

    TKeptPanelStyle(QStyle* base, QLineEdit* edit);
    void updateOpaque();
    const QPixmap& kept(const QStyleOptionFrame& option, const QColor& ground, qreal ratio) const;

    QLineEdit* edit_;
    // Whether the base style's panel is the same at each paint for the same key: one that animates
    // its frame (Windows Vista's, on hover and focus) would have a step of its animation kept.
    bool keeps_;
    // Panels as drawn, the latest last: the states an edit goes through (focused or not, the
    // window active or not).
    mutable QList<std::pair<TKey, QPixmap>> panels_;
};
