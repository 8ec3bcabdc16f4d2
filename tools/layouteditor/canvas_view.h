#pragma once
// The canvas on screen: a QImage drawn by the document's renderer, and the mouse handed on.
#include <QImage>
#include <QWidget>

#include <functional>

namespace quelix {

class CanvasView : public QWidget {
    Q_OBJECT
public:
    explicit CanvasView(QWidget* parent = nullptr);

    QImage& Image() { return image_; }
    void SetImage(QImage image);

    std::function<void(int, int)> onPress, onMove, onRelease;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
};

} // namespace quelix
